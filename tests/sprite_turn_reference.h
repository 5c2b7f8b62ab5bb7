// The first, plain version of turn_pixels, kept to check and time the
// game's faster one against: every output pixel walked, tested against the
// sprite's edges and its four samples blended channel by channel. It gives
// the software renderer's own turned pixels; the game's version must give
// exactly these.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "draw/sprite_turn.h"

namespace reference {

// One 8-bit channel (at bit shift) of the blend of four samples, ex and ey
// the fractions (0 to 65535) along x and y.
inline uint32_t blend_channel(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey, int shift) {
    const int a00 = (int)((c00 >> shift) & 255), a01 = (int)((c01 >> shift) & 255);
    const int a10 = (int)((c10 >> shift) & 255), a11 = (int)((c11 >> shift) & 255);
    const int top = ((((a01 - a00) * ex) >> 16) + a00) & 255;
    const int bottom = ((((a11 - a10) * ex) >> 16) + a10) & 255;
    return (uint32_t)(((((bottom - top) * ey) >> 16) + top) & 255) << shift;
}

// As turn_pixels.
inline void turn_pixels(const uint32_t* src, int w, int h, int src_pitch, double angle, SDL_FPoint centre,
                        const TurnBox& box, uint32_t* out, int out_pitch) {
    constexpr double PI = 3.141592653589793238462643383279502884;
    constexpr double FIXED_ONE = 65536.0;
    constexpr int FIXED_HALF = 1 << 15;
    const double radians = angle * (PI / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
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

}  // namespace reference
