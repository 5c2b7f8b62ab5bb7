// The faults a player meets, in a real X11 window: the game's window and
// renderer, its loop's event handling, and input that goes through the X
// server (xdotool for the pointer and the buttons, SDL calls for hiding the
// window and moving the focus). Run by tests/window/run.sh under Xvfb.
#include <gtest/gtest.h>

#include "app/loop.h"
#include "app/name_entry.h"
#include "app/picture_import.h"
#include "data/kept_puzzles.h"
#include "app/window_fit.h"
#include "data/results.h"
#include "data/settings.h"
#include "draw/assets.h"
#include "draw/own_pictures.h"
#include "draw/places.h"
#include "puzzle/internal.h"
#include "screens/map.h"
#include "tests/test_assets_support.h"
#include "screens/puzzle_screen.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>

// Last: the X11 headers it pulls in define names such as None.
#include <SDL_syswm.h>

namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
unsigned long g_xid = 0;

class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        g_window = SDL_CreateWindow("Tavlio", 0, 0, 1000, 736, 0);
        ASSERT_NE(g_window, nullptr);
        g_renderer = SDL_CreateRenderer(g_window, -1, 0);
        ASSERT_NE(g_renderer, nullptr);
        SDL_RenderSetLogicalSize(g_renderer, 1000, 736);
        set_window_limits(g_window);
        load_assets(g_renderer);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(g_window, &info));
        g_xid = info.info.x11.window;
    }
    void TearDown() override { SDL_Quit(); }
};
const ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// Runs xdotool with the arguments; %W stands for the game's window.
void xdo(const std::string& args) {
    std::string a = args;
    for (size_t at; (at = a.find("%W")) != std::string::npos;) a.replace(at, 2, std::to_string(g_xid));
    ASSERT_EQ(std::system(("xdotool " + a).c_str()), 0) << a;
}

// Handles the window's events as the loop does, and draws, until done()
// holds; false when it still does not after a long wait.
bool pump_until(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle_event(e);
        if (done()) return true;
        settle_window(g_window);
        draw_frame();
        SDL_RenderPresent(g_renderer);
        SDL_Delay(10);
    }
    return false;
}
// Handles what has arrived (after an X round trip) without waiting for
// anything in particular.
void settle() {
    std::system("xdotool sleep 0.2");
    SDL_Event e;
    for (int i = 0; i < 20; ++i) {
        while (SDL_PollEvent(&e)) handle_event(e);
        SDL_Delay(5);
    }
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_ShowWindow(g_window);
        SDL_RaiseWindow(g_window);
        loop_init(g_window, false);
        read_results("");
        remembered_name()[0] = 0;
        settle();
    }
    void TearDown() override {
        if (name_entry_active()) keep_pending_entry();
        xdo("mouseup 1");
        release_puzzle();
        settle();
    }
    // A 12-piece puzzle on screen with every piece but piece 0 locked home.
    void nearly_finished_puzzle() {
        std::srand(5);
        setup_puzzle(2, 12);
        set_game_state(STATE_PUZZLE);
        Puzzle& p = puzzle_state();
        for (int i = 1; i < p.piece_count; ++i) {
            Piece& piece = p.pieces[i];
            piece.placed = 1;
            piece.x = correct_x(p, piece);
            piece.y = correct_y(p, piece);
        }
        p.placed_count = p.piece_count - 1;
        park(0, 880, 300);
    }
    // Piece 0's cell corner at (x, y).
    void park(int i, float x, float y) {
        Puzzle& p = puzzle_state();
        move_group(p.pieces[i].group, x - p.pieces[i].x, y - p.pieces[i].y);
    }
    int cx(int i) { return (int)(current_puzzle().pieces[i].x + BOARD_SCALE * current_puzzle().cell_w * 0.5f); }
    int cy(int i) { return (int)(current_puzzle().pieces[i].y + BOARD_SCALE * current_puzzle().cell_h * 0.5f); }
    std::string at(int x, int y) { return "mousemove --window %W " + std::to_string(x) + " " + std::to_string(y); }
    // Drags piece 0 home with the mouse: the last piece, the puzzle done.
    void finish_with_the_mouse() {
        const Puzzle& p = current_puzzle();
        const int hx = (int)(correct_x(p, p.pieces[0]) + BOARD_SCALE * p.cell_w * 0.5f);
        const int hy = (int)(correct_y(p, p.pieces[0]) + BOARD_SCALE * p.cell_h * 0.5f);
        xdo(at(cx(0), cy(0)) + " mousedown 1 sleep 0.1 " + at((cx(0) + hx) / 2, (cy(0) + hy) / 2) +
            " sleep 0.1 " + at(hx, hy) + " sleep 0.1 mouseup 1");
        ASSERT_TRUE(pump_until([] { return puzzle_completed(); })) << "the last piece did not lock";
        advance_time(TICK_SECONDS * 1.5);
        ASSERT_TRUE(name_entry_active()) << "a time on an empty list starts name entry";
    }
};

