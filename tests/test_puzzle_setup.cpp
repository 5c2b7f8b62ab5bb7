// Grid table, setup and release, queries, clock format and repeatability.
#include "test_puzzle_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Checks setup, release, the clock and its text form against fixed expected values. The tests
// share one puzzle that setup_puzzle() rebuilds in place, so comparing two setups means copying
// the first before making the second. Where repeatability matters, std::srand() comes right before
// setup_puzzle(), which draws from std::rand(). The GridCase rows drive the first test: the mask
// offset is minus (margin + 3), and a mask side is the cell side rounded up plus two margins plus
// 7, as in 240 + 128 + 7 = 375.
struct GridCase {
    int requested, columns, rows, margin, mask_w, mask_h, mask_offset;
};

// The grid and mask-size tables, with counts outside the table.
const GridCase GRID_CASES[] = {
    {12, 4, 3, 64, 375, 349, -67},  {24, 6, 4, 48, 263, 263, -51},  {48, 8, 6, 32, 191, 178, -35},
    {96, 12, 8, 24, 135, 135, -27}, {150, 15, 10, 19, 109, 109, -22}, {7, 4, 3, 64, 375, 349, -67},
    {0, 4, 3, 64, 375, 349, -67},   {-12, 4, 3, 64, 375, 349, -67},  {151, 4, 3, 64, 375, 349, -67},
};

// The counts 7, 0, -12 and 151 must fall back to the 12-piece grid, which is why the expected
// total is columns * rows and not the requested count.
TEST(PuzzleSetup, GridAndMaskSizesFollowTheTables) {
    for (const GridCase& c : GRID_CASES) {
        SCOPED_TRACE(c.requested);
        int columns = 0, rows = 0;
        grid_for_count(c.requested, &columns, &rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);

        setup_puzzle(3, c.requested);
        const Puzzle& p = current_puzzle();
        ASSERT_EQ(p.columns, c.columns);
        ASSERT_EQ(p.rows, c.rows);
        EXPECT_EQ(p.piece_count, c.columns * c.rows);
        EXPECT_EQ(puzzle_piece_count(), c.columns * c.rows);
        EXPECT_EQ(p.cell_w, 960.0f / static_cast<float>(c.columns));
        EXPECT_EQ(p.cell_h, 640.0f / static_cast<float>(c.rows));
        EXPECT_EQ(tab_margin(p), c.margin);
        // One mask size holds for all pieces of a grid, even with fractional cells: for 48 pieces,
        // 640 / 6 = 106.67 rounds up to 107, and 107 + 64 + 7 = 178.
        for (int i = 0; i < p.piece_count; ++i) {
            const Piece& piece = p.pieces[i];
            ASSERT_EQ(piece.mask_w, c.mask_w) << i;
            ASSERT_EQ(piece.mask_h, c.mask_h) << i;
            ASSERT_EQ(piece.mask_x, c.mask_offset) << i;
            ASSERT_EQ(piece.mask_y, c.mask_offset) << i;
            ASSERT_NE(piece.mask, nullptr) << i;
        }
    }
}

