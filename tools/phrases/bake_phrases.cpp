// The phrase baker: for every language whose String table exists, renders
// the interface phrases into pieces cut at their placeholders, packs them
// into the Phrase atlas and writes the layout tables, and letters the
// language's title into its Language logo.
//
//   bake_phrases OUTPUT_DIR [CODE...]
//
// writes OUTPUT_DIR/phrases_C.png, layout_C.bin and logo_C.png for each
// language C (all languages with strings when no codes are given).
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bake_common.h"
#include "phrase_style.h"
#include "text/language.h"
#include "text/phrases.h"
#include "text/string_hash.h"

// From the generated phrase_strings.cpp: the String tables that exist, in
// Language-table order (null where a language has none yet).
extern const char* const* const kBakerStrings[BAKE_LANGUAGES];

namespace {

constexpr int PHRASE_COUNT = PHRASES;
constexpr int INDEX_PAIRS = PHRASE_SLOTS;
constexpr uint16_t NO_LIST = 0xFFFF;
constexpr int MAX_LIST_ENTRIES = 16;
constexpr int MARGIN = 8;                 // side margin of every piece, pixels
constexpr int NORMAL_HEIGHT = 68, NORMAL_BASELINE = 44;
constexpr int LARGE_HEIGHT = 116, LARGE_BASELINE = 80;
// Ink (with its outline) may reach this far into a side margin; wider ink
// widens the piece. The outermost pixel row and column of a piece stay
// empty so linear filtering never picks up a neighbouring piece.
constexpr double MARGIN_SPILL = 4.0;
constexpr double EDGE_CLEAR = 1.0;
constexpr int ATLAS_MIN_WIDTH = 2048;
constexpr int ATLAS_GAP = 1;
// Phrases that also get a large list (phrase 0's is the dummy piece).
constexpr int kLargePhrases[] = {PHRASE_CLICK_TO_BEGIN, PHRASE_PUZZLE_COMPLETE, PHRASE_PAUSED,
                                  PHRASE_YOUR_PICTURES, PHRASE_YOUR_PICTURE};
// Lines with room for a taller line: the title panel's heading and body
// lines, which the title spaces by their height, the place panel's question,
// which has room above it, and the pause band's hint, whose band grows with
// it. In a script whose line is tall their pieces grow instead of the words
// shrinking. Every other phrase sits in a box or band of fixed height.
constexpr int kGrowingPhrases[] = {PHRASE_PUZZLES_OF_THE_REALM, PHRASE_HOW_TO_PLAY, PHRASE_PUZZLE_KEYS,
                                    PHRASE_WINDOW_KEYS, PHRASE_HOW_MANY_PIECES, PHRASE_PRESS_P_TO_GO_ON};
// Lines with a little room above them, which a script whose line is tall
// may use, in pixels of a piece: the kept-puzzle heading at the top of the
// list panel.
struct Roomy {
    int phrase, extra_above;
};
constexpr Roomy kRoomyPhrases[] = {{PHRASE_UNFINISHED, 8}};

// Language logo geometry and colours.
constexpr int LOGO_HEIGHT = 208;
constexpr int LOGO_MIN_WIDTH = 535;
constexpr int LOGO_MAX_WIDTH = 1816;
constexpr double LOGO_TEXT_PX = 150.0;
constexpr double LOGO_OUTLINE = 9.0;
constexpr int LOGO_SHADOW_DX = 3, LOGO_SHADOW_DY = 7;
constexpr int LOGO_BLUR = 5;              // box radius, three passes
constexpr int LOGO_SIDE_PAD = 28;
constexpr double LOGO_TOP_ROOM = LOGO_OUTLINE + 3 * LOGO_BLUR;
constexpr double LOGO_BOTTOM_ROOM = LOGO_OUTLINE + 3 * LOGO_BLUR + LOGO_SHADOW_DY;

struct Raster {
    int w = 0, h = 0;
    std::vector<uint8_t> ga;   // grey, alpha per pixel
};

struct Piece {
    int x = 0, y = 0;
    int baseline = 0;
    Raster image;
};

// One run of phrase text between placeholders, or a placeholder.
struct Part {
    int placeholder;      // k of {k}, or 0 for text
    std::string text;
};

std::vector<Part> cut_phrase(const std::string& text) {
    std::vector<Part> parts;
    std::string run;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
            if (!run.empty()) parts.push_back({0, run});
            run.clear();
            parts.push_back({text[i + 1] - '0', ""});
            i += 2;
        } else {
            run += text[i];
        }
    }
    if (!run.empty()) parts.push_back({0, run});
    return parts;
}