// A click within a second of the last piece (the player still clicking)
// does not end name entry; one after that second does. The time is filed
// at once, under the name offered, and keeps the name confirmed.
TEST_F(WindowPlay, StrayClickAfterTheLastPieceKeepsNameEntryOpen) {
    nearly_finished_puzzle();
    finish_with_the_mouse();
    xdo(at(500, 400) + " click 1");
    settle();
    EXPECT_TRUE(name_entry_active()) << "a click at once confirmed name entry";
    EXPECT_STREQ(best_entries(2, 0)[0].name, "Pibo") << "the time was not filed at once";
    advance_time(0.25);
    advance_time(0.25);
    advance_time(0.25);
    advance_time(0.25);
    xdo(at(500, 400) + " click 1");
    ASSERT_TRUE(pump_until([] { return !name_entry_active(); })) << "a click after a second did not confirm";
    EXPECT_EQ(game_state(), STATE_MAP);
    EXPECT_STREQ(best_entries(2, 0)[0].name, "Pibo");
}

// Quitting while the name prompt is up (here SIGTERM, as when the desktop
// session ends; SDL turns it into a quit) keeps the time with the name
// typed so far, where the loop ends.
TEST_F(WindowPlay, QuitDuringNameEntryKeepsTheTime) {
    nearly_finished_puzzle();
    finish_with_the_mouse();
    std::snprintf(name_buffer(), NAME_SIZE, "%s", "Ada");
    const int time = puzzle_time();
    std::raise(SIGTERM);
    run_main_loop(g_window, g_renderer);
    EXPECT_TRUE(quit_requested());
    EXPECT_FALSE(name_entry_active());
    EXPECT_EQ(best_entries(2, 0)[0].time, time);
    EXPECT_STREQ(best_entries(2, 0)[0].name, "Ada");
}