TEST(PuzzleSetup, FreshPuzzleState) {
    for (int count : {12, 24, 48, 96, 150}) {
        SCOPED_TRACE(count);
        setup_puzzle(17, count);
        const Puzzle& p = current_puzzle();
        EXPECT_EQ(puzzle_place(), 17);
        // Sorting a copy and finding i at index i proves that the stacking order holds each piece
        // once, whatever the shuffle did.
        std::vector<int> order(p.stacking, p.stacking + p.piece_count);
        std::sort(order.begin(), order.end());
        for (int i = 0; i < p.piece_count; ++i) {
            const Piece& piece = p.pieces[i];
            EXPECT_EQ(order[i], i);
            EXPECT_EQ(piece.group, i);
            EXPECT_EQ(piece.placed, 0);
            EXPECT_EQ(piece.col, i % p.columns);
            EXPECT_EQ(piece.row, i / p.columns);
            const bool ring = piece.col == 0 || piece.row == 0 || piece.col == p.columns - 1 ||
                              piece.row == p.rows - 1;
            EXPECT_EQ(piece.edge, ring ? 1 : 0) << i;
            // Scattered into the margins, every cell above the button bar.
            const float sw = BOARD_SCALE * p.cell_w, sh = BOARD_SCALE * p.cell_h;
            EXPECT_GE(piece.x, 6.0f) << i;
            EXPECT_LE(piece.x + sw, 994.0f + 1e-3f) << i;
            EXPECT_GE(piece.y, 62.0f) << i;
            EXPECT_LT(piece.y + sh, 690.0f) << i;
            // A cell in the left strip may reach past x = 200 by at most 0.3 of its width, and the
            // right strip allows the same overhang before x = 806. A piece in neither strip has to
            // start at y = 512 or lower. The 1e-3 absorbs float rounding.
            const bool in_strip = piece.x <= 200.0f - 0.7f * sw + 1e-3f || piece.x >= 806.0f - 0.3f * sw - 1e-3f;
            EXPECT_TRUE(in_strip || piece.y >= 512.0f) << i;
        }
        EXPECT_FALSE(puzzle_completed());
        EXPECT_EQ(p.dragged_group, -1);
        EXPECT_EQ(p.hint_piece, -1);
        EXPECT_EQ(puzzle_placed_count(), 0);
        EXPECT_EQ(puzzle_time(), 0);
        EXPECT_EQ(live_particles(), 0);
    }
    setup_puzzle(0, 12);
    // In the 4 x 3 grid only pieces 5 and 6 (row 1, columns 1 and 2) touch no side of the picture.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(current_puzzle().pieces[i].edge, i == 5 || i == 6 ? 0 : 1) << i;
}

TEST(PuzzleSetup, SetupDrawsItsRandomValuesInAFixedNumber) {
    // Three per tabbed edge, one per shuffle swap, three per scatter, one
    // for the tune.
    for (int count : {12, 24, 48, 96, 150}) {
        SCOPED_TRACE(count);
        int columns = 0, rows = 0;
        grid_for_count(count, &columns, &rows);
        const int tabbed = (rows - 1) * columns + rows * (columns - 1);
        // For 12 pieces: 2 * 4 + 3 * 3 = 17 tabbed edges, so 51 + 11 + 36 + 1 = 99 draws. Using
        // count for the shuffle and scatter works because these five counts equal columns * rows.
        const int draws = 3 * tabbed + (count - 1) + 3 * count + 1;
        std::srand(99);
        setup_puzzle(0, count);
        // The next value shows where setup left the generator; the same seed advanced by exactly
        // that many draws must give it too.
        const int after_setup = std::rand();
        std::srand(99);
        for (int k = 0; k < draws; ++k) std::rand();
        EXPECT_EQ(std::rand(), after_setup);
    }
}

TEST(PuzzleSetup, SameSeedGivesTheSamePuzzle) {
    for (int count : {12, 150}) {
        SCOPED_TRACE(count);
        std::srand(1);
        setup_puzzle(5, count);
        const Puzzle& p = current_puzzle();
        // The lengths fit the largest grid, 15 x 10: 11 lines of 15 horizontal edges make 165, and
        // 10 rows of 16 vertical edges make 160.
        std::vector<EdgePath> horizontal(p.horizontal, p.horizontal + 165);
        std::vector<EdgePath> vertical(p.vertical, p.vertical + 160);
        std::vector<int> stacking(p.stacking, p.stacking + p.piece_count);
        std::vector<float> positions;
        std::vector<unsigned char> masks;
        for (int i = 0; i < p.piece_count; ++i) {
            positions.push_back(p.pieces[i].x);
            positions.push_back(p.pieces[i].y);
            // Masks are joined in piece order, so the second pass finds each one by adding up the
            // areas before it.
            masks.insert(masks.end(), p.pieces[i].mask, p.pieces[i].mask + p.pieces[i].mask_w * p.pieces[i].mask_h);
        }

        std::srand(1);
        setup_puzzle(5, count);
        // This compares raw bytes, so the unused points of straight border edges must repeat as
        // well.
        EXPECT_EQ(std::memcmp(horizontal.data(), p.horizontal, sizeof(EdgePath) * horizontal.size()), 0);
        EXPECT_EQ(std::memcmp(vertical.data(), p.vertical, sizeof(EdgePath) * vertical.size()), 0);
        EXPECT_TRUE(std::equal(stacking.begin(), stacking.end(), p.stacking));
        size_t offset = 0;
        for (int i = 0; i < p.piece_count; ++i) {
            EXPECT_EQ(positions[2 * i], p.pieces[i].x) << i;
            EXPECT_EQ(positions[2 * i + 1], p.pieces[i].y) << i;
            const size_t area = static_cast<size_t>(p.pieces[i].mask_w) * p.pieces[i].mask_h;
            EXPECT_EQ(std::memcmp(masks.data() + offset, p.pieces[i].mask, area), 0) << i;
            offset += area;
        }
    }
}

