// The sort command: every loose group is laid out where no loose piece
// covers another, the groups with edge pieces in the spots nearest the
// Board, the others further out, and, when the margins are full, over the
// Board where nothing is locked. No random draws: the same table sorts the
// same way every time.
#include "puzzle/internal.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SCREEN_W = 1000, SCREEN_H = 736;
constexpr int STEP = 2;                 // units between the spots tried
constexpr int SOLID = 90;               // mask bytes above this are solid, as for picking
constexpr int BOARD_LEFT = static_cast<int>(BOARD_X), BOARD_TOP = static_cast<int>(BOARD_Y);
constexpr int BOARD_RIGHT = static_cast<int>(BOARD_X + BOARD_W), BOARD_BOTTOM = static_cast<int>(BOARD_Y + BOARD_H);
constexpr int MAX_SPOTS = (SCREEN_W / STEP + 1) * (SCREEN_H / STEP + 1);
constexpr int OVER_BOARD = 1 << 20;     // sorts spots over the Board after every other
constexpr int MAX_RIM = MAX_PIECES * 400;  // a piece's rim has about 4 x 70 units

struct Spot {
    int key;     // nearness to the Board; smaller first
    short x, y;  // group's cell corner
};

struct Group {
    int id;
    int members;
    bool edge;
};

struct SortState {
    unsigned char taken[SCREEN_H][SCREEN_W];   // units covered by a piece, one unit around it too
    Spot spots[MAX_SPOTS];
    int spot_count;
    int spots_w, spots_h;                      // group size the spots were made for
    Group groups[MAX_PIECES];
    int members[MAX_PIECES];
    // The rim of the group being laid, as unit offsets from its cell box's
    // corner: a spot is free when no rim unit is taken, since any piece
    // that reaches into the group crosses its rim.
    int rim_x[MAX_RIM], rim_y[MAX_RIM];
    int rim_count;
};

SortState g_sort;

// Unit (u, v) of the screen is solid in the piece whose image starts at
// (ox, oy): the mask pixel under the unit's middle.
bool solid_at(const Piece& piece, float ox, float oy, int u, int v) {
    const int lx = static_cast<int>((static_cast<float>(u) + 0.5f - ox) / BOARD_SCALE);
    const int ly = static_cast<int>((static_cast<float>(v) + 0.5f - oy) / BOARD_SCALE);
    if (lx < 0 || ly < 0 || lx >= piece.mask_w || ly >= piece.mask_h) return false;
    return piece.mask[ly * piece.mask_w + lx] > SOLID;
}

// Calls f(u, v) for every solid unit of the piece with its cell corner at
// (x, y), until f returns false; false then.
template <typename F>
bool each_solid_unit(const Piece& piece, float x, float y, F f) {
    if (!piece.mask) return true;
    const float ox = x + static_cast<float>(piece.mask_x) * BOARD_SCALE;
    const float oy = y + static_cast<float>(piece.mask_y) * BOARD_SCALE;
    const int u0 = std::max(0, static_cast<int>(std::floor(ox)));
    const int v0 = std::max(0, static_cast<int>(std::floor(oy)));
    const int u1 = std::min(SCREEN_W - 1, static_cast<int>(ox + static_cast<float>(piece.mask_w) * BOARD_SCALE));
    const int v1 = std::min(SCREEN_H - 1, static_cast<int>(oy + static_cast<float>(piece.mask_h) * BOARD_SCALE));
    for (int v = v0; v <= v1; ++v)
        for (int u = u0; u <= u1; ++u)
            if (solid_at(piece, ox, oy, u, v) && !f(u, v)) return false;
    return true;
}

// Marks the piece's solid units, and one unit around each, as taken.
void take(const Piece& piece, float x, float y) {
    each_solid_unit(piece, x, y, [](int u, int v) {
        for (int dv = -1; dv <= 1; ++dv)
            for (int du = -1; du <= 1; ++du) {
                const int uu = u + du, vv = v + dv;
                if (uu >= 0 && vv >= 0 && uu < SCREEN_W && vv < SCREEN_H) g_sort.taken[vv][uu] = 1;
            }
        return true;
    });
}

// The group's cells: the corner of the box around them and its size.
void cell_box(const Puzzle& p, int members, float* x0, float* y0, float* w, float* h) {
    const float sw = BOARD_SCALE * p.cell_w, sh = BOARD_SCALE * p.cell_h;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (int k = 0; k < members; ++k) {
        const Piece& piece = p.pieces[g_sort.members[k]];
        left = k ? std::fmin(left, piece.x) : piece.x;
        top = k ? std::fmin(top, piece.y) : piece.y;
        right = k ? std::fmax(right, piece.x + sw) : piece.x + sw;
        bottom = k ? std::fmax(bottom, piece.y + sh) : piece.y + sh;
    }
    *x0 = left;
    *y0 = top;
    *w = right - left;
    *h = bottom - top;
}

