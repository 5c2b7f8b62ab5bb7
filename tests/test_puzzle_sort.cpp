// The sort command, edges-only with the hint, and what the keeper of
// unfinished puzzles reads from play: whether a piece moved, and changes.
#include "test_puzzle_support.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Solid units of the screen, one byte per Logical unit, counted per piece:
// a unit under two loose pieces' solid pixels is an overlap.
struct Cover {
    std::vector<unsigned char> count = std::vector<unsigned char>(1000 * 736, 0);
};

bool solid(const Piece& piece, int u, int v) {
    const float ox = piece.x + piece.mask_x * BOARD_SCALE, oy = piece.y + piece.mask_y * BOARD_SCALE;
    const int lx = (int)((u + 0.5f - ox) / BOARD_SCALE), ly = (int)((v + 0.5f - oy) / BOARD_SCALE);
    if (lx < 0 || ly < 0 || lx >= piece.mask_w || ly >= piece.mask_h) return false;
    return piece.mask[ly * piece.mask_w + lx] > 90;
}

// Units where two loose pieces overlap, and loose pieces whose cell middle
// another loose piece covers.
void overlaps(const Puzzle& p, int* units, int* centres_covered) {
    Cover c;
    *units = *centres_covered = 0;
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        if (piece.placed) continue;
        const int u0 = (int)std::floor(piece.x + piece.mask_x * BOARD_SCALE);
        const int v0 = (int)std::floor(piece.y + piece.mask_y * BOARD_SCALE);
        for (int v = std::max(v0, 0); v < std::min(v0 + 70, 736); ++v)
            for (int u = std::max(u0, 0); u < std::min(u0 + 70, 1000); ++u)
                if (solid(piece, u, v) && c.count[v * 1000 + u]++ == 1) ++*units;
    }
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& a = p.pieces[i];
        if (a.placed) continue;
        const int u = (int)(a.x + BOARD_SCALE * p.cell_w * 0.5f), v = (int)(a.y + BOARD_SCALE * p.cell_h * 0.5f);
        for (int j = 0; j < p.piece_count; ++j)
            if (j != i && !p.pieces[j].placed && p.pieces[j].group != a.group && solid(p.pieces[j], u, v)) {
                ++*centres_covered;
                break;
            }
    }
}

// How far a piece's image lies from the Board (the largest of the two
// axes' gaps); one reaching over the Board counts as farther than all
// those, the more the farther it reaches in, as the sort puts pieces there
// only when the margins are full.
float board_distance(const Piece& piece) {
    const float x0 = piece.x + piece.mask_x * BOARD_SCALE, y0 = piece.y + piece.mask_y * BOARD_SCALE;
    const float x1 = x0 + piece.mask_w * BOARD_SCALE, y1 = y0 + piece.mask_h * BOARD_SCALE;
    const float dx = std::fmax(std::fmax(200.0f - x1, x0 - 800.0f), 0.0f);
    const float dy = std::fmax(std::fmax(104.0f - y1, y0 - 504.0f), 0.0f);
    const float into = std::fmin(std::fmin(x1 - 200.0f, 800.0f - x0), std::fmin(y1 - 104.0f, 504.0f - y0));
    return dx == 0 && dy == 0 ? 10000.0f + into : std::fmax(dx, dy);
}

// Solid units of loose pieces in the corner Pibo stands in, drawn over them.
int units_behind_mascot(const Puzzle& p) {
    int units = 0;
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        if (piece.placed) continue;
        for (int v = MASCOT_CORNER_TOP; v < 736; ++v)
            for (int u = MASCOT_CORNER_LEFT; u < 1000; ++u) units += solid(piece, u, v);
    }
    return units;
}

bool inside_play_area(const Piece& piece) {
    const float x0 = piece.x + piece.mask_x * BOARD_SCALE, y0 = piece.y + piece.mask_y * BOARD_SCALE;
    return x0 >= 0 && y0 >= 56 && x0 + piece.mask_w * BOARD_SCALE <= 1000 && y0 + piece.mask_h * BOARD_SCALE <= 688;
}

