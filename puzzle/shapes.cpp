// Jigsaw edges, piece outlines, and each piece's image and alpha mask: an
// anti-aliased even-odd scanline fill of the outline, a bevel along the rim,
// the picture pixels under the piece.
#include "puzzle/internal.h"

#include "draw/assets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int TAB_POINTS = 31;
constexpr int ARC_STEPS = 24;                 // points 4 .. 26 are i = 1 .. 23
constexpr float ARC_START = 3.9935734f;       // radians
constexpr float ARC_SWEEP = 4.8455396f;
constexpr int SAMPLES_PER_ROW = 4;
constexpr int MAX_CROSSINGS = 256;            // per sample line
constexpr int BEVEL = 3;                      // diagonal reach of the shading
constexpr float BEVEL_STRENGTH = -22.0f;

// One outline edge that some sample line crosses: its end points as the
// outline gives them, and the first and last sample line it crosses.
struct Span {
    EdgePoint a, b;
    int index;         // position in the outline, for the recording order
    int first, last;   // sample lines
};

// Work space of the cutting, shared by all pieces of one setup.
struct CutState {
    EdgePoint outline[MAX_OUTLINE_POINTS];
    Span spans[MAX_OUTLINE_POINTS];
    int active[MAX_OUTLINE_POINTS];
    float crossings[MAX_CROSSINGS];
    // Coverage with a zero border of BEVEL on every side, so that the
    // shading's diagonal neighbours never need a bounds test.
    float* coverage = nullptr;
    unsigned char* pixels = nullptr;
    int stride = 0;   // mask_w + 2 BEVEL
};

CutState g_cut;

EdgePoint along_across(float x0, float y0, float ux, float uy, float nx, float ny, float a, float b) {
    return {x0 + a * ux + b * nx, y0 + a * uy + b * ny};
}

// Appends path points [from, to] (stepping by step) to the outline.
void append_points(const EdgePath& path, int from, int to, int step, int* count) {
    for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
        if (*count >= MAX_OUTLINE_POINTS) return;
        g_cut.outline[(*count)++] = path.points[i];
    }
}

// Adds a sample line's coverage between two sorted crossings to a row.
inline void cover_span(float* row, int width, float p, float q) {
    const float a = std::max(0.0f, p);
    const float b = std::min(static_cast<float>(width), q);
    const int first = static_cast<int>(a);
    const int last = std::min(static_cast<int>(b), width - 1);
    if (first > last) return;
    float cov = std::min(b, static_cast<float>(first + 1)) - std::max(a, static_cast<float>(first));
    if (cov > 0.0f) row[first] += 0.25f * cov;
    if (last == first) return;
    // Pixels strictly between the ends are wholly inside: coverage 1.
    int px = first + 1;
#if defined(__SSE2__)
    const __m128 quarter = _mm_set1_ps(0.25f);
    for (; px + 4 <= last; px += 4) _mm_storeu_ps(row + px, _mm_add_ps(_mm_loadu_ps(row + px), quarter));
#endif
    for (; px < last; ++px) row[px] += 0.25f;
    cov = std::min(b, static_cast<float>(last + 1)) - std::max(a, static_cast<float>(last));
    if (cov > 0.0f) row[last] += 0.25f * cov;
}

