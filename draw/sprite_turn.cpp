// Sprites turned in the game's own code, pixel for pixel as the software
// renderer turns them (see sprite_turn.h). The renderer works in 16.16
// fixed point from a start computed in doubles for every row; each output
// pixel samples the 2 x 2 source pixels around its point and blends them
// along x, then along y, in whole numbers.
//
// The point walks a straight line along each output row, so the pixels
// whose samples lie inside the sprite and touch its opaque area form one
// stretch of the row, found by division; the rest of the row is clear.
// Inside the stretch every pixel is blended without tests, in 16-bit lanes
// four at a time with SSE2 or eight with AVX2: four samples that are all
// clear blend to clear, as the renderer leaves them. When a turn by a small
// angle puts four pixels' samples side by side on the same two rows, as
// it mostly does, each side of them is read in one load.
#include "draw/sprite_turn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define TURN_WITH_AVX2 1
#endif

namespace {

constexpr double PI = 3.141592653589793238462643383279502884;
constexpr double FIXED_ONE = 65536.0;
constexpr int FIXED_HALF = 1 << 15;
constexpr int FIXED_SHIFT = 16;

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

// a / b rounded down, for b > 0.
int64_t floor_div(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((b - 1 - a) / b);
}

// Narrows the stretch [*first, *end) of a row to the x where the walk
// start + x * step lies in [low, high).
void keep_inside(int64_t start, int64_t step, int64_t low, int64_t high, int* first, int* end) {
    int64_t from = *first, to = *end;
    if (step > 0) {
        from = std::max(from, -floor_div(start - low, step));
        to = std::min(to, floor_div(high - 1 - start, step) + 1);
    } else if (step < 0) {
        from = std::max(from, -floor_div(high - 1 - start, -step));
        to = std::min(to, floor_div(start - low, -step) + 1);
    } else if (start < low || start >= high) {
        to = from;
    }
    from = std::min(from, (int64_t)*end);
    *first = (int)from;
    *end = (int)std::max(from, to);
}

// One 8-bit channel (at bit shift) of the blend of four samples, ex and ey
// the fractions (0 to 65535) along x and y. Each blend lies between its two
// ends, so no channel spills into the next.
inline uint32_t blend_channel(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey, int shift) {
    const int a00 = (int)((c00 >> shift) & 255), a01 = (int)((c01 >> shift) & 255);
    const int a10 = (int)((c10 >> shift) & 255), a11 = (int)((c11 >> shift) & 255);
    const int top = (((a01 - a00) * ex) >> 16) + a00;
    const int bottom = (((a11 - a10) * ex) >> 16) + a10;
    return (uint32_t)((((bottom - top) * ey) >> 16) + top) << shift;
}

// One pixel of the blend at source point (sx, sy), channel by channel.
inline uint32_t blend_one(const uint32_t* src, int src_pitch, int sx, int sy) {
    const uint32_t* p = src + (size_t)(sy >> FIXED_SHIFT) * src_pitch + (sx >> FIXED_SHIFT);
    const uint32_t c00 = p[0], c01 = p[1], c10 = p[src_pitch], c11 = p[src_pitch + 1];
    if ((c00 | c01 | c10 | c11) == 0) return 0;
    const int ex = sx & 0xffff, ey = sy & 0xffff;
    return blend_channel(c00, c01, c10, c11, ex, ey, 0) | blend_channel(c00, c01, c10, c11, ex, ey, 8) |
           blend_channel(c00, c01, c10, c11, ex, ey, 16) | blend_channel(c00, c01, c10, c11, ex, ey, 24);
}

#if defined(__SSE2__)
// (d * f) >> 16 in each 16-bit lane, for d in -255 to 255 and f in 0 to
// 65535; f_sign is f >> 15 spread over its lane. The signed multiply reads
// f from 32768 up as f - 65536, which takes d off the high half.
inline __m128i mul_high(__m128i d, __m128i f, __m128i f_sign) {
    return _mm_add_epi16(_mm_mulhi_epi16(d, f), _mm_and_si128(d, f_sign));
}

// The blend of two pixels in 16-bit lanes (the first's four channels, then
// the second's) from their samples, each side in the same lanes: upper
// left, upper right, lower left, lower right; ex and ey their fractions
// along x and y, each pixel's in its four lanes.
inline __m128i blend_sides(__m128i left_up, __m128i right_up, __m128i left_low, __m128i right_low, __m128i ex,
                           __m128i ey) {
    const __m128i ex_sign = _mm_srai_epi16(ex, 15), ey_sign = _mm_srai_epi16(ey, 15);
    const __m128i top = _mm_add_epi16(mul_high(_mm_sub_epi16(right_up, left_up), ex, ex_sign), left_up);
    const __m128i bottom = _mm_add_epi16(mul_high(_mm_sub_epi16(right_low, left_low), ex, ex_sign), left_low);
    return _mm_add_epi16(mul_high(_mm_sub_epi16(bottom, top), ey, ey_sign), top);
}

// As blend_sides, from 8-bit samples: upper holds the first pixel's left
// sample, the second's left, the first's right and the second's right,
// lower the same below them.
inline __m128i blend_pair(__m128i upper, __m128i lower, __m128i ex, __m128i ey) {
    const __m128i zero = _mm_setzero_si128();
    return blend_sides(_mm_unpacklo_epi8(upper, zero), _mm_unpackhi_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero),
                       _mm_unpackhi_epi8(lower, zero), ex, ey);
}

