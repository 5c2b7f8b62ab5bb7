// The automatic player finishes puzzles through the pointer handling alone.
#include "test_puzzle_support.h"

#include <cstdlib>

namespace {

struct PlayResult {
    bool completed;
    int frames;
    int finish_ticks;
};

// Plays like the headless test run: the player acts on every second frame,
// the puzzle ticks on every frame.
PlayResult play(int place, int count, unsigned seed, int max_frames) {
    std::srand(seed);
    setup_puzzle(place, count);
    int frame = 0;
    for (; frame < max_frames && !puzzle_completed(); ++frame) {
        if (frame % 2 == 0) auto_player_step();
        puzzle_tick();
    }
    return {puzzle_completed(), frame, current_puzzle().finish_ticks};
}

TEST(AutomaticPlayer, FinishesEveryPieceCount) {
    for (int count : {12, 24, 48, 96, 150}) {
        SCOPED_TRACE(count);
        const PlayResult run = play(4, count, 1, 400000);
        EXPECT_TRUE(run.completed);
        EXPECT_EQ(puzzle_placed_count(), count);
        EXPECT_EQ(puzzle_time(), run.finish_ticks);
        // Every piece ended at its correct place.
        const Puzzle& p = current_puzzle();
        for (int i = 0; i < p.piece_count; ++i) {
            EXPECT_EQ(p.pieces[i].x, correct_x(p, p.pieces[i])) << i;
            EXPECT_EQ(p.pieces[i].y, correct_y(p, p.pieces[i])) << i;
        }
    }
}

TEST(AutomaticPlayer, SameSeedSameGame) {
    const PlayResult first = play(9, 48, 1, 400000);
    const PlayResult second = play(9, 48, 1, 400000);
    ASSERT_TRUE(first.completed);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.finish_ticks, second.finish_ticks);
}

TEST(AutomaticPlayer, DoesNothingOnceDone) {
    ASSERT_TRUE(play(1, 12, 2, 400000).completed);
    const Puzzle& p = current_puzzle();
    const int px = p.pointer_x, py = p.pointer_y;
    std::srand(13);
    const int next = std::rand();
    std::srand(13);
    for (int k = 0; k < 20; ++k) auto_player_step();
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(p.pointer_x, px);
    EXPECT_EQ(p.pointer_y, py);
}

TEST(AutomaticPlayer, CarriesSixMovesThenReleases) {
    std::srand(3);
    setup_puzzle(0, 150);
    park_all();
    Puzzle& p = puzzle_for_tests();
    // One loose piece lying on the board, the rest placed.
    for (int i = 0; i < 150; ++i) p.pieces[i].placed = i != 77;
    p.placed_count = 149;
    put_group(77, 700.0f, 400.0f);
    raise_group(77);
    auto_player_step();   // the only loose piece is picked
    ASSERT_TRUE(p.auto_carrying);
    ASSERT_EQ(p.dragged_group, 77);
    const float home_x = correct_x(p, p.pieces[77]);
    float distance = p.pieces[77].x - home_x;
    for (int move = 1; move <= 6; ++move) {
        auto_player_step();
        const float now = p.pieces[77].x - home_x;
        // 34 % of the way each move, within the jitter and truncation.
        EXPECT_NEAR(now, distance * 0.66f, 5.5f) << move;
        distance = now;
        EXPECT_EQ(p.auto_carrying, move < 6) << move;
    }
    EXPECT_EQ(p.dragged_group, -1);
}

// Loose pieces that a press at their cell centre can never pick: the presses
// would only run buttons, or edges-only would hide them. The player then
// switches edges-only off or shuffles, and still finishes.
TEST(AutomaticPlayer, GetsOutOfPositionsItCannotPick) {
    const struct {
        const char* what;
        int loose[2];
        float x, y;        // where piece loose[0]'s cell centre is put
        int edges_only;
    } cases[] = {
        {"one piece on the hint button", {77, -1}, 560.0f, 700.0f, 0},
        {"two pieces on the map and picture buttons", {77, 78}, 60.0f, 720.0f, 0},
        {"an inner piece with edges-only on", {77, -1}, 500.0f, 300.0f, 1},
        {"an inner piece on the edges-only button", {77, -1}, 400.0f, 695.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::srand(3);
        setup_puzzle(0, 150);
        Puzzle& p = puzzle_for_tests();
        for (int i = 0; i < 150; ++i) p.pieces[i].placed = 1;
        for (int k = 0; k < 2 && c.loose[k] >= 0; ++k) {
            const int i = c.loose[k];
            p.pieces[i].placed = 0;
            // Centre at (x + 156 k, y).
            put_group(i, c.x + 156.0f * k - 20.0f, c.y - 20.0f);
        }
        for (int i = 0; i < 150; ++i) {
            if (p.pieces[i].placed) put_near_home(i, 0.0f, 0.0f);
        }
        p.placed_count = 150 - (c.loose[1] >= 0 ? 2 : 1);
        p.edges_only = c.edges_only;
        int frame = 0;
        for (; frame < 20000 && !puzzle_completed(); ++frame) {
            if (frame % 2 == 0) auto_player_step();
            puzzle_tick();
        }
        EXPECT_TRUE(puzzle_completed());
    }
}

}  // namespace
