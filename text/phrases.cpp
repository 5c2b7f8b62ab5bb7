// Phrases from the pre-rendered Phrase atlas of the current language, with
// their placeholders filled by glyph text or by other phrases, and the
// Language logo.
#include "text/phrases.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/drawlog.h"
#include "draw/packed_pixels.h"
#include "text/glyphs.h"
#include "text/language.h"

namespace {

constexpr int LAST_PHRASE = PHRASES - 1;
constexpr uint16_t NO_LIST = 0xFFFF;
constexpr int DEFAULT_MAX_WIDTH = 968;
constexpr int ARG_BUFFERS = 16;
constexpr int ARG_BUFFER_BYTES = 128;
constexpr char PHRASE_REF_BYTE = 0x01;
// Atlas pixels per Logical-screen unit.
constexpr float ATLAS_PIXELS_PER_UNIT = 2.0f;
// Side margin of every piece in atlas pixels.
constexpr float PIECE_MARGIN = 8.0f;
// A normal piece drawn at the large size is enlarged by this factor.
constexpr float LARGE_PIECE_SCALE = 17.0f / 9.0f;
// Nominal text heights, for centring a shrunk phrase on its line.
constexpr float NORMAL_TEXT_HEIGHT = 18.0f;
constexpr float LARGE_TEXT_HEIGHT = 34.0f;
// Baselines below the top of the line, in units.
constexpr float NORMAL_BASELINE = 20.0f;
constexpr float LARGE_BASELINE = 35.0f;
// Glyph text sits this much left of its item, and is this much narrower
// than measured (its cells carry outline and spacing on both sides).
constexpr float NORMAL_TEXT_SHIFT = 3.0f;
constexpr float LARGE_TEXT_SHIFT = 4.0f;
constexpr float NORMAL_TEXT_TRIM = 4.0f;
constexpr float LARGE_TEXT_TRIM = 6.0f;

// Pieces of one atlas at most (the baked atlases have about 60).
constexpr int MAX_ATLAS_PIECES = 256;

// Where a piece's own texture lies in its atlas: the piece rectangle cut to
// the atlas.
struct PieceArea {
    int x, y, w, h;
};

struct PhraseState {
    // The current language's atlas, piece by piece: when the atlas is
    // decoded each piece is kept run-length packed, and made a texture of
    // its own the first time it is drawn, so the phrases a player never sees
    // (most of them are messages for rare moments) take no texture memory.
    // The packed pixels stay, so that the textures can go when the screen
    // changes and be made again when next drawn.
    // Each texture remembers the renderer it was made on: a texture of
    // another renderer cannot be drawn, so a new renderer means new textures.
    SDL_Texture* pieces[MAX_ATLAS_PIECES] = {};
    unsigned char* packed[MAX_ATLAS_PIECES] = {};
    PieceArea areas[MAX_ATLAS_PIECES] = {};
    int atlas_channels = 0;   // of the packed pixels: 2 (grey, alpha) or 4 (RGBA)
    int atlas_language = -1;
    SDL_Renderer* atlas_renderer = nullptr;
    SDL_Texture* logo = nullptr;
    int logo_language = -1;
    SDL_Renderer* logo_renderer = nullptr;
    int logo_w = 0;
    int logo_h = 0;
    char args[ARG_BUFFERS][ARG_BUFFER_BYTES] = {};
    int arg = 0;
};
PhraseState g_phr;

const char kEmptyText[] = "";

char* next_arg_buffer() {
    g_phr.arg = (g_phr.arg + 1) % ARG_BUFFERS;
    return g_phr.args[g_phr.arg];
}

// First entry of a phrase's list for that size, or null.
const int16_t* phrase_list(const PhraseTables& t, int phrase, int large) {
    if (!t.piece_lists || !t.phrase_index || (unsigned)phrase > (unsigned)LAST_PHRASE) return nullptr;
    uint16_t start = t.phrase_index[phrase * 2 + (large ? 1 : 0)];
    return start == NO_LIST ? nullptr : t.piece_lists + start;
}

// The list used for a size: the large list, else the normal one enlarged.
const int16_t* chosen_list(const PhraseTables& t, int phrase, int large, float* piece_scale) {
    *piece_scale = 1.0f;
    if (large) {
        if (const int16_t* list = phrase_list(t, phrase, 1)) return list;
        *piece_scale = LARGE_PIECE_SCALE;
    }
    return phrase_list(t, phrase, 0);
}

int highest_placeholder(const int16_t* list) {
    int high = 0;
    for (int i = 0; list && i < MAX_PHRASE_ITEMS && list[i] != 0; ++i)
        if (-list[i] > high) high = -list[i];
    return high;
}

float phrase_width(const PhraseTables& t, int phrase, int large) {
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 1;
    layout_phrase_in(t, phrase, large, nullptr, 0, items, &width, &ps);
    return width;
}

int plan_into(const PhraseTables& t, int phrase, int large, const char* const* args, int count,
              float x, float y, float s, PhraseCopy* out, int n, int capacity);

// Records the copies of the laid-out items from up to end, together width
// wide, as one line from x; returns the new copy count.
int plan_items(const PhraseTables& t, const PhraseItem* items, int from, int end, float width, float ps,
               int large, float x, float y, float s, PhraseCopy* out, int n, int capacity) {
    bool rtl = t.right_to_left != 0;
    float pen = rtl ? x + width * s : x;
    float baseline = y + (large ? LARGE_BASELINE : NORMAL_BASELINE) * s;
    float half = ps * s / ATLAS_PIXELS_PER_UNIT;
    for (int i = from; i < end; ++i) {
        const PhraseItem& it = items[i];
        float iw = it.width * s;
        float left = rtl ? pen - iw : pen;
        if (it.piece >= 0) {
            if (n < capacity) {
                const PieceRect& r = t.piece_rects[it.piece];
                out[n++] = {it.piece, nullptr, large,
                            left - PIECE_MARGIN * half, baseline - r.baseline * half,
                            r.w * half, r.h * half, s};
            }
        } else if (it.phrase >= 0) {
            n = plan_into(t, it.phrase, large, nullptr, 0, left, y, s, out, n, capacity);
        } else if (n < capacity) {
            float shift = large ? LARGE_TEXT_SHIFT : NORMAL_TEXT_SHIFT;
            out[n++] = {-1, it.text, large, left - shift * s, y, 0, 0, s};
        }
        pen = rtl ? pen - iw : pen + iw;
    }
    return n;
}

// Records the copies of one laid-out phrase; returns the new copy count.
int plan_into(const PhraseTables& t, int phrase, int large, const char* const* args, int count,
              float x, float y, float s, PhraseCopy* out, int n, int capacity) {
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 1;
    int item_count = layout_phrase_in(t, phrase, large, args, count, items, &width, &ps);
    return plan_items(t, items, 0, item_count, width, ps, large, x, y, s, out, n, capacity);
}

// Where a laid-out phrase may break into two lines: the first item of the
// second line, where two pieces meet; 0 when nowhere.
int line_break(const PhraseItem* items, int n) {
    for (int i = 1; i < n; ++i)
        if (items[i - 1].piece >= 0 && items[i].piece >= 0) return i;
    return 0;
}

float align_left(float x, float drawn, int align) {
    if (align == 2) return x - drawn;
    if (align == 1) return x - drawn * 0.5f;
    return x;
}

// Forgets the pieces of the atlas held; their textures are destroyed when
// they belong to this renderer (those of an earlier one went with it).
void drop_atlas(SDL_Renderer* renderer) {
    for (int i = 0; i < MAX_ATLAS_PIECES; ++i) {
        if (g_phr.pieces[i] && g_phr.atlas_renderer == renderer) SDL_DestroyTexture(g_phr.pieces[i]);
        g_phr.pieces[i] = nullptr;
        std::free(g_phr.packed[i]);
        g_phr.packed[i] = nullptr;
    }
    g_phr.atlas_language = -1;
}

// Makes sure the pieces held belong to the current language's atlas.
void ensure_atlas() {
    int lang = current_language();
    SDL_Renderer* renderer = game_renderer();
    if (g_phr.atlas_language == lang && g_phr.atlas_renderer == renderer) return;
    drop_atlas(renderer);
    const Language& rec = language_record(lang);
    if (!rec.phrase_atlas || !rec.piece_rects || !renderer) return;
    int w = 0, h = 0, channels = 0;
    unsigned char* atlas = decode_embedded_pixels(rec.phrase_atlas, (int)rec.phrase_atlas_size, &w, &h, &channels);
    if (!atlas) return;
    const int count = std::min<int>((int)rec.piece_count, MAX_ATLAS_PIECES);
    for (int i = 0; i < count; ++i) {
        const PieceRect& r = rec.piece_rects[i];
        const int x0 = std::max<int>(r.x, 0), y0 = std::max<int>(r.y, 0);
        const int x1 = std::min<int>(r.x + r.w, w), y1 = std::min<int>(r.y + r.h, h);
        g_phr.areas[i] = {x0, y0, x1 - x0, y1 - y0};
        if (x1 <= x0 || y1 <= y0) continue;   // wholly outside the atlas: draws nothing
        const size_t stride = (size_t)w * channels;
        g_phr.packed[i] = pack_pixels(atlas + y0 * stride + (size_t)x0 * channels, x1 - x0, y1 - y0, stride, channels);
    }
    std::free(atlas);
    g_phr.atlas_channels = channels;
    g_phr.atlas_language = lang;
    g_phr.atlas_renderer = renderer;
}

// The texture of a piece of the current atlas, made on its first drawing;
// null when the piece is not in the atlas.
SDL_Texture* piece_texture(int piece) {
    if (piece < 0 || piece >= MAX_ATLAS_PIECES) return nullptr;
    if (!g_phr.pieces[piece] && g_phr.packed[piece]) {
        const PieceArea& a = g_phr.areas[piece];
        const int channels = g_phr.atlas_channels;
        unsigned char* px = static_cast<unsigned char*>(std::calloc((size_t)a.w * a.h, channels));
        if (px) {
            unpack_pixels(g_phr.packed[piece], a.w, a.h, channels, px);
            g_phr.pieces[piece] = channels == 2 ? texture_from_grey_alpha(px, a.w, a.h) : texture_from_pixels(px, a.w, a.h);
            std::free(px);
        }
    }
    return g_phr.pieces[piece];
}

void draw_copies(const PhraseTables& t, const PhraseCopy* copies, int n, uint32_t colour) {
    SDL_Renderer* renderer = game_renderer();
    for (int i = 0; i < n; ++i) {
        const PhraseCopy& c = copies[i];
        if (c.piece < 0) {
            draw_text_scaled(c.text, c.large, 0, colour, c.x, c.y, c.scale);
            continue;
        }
        SDL_Texture* piece = renderer ? piece_texture(c.piece) : nullptr;
        if (!piece) continue;
        const PieceRect& r = t.piece_rects[c.piece];
        // The piece's rectangle on its own texture, which starts where the
        // rectangle meets the atlas: the copy takes the pixels it took from
        // the whole atlas.
        const PieceArea& a = g_phr.areas[c.piece];
        SDL_Rect src = {r.x - a.x, r.y - a.y, r.w, r.h};
        SDL_FRect dst = {c.x, c.y, c.w, c.h};
        SDL_SetTextureColorMod(piece, colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
        SDL_SetTextureAlphaMod(piece, (colour >> 24) & 255);
        render_copy_f(piece, &src, &dst);
        src = {r.x, r.y, r.w, r.h};   // the log speaks of the whole atlas
        if (drawlog_on()) {
            const Language& lang = language_record(current_language());
            drawlog_phrase_atlas(lang.phrase_atlas, lang.phrase_atlas_size);
            drawlog_copy(LOG_PHRASES, src, dst, false, 0);
        }
    }
}

}  // namespace

PhraseTables phrase_tables(int language) {
    const Language& rec = language_record(language);
    return {rec.piece_lists, rec.phrase_index, rec.piece_rects, rec.right_to_left};
}

int layout_phrase_in(const PhraseTables& t, int phrase, int large, const char* const* args,
                     int count, PhraseItem* items, float* width, float* piece_scale) {
    float ps = 1;
    const int16_t* list = chosen_list(t, phrase, large, &ps);
    float total = 0;
    int n = 0;
    for (int i = 0; list && i < MAX_PHRASE_ITEMS && list[i] != 0; ++i) {
        int k = list[i];
        PhraseItem& it = items[n++];
        it = {-1, nullptr, -1, 0};
        if (k > 0) {
            it.piece = k - 1;
            it.width = (t.piece_rects[k - 1].w - 2 * PIECE_MARGIN) * 0.5f * ps;
        } else {
            int j = -k - 1;
            const char* arg = j < count && args && args[j] ? args[j] : kEmptyText;
            long m = arg[0] == PHRASE_REF_BYTE ? std::strtol(arg + 1, nullptr, 10) : -1;
            if (m >= 0 && m <= LAST_PHRASE) {
                it.phrase = (int)m;
                it.width = phrase_width(t, it.phrase, large);
            } else {
                // Plain text; a reference to no phrase draws as empty text.
                it.text = arg[0] == PHRASE_REF_BYTE ? kEmptyText : arg;
                it.width = (float)measure_text(it.text, large) - (large ? LARGE_TEXT_TRIM : NORMAL_TEXT_TRIM);
            }
        }
        total += it.width;
    }
    *width = total;
    *piece_scale = ps;
    return n;
}

int phrase_argument_count(const PhraseTables& t, const PhraseTables& danish, int phrase, int large) {
    float ps = 1;
    int high = highest_placeholder(chosen_list(t, phrase, large, &ps));
    int da = highest_placeholder(phrase_list(danish, phrase, 0));
    if (da > high) high = da;
    return high > MAX_PHRASE_ARGS ? MAX_PHRASE_ARGS : high;
}

int plan_phrase(const PhraseTables& t, int phrase, int large, const char* const* args, int count,
                float x, float y, float s, PhraseCopy* out, int capacity) {
    return plan_into(t, phrase, large, args, count, x, y, s, out, 0, capacity);
}

int plan_phrase_fit(const PhraseTables& t, const PhraseTables& danish, int phrase, float x, float y,
                    int large, int align, int max_width, const char* const* args, PhraseCopy* out,
                    int capacity, int* copies) {
    *copies = 0;
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return 0;
    int count = phrase_argument_count(t, danish, phrase, large);
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 1;
    layout_phrase_in(t, phrase, large, args, count, items, &width, &ps);
    float s = 1.0f;
    if (max_width > 0 && width > (float)max_width) s = (float)max_width / width;
    float x0 = align_left(x, width * s, align);
    float y0 = y + (1.0f - s) * (large ? LARGE_TEXT_HEIGHT : NORMAL_TEXT_HEIGHT) * 0.5f;
    *copies = plan_phrase(t, phrase, large, args, count, x0, y0, s, out, capacity);
    return (int)(width * s);
}

int plan_phrase_scaled(const PhraseTables& t, int phrase, float x, float y, int align, int max_width,
                       float scale, PhraseCopy* out, int capacity, int* copies) {
    *copies = 0;
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return 0;
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 1;
    layout_phrase_in(t, phrase, 0, nullptr, 0, items, &width, &ps);
    float s = scale;
    if (max_width > 0 && scale * width > (float)max_width) s = (float)max_width / width;
    float x0 = align_left(x, width * s, align);
    *copies = plan_phrase(t, phrase, 0, nullptr, 0, x0, y, s, out, capacity);
    return (int)(width * s);
}

int plan_phrase_lines(const PhraseTables& t, int phrase, float x, float y, int align, int max_width,
                      int line_step, PhraseCopy* out, int capacity, int* copies, int* lines) {
    *copies = 0;
    *lines = 0;
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return 0;
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 1;
    const int n = layout_phrase_in(t, phrase, 0, nullptr, 0, items, &width, &ps);
    const int split = max_width > 0 && width > (float)max_width ? line_break(items, n) : 0;
    const int ends[2] = {split ? split : n, n};
    float widths[2] = {0, 0};
    for (int i = 0; i < n; ++i) widths[i < ends[0] ? 0 : 1] += items[i].width;
    const float longest = std::max(widths[0], widths[1]);
    float s = 1.0f;
    if (max_width > 0 && longest > (float)max_width) s = (float)max_width / longest;
    // A shrunk line stays centred on its line, as draw_phrase_fit keeps it.
    const float y0 = y + (1.0f - s) * NORMAL_TEXT_HEIGHT * 0.5f;
    *lines = split ? 2 : 1;
    int m = 0;
    for (int line = 0; line < *lines; ++line) {
        const int from = line == 0 ? 0 : ends[0];
        const float x0 = align_left(x, widths[line] * s, align);
        m = plan_items(t, items, from, ends[line], widths[line], ps, 0, x0, y0 + (float)(line * line_step), s, out,
                       m, capacity);
        if (line == 0) copies[1] = m;
    }
    copies[0] = m;
    return (int)(longest * s);
}

int phrase_line_count(int phrase, int max_width) {
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return 0;
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 1;
    const int n = layout_phrase(phrase, 0, nullptr, 0, items, &width, &ps);
    return max_width > 0 && width > (float)max_width && line_break(items, n) ? 2 : 1;
}

int draw_phrase_lines(int phrase, int x, int y, int align, uint32_t colour, int max_width, int line_step) {
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return 0;
    ensure_atlas();
    PhraseTables t = phrase_tables(current_language());
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n[2] = {0, 0}, lines = 0;
    plan_phrase_lines(t, phrase, (float)x, (float)y, align, max_width, line_step, copies, MAX_PHRASE_COPIES, n,
                      &lines);
    // Each line is a text of its own to the drawing log.
    for (int line = 0; line < lines; ++line) {
        const int from = line == 0 ? 0 : n[1], to = line == 0 && lines > 1 ? n[1] : n[0];
        drawlog_begin_text(phrase, (float)x, y + line * line_step + NORMAL_BASELINE * 0.5f);
        draw_copies(t, copies + from, to - from, colour);
        drawlog_end_text();
    }
    return lines;
}

int layout_phrase(int phrase, int large, const char* const* args, int count, PhraseItem* items,
                  float* width, float* piece_scale) {
    return layout_phrase_in(phrase_tables(current_language()), phrase, large, args, count, items,
                            width, piece_scale);
}

int draw_phrase_fit(int phrase, int x, int y, int large, int align, uint32_t colour, int max_width,
                    const char* a1, const char* a2, const char* a3, const char* a4) {
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return 0;
    ensure_atlas();
    const char* const args[MAX_PHRASE_ARGS] = {a1, a2, a3, a4};
    PhraseTables t = phrase_tables(current_language());
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n = 0;
    int drawn = plan_phrase_fit(t, phrase_tables(0), phrase, (float)x, (float)y, large, align,
                                max_width, args, copies, MAX_PHRASE_COPIES, &n);
    drawlog_begin_text(phrase, (float)x, y + (large ? LARGE_BASELINE : NORMAL_BASELINE) * 0.5f);
    draw_copies(t, copies, n, colour);
    drawlog_end_text();
    return drawn;
}

void phrase_overhang(int phrase, int large, float* above, float* below) {
    *above = *below = 0;
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return;
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n = plan_phrase(phrase_tables(current_language()), phrase, large, nullptr, 0, 0, 0, 1, copies,
                        MAX_PHRASE_COPIES);
    // The usual pieces reach from the baseline row 44 (80) of 68 (116).
    const float base = large ? LARGE_BASELINE : NORMAL_BASELINE;
    const float top = base - (large ? 80 : 44) / ATLAS_PIXELS_PER_UNIT;
    const float bottom = top + (large ? 116 : 68) / ATLAS_PIXELS_PER_UNIT;
    for (int i = 0; i < n; ++i) {
        if (copies[i].piece < 0) continue;
        *above = std::max(*above, top - copies[i].y);
        *below = std::max(*below, copies[i].y + copies[i].h - bottom);
    }
}

int draw_phrase(int phrase, int x, int y, int large, int align, uint32_t colour, const char* a1,
                const char* a2, const char* a3, const char* a4) {
    return draw_phrase_fit(phrase, x, y, large, align, colour, DEFAULT_MAX_WIDTH, a1, a2, a3, a4);
}

int draw_phrase_scaled(int phrase, int x, int y, int align, uint32_t colour, int max_width, float scale) {
    if ((unsigned)phrase > (unsigned)LAST_PHRASE) return 0;
    ensure_atlas();
    PhraseTables t = phrase_tables(current_language());
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n = 0;
    int drawn = plan_phrase_scaled(t, phrase, (float)x, (float)y, align, max_width, scale, copies,
                                   MAX_PHRASE_COPIES, &n);
    drawlog_begin_text(phrase, (float)x, y + NORMAL_BASELINE * 0.5f * scale);
    draw_copies(t, copies, n, colour);
    drawlog_end_text();
    return drawn;
}

void forget_phrase_pieces() {
    for (int i = 0; i < MAX_ATLAS_PIECES; ++i) {
        if (!g_phr.pieces[i] || !g_phr.packed[i]) continue;
        if (g_phr.atlas_renderer == game_renderer()) SDL_DestroyTexture(g_phr.pieces[i]);
        g_phr.pieces[i] = nullptr;
    }
}

int draw_language_logo(int x, int y, int h) {
    int lang = current_language();
    SDL_Renderer* renderer = game_renderer();
    if (g_phr.logo_language != lang || g_phr.logo_renderer != renderer) {
        if (g_phr.logo && g_phr.logo_renderer == renderer) SDL_DestroyTexture(g_phr.logo);
        g_phr.logo = nullptr;
        g_phr.logo_language = lang;
        g_phr.logo_renderer = renderer;
        const Language& rec = language_record(lang);
        if (rec.logo && renderer) g_phr.logo = load_embedded_image(rec.logo, (int)rec.logo_size);
        int tw = 0, th = 0;
        if (g_phr.logo && SDL_QueryTexture(g_phr.logo, nullptr, nullptr, &tw, &th) == 0) {
            g_phr.logo_w = tw;
            g_phr.logo_h = th;
        }
    }
    int width = g_phr.logo_h ? g_phr.logo_w * h / g_phr.logo_h : 0;
    if (x >= -999 && g_phr.logo) {
        SDL_Rect dst = {x, y, width, h};
        render_copy(g_phr.logo, nullptr, &dst);
    }
    return width;
}

const char* format_number(int n) {
    char* buffer = next_arg_buffer();
    std::snprintf(buffer, ARG_BUFFER_BYTES, "%d", n);
    return buffer;
}

const char* phrase_ref_arg(int n) {
    char* buffer = next_arg_buffer();
    std::snprintf(buffer, ARG_BUFFER_BYTES, "%c%d", PHRASE_REF_BYTE, n);
    return buffer;
}
