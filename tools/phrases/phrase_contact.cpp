// Contact sheet of the baked phrases: every phrase of every baked language
// laid out by the game's own phrase code (plan_phrase_fit on the baked
// tables) with sample arguments, drawn from the Phrase atlas at twice the
// Logical size, followed by the language's logo. For looking at, not shipped.
//
//   phrase_contact ASSET_TEXT_DIR OUTPUT_DIR
//
// writes OUTPUT_DIR/contact_C.png for every language C with baked files.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bake_common.h"
#include "phrase_style.h"
#include "text/phrases.h"

namespace {

constexpr double PX = 2.0;               // sheet pixels per Logical unit
constexpr int SHEET_UNITS = 1040;
constexpr double LEFT = 36;              // phrases start here, numbers left of it
constexpr double NORMAL_ROW = 40, LARGE_ROW = 62;

struct Baked {
    std::vector<uint8_t> bytes;
    PhraseTables tables{};
    int rects = 0, entries = 0;
};

bool load_layout(const std::string& path, Baked& b) {
    b.bytes = read_file(path);
    if (b.bytes.size() < 140 || std::memcmp(b.bytes.data(), "TVPL", 4) != 0) return false;
    uint32_t r, l;
    std::memcpy(&r, &b.bytes[4], 4);
    std::memcpy(&l, &b.bytes[8], 4);
    if (b.bytes.size() != 140 + (size_t)r * 10 + (size_t)l * 2) return false;
    b.rects = (int)r;
    b.entries = (int)l;
    b.tables.phrase_index = (const uint16_t*)&b.bytes[12];
    b.tables.piece_rects = (const PieceRect*)&b.bytes[140];
    b.tables.piece_lists = (const int16_t*)&b.bytes[140 + (size_t)r * 10];
    return true;
}

void draw_label(cairo_t* cr, PangoLayout* label, const std::string& text, double x, double y, double r,
                double g, double b) {
    pango_layout_set_text(label, text.c_str(), -1);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, r, g, b);
    pango_cairo_show_layout(cr, label);
}