// The desktop's input method types a name: "sakura" composed in ibus-anthy
// shows in the name box unconfirmed, Space converts it, Return commits
// "桜" into the name, and a second Return files the time under it. Runs
// only on a private D-Bus session bus with ibus-daemon and the Anthy engine
// (tests/ime.sh sets TAVLIO_IBUS); SDL finds ibus when it starts.
TEST_F(WindowPlay, InputMethodComposesAndCommitsIntoTheNameBox) {
    if (!std::getenv("TAVLIO_IBUS")) GTEST_SKIP() << "no input method here (tests/ime.sh runs this)";
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    const std::string dir = std::getenv("TAVLIO_IBUS");
    const std::string file = dir + "/resultater.txt";
    read_results(file.c_str());
    nearly_finished_puzzle();
    for (int i = 0; i < 4; ++i) advance_time(0.25);   // a second on the clock
    finish_with_the_mouse();
    xdo("windowfocus --sync %W");
    settle();
    xdo("type --delay 80 sakura");
    EXPECT_TRUE(pump_until([] { return std::string(name_composition()) == "さくら"; }))
        << "composition: " << name_composition();
    EXPECT_STREQ(name_buffer(), "") << "the composition is not typed into the name";
    xdo("key space");
    EXPECT_TRUE(pump_until([] { return std::string(name_composition()) == "桜"; }))
        << "converted: " << name_composition();
    xdo("key Return");
    EXPECT_TRUE(pump_until([] { return std::string(name_buffer()) == "桜" && !name_composition()[0]; }))
        << "name: " << name_buffer() << ", composition: " << name_composition();
    EXPECT_TRUE(name_entry_active()) << "the Return that commits belongs to the input method";
    xdo("key Return");
    ASSERT_TRUE(pump_until([] { return !name_entry_active(); }));
    EXPECT_STREQ(best_entries(2, 0)[0].name, "桜");
    FILE* f = std::fopen(file.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char line[160] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    EXPECT_NE(std::strstr(line, "rekord 2 12 0 "), nullptr) << line;
    EXPECT_NE(std::strstr(line, " 桜\n"), nullptr) << line;
    read_results("");
}

// Hiding the window pauses the puzzle; P goes on.
TEST_F(WindowPlay, HiddenWindowPausesTheClock) {
    nearly_finished_puzzle();
    ASSERT_EQ(pause_flag(), 0);
    SDL_HideWindow(g_window);
    EXPECT_TRUE(pump_until([] { return pause_flag() == 1; })) << "hiding the window did not pause";
    SDL_ShowWindow(g_window);
    settle();
    const int before = current_puzzle().elapsed_ticks;
    advance_time(0.5);
    EXPECT_EQ(current_puzzle().elapsed_ticks, before) << "the clock ran while paused";
    xdo("key --window %W p");
    EXPECT_TRUE(pump_until([] { return pause_flag() == 0; }));
}

// A piece dragged past the window's right edge and let go there lands
// whole inside the window; one let go over the toolbar lands above it.
TEST_F(WindowPlay, DropsOutsideThePlayAreaComeBackIntoView) {
    nearly_finished_puzzle();
    struct Case {
        const char* what;
        int x, y;
    };
    for (const Case& c : {Case{"past the right edge", 1300, 300}, Case{"over the toolbar", 600, 712},
                          Case{"above the window", 500, -200}}) {
        park(0, 860, 300);
        xdo(at(cx(0), cy(0)) + " mousedown 1 sleep 0.1 " + at(c.x, c.y) + " sleep 0.1 mouseup 1");
        ASSERT_TRUE(pump_until([] { return current_puzzle().dragged_group == -1; })) << c.what;
        const Piece& piece = current_puzzle().pieces[0];
        const float left = piece.x + piece.mask_x * BOARD_SCALE, top = piece.y + piece.mask_y * BOARD_SCALE;
        EXPECT_GE(left, 0.0f) << c.what;
        EXPECT_LE(left + piece.mask_w * BOARD_SCALE, 1000.0f) << c.what;
        EXPECT_GE(top, 56.0f) << c.what;
        EXPECT_LE(top + piece.mask_h * BOARD_SCALE, 688.0f) << c.what;
        EXPECT_FALSE(piece.placed) << c.what;
    }
}

// Another window takes the focus in the middle of a drag: the piece is let
// go instead of staying stuck to the pointer.
TEST_F(WindowPlay, FocusLostMidDragDropsThePiece) {
    nearly_finished_puzzle();
    xdo(at(cx(0), cy(0)) + " mousedown 1 sleep 0.1 " + at(cx(0) - 40, cy(0) + 20));
    ASSERT_TRUE(pump_until([] { return current_puzzle().dragged_group != -1; }));
    SDL_Window* other = SDL_CreateWindow("other", 200, 200, 200, 200, 0);
    ASSERT_NE(other, nullptr);
    settle();
    SDL_SetWindowInputFocus(other);
    EXPECT_TRUE(pump_until([] { return current_puzzle().dragged_group == -1; }))
        << "the piece still hangs on the pointer after the focus went elsewhere";
    SDL_DestroyWindow(other);
}

// The map's name label goes when the pointer leaves the window, and when
// the screen changes.
TEST_F(WindowPlay, HoverLabelGoesWithThePointerAndTheScreen) {
    int place = -1;
    for (int p = 0; p < PLACES && place < 0; ++p) {
        const Place& info = place_info(p);
        bool alone = true;
        for (int q = 0; q < PLACES; ++q) {
            const float dx = place_info(q).marker_x - info.marker_x, dy = place_info(q).marker_y - info.marker_y;
            if (q != p && dx * dx + dy * dy < 40 * 40) alone = false;
        }
        if (alone) place = p;
    }
    if (place < 0) GTEST_SKIP() << "the place catalogue is not built in";
    const std::string marker = at((int)place_info(place).marker_x, (int)place_info(place).marker_y);
    set_game_state(STATE_MAP);
    xdo(marker);
    ASSERT_TRUE(pump_until([place] { return map_hovered_place() == place; }));
    xdo("mousemove 1900 1060");
    EXPECT_TRUE(pump_until([] { return map_hovered_place() == -1; })) << "the label stayed after the pointer left";

    xdo(marker);
    ASSERT_TRUE(pump_until([place] { return map_hovered_place() == place; }));
    xdo("key --window %W Escape");
    EXPECT_TRUE(pump_until([] { return game_state() == STATE_TITLE; }));
    EXPECT_EQ(map_hovered_place(), -1) << "the label came back with the map";
}

// A picture dropped on the map of the real window. xdotool cannot drag and
// drop, so the drop is pushed onto the window's event queue as SDL delivers
// one from the X server (SDL_DROPFILE with the file's path) and handled by
// the loop's event handling; frames go on while it is read; its panel
// opens; a click on 12 pieces walks Pibo there and its puzzle starts.
TEST_F(WindowPlay, DroppedPictureBecomesAPuzzle) {
    char dir[] = "/tmp/tavlio_drop_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string own = std::string(dir) + "/egne_billeder", path = std::string(dir) + "/photo.png";
    open_own_pictures(own.c_str());
    read_own_results("");
    read_own_kept("");
    Picture photo(600, 400, {40, 120, 200, 255});
    photo.fill(0, 0, 300, 200, {230, 60, 40, 255});
    const std::vector<unsigned char> png = encode_png(photo);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);

    set_game_state(STATE_MAP);
    settle();
    SDL_Event drop = {};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(path.c_str());
    drop.drop.windowID = SDL_GetWindowID(g_window);
    ASSERT_EQ(SDL_PushEvent(&drop), 1);
    int frames_while_reading = 0;
    ASSERT_TRUE(pump_until([&] {
        frames_while_reading += picture_import_busy();
        show_taken_picture(poll_picture_import());
        return map_open_panel() == own_place(0);
    })) << "the dropped picture's panel did not open";
    EXPECT_GE(frames_while_reading, 1);
    EXPECT_EQ(own_picture_count(), 1);

    xdo(at(232, 528) + " click 1");   // 12 pieces
    ASSERT_TRUE(pump_until([] {
        fixed_step();
        return game_state() == STATE_PUZZLE;
    })) << "no puzzle after choosing 12 pieces";
    EXPECT_EQ(puzzle_place(), own_place(0));
    EXPECT_EQ(puzzle_piece_count(), 12);
    EXPECT_NE(place_picture_texture(puzzle_place()), nullptr);

    back_to_map();
    remove_picture(0);
    open_own_pictures("");
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}