class PuzzleSort : public ::testing::Test {
protected:
    void start(int count, unsigned seed = 7) {
        std::srand(seed);
        setup_puzzle(0, count);
    }
    Puzzle& p = puzzle_for_tests();
};

// A fresh cut at every count, twice: after S no loose piece covers another,
// lies behind Pibo or outside the play area, edge pieces lie nearer the Board than the
// others, and no random value was drawn.
TEST_F(PuzzleSort, SortLaysEveryLoosePieceApart) {
    for (int count : {12, 24, 48, 96, 150})
        for (unsigned seed : {1u, 2u}) {
            SCOPED_TRACE(count * 10 + (int)seed);
            start(count, seed);
            int units, centres;
            overlaps(p, &units, &centres);
            if (count == 150) {
                EXPECT_GT(centres, 0) << "the scatter itself already left every piece apart";
            }
            std::srand(99);
            const int next = std::rand();
            std::srand(99);
            const int changes = p.changes;
            EXPECT_EQ(puzzle_key(SDLK_s), 0);
            EXPECT_EQ(std::rand(), next) << "the sort drew random values";
            EXPECT_EQ(p.changes, changes + 1);
            EXPECT_EQ(p.moved, 1);
            overlaps(p, &units, &centres);
            EXPECT_EQ(units, 0);
            EXPECT_EQ(centres, 0);
            EXPECT_EQ(units_behind_mascot(p), 0) << "a piece lies behind Pibo";
            float edge_mean = 0, inner_mean = 0;
            int edges = 0, inner = 0;
            for (int i = 0; i < p.piece_count; ++i) {
                EXPECT_TRUE(inside_play_area(p.pieces[i])) << i;
                (p.pieces[i].edge ? edge_mean : inner_mean) += board_distance(p.pieces[i]);
                ++(p.pieces[i].edge ? edges : inner);
            }
            if (inner > 0) {
                EXPECT_LT(edge_mean / edges, inner_mean / inner);
            }
        }
}

// Sorting twice lays the pieces out the same way; groups stay whole, placed
// pieces stay home, and the stacking order is not touched.
TEST_F(PuzzleSort, SortKeepsGroupsAndLockedPieces) {
    start(48);
    park_all();
    make_group(9, {9, 10, 17, 18}, 400, 300);   // a 2 x 2 group over the Board
    for (int i : {0, 1, 2}) {
        Piece& piece = p.pieces[i];
        piece.placed = 1;
        piece.x = correct_x(p, piece);
        piece.y = correct_y(p, piece);
    }
    p.placed_count = 3;
    int stacking[MAX_PIECES];
    std::copy(p.stacking, p.stacking + p.piece_count, stacking);
    puzzle_command(5);
    std::vector<float> first;
    for (int i = 0; i < p.piece_count; ++i) first.push_back(p.pieces[i].x * 1000 + p.pieces[i].y);
    puzzle_command(5);
    for (int i = 0; i < p.piece_count; ++i) EXPECT_EQ(p.pieces[i].x * 1000 + p.pieces[i].y, first[i]) << i;
    for (int i : {10, 17, 18}) {
        EXPECT_FLOAT_EQ(p.pieces[i].x - p.pieces[9].x, correct_x(p, p.pieces[i]) - correct_x(p, p.pieces[9]));
        EXPECT_FLOAT_EQ(p.pieces[i].y - p.pieces[9].y, correct_y(p, p.pieces[i]) - correct_y(p, p.pieces[9]));
    }
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(p.pieces[i].x, correct_x(p, p.pieces[i]));
        EXPECT_EQ(p.pieces[i].y, correct_y(p, p.pieces[i]));
    }
    for (int s = 0; s < p.piece_count; ++s) EXPECT_EQ(p.stacking[s], stacking[s]);
    int units, centres;
    overlaps(p, &units, &centres);
    EXPECT_EQ(units, 0);
}