// How far piece images reach beyond their cells: before them (left and
// top) and after them (right and bottom), in units.
struct Reach {
    float before, after_x, after_y;
};

Reach image_reach(const Puzzle& p) {
    const Piece& piece = p.pieces[0];
    const float before = -BOARD_SCALE * static_cast<float>(piece.mask_x);
    return {before, BOARD_SCALE * static_cast<float>(piece.mask_w) - before - BOARD_SCALE * p.cell_w,
            BOARD_SCALE * static_cast<float>(piece.mask_h) - before - BOARD_SCALE * p.cell_h};
}

// The corners a box of w x h cells' size may take with its piece images
// inside the play area.
void spot_bounds(float w, float h, const Reach& r, int* x_min, int* y_min, int* x_max, int* y_max) {
    *x_min = static_cast<int>(std::ceil(PLAY_AREA_LEFT + r.before));
    *y_min = static_cast<int>(std::ceil(PLAY_AREA_TOP + r.before));
    *x_max = static_cast<int>(std::floor(PLAY_AREA_RIGHT - r.after_x - w));
    *y_max = static_cast<int>(std::floor(PLAY_AREA_BOTTOM - r.after_y - h));
}

// Every spot for a box of w x h cells' size whose piece images stay in the
// play area, nearest the Board first: rings around it, then over it.
void make_spots(float w, float h, const Reach& r) {
    SortState& s = g_sort;
    s.spot_count = 0;
    int x_min, y_min, x_max, y_max;
    spot_bounds(w, h, r, &x_min, &y_min, &x_max, &y_max);
    for (int y = y_min; y <= y_max; y += STEP)
        for (int x = x_min; x <= x_max; x += STEP) {
            const float left = static_cast<float>(x) - r.before, top = static_cast<float>(y) - r.before;
            const float right = static_cast<float>(x) + w + r.after_x, bottom = static_cast<float>(y) + h + r.after_y;
            const float dx = std::fmax(std::fmax(BOARD_LEFT - right, left - BOARD_RIGHT), 0.0f);
            const float dy = std::fmax(std::fmax(BOARD_TOP - bottom, top - BOARD_BOTTOM), 0.0f);
            // Over the Board, the spots that reach into it least come first.
            const float into = std::fmin(std::fmin(right - BOARD_LEFT, BOARD_RIGHT - left),
                                         std::fmin(bottom - BOARD_TOP, BOARD_BOTTOM - top));
            const bool over = dx == 0.0f && dy == 0.0f;
            const int key = over ? OVER_BOARD + static_cast<int>(into) : static_cast<int>(std::fmax(dx, dy));
            s.spots[s.spot_count++] = Spot{key, static_cast<short>(x), static_cast<short>(y)};
        }
    std::stable_sort(s.spots, s.spots + s.spot_count, [](const Spot& a, const Spot& b) { return a.key < b.key; });
    s.spots_w = static_cast<int>(w * 64.0f);
    s.spots_h = static_cast<int>(h * 64.0f);
}

// The rim units of the group's pieces, as offsets from (x0, y0), each
// piece's cell middle first (it is always solid).
void make_rim(const Puzzle& p, int members, float x0, float y0) {
    SortState& s = g_sort;
    s.rim_count = 0;
    const float sw = BOARD_SCALE * p.cell_w, sh = BOARD_SCALE * p.cell_h;
    for (int m = 0; m < members && s.rim_count < MAX_RIM; ++m) {
        const Piece& piece = p.pieces[s.members[m]];
        s.rim_x[s.rim_count] = static_cast<int>(std::floor(piece.x - x0 + 0.5f * sw));
        s.rim_y[s.rim_count++] = static_cast<int>(std::floor(piece.y - y0 + 0.5f * sh));
    }
    for (int m = 0; m < members; ++m) {
        const Piece& piece = p.pieces[s.members[m]];
        if (!piece.mask) continue;
        // Offsets are whole units from a whole-unit corner, so the mask
        // pixel under each unit is the same wherever the group goes.
        const float ox = piece.x - x0 + static_cast<float>(piece.mask_x) * BOARD_SCALE;
        const float oy = piece.y - y0 + static_cast<float>(piece.mask_y) * BOARD_SCALE;
        const int u0 = static_cast<int>(std::floor(ox)), v0 = static_cast<int>(std::floor(oy));
        const int u1 = static_cast<int>(std::ceil(ox + static_cast<float>(piece.mask_w) * BOARD_SCALE));
        const int v1 = static_cast<int>(std::ceil(oy + static_cast<float>(piece.mask_h) * BOARD_SCALE));
        for (int v = v0; v <= v1; ++v)
            for (int u = u0; u <= u1; ++u) {
                if (!solid_at(piece, ox, oy, u, v)) continue;
                const bool rim = !solid_at(piece, ox, oy, u - 1, v) || !solid_at(piece, ox, oy, u + 1, v) ||
                                 !solid_at(piece, ox, oy, u, v - 1) || !solid_at(piece, ox, oy, u, v + 1);
                if (!rim || s.rim_count >= MAX_RIM) continue;
                s.rim_x[s.rim_count] = u;
                s.rim_y[s.rim_count++] = v;
            }
    }
}

