// Pointer handling: the button bar, picking, dragging, locking onto the
// Board, joining neighbours, milestones and completion.
#include "puzzle/internal.h"

#include "sound/effects.h"
#include "sound/synth.h"

#include <cmath>

namespace {

constexpr int HIT_ALPHA = 90;          // mask bytes above this are solid
constexpr int MAX_JOINS = 4;           // per release
constexpr int LEAVE_AFTER_TICKS = 60;  // a finished puzzle ignores presses this long
constexpr int HINT_PICKED_EXPIRY = 40;
constexpr int JOIN_SHAKE = 16, LOCK_HOP = 22, MILESTONE_CHEER = 80;



constexpr int MILESTONE_PARTICLES = 40;
constexpr float MILESTONE_X = 936.0f, MILESTONE_Y = 586.0f, MILESTONE_SPEED = 7.0f;
constexpr int COMPLETION_PARTICLES = 30;
constexpr float COMPLETION_XS[] = {200, 320, 440, 560, 680, 800};
constexpr float COMPLETION_Y = 94.0f, COMPLETION_SPEED = 6.0f;

// Right, left, below, above.
constexpr int NEIGHBOUR_DC[] = {1, -1, 0, 0};
constexpr int NEIGHBOUR_DR[] = {0, 0, 1, -1};

int g_scratch[MAX_PIECES];

}  // namespace

int button_at(int x, int y) {
    if (y < TOOLBAR_TOP || y > TOOLBAR_BOTTOM) return -1;
    for (int k = 0; k < TOOLBAR_BUTTONS; ++k) {
        if (x >= TOOLBAR[k].left && x <= TOOLBAR[k].right) return k;
    }
    return -1;
}

int hit_piece(const Puzzle& p, int x, int y) {
    for (int s = p.piece_count - 1; s >= 0; --s) {
        const Piece& piece = p.pieces[p.stacking[s]];
        if (piece.placed || !piece.mask) continue;
        if (p.edges_only && !piece.edge) continue;
        const int lx = static_cast<int>(
            (static_cast<float>(x) - (piece.x + static_cast<float>(piece.mask_x) * BOARD_SCALE)) / BOARD_SCALE);
        const int ly = static_cast<int>(
            (static_cast<float>(y) - (piece.y + static_cast<float>(piece.mask_y) * BOARD_SCALE)) / BOARD_SCALE);
        if (lx < 0 || ly < 0 || lx >= piece.mask_w || ly >= piece.mask_h) continue;
        if (piece.mask[ly * piece.mask_w + lx] > HIT_ALPHA) return p.stacking[s];
    }
    return -1;
}

namespace {

int press(Puzzle& p, int x, int y) {
    const int button = button_at(x, y);
    if (button >= 0) return puzzle_command(button);
    const int hit = hit_piece(p, x, y);
    if (hit < 0) return 0;
    const int g = p.pieces[hit].group;
    p.dragged_group = g;
    p.drag_x = static_cast<float>(x);
    p.drag_y = static_cast<float>(y);
    raise_group(g);
    play_effect(EFFECT_PICK);
    if (p.hint_piece != -1 && p.pieces[p.hint_piece].group == g && p.hint_expiry > HINT_PICKED_EXPIRY) {
        p.hint_expiry = HINT_PICKED_EXPIRY;
    }
    return 0;
}

void complete(Puzzle& p) {
    p.completed = true;
    p.finish_ticks = p.elapsed_ticks;
    p.elapsed_ticks = 0;
    select_tune(-1);
    play_effect(EFFECT_COMPLETE);
    p.dragged_group = -1;
    for (float x : COMPLETION_XS) emit_particles(COMPLETION_PARTICLES, x, COMPLETION_Y, COMPLETION_SPEED);
}

// Locks group g at its correct place, with the milestones and completion.
void lock_group(Puzzle& p, int g) {
    for (int i = 0; i < p.piece_count; ++i) {
        Piece& piece = p.pieces[i];
        if (piece.group != g) continue;
        piece.placed = 1;
        piece.x = correct_x(p, piece);
        piece.y = correct_y(p, piece);
    }
    lower_group(g);
    play_effect(EFFECT_LOCK);
    const int old = p.placed_count;
    int placed = 0;
    for (int i = 0; i < p.piece_count; ++i) placed += p.pieces[i].placed;
    p.placed_count = placed;
    p.hop_countdown = LOCK_HOP;
    for (int k = 1; k <= 3; ++k) {
        if (4 * old < k * p.piece_count && k * p.piece_count <= 4 * placed && placed < p.piece_count) {
            p.cheer_countdown = MILESTONE_CHEER;
            emit_particles(MILESTONE_PARTICLES, MILESTONE_X, MILESTONE_Y, MILESTONE_SPEED);
            play_effect(EFFECT_MILESTONE);
        }
    }
    if (placed == p.piece_count && !p.completed) complete(p);
    settle_edges_only(p);
}

// Pulls the first fitting neighbour group against group g; false when none.
bool join_one(Puzzle& p, int g, float t) {
    const float sw = BOARD_SCALE * p.cell_w, sh = BOARD_SCALE * p.cell_h;
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        if (piece.group != g) continue;
        for (int d = 0; d < 4; ++d) {
            const int c = piece.col + NEIGHBOUR_DC[d], r = piece.row + NEIGHBOUR_DR[d];
            if (c < 0 || r < 0 || c >= p.columns || r >= p.rows) continue;
            const Piece& other = p.pieces[r * p.columns + c];
            if (other.group == g || other.placed) continue;
            const float ex = piece.x + sw * static_cast<float>(NEIGHBOUR_DC[d]);
            const float ey = piece.y + sh * static_cast<float>(NEIGHBOUR_DR[d]);
            if (std::fabs(other.x - ex) < t && std::fabs(other.y - ey) < t) {
                const float ox = ex - other.x, oy = ey - other.y;
                const int G = other.group;
                for (int j = 0; j < p.piece_count; ++j) {
                    Piece& member = p.pieces[j];
                    if (member.group != G) continue;
                    member.x += ox;
                    member.y += oy;
                    member.group = g;
                }
                return true;
            }
        }
    }
    return false;
}