// The 2 x 2 samples at source index i: the upper two in the low half.
inline __m128i samples(const uint32_t* src, int i) {
    return _mm_loadl_epi64((const __m128i*)(src + i));
}

// Four pixels of the blend into out[0] to out[3], at the source points
// whose 16.16 coordinates are the lanes of sx and sy. spread holds 1 and
// the source pitch in each lane's halves, for the samples' index.
inline void blend_four(const uint32_t* src, int src_pitch, __m128i sx, __m128i sy, __m128i spread, uint32_t* out) {
    // Whole parts side by side (x low, y high): dx + dy * pitch.
    const __m128i wholes = _mm_or_si128(_mm_srli_epi32(sx, 16), _mm_and_si128(sy, _mm_set1_epi32((int)0xffff0000)));
    const __m128i index = _mm_madd_epi16(wholes, spread);
    // Each fraction (a lane's low half) spread over its pixel's four lanes.
    const __m128i ex_low = _mm_shufflelo_epi16(sx, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i ex_high = _mm_shufflehi_epi16(sx, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i ey_low = _mm_shufflelo_epi16(sy, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i ey_high = _mm_shufflehi_epi16(sy, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i ex01 = _mm_unpacklo_epi32(ex_low, ex_low), ey01 = _mm_unpacklo_epi32(ey_low, ey_low);
    const __m128i ex23 = _mm_unpackhi_epi32(ex_high, ex_high), ey23 = _mm_unpackhi_epi32(ey_high, ey_high);
    const int i0 = _mm_cvtsi128_si32(index);
    __m128i blend01, blend23;
    const __m128i run = _mm_add_epi32(_mm_shuffle_epi32(index, 0), _mm_set_epi32(3, 2, 1, 0));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(index, run)) == 0xffff) {
        // Four samples side by side on the same two rows, as a turn by a
        // small angle mostly has them: each side is one load.
        const __m128i zero = _mm_setzero_si128();
        const __m128i left_up = _mm_loadu_si128((const __m128i*)(src + i0));
        const __m128i right_up = _mm_loadu_si128((const __m128i*)(src + i0 + 1));
        const __m128i left_low = _mm_loadu_si128((const __m128i*)(src + i0 + src_pitch));
        const __m128i right_low = _mm_loadu_si128((const __m128i*)(src + i0 + src_pitch + 1));
        blend01 = blend_sides(_mm_unpacklo_epi8(left_up, zero), _mm_unpacklo_epi8(right_up, zero),
                              _mm_unpacklo_epi8(left_low, zero), _mm_unpacklo_epi8(right_low, zero), ex01, ey01);
        blend23 = blend_sides(_mm_unpackhi_epi8(left_up, zero), _mm_unpackhi_epi8(right_up, zero),
                              _mm_unpackhi_epi8(left_low, zero), _mm_unpackhi_epi8(right_low, zero), ex23, ey23);
    } else {
        const int i1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(index, 1));
        const int i2 = _mm_cvtsi128_si32(_mm_shuffle_epi32(index, 2));
        const int i3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(index, 3));
        const __m128i upper01 = _mm_unpacklo_epi32(samples(src, i0), samples(src, i1));
        const __m128i lower01 = _mm_unpacklo_epi32(samples(src, i0 + src_pitch), samples(src, i1 + src_pitch));
        const __m128i upper23 = _mm_unpacklo_epi32(samples(src, i2), samples(src, i3));
        const __m128i lower23 = _mm_unpacklo_epi32(samples(src, i2 + src_pitch), samples(src, i3 + src_pitch));
        blend01 = blend_pair(upper01, lower01, ex01, ey01);
        blend23 = blend_pair(upper23, lower23, ex23, ey23);
    }
    _mm_storeu_si128((__m128i*)out, _mm_packus_epi16(blend01, blend23));
}
#endif