struct Extents {
    double ink_left, ink_right, ink_above, ink_below;   // around the pen origin on the baseline
    double advance;
    double baseline;   // from the layout's top
};

// Letters of the scripts that have their own face (Hebrew onwards: Arabic,
// Devanagari, Bengali, Thai, CJK, Hangul, ...); Latin, Greek, Cyrillic,
// digits and common punctuation keep the glyph atlases' face and size.
bool own_script(gunichar c) { return c >= 0x0590; }

bool has_own_script(const std::string& text) {
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
        if (own_script(g_utf8_get_char(p))) return true;
    return false;
}

void mark_run(PangoAttrList* attrs, const char* begin, const char* from, const char* to, double px, double drop) {
    PangoAttribute* size = pango_attr_size_new_absolute((int)std::lround(px * PANGO_SCALE));
    size->start_index = (guint)(from - begin);
    size->end_index = (guint)(to - begin);
    pango_attr_list_insert(attrs, size);
    if (drop != 0) {
        PangoAttribute* rise = pango_attr_rise_new(-(int)std::lround(drop * PANGO_SCALE));
        rise->start_index = (guint)(from - begin);
        rise->end_index = (guint)(to - begin);
        pango_attr_list_insert(attrs, rise);
    }
}

// A one-line layout of text at px, with the runs of the language's own
// script at script_px and lowered by drop pixels (spaces go with the letter
// before them).
PangoLayout* make_layout(PangoContext* ctx, const char* families, PangoWeight weight, const std::string& text,
                         double px, double script_px, double drop, bool rtl_base) {
    pango_context_set_base_dir(ctx, rtl_base ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    PangoLayout* layout = pango_layout_new(ctx);
    pango_layout_set_auto_dir(layout, FALSE);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, families);
    pango_font_description_set_weight(desc, weight);
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    if (std::fabs(script_px - px) > 1e-9 || drop != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        const char* begin = text.c_str();
        const char* p = begin;
        const char* run = nullptr;
        bool in_script = false;
        for (; *p; p = g_utf8_next_char(p)) {
            gunichar c = g_utf8_get_char(p);
            bool script = own_script(c) || (in_script && g_unichar_isspace(c));
            if (script && !in_script) run = p;
            if (!script && in_script) mark_run(attrs, begin, run, p, script_px, drop);
            in_script = script;
        }
        if (in_script) mark_run(attrs, begin, run, p, script_px, drop);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    return layout;
}

Extents measure(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    double s = 1.0 / PANGO_SCALE;
    double base = pango_layout_get_baseline(layout) * s;
    Extents e;
    e.baseline = base;
    e.advance = logical.width * s;
    e.ink_left = (ink.x - logical.x) * s;
    e.ink_right = (ink.x + ink.width - logical.x) * s;
    e.ink_above = ink.height > 0 ? base - ink.y * s : 0;
    e.ink_below = ink.height > 0 ? (ink.y + ink.height) * s - base : 0;
    return e;
}

// Converts premultiplied ARGB to straight grey plus alpha (the red channel
// carries the grey: the lettering is white on a black outline).
Raster to_grey_alpha(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Raster r;
    r.w = cairo_image_surface_get_width(surface);
    r.h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    r.ga.resize((size_t)r.w * r.h * 2);
    for (int y = 0; y < r.h; ++y) {
        const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
        for (int x = 0; x < r.w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, red = (p >> 16) & 255;
            unsigned grey = a ? std::min(255u, (red * 255 + a / 2) / a) : 0;
            r.ga[((size_t)y * r.w + x) * 2] = (uint8_t)grey;
            r.ga[((size_t)y * r.w + x) * 2 + 1] = (uint8_t)a;
        }
    }
    return r;
}

class PhraseBaker {
public:
    PhraseBaker(PangoContext* ctx, const LetterStyle& style) : ctx_(ctx), style_(style) {}

    // How a phrase's runs are lettered at one size: the text scale (<= 1)
    // and how far the language's own script is lowered, in pixels.
    struct Fit {
        double scale = 1.0;
        double drop = 0.0;
        bool grow = false;   // the pieces grow to the run's height instead
        int extra = 0;       // pixels the pieces reach above the usual rows
    };

    // The largest scale at which every run fits the piece height, trying
    // each allowed drop of the script in whole pixels (the smallest drop
    // wins a tie).
    Fit fit(const std::vector<Part>& parts, bool large, bool growing, int room_above) {
        if (grows() && growing) return Fit{1.0, 0.0, true, 0};
        const int extra = grows() ? room_above : 0;
        Fit best{0.0, 0.0, false, extra};
        int most = (int)std::floor(max_drop(large));
        for (int d = 0; d <= most; ++d) {
            double f = 1.0;
            for (const Part& part : parts)
                if (!part.placeholder) f = std::min(f, fit_one(part.text, large, d, extra));
            if (f > best.scale + 1e-3) best = {f, (double)d, false, extra};
            if (f >= 1.0) break;
        }
        return best;
    }

    // The piece number of a run lettered so, rendering it once.
    int piece(const std::string& text, bool large, const Fit& fit) {
        char key_fit[64];
        std::snprintf(key_fit, sizeof key_fit, "%.6f/%.1f/%d/%d", fit.scale, fit.drop, fit.grow ? 1 : 0, fit.extra);
        std::string key = std::string(large ? "L" : "N") + key_fit + "|" + text;
        auto found = known_.find(key);
        if (found != known_.end()) return found->second;
        pieces_.push_back(render(text, large, fit));
        int index = (int)pieces_.size() - 1;
        known_[key] = index;
        return index;
    }

    int dummy() {
        Piece p;
        p.image.w = p.image.h = 1;
        p.image.ga = {0, 0};
        p.baseline = 0;
        pieces_.push_back(p);
        return (int)pieces_.size() - 1;
    }

    // A script whose line is tall (tall_lines) keeps its full size: each of
    // its pieces grows above and below the usual rows as far as its own run
    // needs, and the screens make room for the taller lines.
    bool grows() const { return style_.tall_lines > 0; }

    int height(bool large) const { return large ? LARGE_HEIGHT : NORMAL_HEIGHT; }
    int baseline(bool large) const { return large ? LARGE_BASELINE : NORMAL_BASELINE; }

    std::vector<Piece>& pieces() { return pieces_; }
    int shrunk_phrases = 0;

private:
    double px(bool large) const { return large ? LARGE_TEXT_PX : NORMAL_TEXT_PX; }
    double max_drop(bool large) const { return style_.script_drop * px(large) / NORMAL_TEXT_PX; }
    double outline(bool large) const { return large ? LARGE_OUTLINE_PX : NORMAL_OUTLINE_PX; }
    bool rtl_base(const std::string& text) const { return style_.right_to_left && has_rtl_letters(text); }

    // A run without a letter of the language's own script (the Ukrainian
    // banner, say) is set in the glyph atlases' face alone.
    PangoLayout* layout(const std::string& text, bool large, double scale, double drop, bool grow = false) {
        const char* families = has_own_script(text) ? style_.families : text_style::kFontFamily;
        double factor = grow ? style_.tall_lines : style_.size_factor;
        return make_layout(ctx_, families, PANGO_WEIGHT_BOLD, text, px(large) * scale,
                           px(large) * scale * factor, drop, rtl_base(text));
    }

    Extents extents_at(const std::string& text, bool large, double scale, double drop) {
        PangoLayout* layout = this->layout(text, large, scale, drop);
        Extents e = measure(layout);
        g_object_unref(layout);
        return e;
    }

    bool fits(const Extents& e, bool large, int extra) const {
        double above = baseline(large) + extra - EDGE_CLEAR;
        double below = height(large) - baseline(large) - EDGE_CLEAR;
        return e.ink_above + outline(large) <= above && e.ink_below + outline(large) <= below;
    }

    double fit_one(const std::string& text, bool large, double drop, int extra) {
        double f = 1.0;
        Extents e = extents_at(text, large, f, drop);
        if (fits(e, large, extra)) return f;
        double above = baseline(large) + extra - EDGE_CLEAR - outline(large);
        double below = height(large) - baseline(large) - EDGE_CLEAR - outline(large);
        if (e.ink_above > 0) f = std::min(f, above / e.ink_above);
        if (e.ink_below > 0) f = std::min(f, below / e.ink_below);
        // Outlines do not scale exactly with the size: step down until it fits.
        f = std::floor(f * 1000) / 1000;
        while (f > 0.3 && !fits(extents_at(text, large, f, drop), large, extra)) f -= 0.005;
        return f;
    }

    Piece render(const std::string& text, bool large, const Fit& fit) {
        PangoLayout* layout = this->layout(text, large, fit.scale, fit.drop, fit.grow);
        Extents e = measure(layout);
        double o = outline(large);
        double left = std::min(0.0, e.ink_left - o + MARGIN_SPILL);
        double right = std::max(e.advance, e.ink_right + o - MARGIN_SPILL);
        int content = (int)std::ceil(right - left - 1e-6);
        int height = this->height(large) + fit.extra;
        int base_row = baseline(large) + fit.extra;
        if (fit.grow) {
            int above = (int)std::ceil(e.ink_above + o + EDGE_CLEAR);
            int below = (int)std::ceil(e.ink_below + o + EDGE_CLEAR);
            base_row = std::max(base_row, above);
            height = base_row + std::max(height - baseline(large), below);
        }
        Piece p;
        p.baseline = base_row;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, content + 2 * MARGIN, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        cairo_translate(cr, MARGIN - left, base_row - e.baseline);
        pango_cairo_layout_path(cr, layout);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2 * o);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        p.image = to_grey_alpha(surface);
        cairo_surface_destroy(surface);
        g_object_unref(layout);
        return p;
    }

    PangoContext* ctx_;
    const LetterStyle& style_;
    std::vector<Piece> pieces_;
    std::map<std::string, int> known_;
};

