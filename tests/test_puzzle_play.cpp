// Picking, dragging, locking, joining, milestones, completion, commands,
// hints, ticks and particles.
#include "test_puzzle_support.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

// A 15 x 10 puzzle with every piece parked far away.
class PuzzlePlay : public ::testing::Test {
protected:
    void start(int count) {
        std::srand(7);
        setup_puzzle(0, count);
        park_all();
    }
    void SetUp() override { start(150); }
    Puzzle& p = puzzle_for_tests();
};

// Presses piece i, moves its group to its correct place plus (dx, dy) and
// releases it.
void drop_near_home(int i, float dx, float dy) {
    ASSERT_EQ(press_piece(i), 0);
    ASSERT_EQ(current_puzzle().dragged_group, current_puzzle().pieces[i].group);
    put_near_home(i, dx, dy);
    puzzle_pointer(2, 0, 0);
}

TEST_F(PuzzlePlay, SnapToleranceFollowsTheCellWidth) {
    const struct {
        int count;
        float tolerance;
    } cases[] = {{12, 33.0f}, {24, 22.0f}, {48, 16.5f}, {96, 11.0f}, {150, 9.0f}};
    for (const auto& c : cases) {
        start(c.count);
        EXPECT_NEAR(snap_tolerance(p), c.tolerance, 1e-4f) << c.count;
    }
}

TEST_F(PuzzlePlay, LockOnlyWithinTheSnapTolerance) {
    const struct {
        float dx, dy;
        bool locks;
    } cases[] = {
        {8.9f, 8.9f, true}, {-8.9f, -8.9f, true}, {0.0f, 0.0f, true}, {9.0f, 0.0f, false},
        {0.0f, 9.0f, false}, {-9.0f, -9.0f, false}, {8.9f, 9.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx * 100 + c.dy);
        start(150);
        const int i = 37;
        drop_near_home(i, c.dx, c.dy);
        const Piece& piece = p.pieces[i];
        EXPECT_EQ(piece.placed, c.locks ? 1 : 0);
        EXPECT_EQ(p.dragged_group, -1);
        if (c.locks) {
            EXPECT_EQ(piece.x, correct_x(p, piece));
            EXPECT_EQ(piece.y, correct_y(p, piece));
            EXPECT_EQ(p.placed_count, 1);
            EXPECT_EQ(p.hop_countdown, 22);
            EXPECT_EQ(p.stacking[0], i);   // locked pieces lie under the loose ones
        } else {
            EXPECT_EQ(p.placed_count, 0);
            EXPECT_EQ(p.hop_countdown, 0);
        }
    }
}

TEST_F(PuzzlePlay, PickingDragsTheWholeGroupAndRaisesIt) {
    make_group(40, {40, 41, 55}, 300.0f, 300.0f);
    put_group(7, 600.0f, 200.0f);
    lower_group(40);
    const int cx = centre_x(41), cy = centre_y(41);
    ASSERT_EQ(puzzle_pointer(1, cx, cy), 0);
    EXPECT_EQ(p.dragged_group, 40);
    // The group's pieces are now the last three, in their present order.
    std::set<int> top = {p.stacking[147], p.stacking[148], p.stacking[149]};
    EXPECT_EQ(top, (std::set<int>{40, 41, 55}));
    const float x41 = p.pieces[41].x, y55 = p.pieces[55].y;
    puzzle_pointer(0, cx + 30, cy - 12);
    puzzle_pointer(0, cx - 5, cy + 400);   // no clamping
    EXPECT_FLOAT_EQ(p.pieces[41].x, x41 - 5);
    EXPECT_FLOAT_EQ(p.pieces[55].y, y55 + 400);
    EXPECT_FLOAT_EQ(p.pieces[40].x + BOARD_SCALE * p.cell_w, p.pieces[41].x);
    EXPECT_EQ(p.pieces[7].x, 600.0f);
    // Without a drag, motion and release do nothing.
    puzzle_pointer(2, 0, 0);
    const float x40 = p.pieces[40].x;
    puzzle_pointer(0, 900, 100);
    puzzle_pointer(2, 900, 100);
    EXPECT_EQ(p.pieces[40].x, x40);
}