// The window's size as the X server reports it (xdotool), "WxH".
std::string real_size() {
    std::string cmd = "xdotool getwindowgeometry " + std::to_string(g_xid);
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return "";
    char line[256];
    std::string size;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, " Geometry: %255s", line) == 1) size = line;
    pclose(f);
    return size;
}

std::string sdl_size() {
    int w, h;
    SDL_GetWindowSize(g_window, &w, &h);
    return std::to_string(w) + "x" + std::to_string(h);
}

std::string output_size() {
    int w, h;
    SDL_GetRendererOutputSize(g_renderer, &w, &h);
    return std::to_string(w) + "x" + std::to_string(h);
}

// On this X server without a window manager, F11 on and off again: each
// time the window really has the size the game draws for, over the whole
// display in full screen and its own size back in a window.
TEST_F(WindowPlay, FullScreenSwitchesDrawAtTheRealSize) {
    set_game_state(STATE_MAP);
    const std::string windowed = real_size();
    ASSERT_EQ(windowed, "1000x736");
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    const std::string whole = std::to_string(display.w) + "x" + std::to_string(display.h);
    for (const char* want : {"whole", "windowed"}) {
        const std::string size = std::string(want) == "whole" ? whole : windowed;
        xdo("key --window %W F11");
        EXPECT_TRUE(pump_until([&] { return real_size() == size && sdl_size() == size && output_size() == size; }))
            << want << ": the X server has " << real_size() << ", SDL " << sdl_size() << ", the renderer "
            << output_size() << ", not " << size;
    }
    EXPECT_FALSE(fullscreen_flag());
}