// Shelf packing in piece order: rows left to right, a new row when the next
// piece does not fit the sheet width. Returns the sheet height.
int pack(std::vector<Piece>& pieces, int width) {
    int x = 0, y = 0, row_h = 0;
    for (Piece& p : pieces) {
        if (x > 0 && x + p.image.w > width) {
            y += row_h + ATLAS_GAP;
            x = 0;
            row_h = 0;
        }
        p.x = x;
        p.y = y;
        x += p.image.w + ATLAS_GAP;
        row_h = std::max(row_h, p.image.h);
    }
    return y + row_h;
}

void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(v & 255);
    out.push_back(v >> 8);
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

bool bake_atlas(PangoFontMap* map, const LetterStyle& style, const char* const* strings,
                const std::string& out_dir) {
    PangoContext* ctx = make_context(map, style.pango_lang);
    PhraseBaker baker(ctx, style);
    std::vector<int16_t> lists;
    uint16_t index[INDEX_PAIRS][2];
    for (auto& pair : index) pair[0] = pair[1] = NO_LIST;

    // Phrase 0, the title, is shown by the logos: a large list of one dummy.
    index[0][1] = (uint16_t)lists.size();
    lists.push_back((int16_t)(baker.dummy() + 1));
    lists.push_back(0);

    bool ok = true;
    for (int phrase = 1; phrase < PHRASE_COUNT; ++phrase) {
        std::vector<Part> parts = cut_phrase(strings[phrase]);
        for (int large = 0; large < 2; ++large) {
            if (large && std::find(std::begin(kLargePhrases), std::end(kLargePhrases), phrase) == std::end(kLargePhrases))
                continue;
            if ((int)parts.size() > MAX_LIST_ENTRIES || parts.empty()) {
                std::fprintf(stderr, "%s: phrase %d has %zu parts\n", style.code, phrase, parts.size());
                ok = false;
                continue;
            }
            bool growing = !large && std::find(std::begin(kGrowingPhrases), std::end(kGrowingPhrases), phrase) !=
                                         std::end(kGrowingPhrases);
            int room_above = 0;
            for (const Roomy& r : kRoomyPhrases)
                if (!large && r.phrase == phrase) room_above = r.extra_above;
            PhraseBaker::Fit fit = baker.fit(parts, large, growing, room_above);
            if (fit.scale < 1.0) {
                ++baker.shrunk_phrases;
                std::printf("  %s phrase %d%s drawn at %.3f to fit its height\n", style.code, phrase,
                            large ? " large" : "", fit.scale);
            }
            index[phrase][large] = (uint16_t)lists.size();
            for (const Part& part : parts)
                lists.push_back(part.placeholder ? (int16_t)-part.placeholder
                                                 : (int16_t)(baker.piece(part.text, large, fit) + 1));
            lists.push_back(0);
        }
    }
    index[PHRASE_COUNT][0] = index[PHRASE_COUNT][1] = 0;

    std::vector<Piece>& pieces = baker.pieces();
    int width = ATLAS_MIN_WIDTH;
    for (const Piece& p : pieces) width = std::max(width, p.image.w);
    int height = pack(pieces, width);
    std::vector<uint8_t> sheet((size_t)width * height * 2, 0);
    for (const Piece& p : pieces)
        for (int y = 0; y < p.image.h; ++y)
            std::memcpy(&sheet[((size_t)(p.y + y) * width + p.x) * 2], &p.image.ga[(size_t)y * p.image.w * 2],
                        (size_t)p.image.w * 2);

    std::vector<uint8_t> layout = {'T', 'V', 'P', 'L'};
    put_u32(layout, (uint32_t)pieces.size());
    put_u32(layout, (uint32_t)lists.size());
    put_u32(layout, (uint32_t)INDEX_PAIRS);
    uint64_t hash = string_table_hash(strings, PHRASE_COUNT);
    put_u32(layout, (uint32_t)hash);
    put_u32(layout, (uint32_t)(hash >> 32));
    for (auto& pair : index) {
        put_u16(layout, pair[0]);
        put_u16(layout, pair[1]);
    }
    for (const Piece& p : pieces) {
        for (int v : {p.x, p.y, p.image.w, p.image.h, p.baseline}) put_u16(layout, (uint16_t)(int16_t)v);
    }
    for (int16_t entry : lists) put_u16(layout, (uint16_t)entry);

    std::string code = style.code;
    ok = write_png(out_dir + "/phrases_" + code + ".png", sheet.data(), width, height, 2) && ok;
    ok = write_file(out_dir + "/layout_" + code + ".bin", layout) && ok;
    std::printf("%-5s atlas %d x %d, %zu pieces, %zu list entries, %d shrunk\n", style.code, width, height,
                pieces.size(), lists.size(), baker.shrunk_phrases);
    g_object_unref(ctx);
    return ok;
}

