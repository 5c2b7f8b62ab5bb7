// Player names laid out at run time: FriBidi for the visual order, HarfBuzz
// for shaping, FreeType for the outlines, rasterised like the glyph atlases
// (white letters over a round dark outline, twice the shown size) into one
// texture per laid-out text.
//
// The fonts are the subsets tools/fonts bakes into assets/fonts/; they are
// opened the first time a name leaves the atlases, never at start-up. Each
// character takes the font of its script (marks, digits and spaces keep
// their neighbour's font when it has them), and falls back on the other
// fonts in NameFont order; a character none has becomes '?'.
#include "text/name_text.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/drawlog.h"
#include "draw/embedded.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/text_style.h"

namespace {

constexpr const char* FONT_FILES[NAME_FONTS] = {
    "fonts/latin.ttf", "fonts/arabic.ttf", "fonts/hebrew.ttf", "fonts/devanagari.ttf",
    "fonts/bengali.ttf", "fonts/thai.ttf", "fonts/cjk.otf",
};
// Size of each font relative to the atlases' lettering, in thousandths: the
// factors the phrase atlases set these scripts with, so that a name reads
// as large as the interface text around it.
constexpr int FONT_SCALE[NAME_FONTS] = {1000, 1050, 1000, 1150, 1150, 1060, 1000};

constexpr int OVERLAP = 5;            // Logical units of margin shared by neighbours
constexpr int MARGIN_PX = OVERLAP;    // atlas pixels of margin on each side
constexpr int MAX_EXTRA_PX = 64;      // ink beyond the cell kept on each side
constexpr int PIXEL_SIZE[2] = {text_style::kSmallPixelSize, text_style::kLargePixelSize};
constexpr double OUTLINE_PX[2] = {text_style::kSmallOutline, text_style::kLargeOutline};
constexpr int CELL_HEIGHT[2] = {text_style::kSmallCellHeight, text_style::kLargeCellHeight};
constexpr int BASELINE[2] = {text_style::kSmallBaseline, text_style::kLargeBaseline};
constexpr float SHOWN_HEIGHT[2] = {28.0f, 47.0f};
constexpr int MAX_CHARS = NAME_LAYOUT_BYTES;

struct Font {
    bool tried = false;
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
};

// A laid-out text kept as a texture.
struct Slot {
    bool used = false;
    char text[NAME_LAYOUT_BYTES + 1];
    int large = 0;
    int language = 0;
    int width = 0;                 // Logical units at scale 1
    bool right_to_left = false;
    SDL_Texture* texture = nullptr;
    int tex_w = 0, tex_h = 0;      // atlas pixels
    int left = 0, top = 0;         // pixels of ink left of and above the nominal box
    int ink[4] = {0, 0, 0, 0};     // the drawing log's ink box in texture pixels (x0, y0, x1, y1)
    unsigned last_use = 0;
};

// One laid-out text rasterised: coverage of the letters and of their outline.
struct Raster {
    unsigned char* rgba = nullptr;
    int w = 0, h = 0;
    int left = 0, top = 0;
    int width = 0;
    int ink[4] = {0, 0, 0, 0};
};

struct NameTextState {
    bool ft_tried = false;
    FT_Library ft = nullptr;
    FT_Stroker stroker[2] = {nullptr, nullptr};
    Font fonts[NAME_FONTS];
    hb_buffer_t* buffer = nullptr;
    Slot slots[NAME_CACHE_SLOTS];
    SDL_Renderer* renderer = nullptr;  // the renderer the slots' textures belong to
    unsigned clock = 0;
    int made = 0;
};
NameTextState g_names;

// Decodes one UTF-8 character strictly; malformed bytes give '?' one at a
// time and report false.
int decode_strict(const unsigned char* p, uint32_t* cp, bool* valid) {
    const unsigned b = p[0];
    *valid = true;
    if (b < 0x80) {
        *cp = b;
        return 1;
    }
    int len = 0;
    uint32_t c = 0, min = 0;
    if ((b & 0xE0) == 0xC0) len = 2, c = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0) len = 3, c = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0) len = 4, c = b & 0x07, min = 0x10000;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            len = 0;
            break;
        }
        c = c << 6 | (p[i] & 0x3F);
    }
    if (len == 0 || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        *valid = false;
        *cp = '?';
        return 1;
    }
    *cp = c;
    return len;
}