// The window takes no size below half the Logical screen.
TEST_F(WindowPlay, WindowHasAMinimumSize) {
    SDL_SetWindowSize(g_window, 300, 200);
    settle();
    int w, h;
    SDL_GetWindowSize(g_window, &w, &h);
    EXPECT_GE(w, 500);
    EXPECT_GE(h, 368);
    SDL_SetWindowSize(g_window, 1000, 736);
    EXPECT_TRUE(pump_until([] { return real_size() == "1000x736"; }));
}

// S and the sort button, pressed in the window: no loose piece then covers
// another's middle, at 150 pieces.
TEST_F(WindowPlay, SortLaysThePiecesApart) {
    std::srand(9);
    setup_puzzle(0, 150);
    set_game_state(STATE_PUZZLE);
    auto covered = [] {
        const Puzzle& p = current_puzzle();
        int n = 0;
        for (int i = 0; i < p.piece_count; ++i) {
            const int x = (int)(p.pieces[i].x + BOARD_SCALE * p.cell_w * 0.5f);
            const int y = (int)(p.pieces[i].y + BOARD_SCALE * p.cell_h * 0.5f);
            n += hit_piece(p, x, y) != i;
        }
        return n;
    };
    ASSERT_GT(covered(), 10) << "the scatter left the pieces apart already";
    xdo("key --window %W s");
    EXPECT_TRUE(pump_until([&] { return covered() == 0; })) << covered() << " middles covered after S";
    xdo("key --window %W r");
    ASSERT_TRUE(pump_until([&] { return covered() > 10; })) << "the shuffle did not mix them again";
    xdo(at((SORT_BUTTON_LEFT + SORT_BUTTON_RIGHT) / 2, 708) + " click 1");
    EXPECT_TRUE(pump_until([&] { return covered() == 0; })) << covered() << " middles covered after the button";
}

// A double-click on a marker under a count button opens the panel on its
// own tab and starts nothing; the pointer moved, a click on the button
// starts that count.
TEST_F(WindowPlay, DoubleClickOnAMarkerUnderACountButton) {
    int place = -1, under = -1;
    for (int p = 0; p < PLACES && place < 0; ++p) {
        const int x = (int)place_info(p).marker_x, y = (int)place_info(p).marker_y;
        for (int k = 1; k < 5; ++k) {
            const int r = 294 + 136 * k;
            if (x >= r - 124 && x <= r - 1 && y >= 496 && y <= 559) {
                place = p;
                under = k;
            }
        }
    }
    if (place < 0) GTEST_SKIP() << "the place catalogue is not built in";
    const int x = (int)place_info(place).marker_x, y = (int)place_info(place).marker_y;
    set_game_state(STATE_MAP);
    map_escape();
    xdo(at(x, y) + " sleep 0.1 click --repeat 2 --delay 120 1");
    ASSERT_TRUE(pump_until([] { return map_open_panel() >= 0; })) << "no panel opened";
    settle();
    pump_until([] { return false; });
    EXPECT_GE(map_open_panel(), 0) << "the second click closed the panel";
    EXPECT_FALSE(map_walking()) << "the second click started a puzzle";
    EXPECT_EQ(map_count_tab(), 0) << "the resting pointer moved the tab";
    xdo(at(x + 3, y) + " sleep 0.1 click 1");
    EXPECT_TRUE(pump_until([] { return map_walking(); })) << "a click after moving did not start the count";
    const int counts[] = {12, 24, 48, 96, 150};
    EXPECT_EQ(map_chosen_count(), counts[under]);
    map_escape();
}

// Pibo standing where he starts does not hide Den Lille Havfrue's marker:
// the flag's red shows in the window.
TEST_F(WindowPlay, PiboStandsBehindTheMarkers) {
    set_map_mascot_position(640, 470);
    set_game_state(STATE_MAP);
    map_escape();
    map_clear_hover();
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    draw_frame();
    const Place& mermaid = place_info(1);
    ASSERT_STREQ(mermaid.name, "Den Lille Havfrue");
    SDL_Rect at_flag = {(int)mermaid.marker_x + 3, (int)mermaid.marker_y - 4, 1, 1};
    Uint8 rgba[4];
    ASSERT_EQ(SDL_RenderReadPixels(g_renderer, &at_flag, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0);
    SDL_RenderPresent(g_renderer);
    EXPECT_NEAR(rgba[0], 200, 30);
    EXPECT_NEAR(rgba[1], 30, 30);
    EXPECT_NEAR(rgba[2], 45, 30);
}

}  // namespace