// Screen point over image pixel (lx, ly) of piece i.
int screen_x(const Piece& piece, int lx) {
    return static_cast<int>(std::ceil(piece.x + (piece.mask_x + lx) * BOARD_SCALE));
}
int screen_y(const Piece& piece, int ly) {
    return static_cast<int>(std::ceil(piece.y + (piece.mask_y + ly) * BOARD_SCALE));
}

TEST_F(PuzzlePlay, PressesGoThroughTheRimToThePieceBelow) {
    // Piece 16 lies below piece 17, shifted so that 17's rim and empty
    // corners cover solid parts of 16.
    const int below = 16, above = 17;
    put_group(below, 400.0f, 300.0f);
    put_group(above, 400.0f + 15.0f, 300.0f + 15.0f);
    raise_group(above);
    const Piece& a = p.pieces[above];
    const Piece& b = p.pieces[below];
    int rim = 0, solid = 0;
    for (int ly = 0; ly < a.mask_h; ++ly) {
        for (int lx = 0; lx < a.mask_w; ++lx) {
            const int x = screen_x(a, lx), y = screen_y(a, ly);
            // The image pixels of both pieces under the point, as the hit test sees them.
            const int ax = static_cast<int>((x - (a.x + a.mask_x * BOARD_SCALE)) / BOARD_SCALE);
            const int ay = static_cast<int>((y - (a.y + a.mask_y * BOARD_SCALE)) / BOARD_SCALE);
            const int bx = static_cast<int>((x - (b.x + b.mask_x * BOARD_SCALE)) / BOARD_SCALE);
            const int by = static_cast<int>((y - (b.y + b.mask_y * BOARD_SCALE)) / BOARD_SCALE);
            if (ax != lx || ay != ly || bx < 0 || by < 0 || bx >= b.mask_w || by >= b.mask_h) continue;
            const int alpha_a = a.mask[ay * a.mask_w + ax], alpha_b = b.mask[by * b.mask_w + bx];
            if (alpha_b <= 90) continue;
            const int expected = alpha_a > 90 ? above : below;
            if (alpha_a > 0 && alpha_a <= 90) ++rim;
            if (alpha_a > 90) ++solid;
            p.dragged_group = -1;
            ASSERT_EQ(puzzle_pointer(1, x, y), 0);
            ASSERT_EQ(p.dragged_group, expected) << "alpha " << alpha_a << " at " << lx << "," << ly;
            raise_group(above);
        }
    }
    EXPECT_GT(rim, 0);
    EXPECT_GT(solid, 0);
}

TEST_F(PuzzlePlay, EdgesOnlySkipsInnerPieces) {
    const int edge_piece = 3, inner_piece = 33;
    put_group(edge_piece, 400.0f, 300.0f);
    put_group(inner_piece, 400.0f, 300.0f);
    raise_group(inner_piece);
    const int x = centre_x(edge_piece), y = centre_y(edge_piece);
    ASSERT_EQ(puzzle_pointer(1, 20 + 156 * 2 + 50, 700), 0);   // edges-only button
    ASSERT_EQ(p.edges_only, 1);
    puzzle_pointer(1, x, y);
    EXPECT_EQ(p.dragged_group, edge_piece);
    puzzle_pointer(2, x, y);
    // Alone, the inner piece cannot be picked at all.
    put_group(edge_piece, 900.0f, 100.0f);
    puzzle_pointer(1, x, y);
    EXPECT_EQ(p.dragged_group, -1);
    puzzle_command(2);
    puzzle_pointer(1, x, y);
    EXPECT_EQ(p.dragged_group, inner_piece);
}