// Marks that belong to the character before them: a name is never cut in
// front of one (nor after a zero-width joiner, see name_cut_length).
bool binds_to_previous(uint32_t cp) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
    }
}

bool open_library() {
    if (!g_names.ft_tried) {
        g_names.ft_tried = true;
        if (FT_Init_FreeType(&g_names.ft)) g_names.ft = nullptr;
        for (int s = 0; s < 2 && g_names.ft; ++s) {
            FT_Stroker_New(g_names.ft, &g_names.stroker[s]);
            FT_Stroker_Set(g_names.stroker[s], (FT_Fixed)(OUTLINE_PX[s] * 64), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
        }
        g_names.buffer = hb_buffer_create();
    }
    return g_names.ft != nullptr;
}

// The font, opened from its embedded bytes on first need; null when absent.
Font* font(int f) {
    Font& font = g_names.fonts[f];
    if (!font.tried) {
        font.tried = true;
        EmbeddedFile file = find_embedded(FONT_FILES[f]);
        if (file.data && open_library() &&
            !FT_New_Memory_Face(g_names.ft, file.data, (FT_Long)file.size, 0, &font.face)) {
            hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(file.data), file.size,
                                             HB_MEMORY_MODE_READONLY, nullptr, nullptr);
            hb_face_t* face = hb_face_create(blob, 0);
            font.hb = hb_font_create(face);
            hb_face_destroy(face);
            hb_blob_destroy(blob);
        }
    }
    return font.face ? &font : nullptr;
}

bool has_glyph(int f, uint32_t cp) {
    Font* ft = font(f);
    hb_codepoint_t g = 0;
    return ft && hb_font_get_nominal_glyph(ft->hb, cp, &g) && g != 0;
}

int script_font(hb_script_t s) {
    switch (s) {
    case HB_SCRIPT_ARABIC: return FONT_ARABIC;
    case HB_SCRIPT_HEBREW: return FONT_HEBREW;
    case HB_SCRIPT_DEVANAGARI: return FONT_DEVANAGARI;
    case HB_SCRIPT_BENGALI: return FONT_BENGALI;
    case HB_SCRIPT_THAI: return FONT_THAI;
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_HANGUL:
    case HB_SCRIPT_BOPOMOFO: return FONT_CJK;
    default: return FONT_LATIN;
    }
}

bool neutral_script(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Size of font f's em in 1/64 atlas pixels.
int em64(int f, int large) { return PIXEL_SIZE[large] * 64 * FONT_SCALE[f] / 1000; }

// Chooses a font for every character (replacing what none has by '?').
int choose_fonts(uint32_t* cps, int count, int* fonts) {
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        const hb_script_t s = hb_unicode_script(uf, cps[i]);
        int wanted[3] = {-1, -1, FONT_LATIN};
        if (neutral_script(s)) {
            if (i > 0) wanted[0] = fonts[i - 1];
            for (int j = i + 1; j < count; ++j) {
                const hb_script_t t = hb_unicode_script(uf, cps[j]);
                if (!neutral_script(t)) {
                    wanted[1] = script_font(t);
                    break;
                }
            }
        } else {
            wanted[0] = script_font(s);
        }
        int chosen = -1;
        for (int w : wanted)
            if (chosen < 0 && w >= 0 && has_glyph(w, cps[i])) chosen = w;
        for (int f = 0; f < NAME_FONTS && chosen < 0; ++f)
            if (has_glyph(f, cps[i])) chosen = f;
        if (chosen < 0) {
            if (cps[i] != '?') ++missing;
            cps[i] = '?';
            chosen = FONT_LATIN;
        }
        fonts[i] = chosen;
    }
    return missing;
}

struct Run { int start, length, font, level; };

void reverse_runs(Run* runs, int a, int b) {
    while (a < b) std::swap(runs[a++], runs[b--]);
}

// Rule L2 of the bidirectional algorithm on whole runs: from the highest
// level down to the lowest odd one, every stretch at that level or above is
// reversed.
void visual_order(Run* runs, int count) {
    int highest = 0, lowest_odd = 255;
    for (int i = 0; i < count; ++i) {
        highest = std::max(highest, runs[i].level);
        if (runs[i].level & 1) lowest_odd = std::min(lowest_odd, runs[i].level);
    }
    for (int level = highest; level >= lowest_odd && level > 0; --level) {
        for (int i = 0; i < count;) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            int j = i;
            while (j + 1 < count && runs[j + 1].level >= level) ++j;
            reverse_runs(runs, i, j);
            i = j + 1;
        }
    }
}