// Even-odd coverage of the outline over a width x height image whose
// top-left pixel is picture pixel (x0, y0). Each outline edge is visited
// only on the sample lines it crosses.
void rasterise(const EdgePoint* outline, int n, int x0, int y0, int width, int height) {
    const int lines = height * SAMPLES_PER_ROW;
    const double base = static_cast<double>(y0) + 0.125;
    int spans = 0;
    for (int i = 1; i <= n; ++i) {
        const EdgePoint a = outline[i - 1];
        const EdgePoint b = outline[i == n ? 0 : i];
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        if (!(lo < hi)) continue;   // a level edge is never crossed
        // Sample line k lies at y0 + 0.125 + k / 4 exactly; it crosses the
        // edge when lo <= Y < hi. Both bounds are exact in double.
        const int first = std::max(0, static_cast<int>(std::ceil((lo - base) * 4.0)));
        const int last = std::min(lines - 1, static_cast<int>(std::ceil((hi - base) * 4.0)) - 1);
        if (first > last) continue;
        g_cut.spans[spans++] = Span{a, b, i, first, last};
    }
    std::sort(g_cut.spans, g_cut.spans + spans,
              [](const Span& l, const Span& r) { return l.first < r.first || (l.first == r.first && l.index < r.index); });

    int next = 0, active = 0;
    float* crossings = g_cut.crossings;
    for (int k = 0; k < lines; ++k) {
        // Drop the edges that ended; take in those that start here, keeping
        // the active list in outline order (the order crossings are recorded).
        int kept = 0;
        for (int j = 0; j < active; ++j) {
            if (g_cut.spans[g_cut.active[j]].last >= k) g_cut.active[kept++] = g_cut.active[j];
        }
        active = kept;
        while (next < spans && g_cut.spans[next].first == k) {
            int j = active++;
            while (j > 0 && g_cut.spans[g_cut.active[j - 1]].index > g_cut.spans[next].index) {
                g_cut.active[j] = g_cut.active[j - 1];
                --j;
            }
            g_cut.active[j] = next++;
        }
        if (active < 2) continue;

        const int y = k / SAMPLES_PER_ROW;
        const int s = k % SAMPLES_PER_ROW;
        const float Y = static_cast<float>(y0 + y) + (static_cast<float>(s) + 0.5f) * 0.25f;
        const float fx0 = static_cast<float>(x0);
        int count = 0;
        for (int j = 0; j < active && count < MAX_CROSSINGS; ++j) {
            const Span& e = g_cut.spans[g_cut.active[j]];
            const float x = e.a.x + (e.b.x - e.a.x) * ((Y - e.a.y) / (e.b.y - e.a.y)) - fx0;
            // Insertion sort: the lists are short and nearly sorted.
            int m = count++;
            while (m > 0 && crossings[m - 1] > x) {
                crossings[m] = crossings[m - 1];
                --m;
            }
            crossings[m] = x;
        }
        float* row = g_cut.coverage + (y + BEVEL) * g_cut.stride + BEVEL;
        for (int j = 0; j + 1 < count; j += 2) cover_span(row, width, crossings[j], crossings[j + 1]);
    }
}

// The seven clamped-coverage rows one image row's shading reads: the row
// itself and its diagonal neighbours k = -3 .. 3 rows (and columns) away.
struct ShadeRows {
    const float *c0, *p1, *p2, *p3, *m1, *m2, *m3;
};

inline int alpha_at(const ShadeRows& r, int x) { return static_cast<int>(r.c0[x] * 255.0f); }

inline int shade_at(const ShadeRows& r, int x) {
    const float sum = 3.0f * (r.p1[x] - r.m1[x]) + 2.0f * (r.p2[x] - r.m2[x]) + (r.p3[x] - r.m3[x]);
    return static_cast<int>(BEVEL_STRENGTH * sum);
}

// Pixels [from, to) of one row, one at a time. colour is the picture row
// shifted so that colour[x * 4] is under image pixel x, or null for black.
void shade_pixels(const ShadeRows& r, const unsigned char* colour, int from, int to, unsigned char* out,
                  unsigned char* mask) {
    for (int x = from; x < to; ++x) {
        const int alpha = alpha_at(r, x);
        const int shading = shade_at(r, x);
        for (int c = 0; c < 3; ++c) {
            const int value = colour ? colour[x * 4 + c] : 0;
            out[x * 4 + c] = static_cast<unsigned char>(std::clamp(value + shading, 0, 255));
        }
        out[x * 4 + 3] = static_cast<unsigned char>(alpha);
        mask[x] = static_cast<unsigned char>(alpha);
    }
}