// The shortest move along one axis that brings [lo, hi] inside [min, max].
float shift_into(float lo, float hi, float min, float max) {
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0.0f;
}

// Moves group g the least distance that puts all of its piece images inside
// the play area, so nothing dropped is lost off-screen or under the toolbar.
void keep_in_play_area(Puzzle& p, int g) {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        if (piece.group != g) continue;
        const float x0 = piece.x + static_cast<float>(piece.mask_x) * BOARD_SCALE;
        const float y0 = piece.y + static_cast<float>(piece.mask_y) * BOARD_SCALE;
        const float x1 = x0 + static_cast<float>(piece.mask_w) * BOARD_SCALE;
        const float y1 = y0 + static_cast<float>(piece.mask_h) * BOARD_SCALE;
        left = any ? std::fmin(left, x0) : x0;
        top = any ? std::fmin(top, y0) : y0;
        right = any ? std::fmax(right, x1) : x1;
        bottom = any ? std::fmax(bottom, y1) : y1;
        any = true;
    }
    if (!any) return;
    const float dx = shift_into(left, right, PLAY_AREA_LEFT, PLAY_AREA_RIGHT);
    const float dy = shift_into(top, bottom, PLAY_AREA_TOP, PLAY_AREA_BOTTOM);
    if (dx != 0.0f || dy != 0.0f) move_group(g, dx, dy);
}

void release(Puzzle& p, bool keep_in_area) {
    const int g = p.dragged_group;
    p.dragged_group = -1;
    p.changes++;
    if (keep_in_area) keep_in_play_area(p, g);
    const float t = snap_tolerance(p);
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        if (piece.group != g) continue;
        if (std::fabs(piece.x - correct_x(p, piece)) < t && std::fabs(piece.y - correct_y(p, piece)) < t) {
            lock_group(p, g);
            return;
        }
    }
    int joins = 0;
    while (joins < MAX_JOINS && join_one(p, g, t)) ++joins;
    if (joins == 0) {
        play_effect(EFFECT_DROP);
        return;
    }
    raise_group(g);
    play_effect(EFFECT_JOIN);
    p.shake_countdown = JOIN_SHAKE;
}

// Rebuilds the stacking order with group g's pieces first or last; both
// parts keep their present order.
void partition_stacking(Puzzle& p, int g, bool group_first) {
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool want_group = (pass == 0) == group_first;
        for (int s = 0; s < p.piece_count; ++s) {
            const int i = p.stacking[s];
            if ((p.pieces[i].group == g) == want_group) g_scratch[n++] = i;
        }
    }
    for (int s = 0; s < n; ++s) p.stacking[s] = g_scratch[s];
}

}  // namespace

void move_group(int g, float dx, float dy) {
    Puzzle& p = puzzle_state();
    for (int i = 0; i < p.piece_count; ++i) {
        if (p.pieces[i].group != g) continue;
        p.pieces[i].x += dx;
        p.pieces[i].y += dy;
    }
}

void raise_group(int g) { partition_stacking(puzzle_state(), g, false); }
void lower_group(int g) { partition_stacking(puzzle_state(), g, true); }

int puzzle_pointer(int kind, int x, int y) { return pointer_input(kind, x, y, true); }

int pointer_input(int kind, int x, int y, bool keep_in_area) {
    Puzzle& p = puzzle_state();
    p.pointer_x = x;
    p.pointer_y = y;
    if (p.completed) return kind == POINTER_PRESS && p.elapsed_ticks > LEAVE_AFTER_TICKS ? 2 : 0;
    if (kind == POINTER_PRESS) return press(p, x, y);
    if (p.dragged_group < 0) return 0;
    if (kind == POINTER_MOTION) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        const float dx = fx - p.drag_x, dy = fy - p.drag_y;
        p.drag_x = fx;
        p.drag_y = fy;
        if (dx != 0.0f || dy != 0.0f) p.moved = 1;
        move_group(p.dragged_group, dx, dy);
    } else if (kind == POINTER_RELEASE) {
        release(p, keep_in_area);
    }
    return 0;
}