// The largest sprite and pitch whose whole coordinates fit the 16-bit
// lanes of the four-at-a-time blend.
constexpr int LANE_LIMIT = 32767;

#if defined(TURN_WITH_AVX2)
// As mul_high, in the sixteen lanes of AVX2.
__attribute__((target("avx2"))) inline __m256i mul_high_wide(__m256i d, __m256i f, __m256i f_sign) {
    return _mm256_add_epi16(_mm256_mulhi_epi16(d, f), _mm256_and_si256(d, f_sign));
}

// The blend of four pixels in sixteen 16-bit lanes, as blend_sides, with
// their fractions in the low halves of the lanes of sx and sy.
__attribute__((target("avx2"))) inline __m256i blend_sides_wide(__m256i left_up, __m256i right_up, __m256i left_low,
                                                                __m256i right_low, __m128i sx, __m128i sy) {
    // Each pixel's coordinate in 64 bits, its fraction then spread over
    // its four lanes.
    const __m256i ex = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(_mm256_cvtepu32_epi64(sx), 0), 0);
    const __m256i ey = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(_mm256_cvtepu32_epi64(sy), 0), 0);
    const __m256i ex_sign = _mm256_srai_epi16(ex, 15), ey_sign = _mm256_srai_epi16(ey, 15);
    const __m256i top = _mm256_add_epi16(mul_high_wide(_mm256_sub_epi16(right_up, left_up), ex, ex_sign), left_up);
    const __m256i bottom =
        _mm256_add_epi16(mul_high_wide(_mm256_sub_epi16(right_low, left_low), ex, ex_sign), left_low);
    return _mm256_add_epi16(mul_high_wide(_mm256_sub_epi16(bottom, top), ey, ey_sign), top);
}

// The four pixels from p in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i widened(const uint32_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i*)p));
}

// Four pixels of the blend, their samples at the source indices at[0] to
// at[3], in 16-bit lanes; run: the indices follow each other, so that
// each side's four samples lie side by side.
__attribute__((target("avx2"))) inline __m256i blend_quad(const uint32_t* src, int src_pitch, const int* at, bool run,
                                                          __m128i sx, __m128i sy) {
    if (run) {
        const uint32_t* p = src + at[0];
        return blend_sides_wide(widened(p), widened(p + 1), widened(p + src_pitch), widened(p + src_pitch + 1), sx, sy);
    }
    // Each half: its two pixels' left samples, then their right ones.
    const __m256i upper = _mm256_set_m128i(_mm_unpacklo_epi32(samples(src, at[2]), samples(src, at[3])),
                                           _mm_unpacklo_epi32(samples(src, at[0]), samples(src, at[1])));
    const __m256i lower =
        _mm256_set_m128i(_mm_unpacklo_epi32(samples(src, at[2] + src_pitch), samples(src, at[3] + src_pitch)),
                         _mm_unpacklo_epi32(samples(src, at[0] + src_pitch), samples(src, at[1] + src_pitch)));
    const __m256i zero = _mm256_setzero_si256();
    return blend_sides_wide(_mm256_unpacklo_epi8(upper, zero), _mm256_unpackhi_epi8(upper, zero),
                            _mm256_unpacklo_epi8(lower, zero), _mm256_unpackhi_epi8(lower, zero), sx, sy);
}