// The sort button lies right of the five; its press runs the sort.
TEST_F(PuzzleSort, SortButtonRightOfTheFive) {
    const struct {
        int x, y, button;
    } cases[] = {{797, 700, -1}, {798, 690, 5}, {851, 727, 5}, {852, 700, -1}, {820, 689, -1}, {789, 700, 4}};
    for (const auto& c : cases) EXPECT_EQ(button_at(c.x, c.y), c.button) << c.x << "," << c.y;
    start(150);
    const int changes = p.changes;
    EXPECT_EQ(puzzle_pointer(1, 820, 705), 0);
    EXPECT_EQ(p.changes, changes + 1);
    EXPECT_EQ(p.dragged_group, -1);
}

// While edges-only is on, the hint marks only pieces that can be picked,
// with the same draws as without; once the last loose edge piece locks,
// edges-only goes off by itself, and K does not turn it on again.
TEST_F(PuzzleSort, EdgesOnlyAndTheHint) {
    start(48);
    park_all();
    puzzle_key(SDLK_k);
    ASSERT_EQ(p.edges_only, 1);
    // Lock every edge piece but one, with its inner neighbour placed, so
    // that the inner pieces next to the locks would score highest.
    int last = -1;
    for (int i = 0; i < p.piece_count; ++i) {
        Piece& piece = p.pieces[i];
        if (!piece.edge) continue;
        if (last < 0 && i > 0) {
            last = i;
            continue;
        }
        piece.placed = 1;
        piece.x = correct_x(p, piece);
        piece.y = correct_y(p, piece);
    }
    p.placed_count = 0;
    for (int i = 0; i < p.piece_count; ++i) p.placed_count += p.pieces[i].placed;
    for (int seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        int loose = 0;
        for (int i = 0; i < p.piece_count; ++i) loose += !p.pieces[i].placed;
        for (int k = 0; k < loose; ++k) std::rand();
        const int next = std::rand();
        std::srand(seed);
        puzzle_key(SDLK_t);
        EXPECT_EQ(p.hint_piece, last) << "the hint marked a piece that cannot be picked";
        EXPECT_EQ(std::rand(), next) << "the hint's draws changed";
    }
    // The last edge piece goes home: edges-only ends.
    ASSERT_EQ(press_piece(last), 0) << "the last edge piece could not be picked";
    put_near_home(last, 0, 0);
    puzzle_pointer(2, 0, 0);
    ASSERT_EQ(p.pieces[last].placed, 1);
    EXPECT_EQ(p.edges_only, 0);
    puzzle_key(SDLK_k);
    EXPECT_EQ(p.edges_only, 0) << "edges-only came on with no edge piece to pick";
    puzzle_key(SDLK_t);
    EXPECT_EQ(p.pieces[p.hint_piece].edge, 0);
}

// A puzzle counts as moved once a piece moved: not by a press alone, nor a
// hint or a toggle; by a drag, a shuffle or a sort. Every drop, join and
// lock is a change.
TEST_F(PuzzleSort, MovedAndChanges) {
    const struct {
        const char* what;
        void (*act)();
        int moved;
        int changes;
    } cases[] = {
        {"nothing", [] {}, 0, 0},
        {"press and release", [] { puzzle_pointer(1, centre_x(5), centre_y(5)); puzzle_pointer(2, centre_x(5), centre_y(5)); }, 0, 1},
        {"hint and toggles", [] { puzzle_key(SDLK_t); puzzle_key(SDLK_b); puzzle_key(SDLK_k); puzzle_key(SDLK_k); }, 0, 0},
        {"drag", [] { puzzle_pointer(1, centre_x(5), centre_y(5)); puzzle_pointer(0, centre_x(5) + 3, centre_y(5)); }, 1, 0},
        {"drag and drop", [] { puzzle_pointer(1, centre_x(5), centre_y(5)); puzzle_pointer(0, centre_x(5) + 3, centre_y(5)); puzzle_pointer(2, 0, 0); }, 1, 1},
        {"shuffle", [] { puzzle_key(SDLK_r); }, 1, 1},
        {"sort", [] { puzzle_key(SDLK_s); }, 1, 1},
    };
    for (const auto& c : cases) {
        start(12);
        put_group(5, 400, 300);
        raise_group(5);
        c.act();
        EXPECT_EQ(p.moved, c.moved) << c.what;
        EXPECT_EQ(p.changes, c.changes) << c.what;
    }
}

}  // namespace
