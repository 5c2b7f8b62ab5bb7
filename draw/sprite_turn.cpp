// Sprites turned in the game's own code, pixel for pixel as the software
// renderer turns them (see sprite_turn.h). The renderer works in 16.16
// fixed point from a start computed in doubles for every row; each output
// pixel samples the 2 x 2 source pixels around its point and blends them
// along x, then along y, in whole numbers. Pixels whose four samples are all
// clear come out clear, so the sprite's transparent margins cost nothing.
#include "draw/sprite_turn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double PI = 3.141592653589793238462643383279502884;
constexpr double FIXED_ONE = 65536.0;
constexpr int FIXED_HALF = 1 << 15;

// The sine and cosine the renderer turns by.
void angle_trig(double angle, double* sine, double* cosine) {
    const double radians = angle * (PI / 180.0);
    *sine = std::sin(radians);
    *cosine = std::cos(radians);
}

// The point (x, y) turned about centre.
void turned_point(double x, double y, double sine, double cosine, SDL_FPoint centre, double* tx, double* ty) {
    x -= centre.x;
    y -= centre.y;
    *tx = cosine * x - sine * y;
    *ty = sine * x + cosine * y;
    *tx += centre.x;
    *ty += centre.y;
}

// One 8-bit channel (at bit shift) of the blend of four samples, ex and ey
// the fractions (0 to 65535) along x and y.
inline uint32_t blend_channel(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey, int shift) {
    const int a00 = (int)((c00 >> shift) & 255), a01 = (int)((c01 >> shift) & 255);
    const int a10 = (int)((c10 >> shift) & 255), a11 = (int)((c11 >> shift) & 255);
    const int top = ((((a01 - a00) * ex) >> 16) + a00) & 255;
    const int bottom = ((((a11 - a10) * ex) >> 16) + a10) & 255;
    return (uint32_t)(((((bottom - top) * ey) >> 16) + top) & 255) << shift;
}

}  // namespace

bool turn_box(int w, int h, double angle, SDL_FPoint centre, TurnBox* box) {
    const int quarters = (int)(angle / 90);
    if (quarters == angle / 90) return false;
    double sine, cosine;
    angle_trig(angle, &sine, &cosine);
    double xs[4], ys[4];
    turned_point(0.5, 0.5, sine, cosine, centre, &xs[0], &ys[0]);
    turned_point(w - 0.5, 0.5, sine, cosine, centre, &xs[1], &ys[1]);
    turned_point(0.5, h - 0.5, sine, cosine, centre, &xs[2], &ys[2]);
    turned_point(w - 0.5, h - 0.5, sine, cosine, centre, &xs[3], &ys[3]);
    const int x0 = (int)std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3])));
    const int x1 = (int)std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3])));
    const int y0 = (int)std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3])));
    const int y1 = (int)std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3])));
    *box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void turn_pixels(const uint32_t* src, int w, int h, int src_pitch, double angle, SDL_FPoint centre,
                 const TurnBox& box, uint32_t* out, int out_pitch) {
    double sine, cosine;
    angle_trig(angle, &sine, &cosine);
    // The renderer walks the source backwards: by the negated sine.
    const int step_y = (int)(-sine * FIXED_ONE);
    const int step_x = (int)(cosine * FIXED_ONE);
    const int cx = (int)(centre.x * FIXED_ONE), cy = (int)(centre.y * FIXED_ONE);
    for (int y = 0; y < box.h; ++y) {
        uint32_t* row = out + (size_t)y * out_pitch;
        std::memset(row, 0, sizeof(uint32_t) * (size_t)box.w);
        const double px = box.x + 0.5 - centre.x;
        const double py = box.y + y + 0.5 - centre.y;
        int sx = (int)((step_x * px - step_y * py) + cx - FIXED_HALF);
        int sy = (int)((step_y * px + step_x * py) + cy - FIXED_HALF);
        for (int x = 0; x < box.w; ++x, sx += step_x, sy += step_y) {
            const int dx = sx >> 16, dy = sy >> 16;
            if (dx < 0 || dy < 0 || dx >= w - 1 || dy >= h - 1) continue;
            const uint32_t* p = src + (size_t)dy * src_pitch + dx;
            const uint32_t c00 = p[0], c01 = p[1], c10 = p[src_pitch], c11 = p[src_pitch + 1];
            if ((c00 | c01 | c10 | c11) == 0) continue;
            const int ex = sx & 0xffff, ey = sy & 0xffff;
            row[x] = blend_channel(c00, c01, c10, c11, ex, ey, 0) | blend_channel(c00, c01, c10, c11, ex, ey, 8) |
                     blend_channel(c00, c01, c10, c11, ex, ey, 16) | blend_channel(c00, c01, c10, c11, ex, ey, 24);
        }
    }
}