// Eight pixels of the blend into out[0] to out[7], at the source points
// whose 16.16 coordinates are the lanes of sx and sy; spread as for
// blend_four.
__attribute__((target("avx2"))) inline void blend_eight(const uint32_t* src, int src_pitch, __m256i sx, __m256i sy,
                                                        __m256i spread, uint32_t* out) {
    const __m256i wholes = _mm256_or_si256(_mm256_srli_epi32(sx, 16), _mm256_and_si256(sy, _mm256_set1_epi32((int)0xffff0000)));
    const __m256i index = _mm256_madd_epi16(wholes, spread);
    // Which of the two fours run on from their first index.
    const __m256i firsts = _mm256_permutevar8x32_epi32(index, _mm256_set_epi32(4, 4, 4, 4, 0, 0, 0, 0));
    const __m256i runs = _mm256_add_epi32(firsts, _mm256_set_epi32(3, 2, 1, 0, 3, 2, 1, 0));
    const unsigned run = (unsigned)_mm256_movemask_epi8(_mm256_cmpeq_epi32(index, runs));
    alignas(32) int at[8];
    _mm256_store_si256((__m256i*)at, index);
    const __m256i first4 = blend_quad(src, src_pitch, at, (run & 0xffff) == 0xffff, _mm256_castsi256_si128(sx),
                                      _mm256_castsi256_si128(sy));
    const __m256i last4 = blend_quad(src, src_pitch, at + 4, run >> 16 == 0xffff, _mm256_extracti128_si256(sx, 1),
                                     _mm256_extracti128_si256(sy, 1));
    // Packed, the halves hold pixels 0 1 4 5 and 2 3 6 7.
    const __m256i packed = _mm256_packus_epi16(first4, last4);
    _mm256_storeu_si256((__m256i*)out, _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
}

// As blend_stretch, eight pixels at a time: the last eight end at end,
// blending again some that the others did. Shorter stretches go to the
// four-at-a-time blend.
__attribute__((target("avx2"))) bool blend_stretch_wide(const uint32_t* src, int src_pitch, int sx, int sy, int step_x,
                                                        int step_y, uint32_t* row, int first, int end) {
    if (end - first < 8) return false;
    const __m256i steps = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i step_xs = _mm256_mullo_epi32(steps, _mm256_set1_epi32(step_x));
    const __m256i step_ys = _mm256_mullo_epi32(steps, _mm256_set1_epi32(step_y));
    const __m256i spread = _mm256_set1_epi32(src_pitch << 16 | 1);
    __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(sx), step_xs);
    __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(sy), step_ys);
    const __m256i eight_x = _mm256_set1_epi32(8 * step_x), eight_y = _mm256_set1_epi32(8 * step_y);
    int x = first;
    for (; x + 8 <= end; x += 8) {
        blend_eight(src, src_pitch, vx, vy, spread, row + x);
        vx = _mm256_add_epi32(vx, eight_x);
        vy = _mm256_add_epi32(vy, eight_y);
    }
    if (x < end) {
        const int back = x - (end - 8);
        blend_eight(src, src_pitch, _mm256_sub_epi32(vx, _mm256_set1_epi32(back * step_x)),
                    _mm256_sub_epi32(vy, _mm256_set1_epi32(back * step_y)), spread, row + end - 8);
    }
    return true;
}
#endif

// The first of the n pixels from p that is not clear; n when all are.
int first_set(const uint32_t* p, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128((const __m128i*)(p + i)), _mm_setzero_si128()));
        if (clear != 0xffff) return i + __builtin_ctz(~clear) / 4;
    }
#endif
    while (i < n && p[i] == 0) ++i;
    return i;
}

// The last of the n pixels from p that is not clear; -1 when all are.
int last_set(const uint32_t* p, int n) {
    int i = n;
#if defined(__SSE2__)
    for (; i >= 4; i -= 4) {
        const int clear =
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128((const __m128i*)(p + i - 4)), _mm_setzero_si128()));
        if (clear != 0xffff) return i - 4 + (31 - __builtin_clz(~clear & 0xffff)) / 4;
    }
#endif
    while (i > 0 && p[i - 1] == 0) --i;
    return i - 1;
}

// The widest blend the processor has, chosen once.
TurnLanes widest_lanes() {
#if defined(TURN_WITH_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return TurnLanes::AVX2;
#endif
#if defined(__SSE2__)
    return TurnLanes::SSE2;
#else
    return TurnLanes::PLAIN;
#endif
}

struct TurnState {
    TurnLanes lanes = widest_lanes();
};
TurnState g_turn;