bool lay_out(const char* text, int large, NameLayout* out) {
    out->glyph_count = 0;
    out->missing = 0;
    out->runs = 0;
    out->right_to_left = false;
    out->advance = 0;
    out->width = OVERLAP;
    large = large ? 1 : 0;
    if (!open_library() || !font(FONT_LATIN)) return false;

    uint32_t cps[MAX_CHARS];
    int bytes[MAX_CHARS];
    int count = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const int length = name_whole_length(text);
    for (int i = 0; i < length && count < MAX_CHARS;) {
        bool valid;
        uint32_t cp;
        int used = decode_strict(p + i, &cp, &valid);
        if (!valid) ++out->missing;
        bytes[count] = i;
        cps[count++] = cp;
        i += used;
    }
    if (count == 0) return true;
    int fonts[MAX_CHARS];
    out->missing += choose_fonts(cps, count, fonts);

    FriBidiCharType types[MAX_CHARS];
    FriBidiBracketType brackets[MAX_CHARS];
    FriBidiLevel levels[MAX_CHARS];
    FriBidiParType base = FRIBIDI_PAR_ON;
    fribidi_get_bidi_types(cps, count, types);
    fribidi_get_bracket_types(cps, count, types, brackets);
    if (!fribidi_get_par_embedding_levels_ex(types, brackets, count, &base, levels))
        std::memset(levels, 0, sizeof levels);
    out->right_to_left = base == FRIBIDI_PAR_RTL;

    Run runs[MAX_CHARS];
    int run_count = 0;
    for (int i = 0; i < count; ++i) {
        if (run_count > 0 && runs[run_count - 1].font == fonts[i] && runs[run_count - 1].level == levels[i]) {
            ++runs[run_count - 1].length;
        } else {
            runs[run_count++] = {i, 1, fonts[i], levels[i]};
        }
    }
    visual_order(runs, run_count);
    out->runs = run_count;

    hb_language_t language = hb_language_from_string(language_code(current_language()), -1);
    int pen = 0;
    for (int r = 0; r < run_count; ++r) {
        const Run& run = runs[r];
        Font* f = font(run.font);
        hb_buffer_clear_contents(g_names.buffer);
        hb_buffer_add_utf32(g_names.buffer, cps, count, (unsigned)run.start, run.length);
        hb_buffer_set_direction(g_names.buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_language(g_names.buffer, language);
        hb_buffer_guess_segment_properties(g_names.buffer);
        const int em = em64(run.font, large);
        hb_font_set_scale(f->hb, em, em);
        hb_shape(f->hb, g_names.buffer, nullptr, 0);
        unsigned glyphs = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(g_names.buffer, &glyphs);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(g_names.buffer, nullptr);
        for (unsigned g = 0; g < glyphs && out->glyph_count < NAME_LAYOUT_GLYPHS; ++g) {
            NameGlyph& ng = out->glyphs[out->glyph_count++];
            ng.font = run.font;
            ng.glyph = info[g].codepoint;
            ng.byte = bytes[std::min((int)info[g].cluster, count - 1)];
            ng.x = pen + pos[g].x_offset;
            ng.y = pos[g].y_offset;
            pen += pos[g].x_advance;
        }
    }
    out->advance = pen;
    // Half the pixel advance, rounded up, plus the margin: what measure_text
    // gives a line of atlas glyphs with the same advance.
    out->width = OVERLAP + (std::max(pen, 0) + 127) / 128;
    return true;
}

struct Coverage {
    unsigned char* buffer;
    int w, h;
};

// FreeType's span callback: coverage kept as the maximum of every glyph's
// (neighbouring and stacked glyphs overlap).
void keep_spans(int y, int count, const FT_Span* spans, void* user) {
    Coverage* c = static_cast<Coverage*>(user);
    const int row = c->h - 1 - y;
    if (row < 0 || row >= c->h) return;
    unsigned char* line = c->buffer + (size_t)row * c->w;
    for (int i = 0; i < count; ++i) {
        const int x0 = std::max(0, (int)spans[i].x), x1 = std::min(c->w, spans[i].x + (int)spans[i].len);
        for (int x = x0; x < x1; ++x) line[x] = std::max(line[x], spans[i].coverage);
    }
}

void render_outline(FT_Outline* outline, Coverage* c) {
    FT_Raster_Params params;
    std::memset(&params, 0, sizeof params);
    params.source = outline;
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = keep_spans;
    params.user = c;
    params.clip_box = {0, 0, c->w, c->h};
    FT_Outline_Render(g_names.ft, outline, &params);
}

int ceil_px(long v64) { return v64 > 0 ? (int)((v64 + 63) / 64) : 0; }

// Rasterises a layout: letters and outline over a box of the nominal cell
// height and the layout's width, grown by the ink that reaches beyond it.
bool rasterise(const NameLayout& layout, int large, Raster* out) {
    const int cell_h = CELL_HEIGHT[large], baseline = BASELINE[large];
    const int nominal_w = 2 * layout.width;
    static FT_Glyph fill[NAME_LAYOUT_GLYPHS], ring[NAME_LAYOUT_GLYPHS];
    int count = 0;
    long x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    int size_font = -1;
    for (int i = 0; i < layout.glyph_count; ++i) {
        const NameGlyph& g = layout.glyphs[i];
        Font* f = font(g.font);
        if (!f) continue;
        if (size_font != g.font) {
            const int em = em64(g.font, large);
            FT_Set_Char_Size(f->face, em, em, 72, 72);
            size_font = g.font;
        }
        if (FT_Load_Glyph(f->face, g.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
            f->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue;
        FT_Glyph glyph;
        if (FT_Get_Glyph(f->face->glyph, &glyph)) continue;
        FT_Outline_Translate(&reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, g.x, g.y);
        FT_Glyph stroke = glyph;
        if (FT_Glyph_Copy(glyph, &stroke) || FT_Glyph_Stroke(&stroke, g_names.stroker[large], 1)) {
            FT_Done_Glyph(glyph);
            continue;
        }
        FT_BBox box;
        FT_Outline_Get_CBox(&reinterpret_cast<FT_OutlineGlyph>(stroke)->outline, &box);
        if (count == 0 || box.xMin < x_min) x_min = box.xMin;
        if (count == 0 || box.xMax > x_max) x_max = box.xMax;
        if (count == 0 || box.yMin < y_min) y_min = box.yMin;
        if (count == 0 || box.yMax > y_max) y_max = box.yMax;
        fill[count] = glyph;
        ring[count] = stroke;
        ++count;
    }
    // Ink beyond the nominal box, in whole pixels rounded up to even counts
    // so that the texture's edges fall on whole Logical units.
    auto even = [](int px) { return std::min(MAX_EXTRA_PX, (px + 1) & ~1); };
    const int left = count ? even(ceil_px(-(x_min + MARGIN_PX * 64))) : 0;
    const int right = count ? even(ceil_px(x_max + MARGIN_PX * 64 - (long)nominal_w * 64)) : 0;
    const int top = count ? even(ceil_px(y_max - (long)baseline * 64)) : 0;
    const int bottom = count ? even(ceil_px(-y_min - (long)(cell_h - baseline) * 64)) : 0;
    const int w = left + nominal_w + right, h = top + cell_h + bottom;
    unsigned char* cover = static_cast<unsigned char*>(std::calloc((size_t)w * h, 2));
    unsigned char* rgba = static_cast<unsigned char*>(std::calloc((size_t)w * h, 4));
    if (!cover || !rgba) {
        std::free(cover);
        std::free(rgba);
        for (int i = 0; i < count; ++i) FT_Done_Glyph(fill[i]), FT_Done_Glyph(ring[i]);
        return false;
    }
    Coverage letters = {cover, w, h}, outline = {cover + (size_t)w * h, w, h};
    const FT_Pos dx = (FT_Pos)(left + MARGIN_PX) * 64, dy = (FT_Pos)(bottom + cell_h - baseline) * 64;
    for (int i = 0; i < count; ++i) {
        FT_Outline* shape = &reinterpret_cast<FT_OutlineGlyph>(fill[i])->outline;
        FT_Outline* edge = &reinterpret_cast<FT_OutlineGlyph>(ring[i])->outline;
        FT_Outline_Translate(shape, dx, dy);
        FT_Outline_Translate(edge, dx, dy);
        render_outline(shape, &letters);
        render_outline(edge, &outline);
        FT_Done_Glyph(fill[i]);
        FT_Done_Glyph(ring[i]);
    }
    // White letter over a black outline, straight alpha, as the atlases.
    int ink[4] = {w, h, 0, 0};
    for (size_t i = 0; i < (size_t)w * h; ++i) {
        const unsigned f = letters.buffer[i];
        const unsigned a = std::max(f, (unsigned)outline.buffer[i]);
        if (!a) continue;
        if (a >= DRAWLOG_INK_ALPHA) {
            const int x = (int)(i % (size_t)w), y = (int)(i / (size_t)w);
            ink[0] = std::min(ink[0], x), ink[1] = std::min(ink[1], y);
            ink[2] = std::max(ink[2], x + 1), ink[3] = std::max(ink[3], y + 1);
        }
        unsigned char* px = rgba + i * 4;
        const unsigned white = (f * 255 + a / 2) / a;
        for (int k = 0; k < 3; ++k) {
            const unsigned lit = text_style::kFillRGB[k], dark = text_style::kOutlineRGB[k];
            px[k] = (unsigned char)((lit * white + dark * (255 - white) + 127) / 255);
        }
        px[3] = (unsigned char)a;
    }
    std::free(cover);
    out->rgba = rgba;
    out->w = w;
    out->h = h;
    out->left = left;
    out->top = top;
    out->width = layout.width;
    for (int k = 0; k < 4; ++k) out->ink[k] = ink[k];
    return true;
}

// Forgets the slots of a renderer that is gone (its textures went with it).
void follow_renderer() {
    SDL_Renderer* r = game_renderer();
    if (r == g_names.renderer) return;
    for (Slot& s : g_names.slots) s = Slot();
    g_names.renderer = r;
}

// The cached slot of a text outside the atlases, laid out now if missing.
const Slot* slot_for(const char* text, int large) {
    follow_renderer();
    large = large ? 1 : 0;
    const int language = current_language();
    Slot* oldest = &g_names.slots[0];
    ++g_names.clock;
    for (Slot& s : g_names.slots) {
        if (s.used && s.large == large && s.language == language && std::strcmp(s.text, text) == 0) {
            s.last_use = g_names.clock;
            return &s;
        }
        if (!s.used || (oldest->used && s.last_use < oldest->last_use)) oldest = &s;
    }
    Slot& s = *oldest;
    if (s.texture) {
        SDL_DestroyTexture(s.texture);
        canvas_invalidate();
    }
    s = Slot();
    s.used = true;
    std::snprintf(s.text, sizeof s.text, "%s", text);
    s.large = large;
    s.language = language;
    s.last_use = g_names.clock;
    static NameLayout layout;
    lay_out(text, large, &layout);
    s.width = layout.width;
    s.right_to_left = layout.right_to_left;
    ++g_names.made;
    Raster raster;
    if (g_names.renderer && layout.glyph_count > 0 && rasterise(layout, large, &raster)) {
        s.texture = texture_from_pixels(raster.rgba, raster.w, raster.h);
        s.tex_w = raster.w;
        s.tex_h = raster.h;
        s.left = raster.left;
        s.top = raster.top;
        for (int k = 0; k < 4; ++k) s.ink[k] = raster.ink[k];
        std::free(raster.rgba);
    }
    return &s;
}

// The text as it is shown: cut at a whole character to what a layout holds,
// without a broken sequence at its end.
const char* shown_text(const char* name, char* buffer) {
    int length = name_whole_length(name);
    if (length > NAME_LAYOUT_BYTES) length = name_cut_length(name, NAME_LAYOUT_BYTES);
    std::memcpy(buffer, name, (size_t)length);
    buffer[length] = 0;
    return buffer;
}

}  // namespace

bool text_in_atlas(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        bool valid;
        uint32_t cp;
        p += decode_strict(p, &cp, &valid);
        if (!valid || (glyph_index((int)cp) == GLYPH_FALLBACK && cp != '?')) return false;
    }
    return true;
}

int name_whole_length(const char* text) {
    const int length = (int)std::strlen(text);
    int start = length;
    // The last lead byte within the last four bytes: a sequence it starts
    // that is shorter than it announces is broken.
    for (int back = 1; back <= 4 && length - back >= 0; ++back) {
        const unsigned b = (unsigned char)text[length - back];
        if ((b & 0xC0) == 0x80) continue;
        start = length - back;
        const int need = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
                                                             : (b & 0xF8) == 0xF0 ? 4 : 1;
        return back < need ? start : length;
    }
    return length;
}

int name_cut_length(const char* text, int max_bytes) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int best = 0, i = 0;
    uint32_t previous = 0;
    while (p[i]) {
        bool valid;
        uint32_t cp;
        const int used = decode_strict(p + i, &cp, &valid);
        if (i > 0 && i <= max_bytes && !binds_to_previous(cp) && previous != 0x200D) best = i;
        if (i + used > max_bytes) return best;
        previous = cp;
        i += used;
    }
    return i;
}

