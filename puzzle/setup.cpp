// The puzzle's state, the grid table, setup and release, and the queries the
// shell and the screens use.
#include "puzzle/internal.h"

#include "draw/assets.h"
#include "draw/places.h"
#include "sound/synth.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct GridRow {
    int columns, rows;
};

// The grid of each piece count, row for row as PIECE_COUNTS; a count not
// listed there gets the first row.
constexpr GridRow GRID_TABLE[COUNT_CHOICES] = {
    {4, 3}, {6, 4}, {8, 6}, {12, 8}, {15, 10},
};
static_assert([] {
    for (int i = 0; i < COUNT_CHOICES; ++i)
        if (GRID_TABLE[i].columns * GRID_TABLE[i].rows != PIECE_COUNTS[i]) return false;
    return true;
}(), "every grid holds its piece count");

constexpr int PICTURE_BYTES = PICTURE_W * PICTURE_H * 4;
constexpr int TUNE_CHOICES = 3;   // puzzle tunes 1, 2, 3

Puzzle g_puzzle;

// Cuts every edge of the grid: horizontal lines top to bottom, then vertical
// lines row by row; only the border stays straight. With kept values the
// tabs are shaped from them instead of drawn.
void make_all_edges(Puzzle& p, const EdgeDraw* kept_h, const EdgeDraw* kept_v) {
    const float w = p.cell_w, h = p.cell_h;
    for (int r = 0; r <= p.rows; ++r) {
        for (int c = 0; c < p.columns; ++c) {
            const bool tab = r > 0 && r < p.rows;
            const int i = horizontal_index(p, r, c);
            const float x0 = static_cast<float>(c) * w, y0 = static_cast<float>(r) * h;
            const float x1 = static_cast<float>(c + 1) * w, y1 = static_cast<float>(r) * h;
            if (kept_h) shape_edge_path(&p.horizontal[i], tab, kept_h[i], x0, y0, x1, y1);
            else make_edge_path(&p.horizontal[i], tab, x0, y0, x1, y1);
        }
    }
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c <= p.columns; ++c) {
            const bool tab = c > 0 && c < p.columns;
            const int i = vertical_index(p, r, c);
            const float x0 = static_cast<float>(c) * w, y0 = static_cast<float>(r) * h;
            const float x1 = static_cast<float>(c) * w, y1 = static_cast<float>(r + 1) * h;
            if (kept_v) shape_edge_path(&p.vertical[i], tab, kept_v[i], x0, y0, x1, y1);
            else make_edge_path(&p.vertical[i], tab, x0, y0, x1, y1);
        }
    }
}

}  // namespace

void reset_play_state(Puzzle& p) {
    p.elapsed_ticks = 0;
    p.completed = false;
    p.finish_ticks = 0;
    p.placed_count = 0;
    p.shake_countdown = 0;
    p.cheer_countdown = 0;
    p.hop_countdown = 0;
    for (Particle& particle : p.particles) particle = Particle{};
    p.dragged_group = -1;
    p.show_picture = 0;
    p.edges_only = 0;
    p.hint_piece = -1;
    p.hint_expiry = 0;
    p.hint_countdown = 0;
    p.record_state = RECORD_NONE;
    p.changes = 0;
    p.moved = 0;
    p.auto_carrying = false;
    p.auto_piece = 0;
    p.auto_steps = 0;
}

Puzzle& puzzle_state() { return g_puzzle; }
const Puzzle& current_puzzle() { return g_puzzle; }
#ifdef TAVLIO_TEST_SEAMS
Puzzle& puzzle_for_tests() { return g_puzzle; }
#endif

void grid_for_count(int count, int* columns, int* rows) {
    const GridRow* row = &GRID_TABLE[0];
    for (int i = 0; i < COUNT_CHOICES; ++i) {
        if (PIECE_COUNTS[i] == count) row = &GRID_TABLE[i];
    }
    *columns = row->columns;
    *rows = row->rows;
}

int tab_margin(const Puzzle& p) {
    const float side = p.cell_w < p.cell_h ? p.cell_w : p.cell_h;
    return static_cast<int>(0.3f * side);
}

void cut_grid(Puzzle& p, int count, const EdgeDraw* horizontal, const EdgeDraw* vertical) {
    grid_for_count(count, &p.columns, &p.rows);
    p.piece_count = p.columns * p.rows;
    p.cell_w = static_cast<float>(PICTURE_W) / static_cast<float>(p.columns);
    p.cell_h = static_cast<float>(PICTURE_H) / static_cast<float>(p.rows);
    make_all_edges(p, horizontal, vertical);
}

void cut_picture(Puzzle& p) {
    // Without a picture the puzzle still works, with invisible pieces.
    // The whole picture is drawn from the picture cache, which holds the
    // place's texture once the map's panel has shown it, rather than from
    // a second texture of the same pixels.
    unsigned char* picture = decode_place_picture(p.place);
    if (!picture) picture = static_cast<unsigned char*>(std::calloc(PICTURE_BYTES, 1));

    cut_pieces(picture);
    std::free(picture);
}

void setup_puzzle(int place, int count) {
    Puzzle& p = g_puzzle;
    release_puzzle();
    p.place = place;
    cut_grid(p, count, nullptr, nullptr);
    cut_picture(p);

    for (int k = p.piece_count; k >= 2; --k) {
        const int j = random_below(k);
        const int t = p.stacking[k - 1];
        p.stacking[k - 1] = p.stacking[j];
        p.stacking[j] = t;
    }
    for (int g = 0; g < p.piece_count; ++g) scatter_group(g);

    reset_play_state(p);
    select_tune(random_below(TUNE_CHOICES) + 1);
}

void release_puzzle() {
    Puzzle& p = g_puzzle;
    release_piece_images();
    p.piece_count = 0;
}

bool puzzle_completed() { return g_puzzle.completed; }
int puzzle_time() { return g_puzzle.completed ? g_puzzle.finish_ticks : g_puzzle.elapsed_ticks; }
int puzzle_place() { return g_puzzle.place; }
int puzzle_piece_count() { return g_puzzle.piece_count; }
int puzzle_placed_count() { return g_puzzle.placed_count; }
void set_record_state(int state) { g_puzzle.record_state = state; }

void format_ticks(int ticks, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    // A negative time (only a damaged file has one) shows as nothing.
    if (ticks < 0) {
        buffer[0] = 0;
        return;
    }
    std::snprintf(buffer, static_cast<size_t>(size), "%d:%02d", ticks / 3600, (ticks / 60) % 60);
}

float correct_x(const Puzzle& p, const Piece& piece) {
    return static_cast<float>(piece.col) * p.cell_w * BOARD_SCALE + BOARD_X;
}

float correct_y(const Puzzle& p, const Piece& piece) {
    return static_cast<float>(piece.row) * p.cell_h * BOARD_SCALE + BOARD_Y;
}

float snap_tolerance(const Puzzle& p) {
    const float t = BOARD_SCALE * p.cell_w * 0.22f;
    return t > 9.0f ? t : 9.0f;
}