bool rim_free_at(int x, int y) {
    const SortState& s = g_sort;
    for (int k = 0; k < s.rim_count; ++k) {
        const int u = x + s.rim_x[k], v = y + s.rim_y[k];
        if (u < 0 || v < 0 || u >= SCREEN_W || v >= SCREEN_H || s.taken[v][u]) return false;
    }
    return true;
}

// Moves group id to the first free spot and marks it taken; where no spot
// is free it stays and its own place is marked.
void lay_group(Puzzle& p, int id) {
    SortState& s = g_sort;
    int members = 0;
    for (int i = 0; i < p.piece_count; ++i)
        if (p.pieces[i].group == id) s.members[members++] = i;
    float x0, y0, w, h;
    cell_box(p, members, &x0, &y0, &w, &h);
    const Reach reach = image_reach(p);
    if (s.spots_w != static_cast<int>(w * 64.0f) || s.spots_h != static_cast<int>(h * 64.0f)) make_spots(w, h, reach);
    make_rim(p, members, x0, y0);
    bool laid = false;
    for (int k = 0; k < s.spot_count && !laid; ++k) {
        if (!rim_free_at(s.spots[k].x, s.spots[k].y)) continue;
        move_group(id, static_cast<float>(s.spots[k].x) - x0, static_cast<float>(s.spots[k].y) - y0);
        laid = true;
    }
    // A crowded table: every unit is tried, row by row.
    int x_min, y_min, x_max, y_max;
    spot_bounds(w, h, reach, &x_min, &y_min, &x_max, &y_max);
    for (int y = y_min; y <= y_max && !laid; ++y)
        for (int x = x_min; x <= x_max && !laid; ++x) {
            if (!rim_free_at(x, y)) continue;
            move_group(id, static_cast<float>(x) - x0, static_cast<float>(y) - y0);
            laid = true;
        }
    for (int m = 0; m < members; ++m) {
        const Piece& piece = p.pieces[s.members[m]];
        take(piece, piece.x, piece.y);
    }
}

}  // namespace

void sort_groups() {
    Puzzle& p = puzzle_state();
    SortState& s = g_sort;
    std::fill(&s.taken[0][0], &s.taken[0][0] + sizeof s.taken, 0);
    s.spots_w = s.spots_h = -1;
    for (int i = 0; i < p.piece_count; ++i)
        if (p.pieces[i].placed) take(p.pieces[i], p.pieces[i].x, p.pieces[i].y);
    // Pibo's corner counts as taken: a piece laid there would lie behind him.
    for (int v = MASCOT_CORNER_TOP; v < SCREEN_H; ++v)
        std::fill(&s.taken[v][MASCOT_CORNER_LEFT], &s.taken[v][0] + SCREEN_W, 1);
    int n = 0;
    for (int id = 0; id < p.piece_count; ++id) {
        Group g{id, 0, false};
        for (int i = 0; i < p.piece_count; ++i) {
            const Piece& piece = p.pieces[i];
            if (piece.group != id || piece.placed) continue;
            g.members++;
            g.edge = g.edge || piece.edge;
        }
        if (g.members > 0) s.groups[n++] = g;
    }
    // Edge groups first, so they take the spots nearest the Board; bigger
    // groups before smaller ones, as they are the hardest to fit.
    std::stable_sort(s.groups, s.groups + n, [](const Group& a, const Group& b) {
        if (a.edge != b.edge) return a.edge;
        return a.members > b.members;
    });
    for (int k = 0; k < n; ++k) lay_group(p, s.groups[k].id);
}
