// Glyph text: UTF-8 decoding, the glyph table and drawing from the two glyph
// atlas textures.
//
// The glyph table is the embedded file "text/glyphs.bin", baked by
// tools/glyphs together with the atlases, little-endian:
//   bytes 0-3    "TVGT"
//   bytes 4-7    uint32 number of glyphs N (791)
//   then         int32 code_points[N], strictly ascending
//   then         int16 x[N], int16 y[N], int16 advance[N]   small atlas
//   then         int16 x[N], int16 y[N], int16 advance[N]   large atlas
// x and y are the top-left corner of the glyph's cell in atlas pixels, the
// advance is in Logical units at scale 1; a cell is 2 x advance pixels wide
// and 56 (small) or 94 (large) pixels high. The table is read on first use;
// without it every character measures 12 (small) or 17 (large) units and
// draws from the atlas corner.
#include "text/glyphs.h"

#include <SDL.h>
#include <cstring>

#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/drawlog.h"
#include "draw/embedded.h"

namespace {

constexpr int OVERLAP = 5;                 // units shared by neighbouring cells
constexpr const int* CELL_HEIGHT = GLYPH_CELL_HEIGHT;   // atlas pixels
constexpr float SHOWN_HEIGHT[2] = {28.0f, 47.0f};
constexpr int STAND_IN_ADVANCE[2] = {12, 17};
constexpr char TABLE_FILE[] = "text/glyphs.bin";
constexpr uint32_t TABLE_SIZE = 8 + 4 * GLYPHS + 2 * 3 * 2 * GLYPHS;

// The characters of the atlases as inclusive code-point ranges.
struct Range { int first, last; };
constexpr Range kRanges[] = {
    {0x0020, 0x007E}, {0x00A1, 0x024F}, {0x0384, 0x03CE}, {0x0400, 0x045F},
    {0x0490, 0x0491}, {0x1EA0, 0x1EF9}, {0x2013, 0x2013}, {0x2019, 0x2019},
};

struct GlyphState {
    bool loaded = false;
    int32_t code_points[GLYPHS];
    int16_t x[2][GLYPHS];
    int16_t y[2][GLYPHS];
    int16_t advance[2][GLYPHS];
};
GlyphState g_glyphs;

int16_t read_i16(const unsigned char* p) { return (int16_t)(p[0] | p[1] << 8); }
int32_t read_i32(const unsigned char* p) {
    return (int32_t)(p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24);
}

bool read_table(EmbeddedFile f) {
    if (!f.data || f.size < TABLE_SIZE || std::memcmp(f.data, "TVGT", 4) != 0) return false;
    if (read_i32(f.data + 4) != GLYPHS) return false;
    const unsigned char* p = f.data + 8;
    for (int i = 0; i < GLYPHS; ++i, p += 4) {
        g_glyphs.code_points[i] = read_i32(p);
        if (i > 0 && g_glyphs.code_points[i] <= g_glyphs.code_points[i - 1]) return false;
    }
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < GLYPHS; ++i, p += 2) g_glyphs.x[s][i] = read_i16(p);
        for (int i = 0; i < GLYPHS; ++i, p += 2) g_glyphs.y[s][i] = read_i16(p);
        for (int i = 0; i < GLYPHS; ++i, p += 2) g_glyphs.advance[s][i] = read_i16(p);
    }
    return true;
}

void stand_in_table() {
    int i = 0;
    for (const Range& r : kRanges)
        for (int c = r.first; c <= r.last && i < GLYPHS; ++c) g_glyphs.code_points[i++] = c;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < GLYPHS; ++k) {
            g_glyphs.x[s][k] = 0;
            g_glyphs.y[s][k] = 0;
            g_glyphs.advance[s][k] = (int16_t)STAND_IN_ADVANCE[s];
        }
}

const GlyphState& table() {
    if (!g_glyphs.loaded) {
        g_glyphs.loaded = true;
        if (!read_table(find_embedded(TABLE_FILE))) stand_in_table();
    }
    return g_glyphs;
}

}  // namespace

int decode_utf8(const char* text, int* code_point) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    unsigned b = p[0];
    if (b < 0x80) {
        *code_point = (int)b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0 && p[1] != 0) {
        *code_point = (int)((b & 0x1F) << 6 | (p[1] & 0x3F));
        return 2;
    }
    if ((b & 0xF0) == 0xE0 && p[1] != 0 && p[2] != 0) {
        *code_point = (int)((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
        return 3;
    }
    *code_point = '?';
    return 1;
}

int glyph_index(int code_point) {
    const GlyphState& t = table();
    int lo = 0, hi = GLYPHS - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (code_point == t.code_points[mid]) return mid;
        if (code_point < t.code_points[mid]) hi = mid - 1;
        else lo = mid + 1;
    }
    return GLYPH_FALLBACK;
}

int glyph_advance(int entry, int large) { return table().advance[large ? 1 : 0][entry]; }

int glyph_code_point(int entry) { return table().code_points[entry]; }

void glyph_cell(int entry, int large, int* x, int* y) {
    const GlyphState& t = table();
    *x = t.x[large ? 1 : 0][entry];
    *y = t.y[large ? 1 : 0][entry];
}

int measure_text(const char* text, int large) {
    const GlyphState& t = table();
    const int s = large ? 1 : 0;
    int width = OVERLAP;
    for (const char* p = text; *p;) {
        int cp;
        p += decode_utf8(p, &cp);
        width += t.advance[s][glyph_index(cp)] - OVERLAP;
    }
    return width;
}

int draw_text_scaled(const char* text, int large, int align, uint32_t colour,
                     float x, float y, float scale) {
    const GlyphState& t = table();
    const int s = large ? 1 : 0;
    const float w = (float)measure_text(text, large) * scale;
    if (align == 2) x -= w;
    else if (align == 1) x -= 0.5f * w;
    SDL_Renderer* renderer = game_renderer();
    const bool logged = drawlog_on();
    if (logged) drawlog_begin_text(-1, x + 0.5f * w, y + 0.5f * SHOWN_HEIGHT[s] * scale);
    if (renderer) {
        const float h = SHOWN_HEIGHT[s] * scale;
        SDL_Texture* tinted = nullptr;   // the row texture last given the colour
        for (const char* p = text; *p;) {
            int cp;
            p += decode_utf8(p, &cp);
            const int e = glyph_index(cp);
            const int adv = t.advance[s][e];
            // Each row of cells is a texture of its own.
            const int row = t.y[s][e] / CELL_HEIGHT[s];
            SDL_Texture* cells = glyph_row_texture(large, row);
            SDL_FRect dst = {x, y, (float)adv * scale, h};
            x += (float)(adv - OVERLAP) * scale;
            if (!cells) continue;
            if (cells != tinted) {
                SDL_SetTextureColorMod(cells, colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
                SDL_SetTextureAlphaMod(cells, (colour >> 24) & 255);
                tinted = cells;
            }
            SDL_Rect src = {t.x[s][e], t.y[s][e] - row * CELL_HEIGHT[s], 2 * adv, CELL_HEIGHT[s]};
            render_copy_f(cells, &src, &dst);
            if (logged) {
                src.y = t.y[s][e];   // the log speaks of the whole atlas
                drawlog_copy(large ? LOG_GLYPHS_LARGE : LOG_GLYPHS_SMALL, src, dst, false, 0);
            }
        }
    }
    if (logged) drawlog_end_text();
    return (int)w;
}

int draw_text(const char* text, int x, int y, int large, int align, uint32_t colour) {
    return draw_text_scaled(text, large, align, colour, (float)x, (float)y, 1.0f);
}