// Glyph-atlas text stands in as plain DejaVu Sans Bold in yellow: its cell
// starts at the copy's x with the baseline 20 (35) units below its top.
void draw_glyph_text(cairo_t* cr, PangoLayout* glyph, const PhraseCopy& c) {
    double px = (c.large ? LARGE_TEXT_PX : NORMAL_TEXT_PX) * c.scale;
    PangoFontDescription* desc = pango_font_description_from_string("DejaVu Sans Bold");
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(glyph, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(glyph, c.text, -1);
    double base = pango_layout_get_baseline(glyph) / (double)PANGO_SCALE;
    double x = c.x * PX + 5 * c.scale, y = (c.y + (c.large ? 35 : 20) * c.scale) * PX - base;
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, glyph);
    cairo_set_line_width(cr, 6 * c.scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_fill(cr);
}

void draw_copies(cairo_t* cr, cairo_surface_t* atlas, PangoLayout* glyph, const PhraseTables& t,
                 const PhraseCopy* copies, int n) {
    for (int i = 0; i < n; ++i) {
        const PhraseCopy& c = copies[i];
        if (c.piece < 0) {
            draw_glyph_text(cr, glyph, c);
            continue;
        }
        const PieceRect& r = t.piece_rects[c.piece];
        cairo_save(cr);
        cairo_translate(cr, c.x * PX, c.y * PX);
        cairo_scale(cr, c.w * PX / r.w, c.h * PX / r.h);
        cairo_rectangle(cr, 0, 0, r.w, r.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, atlas, -r.x, -r.y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// Sample arguments, the way the screens fill the Danish placeholders.
void sample_args(int phrase, const char** args) {
    for (int i = 0; i < MAX_PHRASE_ARGS; ++i) args[i] = nullptr;
    switch (phrase) {
    case 8: args[0] = phrase_ref_arg(3); break;
    case 11: args[0] = "17"; args[1] = "50"; break;
    case 21: args[0] = "42"; args[1] = "96"; break;
    case 24: args[0] = "3:07"; break;
    case 27: args[0] = "2"; break;
    case 28: args[0] = "48"; break;
    default: break;
    }
}

bool contact_sheet(const std::string& in, const std::string& out, const LetterStyle& style, const Baked& danish,
                   PangoFontMap* fonts) {
    std::string code = style.code;
    Baked baked;
    if (!load_layout(in + "/layout_" + code + ".bin", baked)) return false;
    baked.tables.right_to_left = style.right_to_left;
    cairo_surface_t* atlas = cairo_image_surface_create_from_png((in + "/phrases_" + code + ".png").c_str());
    cairo_surface_t* logo = cairo_image_surface_create_from_png((in + "/logo_" + code + ".png").c_str());
    if (cairo_surface_status(atlas) || cairo_surface_status(logo)) {
        std::fprintf(stderr, "%s: cannot read the atlas or logo\n", style.code);
        return false;
    }
    struct Row { int phrase, large; };
    std::vector<Row> rows;
    for (int p = 1; p <= 30; ++p) rows.push_back({p, 0});
    for (int p : {9, 23, 30, 16}) rows.push_back({p, 1});
    double height_units = 20;
    for (const Row& r : rows) height_units += r.large ? LARGE_ROW : NORMAL_ROW;
    int logo_w = cairo_image_surface_get_width(logo), logo_h = cairo_image_surface_get_height(logo);
    int width = (int)(SHEET_UNITS * PX), height = (int)(height_units * PX) + logo_h + 80;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 12 / 255.0, 22 / 255.0, 44 / 255.0);
    cairo_paint(cr);
    PangoContext* ctx = make_context(fonts, "en");
    PangoLayout* label = pango_layout_new(ctx);
    PangoFontDescription* desc = pango_font_description_from_string("DejaVu Sans Bold 22px");
    pango_layout_set_font_description(label, desc);
    pango_font_description_free(desc);
    PangoLayout* glyph = pango_layout_new(ctx);

    double y = 10;
    for (const Row& r : rows) {
        // Guide lines: the top of the text line and the baseline.
        double base = y + (r.large ? 35 : 20);
        cairo_set_source_rgb(cr, 0.2, 0.3, 0.45);
        cairo_rectangle(cr, LEFT * PX, base * PX, (SHEET_UNITS - LEFT - 4) * PX, 1);
        cairo_fill(cr);
        char number[16];
        std::snprintf(number, sizeof number, "%d%s", r.phrase, r.large ? "L" : "");
        draw_label(cr, label, number, 6, (y + 4) * PX, 0.6, 0.7, 0.8);
        const char* args[MAX_PHRASE_ARGS];
        sample_args(r.phrase, args);
        PhraseCopy copies[MAX_PHRASE_COPIES];
        int n = 0;
        int w = plan_phrase_fit(baked.tables, danish.tables, r.phrase, (float)LEFT, (float)y, r.large, 0, 968,
                                args, copies, MAX_PHRASE_COPIES, &n);
        draw_copies(cr, atlas, glyph, baked.tables, copies, n);
        // The returned width as a tick under the line's end.
        cairo_set_source_rgb(cr, 0.9, 0.4, 0.3);
        cairo_rectangle(cr, (LEFT + w) * PX, (base + 4) * PX, 2, 8);
        cairo_fill(cr);
        y += r.large ? LARGE_ROW : NORMAL_ROW;
    }
    double ly = y * PX + 20;
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s  logo %d x %d", style.code, logo_w, logo_h);
    draw_label(cr, label, caption, 6, ly, 0.6, 0.7, 0.8);
    cairo_set_source_surface(cr, logo, LEFT * PX, ly + 36);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.3, 0.4, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, LEFT * PX - 0.5, ly + 36 - 0.5, logo_w + 1, logo_h + 1);
    cairo_stroke(cr);

    g_object_unref(glyph);
    g_object_unref(label);
    g_object_unref(ctx);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, (out + "/contact_" + code + ".png").c_str());
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(atlas);
    cairo_surface_destroy(logo);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: phrase_contact ASSET_TEXT_DIR OUTPUT_DIR\n");
        return 2;
    }
    std::string in = argv[1], out = argv[2];
    Baked danish;
    if (!load_layout(in + "/layout_da.bin", danish)) {
        std::fprintf(stderr, "no Danish layout in %s\n", in.c_str());
        return 1;
    }
    PangoFontMap* fonts = make_font_map(FontSet::phrases);
    if (!fonts) return 1;
    int sheets = 0;
    bool ok = true;
    for (const LetterStyle& style : kLetterStyles) {
        if (read_file(in + "/layout_" + std::string(style.code) + ".bin").empty()) continue;
        if (contact_sheet(in, out, style, danish, fonts)) ++sheets;
        else ok = false;
    }
    g_object_unref(fonts);
    std::printf("%d contact sheets in %s\n", sheets, out.c_str());
    return ok ? 0 : 1;
}