// Blends row[first] to row[end - 1], the walk at (sx, sy) at first.
void blend_stretch(const uint32_t* src, int h, int src_pitch, int sx, int sy, int step_x, int step_y, uint32_t* row,
                   int first, int end) {
    // Whole coordinates go through 16-bit lanes: beyond that, one by one.
    [[maybe_unused]] const TurnLanes lanes = src_pitch <= LANE_LIMIT && h <= LANE_LIMIT ? g_turn.lanes : TurnLanes::PLAIN;
#if defined(TURN_WITH_AVX2)
    if (lanes == TurnLanes::AVX2 && blend_stretch_wide(src, src_pitch, sx, sy, step_x, step_y, row, first, end))
        return;
#endif
#if defined(__SSE2__)
    // Four at a time, the last four ending at end.
    if (lanes != TurnLanes::PLAIN && end - first >= 4) {
        __m128i vx = _mm_set_epi32(sx + 3 * step_x, sx + 2 * step_x, sx + step_x, sx);
        __m128i vy = _mm_set_epi32(sy + 3 * step_y, sy + 2 * step_y, sy + step_y, sy);
        const __m128i four_x = _mm_set1_epi32(4 * step_x), four_y = _mm_set1_epi32(4 * step_y);
        const __m128i spread = _mm_set1_epi32(src_pitch << 16 | 1);
        int x = first;
        for (; x + 4 <= end; x += 4) {
            blend_four(src, src_pitch, vx, vy, spread, row + x);
            vx = _mm_add_epi32(vx, four_x);
            vy = _mm_add_epi32(vy, four_y);
        }
        sx = _mm_cvtsi128_si32(vx);
        sy = _mm_cvtsi128_si32(vy);
        for (; x < end; ++x, sx += step_x, sy += step_y) row[x] = blend_one(src, src_pitch, sx, sy);
        return;
    }
#endif
    for (int x = first; x < end; ++x, sx += step_x, sy += step_y) row[x] = blend_one(src, src_pitch, sx, sy);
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

SDL_Rect sprite_opaque_area(const uint32_t* src, int w, int h, int src_pitch) {
    int x0 = w, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = src + (size_t)y * src_pitch;
        const int first = first_set(row, w);
        if (first == w) continue;
        if (y0 < 0) y0 = y;
        y1 = y;
        x0 = std::min(x0, first);
        x1 = std::max(x1, first + last_set(row + first, w - first));
    }
    if (y0 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void turn_pixels(const uint32_t* src, int w, int h, int src_pitch, double angle, SDL_FPoint centre,
                 const TurnBox& box, uint32_t* out, int out_pitch, const SDL_Rect* opaque) {
    double sine, cosine;
    angle_trig(angle, &sine, &cosine);
    // The renderer walks the source backwards: by the negated sine.
    const int step_y = (int)(-sine * FIXED_ONE);
    const int step_x = (int)(cosine * FIXED_ONE);
    const int cx = (int)(centre.x * FIXED_ONE), cy = (int)(centre.y * FIXED_ONE);
    // The corners of the 2 x 2 samples that lie inside the sprite and touch
    // its opaque area; outside them every sample is clear.
    const SDL_Rect area = opaque ? *opaque : sprite_opaque_area(src, w, h, src_pitch);
    const int first_dx = std::max(0, area.x - 1), last_dx = std::min(w - 2, area.x + area.w - 1);
    const int first_dy = std::max(0, area.y - 1), last_dy = std::min(h - 2, area.y + area.h - 1);
    const bool any = area.w > 0 && area.h > 0 && first_dx <= last_dx && first_dy <= last_dy;
    const int64_t low_x = (int64_t)first_dx << FIXED_SHIFT, high_x = (int64_t)(last_dx + 1) << FIXED_SHIFT;
    const int64_t low_y = (int64_t)first_dy << FIXED_SHIFT, high_y = (int64_t)(last_dy + 1) << FIXED_SHIFT;
    const double px = box.x + 0.5 - centre.x;
    for (int y = 0; y < box.h; ++y) {
        uint32_t* row = out + (size_t)y * out_pitch;
        const double py = box.y + y + 0.5 - centre.y;
        const int sx = (int)((step_x * px - step_y * py) + cx - FIXED_HALF);
        const int sy = (int)((step_y * px + step_x * py) + cy - FIXED_HALF);
        int first = 0, end = any ? box.w : 0;
        keep_inside(sx, step_x, low_x, high_x, &first, &end);
        keep_inside(sy, step_y, low_y, high_y, &first, &end);
        if (first >= end) first = end = box.w;
        std::memset(row, 0, sizeof(uint32_t) * (size_t)first);
        blend_stretch(src, h, src_pitch, sx + first * step_x, sy + first * step_y, step_x, step_y, row, first, end);
        std::memset(row + end, 0, sizeof(uint32_t) * (size_t)(box.w - end));
    }
}

#ifdef TAVLIO_TEST_SEAMS
TurnLanes turn_lanes() {
    return g_turn.lanes;
}

bool set_turn_lanes(TurnLanes lanes) {
    if (lanes > widest_lanes()) return false;
    g_turn.lanes = lanes;
    return true;
}
#endif
