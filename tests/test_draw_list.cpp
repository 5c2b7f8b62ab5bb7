// Frames drawn incrementally onto the kept canvas against the same frames
// drawn in full, pixel for pixel, on the software renderer: the title with
// its cross-fade, blinking line and mascots; the map with hover labels, the
// panel and the walk; a 150-piece puzzle with a piece dragged about, the
// picture, edges and hint commands; completion with the glint, the leap and
// the confetti, name entry and the pause band. At the window's own size and
// at letterboxed and pillarboxed sizes, where the Logical screen is scaled.
#include "app/loop.h"
#include "app/name_entry.h"
#include "data/results.h"
#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/embedded.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"
#include "screens/title.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Window {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;   // set when drawing on a window's surface
};

// A software-rendered "window" of w x h pixels with the Logical screen on it,
// as start-up sets up the real one, and a canvas on it.
Window open_window(int w, int h) {
    SDL_Init(0);
    Window win;
    win.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    win.renderer = SDL_CreateSoftwareRenderer(win.surface);
    SDL_RenderSetLogicalSize(win.renderer, 1000, 736);
    load_assets(win.renderer);
    return win;
}

// A real window of w x h pixels (on SDL's dummy video driver) with the
// software renderer on its surface, as the game makes it where OpenGL would
// rasterise in software: frames show only their changed regions on it.
Window open_surface_window(int w, int h) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    Window win;
    win.window = SDL_CreateWindow("draw list", 0, 0, w, h, 0);
    if (!win.window) return win;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    win.surface = SDL_GetWindowSurface(win.window);
    SDL_RenderSetLogicalSize(win.renderer, 1000, 736);
    load_assets(win.renderer);
    return win;
}

