// Unfinished puzzles: a puzzle copied as it was left, the test that a kept
// one can be rebuilt, and the rebuilding, which cuts the very same pieces
// from the kept edge values and lays them where they lay.
#include "puzzle/internal.h"

#include "sound/synth.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int TUNE_CHOICES = 3;          // puzzle tunes 1, 2, 3, as at setup
constexpr float POSITION_LIMIT = 1.0e6f;  // farther than any pointer can drag
constexpr float GROUP_SLACK = 0.5f;      // units; rounding of rigid moves is far below

bool is_tab_draw(const EdgeDraw& d) {
    return (d.side == 1 || d.side == -1) && d.size >= 0 && d.size <= RAND_MAX && d.shift >= 0 &&
           d.shift <= RAND_MAX;
}

// The grid of a piece count, for the checks: sizes and correct positions
// computed as the puzzle computes them.
struct Grid {
    int columns, rows;
    float cell_w, cell_h;
};

bool grid_of(int count, Grid* grid) {
    grid_for_count(count, &grid->columns, &grid->rows);
    if (grid->columns * grid->rows != count) return false;
    grid->cell_w = static_cast<float>(PICTURE_W) / static_cast<float>(grid->columns);
    grid->cell_h = static_cast<float>(PICTURE_H) / static_cast<float>(grid->rows);
    return true;
}

float home_x(const Grid& grid, int i) {
    return static_cast<float>(i % grid.columns) * grid.cell_w * BOARD_SCALE + BOARD_X;
}
float home_y(const Grid& grid, int i) {
    return static_cast<float>(i / grid.columns) * grid.cell_h * BOARD_SCALE + BOARD_Y;
}

}  // namespace

bool snapshot_puzzle(KeptPuzzle* kept) {
    const Puzzle& p = puzzle_state();
    if (p.piece_count <= 0 || p.completed) return false;
    *kept = KeptPuzzle{};
    kept->place = p.place;
    kept->count = p.piece_count;
    kept->ticks = p.elapsed_ticks;
    kept->placed = p.placed_count;
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        kept->pieces[i] = KeptPiece{piece.x, piece.y, piece.group, piece.placed};
        kept->stacking[i] = p.stacking[i];
    }
    for (int i = 0; i < KEPT_HORIZONTAL; ++i) kept->horizontal[i] = p.horizontal[i].draw;
    for (int i = 0; i < KEPT_VERTICAL; ++i) kept->vertical[i] = p.vertical[i].draw;
    return true;
}

bool kept_puzzle_fits(const KeptPuzzle& kept) {
    Grid grid{};
    bool ok = grid_of(kept.count, &grid) && kept.ticks >= 0 && kept.ticks <= MAX_KEPT_TICKS;
    const int n = ok ? kept.count : 0;
    int placed = 0;
    bool seen[MAX_PIECES] = {};
    for (int i = 0; ok && i < n; ++i) {
        const KeptPiece& k = kept.pieces[i];
        ok = std::isfinite(k.x) && std::isfinite(k.y) && std::fabs(k.x) < POSITION_LIMIT &&
             std::fabs(k.y) < POSITION_LIMIT && k.group >= 0 && k.group < n && (k.placed == 0 || k.placed == 1);
        if (!ok) break;
        if (k.placed) {
            ++placed;
            ok = std::fabs(k.x - home_x(grid, i)) < GROUP_SLACK && std::fabs(k.y - home_y(grid, i)) < GROUP_SLACK;
        }
        // Against the group's first member: same lock, same relative place.
        for (int j = 0; ok && j < i; ++j) {
            const KeptPiece& first = kept.pieces[j];
            if (first.group != k.group) continue;
            const float ex = first.x + (home_x(grid, i) - home_x(grid, j));
            const float ey = first.y + (home_y(grid, i) - home_y(grid, j));
            ok = first.placed == k.placed && std::fabs(k.x - ex) < GROUP_SLACK && std::fabs(k.y - ey) < GROUP_SLACK;
            break;
        }
        const int s = kept.stacking[i];
        ok = ok && s >= 0 && s < n && !seen[s];
        if (ok) seen[s] = true;
    }
    ok = ok && placed == kept.placed && placed < n;
    // Tabbed edges: inner horizontal lines, inner vertical lines.
    for (int r = 1; ok && r < grid.rows; ++r)
        for (int c = 0; ok && c < grid.columns; ++c) ok = is_tab_draw(kept.horizontal[r * grid.columns + c]);
    for (int r = 0; ok && r < grid.rows; ++r)
        for (int c = 1; ok && c < grid.columns; ++c) ok = is_tab_draw(kept.vertical[r * (grid.columns + 1) + c]);
    return ok;
}

void resume_puzzle(const KeptPuzzle& kept) {
    Puzzle& p = puzzle_state();
    release_puzzle();
    p.place = kept.place;
    cut_grid(p, kept.count, kept.horizontal, kept.vertical);
    cut_picture(p);
    for (int i = 0; i < p.piece_count; ++i) {
        Piece& piece = p.pieces[i];
        piece.x = kept.pieces[i].x;
        piece.y = kept.pieces[i].y;
        piece.group = kept.pieces[i].group;
        piece.placed = kept.pieces[i].placed;
        // A locked piece lies exactly at home, as locking leaves it.
        if (piece.placed) {
            piece.x = correct_x(p, piece);
            piece.y = correct_y(p, piece);
        }
        p.stacking[i] = kept.stacking[i];
    }
    reset_play_state(p);
    p.elapsed_ticks = kept.ticks;
    p.placed_count = kept.placed;
    p.moved = 1;   // it was played before: leaving it keeps it
    select_tune(random_below(TUNE_CHOICES) + 1);
}