TEST_F(PuzzlePlay, PlacedPiecesStayPut) {
    drop_near_home(20, 0.0f, 0.0f);
    ASSERT_EQ(p.pieces[20].placed, 1);
    const float x = p.pieces[20].x;
    puzzle_pointer(1, centre_x(20), centre_y(20));
    EXPECT_EQ(p.dragged_group, -1);
    // A loose neighbour dropped against it neither joins nor locks.
    put_near_home(21, 0.0f, 0.0f);
    put_group(21, p.pieces[21].x + 20.0f, p.pieces[21].y);   // beside 20, off its own place
    ASSERT_EQ(press_piece(21), 0);
    put_group(21, x + BOARD_SCALE * p.cell_w + 20.0f, p.pieces[20].y);
    puzzle_pointer(2, 0, 0);
    EXPECT_EQ(p.pieces[21].group, 21);
    EXPECT_EQ(p.pieces[21].placed, 0);
    EXPECT_EQ(p.pieces[20].x, x);
    EXPECT_EQ(p.shake_countdown, 0);
}

TEST_F(PuzzlePlay, ReleaseJoinsAtMostFourFittingNeighbours) {
    // Group {80, 81} dropped off its place with five loose neighbours lying
    // where they fit: 79 left, 82 right, 65 and 66 above, 95 below.
    make_group(80, {80, 81}, 500.0f, 250.0f);
    const float sw = BOARD_SCALE * p.cell_w, sh = BOARD_SCALE * p.cell_h;
    const struct {
        int piece;
        float dx, dy;
    } neighbours[] = {{79, -sw + 3.0f, 2.0f}, {82, 2 * sw - 8.5f, -8.5f}, {65, 0.0f, -sh + 4.0f},
                      {66, sw - 1.0f, -sh}, {95, 7.0f, sh + 7.0f}};
    for (const auto& n : neighbours) put_group(n.piece, 500.0f + n.dx, 250.0f + n.dy);
    ASSERT_EQ(press_piece(80), 0);
    puzzle_pointer(2, 0, 0);
    int joined = 0;
    for (const auto& n : neighbours) {
        const Piece& piece = p.pieces[n.piece];
        if (piece.group != 80) continue;
        ++joined;
        // Pulled exactly against the dropped group, which stayed put.
        EXPECT_FLOAT_EQ(piece.x - p.pieces[80].x, (piece.col - 5) * sw) << n.piece;
        EXPECT_FLOAT_EQ(piece.y - p.pieces[80].y, (piece.row - 5) * sh) << n.piece;
    }
    EXPECT_EQ(joined, 4);
    EXPECT_EQ(p.pieces[80].x, 500.0f);
    EXPECT_EQ(p.shake_countdown, 16);
    EXPECT_EQ(p.placed_count, 0);
    // The joined group is on top.
    for (int s = 150 - 6; s < 150; ++s) EXPECT_EQ(p.pieces[p.stacking[s]].group, 80) << s;
    // The fifth joins at the next drop.
    ASSERT_EQ(press_piece(80), 0);
    puzzle_pointer(2, 0, 0);
    joined = 0;
    for (const auto& n : neighbours) joined += p.pieces[n.piece].group == 80;
    EXPECT_EQ(joined, 5);
}

