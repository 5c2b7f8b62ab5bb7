// Contact sheets of the glyph baker, for looking at the results:
//   glyphs.png   both atlases with their cell grid, and sample texts set from
//                the atlases exactly as the game sets them (pen advancing by
//                advance - 5 units), white and tinted, at atlas size and at
//                the size shown on the Logical screen;
//   strings.png  every language's String table as plain text (Pango), with
//                the language's code, name and direction.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "glyph_bake.h"
#include "sheet_strings.h"
#include "text/text_style.h"

namespace {

constexpr int SHEET_WIDTH = 4096 + 64;
constexpr int PAD = 32;
constexpr int CELL_H[2] = {text_style::kSmallCellHeight, text_style::kLargeCellHeight};
constexpr int ATLAS_H[2] = {8 * 56, 12 * 94};

// The language names as the table shows them, to label the string sheet.
constexpr const char* kNames[32] = {
    "Dansk", "Svenska", "Norsk", "Suomi", "Íslenska", "English", "Deutsch", "Nederlands",
    "Français", "Italiano", "Español", "Português", "Português (Brasil)", "Polski", "Čeština",
    "Magyar", "Română", "Ελληνικά", "Türkçe", "Українська", "עברית", "العربية", "فارسی", "اردو",
    "हिन्दी", "বাংলা", "ไทย", "Tiếng Việt", "Bahasa Indonesia", "한국어", "日本語", "中文"};
constexpr bool kRightToLeft[32] = {false, false, false, false, false, false, false, false,
                                   false, false, false, false, false, false, false, false,
                                   false, false, false, false, true,  true,  true,  true};

// A cairo surface (premultiplied) from straight RGBA, tinted as SDL's colour
// and alpha modulation would tint it.
cairo_surface_t* surface_from_rgba(const std::vector<uint8_t>& rgba, int w, int h,
                                   const double tint[4]) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dst + (size_t)y * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgba[((size_t)y * w + x) * 4];
            const double a = p[3] / 255.0 * tint[3];
            const unsigned r = (unsigned)(p[0] * tint[0] * a + 0.5);
            const unsigned g = (unsigned)(p[1] * tint[1] * a + 0.5);
            const unsigned b = (unsigned)(p[2] * tint[2] * a + 0.5);
            row[x] = (unsigned)(a * 255 + 0.5) << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// The game's UTF-8 decoding, one character.
int decode(const char* text, int* cp) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned b = p[0];
    if (b < 0x80) { *cp = (int)b; return 1; }
    if ((b & 0xE0) == 0xC0 && p[1]) { *cp = (int)((b & 0x1F) << 6 | (p[1] & 0x3F)); return 2; }
    if ((b & 0xF0) == 0xE0 && p[1] && p[2]) {
        *cp = (int)((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
        return 3;
    }
    *cp = '?';
    return 1;
}

int lookup(const GlyphTable& t, int cp) {
    int lo = 0, hi = GLYPH_COUNT - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (cp == t.code_points[mid]) return mid;
        if (cp < t.code_points[mid]) hi = mid - 1;
        else lo = mid + 1;
    }
    return 31;
}

// Sets text from an atlas surface as the game does; x, y in Logical units,
// scale as the game's (the sheet's own transform maps units to pixels).
double glyph_text(cairo_t* cr, cairo_surface_t* atlas, const GlyphTable& t, int s,
                  const char* text, double x, double y) {
    const double shown_h = s ? 47.0 : 28.0;
    double width = 5;
    for (const char* p = text; *p;) {
        int cp;
        p += decode(p, &cp);
        const int e = lookup(t, cp);
        const int adv = t.advance[s][e];
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.5, shown_h / CELL_H[s]);  // atlas pixels are half units
        cairo_rectangle(cr, 0, 0, 2 * adv, CELL_H[s]);
        cairo_clip(cr);
        cairo_set_source_surface(cr, atlas, -t.x[s][e], -t.y[s][e]);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        x += adv - 5;
        width += adv - 5;
    }
    return width;
}