#if defined(__SSE2__)
// The same as shade_pixels, four pixels at a time; returns where it stopped.
// Every step is the same single-precision operation in the same order, and
// the saturating pack is exactly the clamp to 0 .. 255.
int shade_pixels_wide(const ShadeRows& r, const unsigned char* colour, int from, int to, unsigned char* out,
                      unsigned char* mask) {
    const __m128 k255 = _mm_set1_ps(255.0f), k3 = _mm_set1_ps(3.0f), k2 = _mm_set1_ps(2.0f);
    const __m128 strength = _mm_set1_ps(BEVEL_STRENGTH);
    const __m128i rgb_only = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    // Local copies: the byte stores below could otherwise alias the struct.
    const float *c0 = r.c0, *p1 = r.p1, *p2 = r.p2, *p3 = r.p3, *m1 = r.m1, *m2 = r.m2, *m3 = r.m3;
    int x = from;
    for (; x + 4 <= to; x += 4) {
        const __m128i alpha = _mm_cvttps_epi32(_mm_mul_ps(_mm_loadu_ps(c0 + x), k255));
        const __m128 d1 = _mm_mul_ps(k3, _mm_sub_ps(_mm_loadu_ps(p1 + x), _mm_loadu_ps(m1 + x)));
        const __m128 d2 = _mm_mul_ps(k2, _mm_sub_ps(_mm_loadu_ps(p2 + x), _mm_loadu_ps(m2 + x)));
        const __m128 d3 = _mm_sub_ps(_mm_loadu_ps(p3 + x), _mm_loadu_ps(m3 + x));
        const __m128i shading = _mm_cvttps_epi32(_mm_mul_ps(strength, _mm_add_ps(_mm_add_ps(d1, d2), d3)));
        // Shade of each pixel spread over its four 16-bit channels.
        const __m128i s16 = _mm_packs_epi32(shading, shading);       // s0 s1 s2 s3 s0 s1 s2 s3
        const __m128i pairs = _mm_unpacklo_epi16(s16, s16);          // s0 s0 s1 s1 s2 s2 s3 s3
        const __m128i shade01 = _mm_unpacklo_epi32(pairs, pairs);    // s0 x4, s1 x4
        const __m128i shade23 = _mm_unpackhi_epi32(pairs, pairs);    // s2 x4, s3 x4
        const __m128i src = colour ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + x * 4)) : zero;
        const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(src, zero), shade01);
        const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(src, zero), shade23);
        __m128i rgba = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb_only);
        rgba = _mm_or_si128(rgba, _mm_slli_epi32(alpha, 24));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), rgba);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(alpha, alpha), zero);
        const int four = _mm_cvtsi128_si32(bytes);
        std::memcpy(mask + x, &four, 4);
    }
    return x;
}
#endif

// Turns the coverage into alpha, bevel shading and picture colour; writes
// the pixel buffer and the alpha mask.
void shade(const unsigned char* picture, int x0, int y0, int width, int height, unsigned char* pixels,
           unsigned char* mask) {
    const int stride = g_cut.stride;
    float* cov = g_cut.coverage;
    for (int y = 0; y < height; ++y) {
        float* row = cov + (y + BEVEL) * stride + BEVEL;
        int x = 0;
#if defined(__SSE2__)
        const __m128 one = _mm_set1_ps(1.0f);
        for (; x + 4 <= width; x += 4) _mm_storeu_ps(row + x, _mm_min_ps(_mm_loadu_ps(row + x), one));
#endif
        for (; x < width; ++x) row[x] = std::min(1.0f, row[x]);
    }
    // Image columns over the picture, and the black ones either side.
    const int inside_from = std::clamp(-x0, 0, width);
    const int inside_to = std::clamp(PICTURE_W - x0, inside_from, width);
    const int diagonal = stride + 1;
    for (int y = 0; y < height; ++y) {
        const float* c0 = cov + (y + BEVEL) * stride + BEVEL;
        const ShadeRows rows = {c0, c0 + diagonal, c0 + 2 * diagonal, c0 + 3 * diagonal,
                                c0 - diagonal, c0 - 2 * diagonal, c0 - 3 * diagonal};
        unsigned char* out = pixels + static_cast<size_t>(y) * width * 4;
        unsigned char* mrow = mask + static_cast<size_t>(y) * width;
        const int py = y0 + y;
        const bool row_inside = picture && py >= 0 && py < PICTURE_H;
        // Kept as an offset so no pointer is formed outside the picture.
        const unsigned char* colour_row = row_inside ? picture + static_cast<size_t>(py) * PICTURE_W * 4 : nullptr;
        const int spans[3][3] = {{0, inside_from, 0}, {inside_from, inside_to, 1}, {inside_to, width, 0}};
        for (const auto& span : spans) {
            int from = span[0];
            const int to = span[1];
            if (from >= to) continue;
            const bool coloured = span[2] && colour_row;
            const unsigned char* colour = coloured ? colour_row + (x0 + from) * 4 : nullptr;
            unsigned char* o = out + from * 4;
            unsigned char* mk = mrow + from;
            ShadeRows r = rows;
            for (const float** q : {&r.c0, &r.p1, &r.p2, &r.p3, &r.m1, &r.m2, &r.m3}) *q += from;
            int done = 0;
#if defined(__SSE2__)
            done = shade_pixels_wide(r, colour, 0, to - from, o, mk);
#endif
            shade_pixels(r, colour, done, to - from, o, mk);
        }
    }
}

