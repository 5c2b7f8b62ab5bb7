// Screen logic that needs no pictures: slideshow timing, map hovering and
// buttons, the mascot's walk, and the puzzle mascot's poses.
#include "app/loop.h"
#include "app/name_entry.h"
#include "data/results.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"
#include "screens/puzzle_screen.h"
#include "screens/title.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

namespace {

TEST(Title, SlideshowTiming) {
    struct Case { int t, place, alpha; };
    const Case cases[] = {
        {0, 0, 0}, {360, 0, 0}, {361, 0, 4}, {419, 0, 250}, {420, 1, 0},
        {20999, 49, 250}, {21000, 0, 0},
    };
    for (const Case& c : cases) {
        int place, alpha;
        title_slideshow(c.t, &place, &alpha);
        EXPECT_EQ(place, c.place) << c.t;
        EXPECT_EQ(alpha, c.alpha) << c.t;
    }
}

// The title is at rest over a stretch of ticks exactly when no tick of it
// shows the cross-fade, across two whole slides.
TEST(Title, AtRestExactlyBetweenCrossFades) {
    for (int ahead : {1, 5}) {
        for (int t = 0; t < 840; ++t) {
            bool clear = true;
            for (int k = 0; k <= ahead; ++k) {
                int place, alpha;
                title_slideshow(t + k, &place, &alpha);
                clear = clear && alpha == 0;
            }
            EXPECT_EQ(title_at_rest(t, ahead), clear) << "tick " << t << ", " << ahead << " ahead";
        }
    }
}

// A place whose marker stands well apart from every other marker.
int lonely_place() {
    for (int p = 0; p < PLACES; ++p) {
        bool alone = true;
        for (int q = 0; q < PLACES && alone; ++q)
            if (q != p && std::hypot(place_info(p).marker_x - place_info(q).marker_x,
                                     place_info(p).marker_y - place_info(q).marker_y) < 60)
                alone = false;
        if (alone) return p;
    }
    return -1;
}

class Map : public ::testing::Test {
protected:
    int place = -1;
    void SetUp() override {
        read_results("");
        map_escape();
        place = lonely_place();
        if (place < 0) GTEST_SKIP() << "the place catalogue is not built in";
    }
    int mx() { return (int)place_info(place).marker_x; }
    int my() { return (int)place_info(place).marker_y; }
};

TEST_F(Map, HoverWithinEighteenUnits) {
    const Place& p = place_info(place);
    // Integer pointer positions: pick x so that the distance is just below
    // and at 18 when the marker sits on whole units.
    if (p.marker_x != std::floor(p.marker_x) || p.marker_y != std::floor(p.marker_y)) {
        map_pointer(0, mx() + 17, my());
        EXPECT_EQ(map_hovered_place(), place);
    } else {
        map_pointer(0, mx() + 17, my());
        EXPECT_EQ(map_hovered_place(), place);
        map_pointer(0, mx() + 18, my());
        EXPECT_EQ(map_hovered_place(), -1);
    }
    map_pointer(0, mx() + 40, my());
    EXPECT_EQ(map_hovered_place(), -1);
}

TEST_F(Map, PanelButtonsAndCancel) {
    map_pointer(1, mx(), my());
    ASSERT_EQ(map_open_panel(), place);
    EXPECT_EQ(map_count_tab(), 0);
    map_pointer(0, 430 - 60, 520);   // over the 24-piece button
    EXPECT_EQ(map_count_tab(), 1);
    map_pointer(1, 500, 600);        // cancel
    EXPECT_EQ(map_open_panel(), -1);
    EXPECT_FALSE(map_walking());

    map_pointer(1, mx(), my());
    ASSERT_EQ(map_open_panel(), place);
    map_pointer(1, 838 - 1, 559);    // the 150-piece button's far corner
    EXPECT_EQ(map_open_panel(), -1);
    EXPECT_TRUE(map_walking());
    EXPECT_EQ(map_chosen_place(), place);
    EXPECT_EQ(map_chosen_count(), 150);
    // Input while walking only moves the stored pointer.
    map_pointer(1, mx(), my());
    EXPECT_EQ(map_open_panel(), -1);
    while (!map_tick()) {}
}

TEST_F(Map, PressesOutsideThePanelCloseItAsCancelDoes) {
    struct Case {
        const char* what;
        int kind, x, y;
        bool stays_open;
    };
    const Case cases[] = {
        {"a press on the map beside the panel", 1, 60, 300, false},
        {"a press in the top bar", 1, 500, 20, false},
        {"a press below the panel", 1, 500, 700, false},
        {"motion outside", 0, 60, 300, true},
        {"a release outside", 2, 60, 300, true},
        {"a press on the picture", 1, 300, 250, true},
        {"a press on the best times", 1, 680, 300, true},
        {"a press on the panel's frame", 1, 141, 300, true},
        {"a press between the buttons", 1, 300, 470, true},
    };
    for (const Case& c : cases) {
        map_escape();
        map_pointer(1, mx(), my());
        ASSERT_EQ(map_open_panel(), place) << c.what;
        map_pointer(c.kind, c.x, c.y);
        EXPECT_EQ(map_open_panel() == place, c.stays_open) << c.what;
        EXPECT_FALSE(map_walking()) << c.what;
    }
}

TEST_F(Map, HoverLabelClearsWithTheScreenAndThePointer) {
    struct Case {
        const char* what;
        GameState from, to;
        bool leave;
    };
    const Case cases[] = {
        {"back to the title", STATE_MAP, STATE_TITLE, false},
        {"into a puzzle and back", STATE_PUZZLE, STATE_MAP, false},
        {"the pointer leaves the window", STATE_MAP, STATE_MAP, true},
    };
    for (const Case& c : cases) {
        loop_init(nullptr, false);
        set_game_state(STATE_MAP);
        map_pointer(0, mx(), my());
        ASSERT_EQ(map_hovered_place(), place) << c.what;
        set_game_state(c.from);
        if (c.leave) {
            SDL_Event e = {};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_LEAVE;
            handle_event(e);
        } else {
            set_game_state(c.to);
        }
        EXPECT_EQ(map_hovered_place(), -1) << c.what;
    }
    // Escape on the map, the loop's own way to the title.
    set_game_state(STATE_MAP);
    map_pointer(0, mx(), my());
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    handle_event(e);
    EXPECT_EQ(game_state(), STATE_TITLE);
    EXPECT_EQ(map_hovered_place(), -1);
}

TEST_F(Map, EscapeClosesThePanelOnly) {
    EXPECT_FALSE(map_escape());
    map_pointer(1, mx(), my());
    EXPECT_TRUE(map_escape());
    EXPECT_EQ(map_open_panel(), -1);
    EXPECT_FALSE(map_escape());
}

// The count button (0-4) a place's marker lies under, or -1.
int count_button_under(int place) {
    const int x = (int)place_info(place).marker_x, y = (int)place_info(place).marker_y;
    for (int k = 0; k < 5; ++k) {
        const int r = 294 + 136 * k;
        if (x >= r - 124 && x <= r - 1 && y >= 496 && y <= 559) return k;
    }
    return -1;
}

// A second click where the first opened the panel (a double-click on a
// marker under a count button) presses nothing, and the resting pointer
// does not move the tab; the buttons answer once the pointer moved, or
// after the double-click time.
TEST(MapPanel, ButtonsWaitForThePointerOrTheDoubleClickTime) {
    read_results("");
    int place = -1, under = -1;
    for (int p = 0; p < PLACES && place < 0; ++p)
        if ((under = count_button_under(p)) > 0) place = p;
    if (place < 0) GTEST_SKIP() << "no marker lies under a count button";
    const int x = (int)place_info(place).marker_x, y = (int)place_info(place).marker_y;
    const struct {
        const char* what;
        int ticks;          // map ticks between the clicks
        int dx;             // pointer motion before the second press
        bool walks;
    } cases[] = {
        {"a double-click", 0, 0, false},
        {"a second click within the double-click time", 29, 0, false},
        {"a second click after the double-click time", 30, 0, true},
        {"a second click after the pointer moved", 0, 1, true},
    };
    for (const auto& c : cases) {
        map_escape();
        map_escape();
        map_pointer(0, x, y);
        map_pointer(1, x, y);
        map_pointer(2, x, y);
        ASSERT_EQ(map_open_panel(), map_hovered_place()) << c.what;
        EXPECT_EQ(map_count_tab(), 0) << c.what << ": the pointer's rest switched the tab";
        for (int t = 0; t < c.ticks; ++t) map_tick();
        if (c.dx) {
            map_pointer(0, x + c.dx, y);
            map_pointer(0, x, y);
        }
        map_pointer(0, x, y);
        EXPECT_EQ(map_count_tab(), c.walks ? under : 0) << c.what;
        map_pointer(1, x, y);
        EXPECT_EQ(map_walking(), c.walks) << c.what;
        EXPECT_EQ(map_open_panel() >= 0, !c.walks) << c.what;
        if (c.walks) {
            const int counts[] = {12, 24, 48, 96, 150};
            EXPECT_EQ(map_chosen_count(), counts[under]) << c.what;
        }
    }
    map_escape();
}

// Escape during the walk calls it off and stays on the map; the puzzle
// does not start.
TEST_F(Map, EscapeCallsTheWalkOff) {
    loop_init(nullptr, false);
    set_game_state(STATE_MAP);
    set_map_mascot_position(place_info(place).marker_x > 500 ? 100 : 900, 300);
    map_preselect(place, 12);
    for (int t = 0; t < 3; ++t) fixed_step();
    ASSERT_TRUE(map_walking());
    const float x = map_mascot_x(), y = map_mascot_y();
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    handle_event(e);
    EXPECT_EQ(game_state(), STATE_MAP);
    EXPECT_FALSE(map_walking());
    for (int t = 0; t < 200; ++t) fixed_step();
    EXPECT_EQ(game_state(), STATE_MAP) << "the puzzle started after all";
    EXPECT_EQ(map_mascot_x(), x);
    EXPECT_EQ(map_mascot_y(), y);
    handle_event(e);
    EXPECT_EQ(game_state(), STATE_TITLE) << "a second Escape goes to the title";
}

// The map is drawn at the slow pace only while nothing faster than the
// flags moves: a walk, an open panel or the gallery end the rest.
TEST_F(Map, AtRestOnlyWithoutWalkOrPanel) {
    loop_init(nullptr, false);
    set_game_state(STATE_MAP);
    EXPECT_TRUE(map_at_rest());
    map_pointer(POINTER_PRESS, mx(), my());
    ASSERT_EQ(map_open_panel(), place);
    EXPECT_FALSE(map_at_rest()) << "panel open";
    map_escape();
    set_map_mascot_position(place_info(place).marker_x > 500 ? 100 : 900, 300);
    map_preselect(place, 12);
    fixed_step();
    ASSERT_TRUE(map_walking());
    EXPECT_FALSE(map_at_rest()) << "walking";
    map_escape();
    EXPECT_TRUE(map_at_rest());
}

TEST_F(Map, NewEntryOpensThePanelOnItsTab) {
    show_new_entry(place, 96, 2);
    EXPECT_EQ(map_open_panel(), place);
    EXPECT_EQ(map_count_tab(), 3);
    map_escape();
}

TEST_F(Map, LongWalkEndsExactlyAtTheTargetWithinOneHundredFiftyOneSteps) {
    const Place& p = place_info(place);
    float tx = p.marker_x, ty = p.marker_y + 2;
    set_map_mascot_position(tx - 1000, ty);
    map_preselect(place, 24);
    int steps = 1;
    while (!map_tick()) steps++;
    EXPECT_LE(steps, 151);
    EXPECT_EQ(map_mascot_x(), tx);
    EXPECT_EQ(map_mascot_y(), ty);
    EXPECT_FALSE(map_walking());
    EXPECT_EQ(map_chosen_count(), 24);
}

TEST(MapProgress, PlacesDoneAndLevels) {
    char path[] = "/tmp/tavlio_levels_XXXXXX";
    int fd = mkstemp(path);
    const char text[] = "rekord 4 150 0 100 A\nrekord 9 12 0 100 B\nrekord 9 24 0 100 B\n";
    ASSERT_EQ(write(fd, text, sizeof text - 1), (ssize_t)(sizeof text - 1));
    close(fd);
    read_results(path);
    unlink(path);
    EXPECT_EQ(places_done(), 2);
    show_new_entry(4, 150, -1);
    map_escape();
    read_results("");
    EXPECT_EQ(places_done(), 0);
}

class MascotPoses : public ::testing::Test {
protected:
    static Puzzle z;   // large: keep it out of the stack
    void SetUp() override {
        z = Puzzle{};
        z.dragged_group = -1;
        z.hint_piece = -1;
    }
};
Puzzle MascotPoses::z;

TEST_F(MascotPoses, HopRuleAndCases) {
    struct Case {
        const char* what;
        int completed, elapsed, cheer, hint, hop;
        int cell;
        bool shadow;
        float x;
    };
    const Case cases[] = {
        {"idle blink", 0, 0, 0, 0, 0, 1, true, 936},
        {"idle open eyes", 0, 8, 0, 0, 0, 0, true, 936},
        {"lock hop starts crouched", 0, 100, 0, 0, 22, 9, true, 936},
        {"lock hop at its top jumps", 0, 100, 0, 0, 11, 10, true, 936},
        {"cheer between hops crouches without shadow", 0, 100, 80, 0, 0, 9, false, 936},
        {"cheer rising", 0, 100, 30, 0, 0, 3, true, 936},
        {"cheer falling", 0, 100, 10, 0, 0, 2, true, 936},
        {"cheer outranks hint and hop", 0, 100, 30, 5, 5, 3, true, 936},
        {"hint points", 0, 100, 0, 5, 5, 4, false, 936},
        {"leap starts crouched", 1, 0, 0, 0, 0, 9, true, 936},
        {"leap lands left", 1, 33, 0, 0, 0, 9, true, 936 - 836 * 29 / 30.0f},
        {"celebration crouch", 1, 40, 0, 0, 0, 9, true, 100},
        {"celebration hop falling", 1, 34, 0, 0, 0, 2, true, 100},
    };
    for (const Case& c : cases) {
        z.completed = c.completed;
        z.elapsed_ticks = c.elapsed;
        z.cheer_countdown = c.cheer;
        z.hint_countdown = c.hint;
        z.hop_countdown = c.hop;
        MascotPose pose = puzzle_mascot_pose(z);
        EXPECT_EQ(pose.cell, c.cell) << c.what;
        EXPECT_EQ(pose.shadow, c.shadow) << c.what;
        EXPECT_NEAR(pose.x, c.x, 1e-3) << c.what;
    }
}

TEST_F(MascotPoses, LeansTowardTheDraggedGroupWithinNineDegrees) {
    z.elapsed_ticks = 100;
    z.dragged_group = 3;
    z.pointer_x = 0;
    EXPECT_FLOAT_EQ(puzzle_mascot_pose(z).angle, -9.0f);
    z.pointer_x = 836;
    EXPECT_NEAR(puzzle_mascot_pose(z).angle, -1.2f, 1e-4);
    z.dragged_group = -1;
    EXPECT_FLOAT_EQ(puzzle_mascot_pose(z).angle, 0.0f);
}

}  // namespace