void label(cairo_t* cr, const char* text, double x, double y, double size, double r, double g, double b) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("DejaVu Sans Bold");
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_layout_set_text(layout, text, -1);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(fd);
    g_object_unref(layout);
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const int sq = 16;
    for (int j = 0; j * sq < h; ++j)
        for (int i = 0; i * sq < w; ++i) {
            const double v = ((i + j) & 1) ? 0.42 : 0.5;
            cairo_set_source_rgb(cr, v, v, v + 0.04);
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

bool glyph_sheet(const std::string& dir, const GlyphTable& t, const std::vector<uint8_t>* atlas) {
    const double white[4] = {1, 1, 1, 1};
    const double yellow[4] = {1.0, 0.86, 0.25, 1};
    cairo_surface_t* plain[2];
    cairo_surface_t* tinted[2];
    for (int s = 0; s < 2; ++s) {
        plain[s] = surface_from_rgba(atlas[s], 4096, ATLAS_H[s], white);
        tinted[s] = surface_from_rgba(atlas[s], 4096, ATLAS_H[s], yellow);
    }

    // Sample lines: each language's own name, and texts that try the edges.
    std::vector<std::string> samples = {
        "Ærøskøbing · Skagen · Tórshavn · Ilulissat · Nuuk · Ø · Å · æ",
        "0123456789 1:05 12:34 AA 50 ?:! – ’ «»",
        "Straße Œuvre façade Łódź Příliš žluťoučký kůň Árvíztűrő tükörfúrógép Şişli Ţară",
        "Ελληνικά Αθήνα ΰ ΐ · Українська ґ Ґ ї є Жук Щука · Tiếng Việt ệ Ấ Ầ Ẫ Ợ Ỹ",
        "not in the table: U+00A0[\xC2\xA0] U+007F[\x7F] € emoji \xF0\x9F\x98\x80 cut \xC3",
    };
    std::string names;
    for (int i = 0; i < 32; ++i) {
        names += sheet_strings::kTables[i][3];
        names += i < 31 ? " · " : "";
    }
    samples.push_back(names.substr(0, names.size() / 2));
    samples.push_back(names.substr(names.size() / 2));

    const int line_h[2] = {36, 56};
    const double sample_h = 60 + samples.size() * (2 * line_h[0] + 2 * line_h[1]) * 2 + 60 +
                            samples.size() * (line_h[0] + line_h[1]);
    const int height = (int)(PAD * 6 + ATLAS_H[0] + ATLAS_H[1] + 120 + sample_h);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_WIDTH, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);

    double y = PAD;
    for (int s = 0; s < 2; ++s) {
        char head[160];
        std::snprintf(head, sizeof head, "%s glyph atlas, 4096 x %d, cells %d high, baseline row %d",
                      s ? "Large" : "Small", ATLAS_H[s], CELL_H[s], s ? 70 : 40);
        label(cr, head, PAD, y, 24, 1, 1, 1);
        y += 40;
        checker(cr, PAD, y, 4096, ATLAS_H[s]);
        cairo_set_source_surface(cr, plain[s], PAD, y);
        cairo_paint(cr);
        // Cell edges (red) and baselines (blue), faint.
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < GLYPH_COUNT; ++i) {
            const double cx = PAD + t.x[s][i] + 0.5, cy = y + t.y[s][i];
            cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.45);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy + CELL_H[s]);
            cairo_stroke(cr);
            cairo_set_source_rgba(cr, 0.3, 0.6, 1, 0.35);
            cairo_move_to(cr, cx, cy + (s ? 70 : 40) + 0.5);
            cairo_line_to(cr, cx + 2 * t.advance[s][i], cy + (s ? 70 : 40) + 0.5);
            cairo_stroke(cr);
        }
        y += ATLAS_H[s] + PAD * 2;
    }

    // Samples at atlas size (2 pixels per unit), white on a dark blue like
    // the map's sea and yellow on a light green, then at the shown size.
    label(cr, "Glyph text set as the game sets it, at twice the shown size", PAD, y, 24, 1, 1, 1);
    y += 44;
    for (int pass = 0; pass < 2; ++pass) {
        const double zoom = pass == 0 ? 2.0 : 1.0;
        if (pass == 1) {
            label(cr, "... and at the size shown on the Logical screen", PAD, y, 24, 1, 1, 1);
            y += 44;
        }
        for (const std::string& text : samples) {
            for (int s = 0; s < 2; ++s) {
                for (int bg = 0; bg < 2; ++bg) {
                    if (pass == 1 && bg == 1) continue;
                    const double h = (s ? 47 : 28) * zoom + 4;
                    if (bg == 0) cairo_set_source_rgb(cr, 0.12, 0.25, 0.45);
                    else cairo_set_source_rgb(cr, 0.62, 0.78, 0.55);
                    cairo_rectangle(cr, PAD, y, 4096, h);
                    cairo_fill(cr);
                    cairo_save(cr);
                    cairo_translate(cr, PAD + 8, y + 2);
                    cairo_scale(cr, zoom, zoom);
                    glyph_text(cr, bg == 0 ? plain[s] : tinted[s], t, s, text.c_str(), 0, 0);
                    cairo_restore(cr);
                    y += h;
                }
            }
            y += 8;
        }
        y += PAD;
    }

    cairo_destroy(cr);
    const std::string path = dir + "/glyphs.png";
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    for (int s = 0; s < 2; ++s) {
        cairo_surface_destroy(plain[s]);
        cairo_surface_destroy(tinted[s]);
    }
    if (ok) std::printf("contact sheet %s\n", path.c_str());
    return ok;
}