// Image placement of a piece: its size and offset from the cell.
void place_image(const Puzzle& p, Piece& piece) {
    const int m = tab_margin(p);
    piece.mask_w = static_cast<int>(std::ceil(p.cell_w)) + 2 * m + 7;
    piece.mask_h = static_cast<int>(std::ceil(p.cell_h)) + 2 * m + 7;
    piece.mask_x = piece.mask_y = -(m + 3);
}

// Work space sized for every piece of the current grid; false when the
// memory cannot be had.
bool open_work_space(const Puzzle& p) {
    Piece probe{};
    place_image(p, probe);
    g_cut.stride = probe.mask_w + 2 * BEVEL;
    g_cut.coverage = static_cast<float*>(
        std::malloc(sizeof(float) * static_cast<size_t>(g_cut.stride) * (probe.mask_h + 2 * BEVEL)));
    g_cut.pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(probe.mask_w) * probe.mask_h * 4));
    return g_cut.coverage && g_cut.pixels;
}

void close_work_space() {
    std::free(g_cut.coverage);
    std::free(g_cut.pixels);
    g_cut.coverage = nullptr;
    g_cut.pixels = nullptr;
}

void render_with_work_space(const Piece& piece, const unsigned char* picture, unsigned char* pixels,
                            unsigned char* mask) {
    const Puzzle& p = puzzle_state();
    const int x0 = static_cast<int>(std::floor(static_cast<float>(piece.col) * p.cell_w)) + piece.mask_x;
    const int y0 = static_cast<int>(std::floor(static_cast<float>(piece.row) * p.cell_h)) + piece.mask_y;
    int n = 0;
    const EdgePoint* outline = piece_outline(piece.col, piece.row, &n);
    std::memset(g_cut.coverage, 0,
                sizeof(float) * static_cast<size_t>(g_cut.stride) * (piece.mask_h + 2 * BEVEL));
    rasterise(outline, n, x0, y0, piece.mask_w, piece.mask_h);
    shade(picture, x0, y0, piece.mask_w, piece.mask_h, pixels, mask);
}

// Outline, coverage, shading, mask and texture of one piece. A piece whose
// mask cannot be had keeps no mask and no texture: it is not drawn and
// never hit.
void build_piece_image(Piece& piece, const unsigned char* picture) {
    place_image(puzzle_state(), piece);
    if (!g_cut.coverage || !g_cut.pixels) return;
    piece.mask = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(piece.mask_w) * piece.mask_h));
    if (!piece.mask) return;
    render_with_work_space(piece, picture, g_cut.pixels, piece.mask);
    piece.texture = texture_from_pixels(g_cut.pixels, piece.mask_w, piece.mask_h);
}

}  // namespace

void make_edge_path(EdgePath* path, bool tab, float x0, float y0, float x1, float y1) {
    EdgeDraw draw{0, 0, 0};
    if (tab) {
        // In this order: size, side, shift.
        draw.size = std::rand();
        draw.side = (std::rand() & 1) ? 1 : -1;
        draw.shift = std::rand();
    }
    shape_edge_path(path, tab, draw, x0, y0, x1, y1);
}