// Every moving state of the puzzle keeps it at the full pace; only the
// breathing mascot, his blink and the clock are left at rest.
TEST_F(MascotPoses, AtRestOnlyWhenNothingMovesFast) {
    z.elapsed_ticks = 500;
    EXPECT_TRUE(puzzle_at_rest(z));
    struct Case {
        const char* what;
        void (*set)(Puzzle&);
    };
    const Case cases[] = {
        {"completed", [](Puzzle& p) { p.completed = true; }},
        {"dragged", [](Puzzle& p) { p.dragged_group = 0; }},
        {"carried by the automatic player", [](Puzzle& p) { p.auto_carrying = true; }},
        {"hint shown", [](Puzzle& p) { p.hint_piece = 4; }},
        {"hint pointing", [](Puzzle& p) { p.hint_countdown = 3; }},
        {"hop", [](Puzzle& p) { p.hop_countdown = 1; }},
        {"cheer", [](Puzzle& p) { p.cheer_countdown = 1; }},
        {"shake", [](Puzzle& p) { p.shake_countdown = 1; }},
        {"last confetti", [](Puzzle& p) { p.particles[MAX_PARTICLES - 1].life = 1; }},
    };
    for (const Case& c : cases) {
        SetUp();
        z.elapsed_ticks = 500;
        c.set(z);
        EXPECT_FALSE(puzzle_at_rest(z)) << c.what;
    }
}