void cut_name(const char* text, int max_bytes, char* out) {
    const int length = name_cut_length(text, max_bytes);
    std::memmove(out, text, (size_t)length);
    out[length] = 0;
}

bool lay_out_name(const char* text, int large, NameLayout* out) {
    char buffer[NAME_LAYOUT_BYTES + 1];
    return lay_out(shown_text(text, buffer), large, out);
}

int measure_name(const char* name, int large) {
    char buffer[NAME_LAYOUT_BYTES + 1];
    const char* text = shown_text(name, buffer);
    if (text_in_atlas(text)) return measure_text(text, large);
    return slot_for(text, large)->width;
}

bool name_right_to_left(const char* name) {
    char buffer[NAME_LAYOUT_BYTES + 1];
    const char* text = shown_text(name, buffer);
    return !text_in_atlas(text) && slot_for(text, 0)->right_to_left;
}

int draw_name_scaled(const char* name, int large, int align, uint32_t colour, float x, float y,
                     float scale) {
    char buffer[NAME_LAYOUT_BYTES + 1];
    const char* text = shown_text(name, buffer);
    if (text_in_atlas(text)) return draw_text_scaled(text, large, align, colour, x, y, scale);
    const Slot* s = slot_for(text, large);
    const float w = (float)s->width * scale;
    if (align == 2) x -= w;
    else if (align == 1) x -= 0.5f * w;
    if (s->texture) {
        SDL_SetTextureColorMod(s->texture, colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
        SDL_SetTextureAlphaMod(s->texture, (colour >> 24) & 255);
        SDL_Rect src = {0, 0, s->tex_w, s->tex_h};
        SDL_FRect dst = {x - 0.5f * (float)s->left * scale, y - 0.5f * (float)s->top * scale,
                         0.5f * (float)s->tex_w * scale, 0.5f * (float)s->tex_h * scale};
        render_copy_f(s->texture, &src, &dst);
        if (drawlog_on() && s->ink[2] > s->ink[0]) {
            drawlog_begin_text(-1, x + 0.5f * w, y + 0.5f * SHOWN_HEIGHT[s->large] * scale);
            const float k = 0.5f * scale;
            drawlog_ink(dst.x + s->ink[0] * k, dst.y + s->ink[1] * k, dst.x + s->ink[2] * k, dst.y + s->ink[3] * k);
            drawlog_end_text();
        }
    }
    return (int)w;
}

int draw_name(const char* name, int x, int y, int large, int align, uint32_t colour) {
    return draw_name_scaled(name, large, align, colour, (float)x, (float)y, 1.0f);
}

int draw_name_fit(const char* name, int x, int y, int large, int align, uint32_t colour,
                  int max_width) {
    const int w = measure_name(name, large);
    if (max_width <= 0 || w <= max_width) return draw_name(name, x, y, large, align, colour);
    const float s = (float)max_width / (float)w;
    const float y0 = (float)y + (1.0f - s) * SHOWN_HEIGHT[large ? 1 : 0] * 0.5f;
    return draw_name_scaled(name, large, align, colour, (float)x, y0, s);
}

bool render_name_pixels(const char* text, int large, NamePixels* out) {
    *out = NamePixels{nullptr, 0, 0, 0, 0};
    large = large ? 1 : 0;
    static NameLayout layout;
    if (!lay_out_name(text, large, &layout)) return false;
    Raster raster;
    if (!rasterise(layout, large, &raster)) return false;
    *out = {raster.rgba, raster.w, raster.h, raster.left + MARGIN_PX, raster.top + BASELINE[large]};
    return true;
}

void free_name_pixels(NamePixels* p) {
    std::free(p->pixels);
    p->pixels = nullptr;
}

int name_layouts_made() { return g_names.made; }

void clear_name_cache() {
    for (Slot& s : g_names.slots) {
        if (s.texture && g_names.renderer == game_renderer()) SDL_DestroyTexture(s.texture);
        s = Slot();
    }
    canvas_invalidate();
}