void shape_edge_path(EdgePath* path, bool tab, const EdgeDraw& draw, float x0, float y0, float x1, float y1) {
    const Puzzle& p = puzzle_state();
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / length, uy = dy / length;
    const float nx = -uy, ny = ux;
    path->draw = tab ? draw : EdgeDraw{0, 0, 0};
    if (!tab) {
        path->count = 2;
        path->points[0] = along_across(x0, y0, ux, uy, nx, ny, 0.0f, 0.0f);
        path->points[1] = along_across(x0, y0, ux, uy, nx, ny, length, 0.0f);
        return;
    }
    const float side = std::min(p.cell_w, p.cell_h);
    // As random_fraction() does with a fresh draw.
    const float S = (static_cast<float>(draw.size) * 0x1p-31f * 0.16f + 0.92f) * side;
    const float F = draw.side > 0 ? 1.0f : -1.0f;
    const float g = length * (static_cast<float>(draw.shift) * 0x1p-31f * 0.1f - 0.05f);
    const float c = length / 2.0f + g;

    EdgePoint* out = path->points;
    auto put = [&](int i, float a, float b) { out[i] = along_across(x0, y0, ux, uy, nx, ny, a, b); };
    put(0, 0.0f, 0.0f);
    put(1, c - 0.14f * S, 0.0f);
    put(2, c - 0.10f * S, 0.015f * F * S);
    put(3, c - 0.07f * S, 0.07f * F * S);
    for (int i = 1; i < ARC_STEPS; ++i) {
        const float t = ARC_START - ARC_SWEEP * static_cast<float>(i) / static_cast<float>(ARC_STEPS);
        put(3 + i, c + 0.105f * S * std::cos(t), F * S * (0.15f + 0.105f * std::sin(t)));
    }
    put(27, c + 0.07f * S, 0.07f * F * S);
    put(28, c + 0.10f * S, 0.015f * F * S);
    put(29, c + 0.14f * S, 0.0f);
    put(30, length, 0.0f);
    path->count = TAB_POINTS;
}

const EdgePoint* piece_outline(int col, int row, int* count) {
    const Puzzle& p = puzzle_state();
    const EdgePath& top = p.horizontal[horizontal_index(p, row, col)];
    const EdgePath& right = p.vertical[vertical_index(p, row, col + 1)];
    const EdgePath& bottom = p.horizontal[horizontal_index(p, row + 1, col)];
    const EdgePath& left = p.vertical[vertical_index(p, row, col)];
    int n = 0;
    append_points(top, 0, top.count - 1, 1, &n);
    append_points(right, 1, right.count - 1, 1, &n);
    append_points(bottom, bottom.count - 2, 0, -1, &n);
    append_points(left, left.count - 2, 0, -1, &n);
    *count = n;
    return g_cut.outline;
}

void cut_pieces(const unsigned char* picture) {
    Puzzle& p = puzzle_state();
    // One work space for the whole grid: every piece has the same size.
    open_work_space(p);
    for (int i = 0; i < p.piece_count; ++i) {
        Piece& piece = p.pieces[i];
        piece = Piece{};
        piece.col = i % p.columns;
        piece.row = i / p.columns;
        piece.group = i;
        piece.edge = (piece.col == 0 || piece.row == 0 || piece.col == p.columns - 1 ||
                      piece.row == p.rows - 1) ? 1 : 0;
        build_piece_image(piece, picture);
        p.stacking[i] = i;
    }
    close_work_space();
}

bool render_piece(const Piece& piece, const unsigned char* picture, unsigned char* pixels, unsigned char* mask) {
    if (!open_work_space(puzzle_state())) {
        close_work_space();
        return false;
    }
    render_with_work_space(piece, picture, pixels, mask);
    close_work_space();
    return true;
}

void release_piece_images() {
    Puzzle& p = puzzle_state();
    for (int i = 0; i < p.piece_count; ++i) {
        Piece& piece = p.pieces[i];
        if (piece.texture) SDL_DestroyTexture(piece.texture);
        piece.texture = nullptr;
        std::free(piece.mask);
        piece.mask = nullptr;
    }
}