// Three passes of a box blur over an 8-bit alpha plane (integer arithmetic).
void blur_alpha(uint8_t* data, int w, int h, int stride, int radius) {
    std::vector<int> line(std::max(w, h));
    int span = 2 * radius + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = data + (size_t)y * stride;
            for (int x = 0; x < w; ++x) line[x] = row[x];
            int sum = 0;
            for (int x = -radius; x <= radius; ++x) sum += (x >= 0 && x < w) ? line[x] : 0;
            for (int x = 0; x < w; ++x) {
                row[x] = (uint8_t)((sum + span / 2) / span);
                int out = x - radius, in = x + radius + 1;
                sum += (in < w ? line[in] : 0) - (out >= 0 ? line[out] : 0);
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) line[y] = data[(size_t)y * stride + x];
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += (y >= 0 && y < h) ? line[y] : 0;
            for (int y = 0; y < h; ++y) {
                data[(size_t)y * stride + x] = (uint8_t)((sum + span / 2) / span);
                int out = y - radius, in = y + radius + 1;
                sum += (in < h ? line[in] : 0) - (out >= 0 ? line[out] : 0);
            }
        }
    }
}

bool bake_logo(PangoFontMap* map, const LetterStyle& style, const char* title, const std::string& out_dir) {
    PangoContext* ctx = make_context(map, style.pango_lang);
    bool rtl = style.right_to_left && has_rtl_letters(title);
    double px = LOGO_TEXT_PX;
    PangoLayout* layout = make_layout(ctx, style.logo_families, PANGO_WEIGHT_HEAVY, title, px, px, 0, rtl);
    Extents e = measure(layout);
    // Shrink to the height, then to the widest logo.
    double room = LOGO_HEIGHT - LOGO_TOP_ROOM - LOGO_BOTTOM_ROOM;
    double ink_h = e.ink_above + e.ink_below;
    double ink_w = e.ink_right - e.ink_left;
    double f = std::min(1.0, room / ink_h);
    double max_ink_w = LOGO_MAX_WIDTH - 2.0 * (LOGO_SIDE_PAD + LOGO_OUTLINE + 3 * LOGO_BLUR) - LOGO_SHADOW_DX;
    f = std::min(f, max_ink_w / ink_w);
    if (f < 1.0) {
        g_object_unref(layout);
        px *= f;
        layout = make_layout(ctx, style.logo_families, PANGO_WEIGHT_HEAVY, title, px, px, 0, rtl);
        e = measure(layout);
        ink_h = e.ink_above + e.ink_below;
        ink_w = e.ink_right - e.ink_left;
    }
    int width = (int)std::ceil(ink_w + 2.0 * (LOGO_SIDE_PAD + LOGO_OUTLINE + 3 * LOGO_BLUR) + LOGO_SHADOW_DX);
    width = std::clamp(width, LOGO_MIN_WIDTH, LOGO_MAX_WIDTH);
    // Centre the ink box, leaving the shadow its room below.
    double ox = std::round((width - LOGO_SHADOW_DX - ink_w) / 2 - e.ink_left);
    double top = LOGO_TOP_ROOM + (room - ink_h) / 2;
    double oy = std::round(top + e.ink_above) - e.baseline;
    double ink_top = oy + e.baseline - e.ink_above;

    cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_A8, width, LOGO_HEIGHT);
    cairo_t* cr = cairo_create(shadow);
    cairo_translate(cr, ox + LOGO_SHADOW_DX, oy + LOGO_SHADOW_DY);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * LOGO_OUTLINE);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(shadow);
    blur_alpha(cairo_image_surface_get_data(shadow), width, LOGO_HEIGHT, cairo_image_surface_get_stride(shadow),
               LOGO_BLUR);
    cairo_surface_mark_dirty(shadow);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, LOGO_HEIGHT);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_source_rgba(cr, 0.10, 0.05, 0.01, 0.7);
    cairo_mask_surface(cr, shadow, 0, 0);
    cairo_translate(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * LOGO_OUTLINE);
    cairo_set_source_rgb(cr, 74 / 255.0, 38 / 255.0, 12 / 255.0);
    cairo_stroke_preserve(cr);
    // Warm gold, light at the top of the letters and deep at the bottom.
    double y0 = ink_top - oy, y1 = y0 + ink_h;
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gold, 0.0, 1.0, 0.96, 0.72);
    cairo_pattern_add_color_stop_rgb(gold, 0.42, 1.0, 0.80, 0.28);
    cairo_pattern_add_color_stop_rgb(gold, 1.0, 0.80, 0.46, 0.08);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    std::vector<uint8_t> rgba((size_t)width * LOGO_HEIGHT * 4);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < LOGO_HEIGHT; ++y) {
        const uint32_t* row = (const uint32_t*)(data + (size_t)y * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            uint8_t* o = &rgba[((size_t)y * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                unsigned v = (p >> (16 - 8 * c)) & 255;
                o[c] = (uint8_t)(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
            }
            o[3] = (uint8_t)a;
        }
    }
    cairo_surface_destroy(surface);
    cairo_surface_destroy(shadow);
    g_object_unref(layout);
    g_object_unref(ctx);
    std::printf("%-5s logo %d x %d (text %.1f px)\n", style.code, width, LOGO_HEIGHT, px);
    return write_png(out_dir + "/logo_" + std::string(style.code) + ".png", rgba.data(), width, LOGO_HEIGHT, 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bake_phrases OUTPUT_DIR [CODE...]\n");
        return 2;
    }
    std::string out_dir = argv[1];
    PangoFontMap* phrase_fonts = make_font_map(FontSet::phrases);
    PangoFontMap* logo_fonts = make_font_map(FontSet::logos);
    if (!phrase_fonts || !logo_fonts) return 1;
    bool ok = true;
    int baked = 0;
    for (int i = 0; i < BAKE_LANGUAGES; ++i) {
        const LetterStyle& style = kLetterStyles[i];
        bool wanted = argc == 2;
        for (int a = 2; a < argc; ++a) wanted = wanted || std::strcmp(argv[a], style.code) == 0;
        if (!wanted) continue;
        const char* const* strings = kBakerStrings[i];
        if (!strings) {
            std::printf("%-5s no strings yet, skipped\n", style.code);
            continue;
        }
        ok = bake_atlas(phrase_fonts, style, strings, out_dir) && ok;
        ok = bake_logo(logo_fonts, style, strings[0], out_dir) && ok;
        ++baked;
    }
    g_object_unref(phrase_fonts);
    g_object_unref(logo_fonts);
    std::printf("%d languages baked\n", baked);
    return ok ? 0 : 1;
}
