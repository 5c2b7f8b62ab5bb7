// The automatic player of the headless test run: picks a random loose piece
// and carries it towards its place in six pointer moves.
#include "puzzle/internal.h"

namespace {

constexpr int CARRY_MOVES = 6;
constexpr float APPROACH = 0.34f;   // share of the remaining distance per move
constexpr float JITTER = 8.0f;      // target jitter: up to half this either way

constexpr int BUTTON_EDGES = 2, BUTTON_SHUFFLE = 4;

int g_loose[MAX_PIECES];

// Where the player presses to pick up piece i: the centre of its cell.
void press_point(const Puzzle& p, int i, int* x, int* y) {
    *x = static_cast<int>(p.pieces[i].x + BOARD_SCALE * p.cell_w * 0.5f);
    *y = static_cast<int>(p.pieces[i].y + BOARD_SCALE * p.cell_h * 0.5f);
}

// True when a press on loose piece i could change the game: it picks a
// group, or it runs the shuffle, or it switches edges-only off again.
bool press_can_help(const Puzzle& p, int i) {
    int x, y;
    press_point(p, i, &x, &y);
    const int button = button_at(x, y);
    if (button == BUTTON_SHUFFLE) return true;
    if (button == BUTTON_EDGES) return p.edges_only != 0;
    if (button >= 0) return false;
    return hit_piece(p, x, y) >= 0;
}

// When no loose piece's press can change anything (every one lies on a
// button that moves nothing, or edges-only hides it), the random presses
// would repeat forever. A person would press a button then: edges-only off
// when it is on, else shuffle, which lays every loose group above the bar.
bool unstick(const Puzzle& p, int loose) {
    for (int k = 0; k < loose; ++k) {
        if (press_can_help(p, g_loose[k])) return false;
    }
    const int button = p.edges_only ? BUTTON_EDGES : BUTTON_SHUFFLE;
    const ToolbarButton& b = TOOLBAR[button];
    puzzle_pointer(POINTER_PRESS, (b.left + b.right) / 2, (TOOLBAR_TOP + TOOLBAR_BOTTOM) / 2);
    return true;
}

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
        if (unstick(p, n)) return;
        p.auto_piece = g_loose[random_below(n)];
        int x, y;
        press_point(p, p.auto_piece, &x, &y);
        puzzle_pointer(POINTER_PRESS, x, y);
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
        if (dx != 0.0f || dy != 0.0f) p.moved = 1;
        move_group(p.dragged_group, dx, dy);
    }
    const int before = p.auto_steps++;
    if (before >= CARRY_MOVES - 1) {
        pointer_input(2, mx, my, false);
        p.auto_carrying = false;
    }
}