void close_window(Window& win) {
    canvas_close();
    release_puzzle();
    // The cached pictures are textures of this renderer: the next window's
    // renderer must not meet them (their addresses may be reused).
    reset_picture_cache();
    map_forget_thumbnails();
    SDL_DestroyRenderer(win.renderer);
    if (win.window) {
        SDL_DestroyWindow(win.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
        SDL_FreeSurface(win.surface);
    }
    win = Window{};
}

std::vector<Uint32> pixels_of(const SDL_Surface* s) {
    std::vector<Uint32> out((size_t)s->w * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[(size_t)y * s->w], (const char*)s->pixels + (size_t)y * s->pitch, (size_t)s->w * 4);
    return out;
}

struct Counts {
    int frames = 0, unchanged = 0, partial = 0, full = 0;
    int prescaled = 0;   // frames that drew a faded picture from its pre-scaled copy
    int own_shadows = 0;   // frames that blended shadows in the game's own code
    int own_pieces = 0;    // frames that blended pieces in the game's own code
    int own_fills = 0;     // frames that drew blended fills in the game's own code
    int own_tints = 0;     // frames that blended tinted copies (text) in the game's own code
    int own_fades = 0;     // frames whose cross-fade the game's own code blended
};

// Draws the current state once through the canvas and once in full, with
// the same random draws and the same puzzle (the celebration emits confetti
// while it draws), and expects the same pixels.
void expect_same_frame(Window& win, const std::string& what, Counts& counts) {
    static Puzzle saved;
    saved = puzzle_for_tests();
    const unsigned seed = 1000u + (unsigned)counts.frames;
    std::srand(seed);
    frame_begin();
    draw_frame();
    if (frame_end()) canvas_present();
    const FrameReport rep = last_frame_report();
    if (!rep.changed) counts.unchanged++;
    else if (rep.full) counts.full++;
    else counts.partial++;
    if (rep.prescaled > 0) counts.prescaled++;
    if (rep.own_shadows > 0) counts.own_shadows++;
    if (rep.own_pieces > 0) counts.own_pieces++;
    if (rep.own_fills > 0) counts.own_fills++;
    if (rep.own_tints > 0) counts.own_tints++;
    if (rep.own_fades > 0) counts.own_fades++;
    counts.frames++;
    const std::vector<Uint32> incremental = pixels_of(win.surface);

    puzzle_for_tests() = saved;
    std::srand(seed);
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    draw_frame();
    SDL_RenderPresent(win.renderer);
    const std::vector<Uint32> full = pixels_of(win.surface);

    for (size_t i = 0; i < full.size(); ++i) {
        if (incremental[i] != full[i]) {
            ADD_FAILURE() << what << ": pixel (" << i % win.surface->w << ", " << i / win.surface->w
                          << ") is " << std::hex << incremental[i] << " incrementally, " << full[i]
                          << " in full; region " << std::dec << rep.region.x << "," << rep.region.y << " "
                          << rep.region.w << "x" << rep.region.h << (rep.full ? " (full)" : "");
            return;
        }
    }
}

// Results with a few times, so that the map shows thumbnails and stars.
void some_results() {
    char path[] = "/tmp/tavlio_draw_list_XXXXXX";
    int fd = mkstemp(path);
    FILE* f = fdopen(fd, "w");
    for (int p = 0; p < 12; ++p) std::fprintf(f, "rekord %d %d 0 %d Ada\n", p * 4, PIECE_COUNTS[p % 5], 4000 + p);
    std::fclose(f);
    read_results(path);
    unlink(path);
}

// The title from before a cross-fade to after it, in three languages, and
// into the next cross-fade, with another picture fading in.
void title_frames(Window& win, Counts& counts) {
    set_game_state(STATE_TITLE);
    struct Stretch { int language, from, to; };
    const Stretch stretches[] = {{0, 350, 430}, {6, 415, 425}, {21, 415, 425}, {0, 775, 790}};
    for (const Stretch& st : stretches) {
        const int lang = st.language;
        set_language(lang);
        for (int t = st.from; t < st.to; ++t) {
            set_tick_counter(t);
            expect_same_frame(win, "title, language " + std::to_string(lang) + ", tick " + std::to_string(t),
                              counts);
        }
    }
    set_language(0);
}

// The map: the pointer crosses markers, a panel opens, the pointer runs
// over its buttons, a count is chosen, the mascot walks to the place.
void map_frames(Window& win, Counts& counts) {
    some_results();
    set_game_state(STATE_MAP);
    map_escape();
    int tick = 0;
    auto step = [&](const char* what) {
        set_tick_counter(++tick);
        map_tick();
        expect_same_frame(win, std::string("map, ") + what + ", tick " + std::to_string(tick), counts);
    };
    const Place& target = place_info(5);
    for (int i = 0; i <= 20; ++i) {
        map_pointer(0, 400 + (int)((target.marker_x - 400) * i / 20), 300 + (int)((target.marker_y - 300) * i / 20));
        step("pointer moving");
    }
    map_pointer(1, (int)target.marker_x, (int)target.marker_y);
    step("panel opened");
    for (int x = 160; x < 860; x += 37) {
        map_pointer(0, x, 520);
        step("over the count buttons");
    }
    map_pointer(0, 500, 600);
    step("over cancel");
    map_pointer(1, 566 - 60, 520);   // the 48-piece button: the walk starts
    for (int i = 0; i < 200 && map_walking(); ++i) step("walking");
    read_results("");
}

// Leaves a puzzle of count pieces set up with its first frames drawn.
void start_puzzle(int count) {
    std::srand(7);
    setup_puzzle(3, count);
    set_game_state(STATE_PUZZLE);
    set_pause_flag(0);
}

// The first loose piece not under another loose one's top-left corner.
int loose_piece() {
    const Puzzle& z = current_puzzle();
    for (int i = z.piece_count - 1; i >= 0; --i) {
        const Piece& p = z.pieces[z.stacking[i]];
        if (!p.placed) return z.stacking[i];
    }
    return -1;
}

// Starts a 150-piece puzzle and takes a loose piece by its middle, where the
// pointer is left at (x, y).
void hold_loose_piece(int* x, int* y) {
    start_puzzle(150);
    const Piece& p = current_puzzle().pieces[loose_piece()];
    *x = (int)(p.x + 0.625f * (p.mask_x + p.mask_w / 2));
    *y = (int)(p.y + 0.625f * (p.mask_y + p.mask_h / 2));
    puzzle_pointer(1, *x, *y);
}

void puzzle_step(Window& win, Counts& counts, const std::string& what) {
    set_tick_counter(tick_counter() + 1);
    fixed_step();
    expect_same_frame(win, what + ", tick " + std::to_string(tick_counter()), counts);
}

// A 150-piece puzzle: a piece dragged over the board and the others and
// dropped, the picture and edges commands, a hint.
void puzzle_frames(Window& win, Counts& counts) {
    start_puzzle(150);
    const Puzzle& z = current_puzzle();
    const int piece = loose_piece();
    ASSERT_GE(piece, 0);
    const Piece& p = z.pieces[piece];
    int x = (int)(p.x + 0.625f * (p.mask_x + p.mask_w / 2)), y = (int)(p.y + 0.625f * (p.mask_y + p.mask_h / 2));
    puzzle_pointer(0, x, y);
    puzzle_pointer(1, x, y);
    ASSERT_NE(z.dragged_group, -1);
    for (int i = 0; i < 45; ++i) {
        x += (i % 30 < 15) ? 9 : -4;
        y += (i % 20 < 10) ? 5 : -6;
        puzzle_pointer(0, x, y);
        puzzle_step(win, counts, "puzzle, dragging");
    }
    puzzle_pointer(2, x, y);
    puzzle_step(win, counts, "puzzle, dropped");
    const int keys[] = {SDLK_b, SDLK_k, SDLK_t, SDLK_b, SDLK_k, SDLK_r};
    for (int key : keys) {
        puzzle_key(key);
        for (int i = 0; i < 6; ++i) puzzle_step(win, counts, "puzzle, after key " + std::to_string(key));
    }
    puzzle_pointer(0, 478 - 70, 700);   // over a toolbar button
    puzzle_step(win, counts, "puzzle, over the toolbar");
    // Nobody touching it: the mascot breathes by fractions of a pixel and
    // blinks, the clock ticks.
    puzzle_pointer(0, 990, 80);
    for (int i = 0; i < 130; ++i) puzzle_step(win, counts, "puzzle, still");
    release_puzzle();
}

// A small puzzle finished by the automatic player, then the celebration:
// fade, glint, leap, confetti, the panel; name entry and the pause band.
void completion_frames(Window& win, Counts& counts) {
    read_results("");
    start_puzzle(12);
    for (int i = 0; i < 20000 && !puzzle_completed(); ++i) {
        if (i % 2 == 0) auto_player_step();
        fixed_step();
    }
    ASSERT_TRUE(puzzle_completed());
    for (int i = 0; i < 160; ++i) puzzle_step(win, counts, "completion");
    if (name_entry_active()) {
        std::strcpy(name_buffer(), "Ada");
        for (int i = 0; i < 25; ++i) puzzle_step(win, counts, "name entry");
        finish_name_entry();
    }
    start_puzzle(12);
    for (int i = 0; i < 5; ++i) puzzle_step(win, counts, "before pause");
    set_pause_flag(1);
    for (int i = 0; i < 5; ++i) puzzle_step(win, counts, "paused");
    set_pause_flag(0);
    release_puzzle();
}

// Drives the title, map, puzzle and completion frames on a window.
Counts every_screen(Window& win) {
    Counts counts;
    title_frames(win, counts);
    map_frames(win, counts);
    puzzle_frames(win, counts);
    completion_frames(win, counts);
    return counts;
}

class IncrementalDrawing : public ::testing::TestWithParam<SDL_Point> {};

TEST_P(IncrementalDrawing, SameAsFullRedrawOnEveryScreen) {
    if (!find_embedded("pictures/sprites.png").data) GTEST_SKIP() << "the pictures are not built in";
    Window win = open_window(GetParam().x, GetParam().y);
    ASSERT_TRUE(canvas_open(win.renderer, win.surface->format->format));
    Counts counts = every_screen(win);
    // The cross-fades drew the picture fading in from its pre-scaled copy.
    EXPECT_GT(counts.prescaled, 0);
    // Most frames are drawn in part or not at all; otherwise this compares
    // full redraws with full redraws.
    EXPECT_GT(counts.partial + counts.unchanged, counts.frames / 2)
        << counts.partial << " partial, " << counts.unchanged << " unchanged, " << counts.full << " full of "
        << counts.frames;
    close_window(win);
}

// The same frames on a window's surface, where a frame copies only its
// changed regions to the window and shows only those: what the window holds
// after each frame is the full redraw.
TEST_P(IncrementalDrawing, WindowSurfaceShowsTheFullRedraw) {
    if (!find_embedded("pictures/sprites.png").data) GTEST_SKIP() << "the pictures are not built in";
    Window win = open_surface_window(GetParam().x, GetParam().y);
    ASSERT_TRUE(win.window && win.renderer && win.surface) << SDL_GetError();
    ASSERT_TRUE(canvas_open(win.renderer, win.surface->format->format));
    Counts counts = every_screen(win);
    EXPECT_GT(counts.prescaled, 0);
    EXPECT_GT(counts.own_fades, 0);
    EXPECT_GT(counts.partial + counts.unchanged, counts.frames / 2);
    // The cross-fades (at every size) and, unscaled, the pieces, their
    // shadows, the blended fills and the text were drawn by the game's own
    // code onto the window's surface, and gave the renderer's pixels.
    if (GetParam().y == 736) {
        EXPECT_GT(counts.own_shadows, 0);
        EXPECT_GT(counts.own_pieces, 0);
        EXPECT_GT(counts.own_fills, 0);
        EXPECT_GT(counts.own_tints, 0);
    }
    close_window(win);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, IncrementalDrawing,
                         ::testing::Values(SDL_Point{1000, 736}, SDL_Point{1400, 1030}, SDL_Point{1203, 736},
                                           SDL_Point{1000, 900}),
                         [](const ::testing::TestParamInfo<SDL_Point>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// Nothing differs: nothing is drawn and nothing needs showing. A changed
// command redraws only around it. New textures bring a full redraw.
TEST(FrameList, UnchangedFramesDrawNothing) {
    if (!find_embedded("pictures/sprites.png").data) GTEST_SKIP() << "the pictures are not built in";
    Window win = open_window(1000, 736);
    ASSERT_TRUE(canvas_open(win.renderer, win.surface->format->format));
    set_game_state(STATE_TITLE);
    set_tick_counter(31);
    frame_begin();
    draw_frame();
    EXPECT_TRUE(frame_end());
    EXPECT_TRUE(last_frame_report().full);
    frame_begin();
    draw_frame();
    EXPECT_FALSE(frame_end());
    EXPECT_EQ(last_frame_report().drawn, 0);
    set_tick_counter(36);   // the mascots change pose; nothing else
    frame_begin();
    draw_frame();
    EXPECT_TRUE(frame_end());
    const FrameReport rep = last_frame_report();
    EXPECT_FALSE(rep.full);
    EXPECT_LT(rep.region.w * rep.region.h, 1000 * 736 / 2);
    canvas_invalidate();
    frame_begin();
    draw_frame();
    EXPECT_TRUE(frame_end());
    EXPECT_TRUE(last_frame_report().full);
    close_window(win);
}

// A still 150-piece puzzle shows a new picture only when something moves by
// a whole pixel: the mascot's breathing moves it by fractions of one on most
// ticks. Every frame shown is still the full redraw.
// A texture made where one the last frame drew sat (freed since) brings a
// full redraw: the frames cannot tell the two apart. One at an address the
// canvas never met changes nothing.
TEST(FrameList, TextureAtAKnownAddressRedrawsInFull) {
    if (!find_embedded("pictures/sprites.png").data) GTEST_SKIP() << "the pictures are not built in";
    Window win = open_window(1000, 736);
    ASSERT_TRUE(canvas_open(win.renderer, win.surface->format->format));
    set_game_state(STATE_TITLE);
    set_tick_counter(30);
    frame_begin();
    draw_frame();
    frame_end();
    frame_begin();
    draw_frame();
    EXPECT_FALSE(frame_end());
    int never_drawn = 0;
    canvas_texture_made(reinterpret_cast<SDL_Texture*>(&never_drawn));
    frame_begin();
    draw_frame();
    EXPECT_FALSE(frame_end());
    canvas_texture_made(map_texture());   // the map: not on the title
    frame_begin();
    draw_frame();
    EXPECT_FALSE(frame_end());
    int place = 0, next_alpha = 0;
    title_slideshow(30, &place, &next_alpha);
    canvas_texture_made(place_picture_texture(place));   // the slide on show
    frame_begin();
    draw_frame();
    EXPECT_TRUE(frame_end());
    EXPECT_TRUE(last_frame_report().full);
    close_window(win);
}

TEST(FrameList, StillPuzzleShowsOnlyWholePixelMoves) {
    if (!find_embedded("pictures/sprites.png").data) GTEST_SKIP() << "the pictures are not built in";
    Window win = open_window(1000, 736);
    ASSERT_TRUE(canvas_open(win.renderer, win.surface->format->format));
    start_puzzle(150);
    puzzle_pointer(0, 990, 80);
    Counts counts;
    for (int i = 0; i < 3; ++i) puzzle_step(win, counts, "puzzle, first frames");
    counts = Counts{};
    for (int i = 0; i < 120; ++i) puzzle_step(win, counts, "puzzle, still");
    EXPECT_GT(counts.unchanged, counts.frames * 2 / 3)
        << counts.partial << " partial, " << counts.unchanged << " unchanged of " << counts.frames;
    release_puzzle();
    close_window(win);
}

// A dragged piece, its shadow and the pieces it passes are drawn from copies
// scaled once to their size on the window, and the mascot, who leans toward
// the pointer by a new angle on every frame, is turned from a copy of his
// cell scaled once, by the game itself: once made, none is made again while
// the piece moves, and every frame is still the full redraw.
TEST(FrameList, DraggingReusesScaledCopies) {
    if (!find_embedded("pictures/sprites.png").data) GTEST_SKIP() << "the pictures are not built in";
    Window win = open_window(1000, 736);
    ASSERT_TRUE(canvas_open(win.renderer, win.surface->format->format));
    int x = 0, y = 0;
    hold_loose_piece(&x, &y);
    ASSERT_NE(current_puzzle().dragged_group, -1);
    Counts counts;
    int made = 0, drawn = 0, turned = 0, own = 0;
    for (int i = 0; i < 40; ++i) {
        x += 7;
        y += (i % 10 < 5) ? 4 : -4;
        puzzle_pointer(0, x, y);
        puzzle_step(win, counts, "puzzle, dragging");
        // The first frames make the copies; the mascot, blinking as the
        // puzzle starts, opens his eyes by then: another cell.
        if (i < 10) continue;
        made += last_frame_report().kept_made;
        drawn += last_frame_report().kept_drawn;
        turned += last_frame_report().cells_drawn;
        own += last_frame_report().own_turns;
    }
    EXPECT_EQ(made, 0);
    EXPECT_GT(drawn, 0);
    EXPECT_GT(turned, 0);
    // Turned in the game's own code, once checked against the renderer.
    EXPECT_EQ(own, turned);
    puzzle_pointer(2, x, y);
    release_puzzle();
    close_window(win);
}

// The kept copies let go when the screen or the language changes: in the
// middle of a drag and of the title's cross-fade, on the window's surface
// where the game blends from them, the next frames make again what they draw
// and show exactly the full redraw, and once made, nothing is made again.
TEST(FrameList, ForgottenCopiesAreMadeAgainExactly) {
    if (!find_embedded("pictures/sprites.png").data) GTEST_SKIP() << "the pictures are not built in";
    Window win = open_surface_window(1000, 736);
    ASSERT_TRUE(win.window && win.renderer && win.surface) << SDL_GetError();
    ASSERT_TRUE(canvas_open(win.renderer, win.surface->format->format));
    int x = 0, y = 0;
    hold_loose_piece(&x, &y);
    ASSERT_NE(current_puzzle().dragged_group, -1);
    Counts counts;
    auto drag = [&](int frames, int* made, bool full_too = false) {
        for (int i = 0; i < frames; ++i) {
            x += 6;
            y += (i % 8 < 4) ? 3 : -3;
            puzzle_pointer(0, x, y);
            puzzle_step(win, counts, "puzzle, dragging");
            // A texture made where a freed one was redraws the frame in
            // full, which makes every copy again: not counted.
            if (full_too || !last_frame_report().full) *made += last_frame_report().kept_made;
        }
    };
    // The first frames make the copies; the mascot, blinking as the puzzle
    // starts, opens his eyes by then: another cell.
    int made = 0;
    drag(12, &made);
    made = 0;
    drag(6, &made);
    EXPECT_EQ(made, 0) << "the copies were made by now";
    canvas_forget_kept();
    drag(1, &made, true);
    EXPECT_GT(made, 0) << "the dragged piece and its shadow are copied again";
    // Onward over pieces whose copies went too, then back the same way:
    // nothing more to make on the way back.
    const int from_x = x, from_y = y;
    drag(6, &made);
    made = 0;
    for (int i = 5; i >= 0; --i) {
        puzzle_pointer(0, from_x + 6 * i, from_y + (i < 4 ? 3 * i : 12 - 3 * (i - 4)));
        puzzle_step(win, counts, "puzzle, dragging back");
        if (!last_frame_report().full) made += last_frame_report().kept_made;
    }
    EXPECT_EQ(made, 0);
    puzzle_pointer(2, x, y);
    release_puzzle();

    set_game_state(STATE_TITLE);
    for (int t = 350; t < 430; ++t) {
        set_tick_counter(t);
        if (t % 20 == 0) canvas_forget_kept();
        expect_same_frame(win, "title, tick " + std::to_string(t), counts);
    }
    EXPECT_GT(counts.own_fades, 0) << "the cross-fade was under way";
    close_window(win);
}

}  // namespace