TEST(PuzzleSetup, ReleaseAndRepeatedSetupFreeEverything) {
    release_puzzle();
    // A second release in a row must be harmless and leave the piece count at 0.
    release_puzzle();
    EXPECT_EQ(puzzle_piece_count(), 0);

    // SDL counts its own allocations, the textures among them; masks are
    // checked by the address-sanitizer build.
    setup_puzzle(2, 96);
    const int held = SDL_GetNumAllocations();
    // Setting up over a live puzzle has to free the old one first, or the allocation count would
    // rise above held.
    setup_puzzle(2, 96);
    EXPECT_EQ(SDL_GetNumAllocations(), held);

    release_puzzle();
    const Puzzle& p = current_puzzle();
    EXPECT_EQ(puzzle_piece_count(), 0);
    // The piece count is already 0 here, so the loop runs over the 96 slots used before to see
    // that no stale pointer stays behind.
    for (int i = 0; i < 96; ++i) {
        EXPECT_EQ(p.pieces[i].mask, nullptr);
        EXPECT_EQ(p.pieces[i].texture, nullptr);
    }
    // Going through a smaller puzzle and back must end at the same allocation count, so nothing is
    // left over from a change of size.
    setup_puzzle(2, 12);
    release_puzzle();
    setup_puzzle(2, 96);
    EXPECT_EQ(SDL_GetNumAllocations(), held);
}

TEST(PuzzleSetup, TimeIsFrozenAtCompletion) {
    setup_puzzle(0, 12);
    Puzzle& p = puzzle_for_tests();
    for (int k = 0; k < 500; ++k) puzzle_tick();
    EXPECT_EQ(puzzle_time(), 500);
    // Lock the whole picture in one drop.
    park_all();
    // With all 12 pieces in one group, a single drop near home locks them all and completes the
    // puzzle.
    make_group(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 300.0f, 200.0f);
    ASSERT_EQ(press_piece(0), 0);
    put_near_home(0, 0.0f, 0.0f);
    // The release must drop the group where put_near_home() left it; carrying it to (0, 0) would
    // keep it from locking.
    puzzle_pointer(2, 0, 0);
    ASSERT_TRUE(puzzle_completed());
    // The running count is back at 0 while puzzle_time() still reports 500, so the final time is
    // held apart from elapsed_ticks.
    EXPECT_EQ(p.elapsed_ticks, 0);
    EXPECT_EQ(puzzle_time(), 500);
    for (int k = 0; k < 100; ++k) puzzle_tick();
    EXPECT_EQ(puzzle_time(), 500);
    set_record_state(RECORD_ENTERED);
    EXPECT_EQ(p.record_state, RECORD_ENTERED);
}

// Sixty ticks make a second and fractions are cut off: 3725 ticks are 62 whole seconds, "1:02".
// Minutes run on past 59 instead of turning into hours, so 216000 gives "60:00".
TEST(PuzzleSetup, FormatTicks) {
    const struct {
        int ticks;
        const char* text;
    } cases[] = {{0, "0:00"}, {59, "0:00"}, {60, "0:01"}, {3599, "0:59"}, {3600, "1:00"},
                 {3725, "1:02"}, {216000, "60:00"}, {359999, "99:59"}};
    for (const auto& c : cases) {
        char buffer[32];
        format_ticks(c.ticks, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text) << c.ticks;
    }
    // Four bytes hold three characters and the terminator, so "60:00" must be cut to "60:" and
    // still end properly.
    char small[4];
    format_ticks(216000, small, sizeof small);
    EXPECT_STREQ(small, "60:");
}

}  // namespace
