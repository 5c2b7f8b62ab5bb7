// The puzzle screen's overlays drawn on a software renderer, and the loop's
// drops of a held group when the button went up unseen.
#include "test_puzzle_support.h"

#include "app/loop.h"
#include "app/name_entry.h"
#include "draw/draw_list.h"
#include "screens/puzzle_screen.h"

#include <SDL.h>

namespace {

// R, G, B of the frame just drawn at (x, y).
struct Rgb {
    int r, g, b;
};
Rgb pixel(int x, int y) {
    Uint32 v = 0;
    SDL_Rect at = {x, y, 1, 1};
    SDL_RenderReadPixels(game_renderer(), &at, SDL_PIXELFORMAT_RGBA32, &v, 4);
    const unsigned char* c = reinterpret_cast<const unsigned char*>(&v);
    return {c[0], c[1], c[2]};
}
bool is(Rgb p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; }

void draw() {
    SDL_SetRenderDrawColor(game_renderer(), 0, 0, 0, 255);
    SDL_RenderClear(game_renderer());
    draw_frame();
}

class PuzzleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        loop_init(nullptr, false);
        std::srand(7);
        setup_puzzle(0, 12);
        set_game_state(STATE_PUZZLE);
    }
    void TearDown() override {
        if (name_entry_active()) keep_pending_entry();
        release_puzzle();
    }
};

// The pause band covers the board and every piece, so a stopped clock
// gives no time to study them; without the pause both show.
TEST_F(PuzzleScreen, PauseCoversTheBoardAndThePieces) {
    put_near_home(0, 0, 0);   // a loose piece right on the board, over its cell
    const int x = centre_x(0), y = centre_y(0) + 60;   // below the band
    struct Case {
        int paused;
        bool board_shows;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        set_pause_flag(c.paused);
        draw();
        EXPECT_EQ(is(pixel(420, 480), 30, 36, 34), c.board_shows) << "the empty board, paused " << c.paused;
        EXPECT_EQ(is(pixel(196, 300), 200, 160, 100), c.board_shows) << "the board's frame, paused " << c.paused;
        const Rgb on_piece = pixel(x, y);
        set_pause_flag(c.paused);
        // Park the piece: where it lay the pixel changes only if it was drawn.
        const float px = current_puzzle().pieces[0].x, py = current_puzzle().pieces[0].y;
        put_group(0, -5000, -5000);
        draw();
        const Rgb without = pixel(x, y);
        put_group(0, px, py);
        EXPECT_EQ(!is(on_piece, without.r, without.g, without.b), c.board_shows)
            << "the piece, paused " << c.paused;
    }
}

// Name entry shows with the completion panel, not over the fading picture
// of the first half second.
TEST_F(PuzzleScreen, NameEntryAppearsWithTheCompletionPanel) {
    Puzzle& p = puzzle_for_tests();
    p.completed = true;
    p.finish_ticks = 5000;
    start_name_entry(0);
    struct Case {
        int since_last_piece;
        bool box_shows;
    };
    for (const Case c : {Case{0, false}, Case{30, false}, Case{31, true}, Case{200, true}}) {
        p.elapsed_ticks = c.since_last_piece;
        draw();
        // The name box's dark inside, left of the centred name.
        EXPECT_EQ(is(pixel(344, 670), 8, 14, 28), c.box_shows)
            << c.since_last_piece;
    }
}

SDL_Event motion(int x, int y, Uint32 buttons) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = buttons;
    return e;
}

// A held group is dropped where a release would drop it when the release
// went to another window: on focus loss, or at the first motion without the
// left button.
TEST_F(PuzzleScreen, HeldGroupDroppedWhenTheReleaseWasNotSeen) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool drops;
    };
    SDL_Event focus = {};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const Case cases[] = {
        {"motion with the button held drags on", motion(520, 330, SDL_BUTTON_LMASK), false},
        {"motion with only the right button", motion(520, 330, SDL_BUTTON_RMASK), true},
        {"motion without a button", motion(520, 330, 0), true},
        {"focus lost", focus, true},
    };
    for (const Case& c : cases) {
        park_all();
        put_group(0, 700, 300);
        handle_event([] {
            SDL_Event e = {};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = centre_x(0);
            e.button.y = centre_y(0);
            return e;
        }());
        ASSERT_EQ(current_puzzle().dragged_group, current_puzzle().pieces[0].group) << c.what;
        handle_event(c.event);
        EXPECT_EQ(current_puzzle().dragged_group == -1, c.drops) << c.what;
    }
    // A piece dropped off the window's edge this way still lands inside.
    park_all();
    put_group(0, 700, 300);
    ASSERT_EQ(press_piece(0), 0);
    handle_event(motion(1400, 330, SDL_BUTTON_LMASK));
    handle_event(motion(1400, 330, 0));
    EXPECT_EQ(current_puzzle().dragged_group, -1);
    const Piece& piece = current_puzzle().pieces[0];
    EXPECT_LE(piece.x + (piece.mask_x + piece.mask_w) * BOARD_SCALE, 1000.0f);
}

}  // namespace

namespace {

// While a hint lasts the hinted piece lies over a piece above it in the
// stacking order; without the hint the stacking order alone decides.
TEST_F(PuzzleScreen, HintedGroupDrawnOnTop) {
    put_group(3, 400, 300);
    put_group(4, 400, 300);   // the same spot
    raise_group(3);
    raise_group(4);           // piece 4 on top
    const int x = centre_x(3), y = centre_y(3);
    // The pixel with one of the two pieces parked away.
    auto without = [&](int hidden) {
        put_group(hidden, -5000, -5000);
        draw();
        const Rgb p = pixel(x, y);
        put_group(hidden, 400, 300);
        return p;
    };
    const Rgb three = without(4), four = without(3);
    ASSERT_FALSE(is(three, four.r, four.g, four.b)) << "the two pieces look alike there";
    struct Case {
        int hint;
        Rgb want;
    };
    for (const Case& c : {Case{-1, four}, Case{3, three}}) {
        Puzzle& p = puzzle_for_tests();
        p.hint_piece = c.hint;
        p.hint_expiry = c.hint >= 0 ? 150 : 0;
        draw();
        const Rgb got = pixel(x, y);
        EXPECT_TRUE(is(got, c.want.r, c.want.g, c.want.b)) << "hint " << c.hint;
    }
    puzzle_for_tests().hint_piece = -1;
}

// While paused the toolbar is dimmed, and a press on the pause band goes
// on as P does; a press elsewhere does not.
TEST_F(PuzzleScreen, PausedToolbarAndThePauseBand) {
    set_pause_flag(0);
    draw();
    const Rgb live = pixel(40, 720);
    set_pause_flag(1);
    draw();
    const Rgb dimmed = pixel(40, 720);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, live.r + live.g + live.b) << "the paused toolbar looks live";
    struct Case {
        int x, y;
        int paused_after;
    } cases[] = {{500, 200, 1}, {90, 708, 1}, {500, 301, 0}, {20, 400, 0}, {500, 420, 1}};
    for (const Case& c : cases) {
        set_pause_flag(1);
        SDL_Event e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = c.x;
        e.button.y = c.y;
        handle_event(e);
        EXPECT_EQ(pause_flag(), c.paused_after) << c.x << "," << c.y;
        EXPECT_EQ(game_state(), STATE_PUZZLE) << "the Map button worked while paused";
    }
    set_pause_flag(0);
}

}  // namespace