// One language's block of the string sheet: a heading, then every entry.
// Returns its height; draws only when draw is set.
double string_block(cairo_t* cr, int lang, double x, double y, double width, bool draw) {
    const char* const* strings = sheet_strings::kTables[lang];
    char head[200];
    std::snprintf(head, sizeof head, "%d  %s  %s%s", lang, sheet_strings::kCodes[lang], kNames[lang],
                  kRightToLeft[lang] ? "  (right to left)" : "");
    double h = 0;
    if (draw) label(cr, head, x, y, 26, 1.0, 0.85, 0.3);
    h += 40;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("DejaVu Sans Bold");
    pango_font_description_set_absolute_size(fd, 19 * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_layout_set_width(layout, (int)((width - 60) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    for (int i = 0; strings[i]; ++i) {
        const char* text = strings[i];
        pango_layout_set_text(layout, text, -1);
        pango_layout_set_auto_dir(layout, TRUE);
        int lw, lh;
        pango_layout_get_pixel_size(layout, &lw, &lh);
        if (draw) {
            char num[16];
            std::snprintf(num, sizeof num, "%2d", i);
            label(cr, num, x, y + h, 17, 0.6, 0.65, 0.75);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_move_to(cr, x + 50, y + h);
            pango_cairo_show_layout(cr, layout);
        }
        h += lh + 4;
    }
    pango_font_description_free(fd);
    g_object_unref(layout);
    return h + 24;
}

bool string_sheet(const std::string& dir) {
    constexpr int COLUMNS = 2;
    const double col_w = (SHEET_WIDTH - PAD * 2) / (double)COLUMNS;
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* pc = cairo_create(probe);
    double heights[32];
    for (int i = 0; i < 32; ++i) heights[i] = string_block(pc, i, 0, 0, col_w, false);
    cairo_destroy(pc);
    cairo_surface_destroy(probe);
    // Languages 0-15 in the left column, 16-31 in the right.
    double col_h[COLUMNS] = {0, 0};
    for (int i = 0; i < 32; ++i) col_h[i / 16] += heights[i];
    const int height = (int)(PAD * 2 + (col_h[0] > col_h[1] ? col_h[0] : col_h[1]));

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_WIDTH, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    double y[COLUMNS] = {PAD, PAD};
    for (int i = 0; i < 32; ++i) {
        const int c = i / 16;
        string_block(cr, i, PAD + c * col_w, y[c], col_w, true);
        y[c] += heights[i];
    }
    cairo_destroy(cr);
    const std::string path = dir + "/strings.png";
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (ok) std::printf("contact sheet %s\n", path.c_str());
    return ok;
}

}  // namespace

bool draw_contact_sheet(const std::string& dir, const GlyphTable& table,
                        const std::vector<uint8_t>& small_atlas,
                        const std::vector<uint8_t>& large_atlas) {
    const std::vector<uint8_t> atlas[2] = {small_atlas, large_atlas};
    return glyph_sheet(dir, table, atlas) && string_sheet(dir);
}