TEST_F(PuzzlePlay, OneDropCanPassSeveralMilestones) {
    // 12 pieces; a group of n pieces locked at once from nothing placed.
    const struct {
        int members;
        int milestones;
    } cases[] = {{2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {11, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        start(12);
        Puzzle& q = puzzle_for_tests();
        for (int i = 0; i < c.members; ++i) q.pieces[i].group = 0;
        make_group(0, {}, 0.0f, 0.0f);
        for (int i = 0; i < c.members; ++i) {
            q.pieces[i].x = correct_x(q, q.pieces[i]) + 300.0f;
            q.pieces[i].y = correct_y(q, q.pieces[i]) + 300.0f;
        }
        drop_near_home(0, 1.0f, -1.0f);
        EXPECT_EQ(q.placed_count, c.members);
        EXPECT_EQ(live_particles(), 40 * c.milestones);
        EXPECT_EQ(q.cheer_countdown, c.milestones ? 80 : 0);
        EXPECT_FALSE(q.completed);
    }
}

TEST_F(PuzzlePlay, MilestonesAreNotRepeated) {
    start(12);
    drop_near_home(0, 0.0f, 0.0f);
    drop_near_home(1, 0.0f, 0.0f);
    EXPECT_EQ(live_particles(), 0);
    drop_near_home(2, 0.0f, 0.0f);   // 3 of 12: the first quarter
    EXPECT_EQ(live_particles(), 40);
    drop_near_home(3, 0.0f, 0.0f);
    EXPECT_EQ(live_particles(), 40);
}

TEST_F(PuzzlePlay, CompletionAndItsGuard) {
    start(12);
    Puzzle& q = puzzle_for_tests();
    for (int k = 0; k < 250; ++k) puzzle_tick();
    for (int i = 0; i < 11; ++i) drop_near_home(i, 0.0f, 0.0f);
    ASSERT_FALSE(q.completed);
    for (Particle& particle : q.particles) particle.life = 0;
    ASSERT_EQ(press_piece(11), 0);
    put_near_home(11, -2.0f, 3.0f);
    puzzle_pointer(2, 0, 0);
    ASSERT_TRUE(q.completed);
    EXPECT_EQ(q.placed_count, 12);
    EXPECT_EQ(q.finish_ticks, 250);
    EXPECT_EQ(q.elapsed_ticks, 0);
    EXPECT_EQ(q.dragged_group, -1);
    EXPECT_EQ(live_particles(), 6 * 30);   // no milestone at the last lock

    // Keys and presses change nothing for 60 ticks; then a press leaves.
    const int show = q.show_picture, edges = q.edges_only;
    for (int key : {SDLK_b, SDLK_k, SDLK_t, SDLK_r}) EXPECT_EQ(puzzle_key(key), 0);
    EXPECT_EQ(q.show_picture, show);
    EXPECT_EQ(q.edges_only, edges);
    EXPECT_EQ(q.hint_piece, -1);
    for (int k = 0; k < 60; ++k) puzzle_tick();
    EXPECT_EQ(puzzle_pointer(1, 500, 300), 0);
    EXPECT_EQ(puzzle_pointer(1, 20, 700), 0);   // not even the map button
    puzzle_tick();
    EXPECT_EQ(puzzle_pointer(0, 500, 300), 0);
    EXPECT_EQ(puzzle_pointer(2, 500, 300), 0);
    EXPECT_EQ(puzzle_pointer(1, 500, 300), 2);
    EXPECT_EQ(q.pointer_x, 500);
}

TEST_F(PuzzlePlay, ConfettiFollowsCompletionEverySeventhTick) {
    start(12);
    Puzzle& q = puzzle_for_tests();
    make_group(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 300.0f, 300.0f);
    drop_near_home(0, 0.0f, 0.0f);
    ASSERT_TRUE(q.completed);
    for (Particle& particle : q.particles) particle.life = 0;
    int bursts = 0, first = -1, last = -1;
    for (int tick = 1; tick <= 800; ++tick) {
        // Keep the pool empty so every burst shows.
        for (Particle& particle : q.particles) particle.life = 0;
        puzzle_tick();
        if (live_particles() > 0) {
            EXPECT_EQ(live_particles(), 3);
            ++bursts;
            if (first < 0) first = tick;
            last = tick;
        }
    }
    EXPECT_EQ(bursts, 102);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 714);
}

TEST_F(PuzzlePlay, ButtonsAreTestedBeforePieces) {
    const struct {
        int x, y, result, show_picture;
    } cases[] = {{20, 690, 1, 0}, {165, 727, 1, 0}, {166, 700, 0, 0}, {20, 728, 0, 0},
                 {176, 690, 0, 1}, {321, 727, 0, 1}, {19, 700, 0, 0}, {100, 689, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        start(150);
        // A piece lying over the bar is not picked there.
        put_group(0, static_cast<float>(c.x) - 20.0f, static_cast<float>(c.y) - 20.0f);
        raise_group(0);
        EXPECT_EQ(puzzle_pointer(1, c.x, c.y), c.result);
        EXPECT_EQ(p.show_picture, c.show_picture);
        const bool on_bar = c.result == 1 || c.show_picture;
        EXPECT_EQ(p.dragged_group, on_bar ? -1 : 0);
    }
}

TEST_F(PuzzlePlay, TogglesFlipBackAndForth) {
    EXPECT_EQ(puzzle_key(SDLK_b), 0);
    EXPECT_EQ(p.show_picture, 1);
    puzzle_key(SDLK_b);
    EXPECT_EQ(p.show_picture, 0);
    puzzle_key(SDLK_k);
    EXPECT_EQ(p.edges_only, 1);
    EXPECT_EQ(puzzle_command(0), 1);
    EXPECT_EQ(puzzle_command(6), 0);
    EXPECT_EQ(puzzle_command(-1), 0);
    puzzle_key(SDLK_a);
    EXPECT_EQ(p.show_picture, 0);
    EXPECT_EQ(p.edges_only, 1);
}

TEST_F(PuzzlePlay, HintPrefersEdgesThenPlacedNeighbours) {
    start(48);
    for (int seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        puzzle_key(SDLK_t);
        ASSERT_NE(p.hint_piece, -1);
        EXPECT_EQ(p.pieces[p.hint_piece].edge, 1);
        EXPECT_EQ(p.hint_expiry, 150);
        EXPECT_EQ(p.hint_countdown, 150);
        EXPECT_EQ(p.stacking[47], p.hint_piece);
    }
    drop_near_home(27, 0.0f, 0.0f);   // an inner piece at (3, 3)
    for (int seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        puzzle_command(3);
        const int h = p.hint_piece;
        EXPECT_TRUE(h == 26 || h == 28 || h == 19 || h == 35) << h;
    }
    // The first piece with the top score wins: with all scores drawn equal
    // nothing later replaces it. Seed the draws so the scores are known.
    start(12);
    std::srand(3);
    int scores[12];
    for (int i = 0; i < 12; ++i) scores[i] = std::rand() % 4 + (i == 5 || i == 6 ? 0 : 5);
    int best = 0;
    for (int i = 1; i < 12; ++i) best = scores[i] > scores[best] ? i : best;
    std::srand(3);
    puzzle_command(3);
    EXPECT_EQ(p.hint_piece, best);
}

TEST_F(PuzzlePlay, HintExpires) {
    puzzle_command(3);
    const int h = p.hint_piece;
    ASSERT_NE(h, -1);
    for (int k = 0; k < 150; ++k) puzzle_tick();
    EXPECT_EQ(p.hint_piece, h);
    EXPECT_EQ(p.hint_countdown, 0);
    puzzle_tick();
    EXPECT_EQ(p.hint_piece, -1);

    // Picking the hinted group cuts the rest to 40 ticks.
    puzzle_command(3);
    const int g = p.hint_piece;
    for (int k = 0; k < 10; ++k) puzzle_tick();
    put_group(g, 400.0f, 300.0f);
    ASSERT_EQ(press_piece(g), 0);
    EXPECT_EQ(p.hint_expiry, 40);
    puzzle_pointer(2, 0, 0);
    for (int k = 0; k < 40; ++k) puzzle_tick();
    EXPECT_EQ(p.hint_piece, g);
    puzzle_tick();
    EXPECT_EQ(p.hint_piece, -1);
}

TEST_F(PuzzlePlay, HintWithEverythingPlacedDoesNothing) {
    start(12);
    for (int i = 0; i < 12; ++i) puzzle_for_tests().pieces[i].placed = 1;
    std::srand(11);
    const int next = std::rand();
    std::srand(11);
    puzzle_command(3);
    EXPECT_EQ(p.hint_piece, -1);
    EXPECT_EQ(std::rand(), next);
}

TEST_F(PuzzlePlay, APieceWithoutMaskIsNeverHit) {
    // What setup leaves when a piece's mask could not be had.
    Piece& piece = p.pieces[50];
    std::free(piece.mask);
    piece.mask = nullptr;
    put_group(50, 400.0f, 300.0f);
    put_group(35, 400.0f, 300.0f);   // below it, solid
    raise_group(50);
    puzzle_pointer(1, centre_x(50), centre_y(50));
    EXPECT_EQ(p.dragged_group, 35);
    puzzle_pointer(2, 0, 0);
    release_puzzle();
    EXPECT_EQ(puzzle_piece_count(), 0);
}

TEST_F(PuzzlePlay, FullParticlePoolDropsBurstsWithoutDrawing) {
    emit_particles(250, 500.0f, 300.0f, 3.0f);
    EXPECT_EQ(live_particles(), 250);
    emit_particles(40, 936.0f, 586.0f, 7.0f);   // only ten fit
    EXPECT_EQ(live_particles(), 260);
    std::srand(21);
    const int next = std::rand();
    std::srand(21);
    emit_particles(40, 936.0f, 586.0f, 7.0f);
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(live_particles(), 260);
}

TEST_F(PuzzlePlay, ParticlesStartUpwardAndFallOut) {
    emit_particles(200, 500.0f, 300.0f, 6.0f);
    for (const Particle& q : p.particles) {
        if (q.life <= 0) continue;
        EXPECT_GE(q.life, 160);
        EXPECT_LT(q.life, 280);
        EXPECT_LT(q.vy, 0.0f);
        EXPECT_GE(q.kind, 0);
        EXPECT_LT(q.kind, 5);
        const float speed = std::sqrt(q.vx * q.vx + q.vy * q.vy);
        EXPECT_GE(speed, 0.4f * 6.0f - 1e-3f);
        EXPECT_LE(speed, 6.0f + 1e-3f);
    }
    // All are gone once their lives run out.
    for (int k = 0; k < 280; ++k) puzzle_tick();
    EXPECT_EQ(live_particles(), 0);
    // One dropped from rest falls 0.12, 0.24, 0.36 and dies below y 746.
    emit_particles(1, 500.0f, 745.5f, 0.0f);
    puzzle_tick();
    puzzle_tick();
    EXPECT_EQ(live_particles(), 1);
    EXPECT_NEAR(p.particles[0].y, 745.86f, 1e-3f);
    puzzle_tick();
    EXPECT_EQ(live_particles(), 0);
}

TEST_F(PuzzlePlay, ShuffleMovesLooseGroupsRigidly) {
    make_group(60, {60, 61, 75, 76}, 400.0f, 300.0f);
    drop_near_home(3, 0.0f, 0.0f);
    const float placed_x = p.pieces[3].x, placed_y = p.pieces[3].y;
    int stacking[150];
    std::copy(p.stacking, p.stacking + 150, stacking);
    const float dx = p.pieces[76].x - p.pieces[60].x, dy = p.pieces[76].y - p.pieces[60].y;
    // Draws: three per group id with a loose member.
    int loose_groups = 0;
    for (int g = 0; g < 150; ++g) {
        bool loose = false;
        for (int i = 0; i < 150; ++i) loose = loose || (p.pieces[i].group == g && !p.pieces[i].placed);
        loose_groups += loose;
    }
    EXPECT_EQ(loose_groups, 150 - 3 - 1);
    std::srand(31);
    puzzle_key(SDLK_r);
    const int after = std::rand();
    std::srand(31);
    for (int k = 0; k < 3 * loose_groups; ++k) std::rand();
    EXPECT_EQ(std::rand(), after);

    EXPECT_FLOAT_EQ(p.pieces[76].x - p.pieces[60].x, dx);
    EXPECT_FLOAT_EQ(p.pieces[76].y - p.pieces[60].y, dy);
    EXPECT_EQ(p.pieces[3].x, placed_x);
    EXPECT_EQ(p.pieces[3].y, placed_y);
    EXPECT_TRUE(std::equal(stacking, stacking + 150, p.stacking));
    for (int i = 0; i < 150; ++i) {
        if (p.pieces[i].placed || p.pieces[i].group != i) continue;
        EXPECT_LT(p.pieces[i].y + BOARD_SCALE * p.cell_h, 690.0f) << i;
        EXPECT_GE(p.pieces[i].x, 6.0f) << i;
    }
}

TEST_F(PuzzlePlay, ScatterZonesAreChosenThreeThreeFour) {
    int left = 0, right = 0, band = 0;
    const float sw = BOARD_SCALE * p.cell_w;
    std::srand(5);
    for (int k = 0; k < 3000; ++k) {
        scatter_group(0);
        const Piece& piece = p.pieces[0];
        if (piece.y >= 512.0f && piece.x > 200.0f - 0.7f * sw && piece.x < 806.0f - 0.3f * sw) {
            ++band;
        } else if (piece.x <= 200.0f - 0.7f * sw && piece.y < 512.0f) {
            ++left;
        } else if (piece.x >= 806.0f - 0.3f * sw && piece.y < 512.0f) {
            ++right;
        }
    }
    // Only targets outside the regions the zones share are counted.
    EXPECT_NEAR(left / static_cast<double>(left + right), 0.5, 0.05);
    EXPECT_GT(band, 0);
    // A group id no piece carries moves nothing but still draws three values.
    make_group(1, {2}, 0.0f, 0.0f);
    const float x2 = p.pieces[2].x;
    std::srand(8);
    scatter_group(2);
    const int after = std::rand();
    std::srand(8);
    for (int k = 0; k < 3; ++k) std::rand();
    EXPECT_EQ(std::rand(), after);
    EXPECT_EQ(p.pieces[2].x, x2);
}

}  // namespace

namespace {

struct Box {
    float left, top, right, bottom;
};

// The union of group g's piece images on the screen.
Box group_box(int g) {
    const Puzzle& p = current_puzzle();
    Box b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        if (piece.group != g) continue;
        const float x = piece.x + piece.mask_x * BOARD_SCALE, y = piece.y + piece.mask_y * BOARD_SCALE;
        b.left = std::fmin(b.left, x);
        b.top = std::fmin(b.top, y);
        b.right = std::fmax(b.right, x + piece.mask_w * BOARD_SCALE);
        b.bottom = std::fmax(b.bottom, y + piece.mask_h * BOARD_SCALE);
    }
    return b;
}

// A dropped group is moved the least distance that keeps it whole inside
// the play area: x 0-1000, y 56 (the top bar's edge) to 688 (the toolbar's).
TEST_F(PuzzlePlay, DroppedGroupsStayInThePlayArea) {
    struct Case {
        const char* what;
        float x, y;         // where the group's box is dropped (its top-left corner)
        float want_x, want_y;   // where its top-left corner ends (-1: where dropped)
        bool pair;          // a group of two pieces side by side
    };
    const Case cases[] = {
        {"inside stays put", 700, 200, -1, -1, false},
        {"past the left edge", -120, 300, 0, -1, false},
        {"past the right edge", 990, 300, -2, -1, false},   // -2: right edge at 1000
        {"over the top bar", 700, 10, -1, 56, false},
        {"under the toolbar", 400, 680, -1, -3, false},     // -3: bottom edge at 688
        {"far off in a corner", -5000, 5000, 0, -3, false},
        {"a group past the right edge", 950, 300, -2, -1, true},
        {"a group half under the toolbar", 100, 640, -1, -3, true},
    };
    for (const Case& c : cases) {
        start(12);
        if (c.pair) make_group(5, {5, 6}, 400, 300);
        const int g = current_puzzle().pieces[5].group;
        Box before = group_box(g);
        ASSERT_EQ(press_piece(5), 0) << c.what;
        ASSERT_EQ(current_puzzle().dragged_group, g) << c.what;
        move_group(g, c.x - before.left, c.y - before.top);
        before = group_box(g);
        puzzle_pointer(2, 0, 0);
        const Box after = group_box(g);
        const float w = before.right - before.left, h = before.bottom - before.top;
        const float want_x = c.want_x == -1 ? before.left : c.want_x == -2 ? 1000 - w : c.want_x;
        const float want_y = c.want_y == -1 ? before.top : c.want_y == -3 ? 688 - h : c.want_y;
        EXPECT_NEAR(after.left, want_x, 0.01f) << c.what;
        EXPECT_NEAR(after.top, want_y, 0.01f) << c.what;
        EXPECT_EQ(current_puzzle().dragged_group, -1) << c.what;
    }
}

// The automatic player's drops are left where they fall: its runs repeat
// exactly as before.
TEST_F(PuzzlePlay, InternalDropWithoutTheAreaLeavesTheGroup) {
    start(12);
    ASSERT_EQ(press_piece(5), 0);
    const int g = current_puzzle().pieces[5].group;
    move_group(g, -3000 - group_box(g).left, 0);
    pointer_input(2, 0, 0, false);
    EXPECT_NEAR(group_box(g).left, -3000, 0.01f);
}

}  // namespace
