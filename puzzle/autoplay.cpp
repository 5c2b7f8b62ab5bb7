// The automatic player of the headless test run: picks a random loose piece
// and carries it towards its place in six pointer moves.
#include "puzzle/internal.h"

namespace {

constexpr int CARRY_MOVES = 6;
constexpr float APPROACH = 0.34f;   // share of the remaining distance per move
constexpr float JITTER = 8.0f;      // target jitter: up to half this either way

int g_loose[MAX_PIECES];

}  // namespace

void auto_player_step() {
    Puzzle& p = puzzle_state();
    if (p.completed) return;
    if (!p.auto_carrying) {
        int n = 0;
        for (int i = 0; i < p.piece_count; ++i) {
            if (!p.pieces[i].placed) g_loose[n++] = i;
        }
        if (n == 0) return;
        p.auto_piece = g_loose[random_below(n)];
        const Piece& piece = p.pieces[p.auto_piece];
        const int x = static_cast<int>(piece.x + BOARD_SCALE * p.cell_w * 0.5f);
        const int y = static_cast<int>(piece.y + BOARD_SCALE * p.cell_h * 0.5f);
        puzzle_pointer(1, x, y);
        p.auto_carrying = p.dragged_group != -1;
        p.auto_steps = 0;
        return;
    }
    const float f1 = random_fraction();
    const float f2 = random_fraction();
    const Piece& piece = p.pieces[p.auto_piece];
    const float tx = correct_x(p, piece) + (f1 * JITTER - JITTER / 2.0f);
    const float ty = correct_y(p, piece) + (f2 * JITTER - JITTER / 2.0f);
    const int mx = static_cast<int>((tx - piece.x) * APPROACH + p.drag_x);
    const int my = static_cast<int>((ty - piece.y) * APPROACH + p.drag_y);
    p.pointer_x = mx;
    p.pointer_y = my;
    if (p.dragged_group != -1) {
        const float fx = static_cast<float>(mx), fy = static_cast<float>(my);
        const float dx = fx - p.drag_x, dy = fy - p.drag_y;
        p.drag_x = fx;
        p.drag_y = fy;
        move_group(p.dragged_group, dx, dy);
    }
    const int before = p.auto_steps++;
    if (before >= CARRY_MOVES - 1) {
        puzzle_pointer(2, mx, my);
        p.auto_carrying = false;
    }
}
