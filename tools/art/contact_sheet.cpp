// Draws a contact sheet of the baked art for a person to look at: the map
// with every place's map and marker position (plain, and dressed the way the
// map screen dresses it), every sprite cell at the sizes the screens use on
// light and dark grounds, both title pictures and the icons.
// Usage: art_contact_sheet <source dir> <output png>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "image_io.h"
#include "places.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSheetW = 2060;
// Each row is x, y, width and height in pixels of the sprite sheet. sprite() looks cells up here,
// but main draws the last two (64 and 128 wide) from literal offsets, so moving either one on the
// sheet means changing both places.
constexpr int kCellRects[13][4] = {
    {0, 0, 384, 384},      {384, 0, 384, 384},    {768, 0, 384, 384},   {1152, 0, 384, 384},
    {1536, 0, 384, 384},   {0, 384, 384, 384},    {384, 384, 384, 384}, {768, 384, 384, 384},
    {1152, 384, 384, 384}, {1536, 384, 384, 384}, {0, 768, 384, 384},   {384, 768, 64, 64},
    {448, 768, 128, 128},
};
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// The meaning of x depends on align: left edge for 0, centre for 1, right edge for 2. The value y
// is the top of the text box, not the baseline. With a text 80 wide and x = 500, drawing starts at
// 500, 460 or 420.
void text(cairo_t* cr, double x, double y, const std::string& s, double px, double r, double g, double b,
          int align = 0) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("Noto Sans Bold");
    // An absolute size is in device units times PANGO_SCALE, so px means pixels whatever the font
    // resolution is.
    pango_font_description_set_absolute_size(fd, px * PANGO_SCALE);
    pango_layout_set_font_description(l, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(l, s.c_str(), -1);
    int w, h;
    pango_layout_get_pixel_size(l, &w, &h);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x - (align == 1 ? w / 2.0 : align == 2 ? w : 0), y);
    pango_cairo_show_layout(cr, l);
    g_object_unref(l);
}

// The font and size setup must stay the same as in text(), because label() sizes its box from this
// width and then draws the name with text().
int text_width(cairo_t* cr, const std::string& s, double px) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("Noto Sans Bold");
    pango_font_description_set_absolute_size(fd, px * PANGO_SCALE);
    pango_layout_set_font_description(l, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(l, s.c_str(), -1);
    int w, h;
    pango_layout_get_pixel_size(l, &w, &h);
    g_object_unref(l);
    return w;
}

// Takes colour and alpha as 0 to 255 and blends over what is there. It also replaces the context's
// current source, so callers set their own source again before painting.
void fill(cairo_t* cr, double x, double y, double w, double h, int r, int g, int b, int a) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a / 255.0);
    cairo_fill(cr);
}

// Draws a sprite cell the way the game does: centred at (x, feet - 0.48 size).
void sprite(cairo_t* cr, cairo_surface_t* sheet, int cell, double x, double feet, double size, bool mirrored = false) {
    const int* c = kCellRects[cell];
    // The centre lies 0.48 of the size above the feet and the cell reaches 0.5 below its centre,
    // so the cell ends slightly under the ground line. At size 150 the centre is 72 above the feet
    // and the bottom edge 3 below them.
    const double cx = x, cy = feet - 0.48 * size;
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    // Flipping alone would throw the cell to the left of its box; moving right by one size first
    // makes the flipped cell land in the same box.
    if (mirrored) {
        cairo_translate(cr, size, 0);
        cairo_scale(cr, -1, 1);
    }
    // From here one unit is one cell pixel, so the clip and the source use the table's own
    // numbers. A 384 cell at size 80 is scaled by about 0.21.
    cairo_scale(cr, size / c[2], size / c[3]);
    cairo_rectangle(cr, 0, 0, c[2], c[3]);
    cairo_clip(cr);
    // a view of just the cell, so filtering cannot pick up a neighbour
    cairo_surface_t* cell_view = cairo_surface_create_for_rectangle(sheet, c[0], c[1], c[2], c[3]);
    cairo_set_source_surface(cr, cell_view, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    // The context's source still holds a reference to the view, so dropping ours here is fine; the
    // restore lets go of the other.
    cairo_surface_destroy(cell_view);
    cairo_restore(cr);
}

// A marker as the map screen draws it: a flag, or a golden-ringed thumbnail.
void marker(cairo_t* cr, double mx, double my, bool thumbnail, int place) {
    if (!thumbnail) {
        const double h = 7;
        // Truncating to int keeps the flag's edges on whole units. For a marker at (100.6, 200.2)
        // the white border starts at (91, 191) and is 18 wide, and the red field starts at (93,
        // 193) and is 14 wide.
        fill(cr, int(mx - h - 2), int(my - h - 2), int(2 * h + 4), int(2 * h + 4), 255, 255, 255, 230);
        fill(cr, int(mx - h), int(my - h), int(2 * h), int(2 * h), 200, 30, 45, 255);
        fill(cr, int(mx - h), int(my - 1.5), int(2 * h), 3, 255, 255, 255, 255);
        fill(cr, int(mx - 0.35 * h), int(my - h), 3, int(2 * h), 255, 255, 255, 255);
        return;
    }
    const double r = 15;
    // The glow reaches zero alpha at 22.5, the radius of the circle it fills, so no rim shows.
    cairo_pattern_t* g = cairo_pattern_create_radial(mx, my, 0, mx, my, 1.5 * r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.86, 0.47, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.86, 0.47, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, mx, my, 1.5 * r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A full disc of radius 18; the thumbnail of radius 15 drawn over it leaves a ring 3 wide.
    cairo_arc(cr, mx, my, r + 3, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 230 / 255.0 * 0.8, 180 / 255.0 * 0.7, 80 / 255.0 * 0.5);
    cairo_fill(cr);
    // This circle stays the current path while the gradient is built, and the fill further down
    // uses it.
    cairo_arc(cr, mx, my, r, 0, 2 * kPi);
    // stand-in thumbnail: a sky over a field
    cairo_pattern_t* t = cairo_pattern_create_linear(0, my - r, 0, my + r);
    cairo_pattern_add_color_stop_rgb(t, 0, 0.5, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgb(t, 0.55, 0.8, 0.85, 0.9);
    // The stops at 0.55 and 0.56 almost coincide, which gives a sharp horizon. The place number
    // only varies the field's red, from 0.35 to 0.41.
    cairo_pattern_add_color_stop_rgb(t, 0.56, 0.35 + 0.01 * (place % 7), 0.55, 0.25);
    cairo_pattern_add_color_stop_rgb(t, 1, 0.25, 0.4, 0.2);
    cairo_set_source(cr, t);
    cairo_fill(cr);
    cairo_pattern_destroy(t);
    for (int k = 0; k < 3; ++k) text(cr, mx - 10 + 10 * k, my + r - 6, "*", 16, 1, 0.886, 0.47, 1);
}

void label(cairo_t* cr, const MapPlace& p) {
    const int w = text_width(cr, p.name, 17);
    const int half = (w + 20) / 2;
    int left = int(p.marker_x) - half;
    // Keeps the box on the 1000 wide map. With a name 100 wide the box is 120: a marker at x = 30
    // gives left = -30, moved to 6, and a marker at 960 gives 900, whose right end of 1020 is too
    // far, so left becomes 874 and the box ends at 994.
    if (left < 7) left = 6;
    if (left + w + 20 >= 995) left = 974 - w;
    fill(cr, left - 2, int(p.marker_y) - 50, w + 24, 30, 230, 190, 100, 240);
    fill(cr, left, int(p.marker_y) - 48, w + 20, 26, 20, 30, 44, 240);
    // Centred on the box, not on the marker, so the name stays inside when the box was pushed in
    // from an edge.
    text(cr, left + half, int(p.marker_y) - 47, p.name, 17, 1, 1, 1, 1);
}

// The map with every place's true position (dot) and marker (ring), numbered.
void plain_map(cairo_t* cr, cairo_surface_t* map, double ox, double oy) {
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_set_source_surface(cr, map, 0, 0);
    cairo_paint(cr);
    for (int i = 0; i < kMapPlaces; ++i) {
        const MapPlace& p = kPlaces[i];
        // Only a place whose marker was moved off its true position gets a line and a ring; the
        // others show just the dot.
        if (p.marker_x != p.map_x || p.marker_y != p.map_y) {
            cairo_move_to(cr, p.map_x, p.map_y);
            cairo_line_to(cr, p.marker_x, p.marker_y);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_arc(cr, p.marker_x, p.marker_y, 4, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 1, 0.9, 0.2);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        cairo_arc(cr, p.map_x, p.map_y, 1.8, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.9, 0.05, 0.1);
        cairo_fill(cr);
        // The number is the index into kPlaces, the same one game_map uses to choose which places
        // to label.
        text(cr, p.marker_x + 5, p.marker_y - 14, std::to_string(i), 11, 0.1, 0.05, 0.05);
    }
    cairo_restore(cr);
}

// The map dressed as the map screen shows it.
void game_map(cairo_t* cr, cairo_surface_t* map, cairo_surface_t* sheet, double ox, double oy) {
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    // Stops glows, labels and anything else near the edge from spilling onto the rest of the
    // sheet.
    cairo_rectangle(cr, 0, 0, 1000, 736);
    cairo_clip(cr);
    cairo_set_source_surface(cr, map, 0, 0);
    cairo_paint(cr);
    fill(cr, 0, 0, 1000, 56, 10, 18, 26, 200);
    text(cr, 16, 12, "TAVLIO", 26, 1, 0.85, 0.45);
    text(cr, 975, 8, "12 / 50", 17, 0.9, 0.92, 1, 2);
    fill(cr, 755, 34, 220, 10, 40, 50, 60, 255);
    // The filled part matches the "12 / 50" above it: 220 * 12 / 50 is 52.8, drawn as 53.
    fill(cr, 755, 34, 53, 10, 230, 190, 90, 255);
    for (int i = 0; i < kMapPlaces; ++i) {
        const MapPlace& p = kPlaces[i];
        if (p.marker_x != p.map_x || p.marker_y != p.map_y) {
            const double dx = p.marker_x - p.map_x, dy = p.marker_y - p.map_y;
            // (nx, ny) is a unit vector across the line, so the four corners make a strip 2 wide.
            // For an offset of (30, 40) the length is 50 and the normal (-0.8, 0.6). The lower
            // bound keeps the division away from zero.
            const double len = std::max(0.01, std::hypot(dx, dy));
            const double nx = -dy / len, ny = dx / len;
            cairo_move_to(cr, p.map_x + nx, p.map_y + ny);
            cairo_line_to(cr, p.map_x - nx, p.map_y - ny);
            cairo_line_to(cr, p.marker_x - nx, p.marker_y - ny);
            cairo_line_to(cr, p.marker_x + nx, p.marker_y + ny);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 40 / 255.0, 40 / 255.0, 50 / 255.0, 200 / 255.0);
            cairo_fill(cr);
            fill(cr, int(p.map_x) - 2, int(p.map_y) - 2, 4, 4, 40, 40, 50, 255);
        }
    }
    // A second pass over the places, so that no connecting line is drawn over a marker. Every
    // third place gets the thumbnail form, which shows both kinds side by side.
    for (int i = 0; i < kMapPlaces; ++i) marker(cr, kPlaces[i].marker_x, kPlaces[i].marker_y, i % 3 == 1, i);
    // Adding 0.48 * 80 cancels the lift inside sprite(), so the cell is centred exactly at (640,
    // 440).
    sprite(cr, sheet, 0, 640, 470 - 30 + 0.48 * 80, 80);
    // These are indices into kPlaces, so each must stay below kMapPlaces. Later labels cover
    // earlier ones where they overlap.
    for (int i : {20, 24, 33, 37, 11, 30})
        label(cr, kPlaces[i]);
    fill(cr, 0, 696, 1000, 40, 12, 22, 44, 215);
    fill(cr, 0, 696, 1000, 2, 230, 190, 110, 220);
    fill(cr, 0, 734, 1000, 2, 230, 190, 110, 220);
    text(cr, 500, 704, "Vælg et sted på kortet", 17, 1, 0.95, 0.84, 1);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: art_contact_sheet <source dir> <output png>\n");
        return 2;
    }
    const std::string root = argv[1];
    cairo_surface_t* map = read_jpeg(root + "/assets/pictures/map.jpg");
    cairo_surface_t* sheet = read_png(root + "/assets/pictures/sprites.png");
    cairo_surface_t* logo = read_png(root + "/assets/pictures/title_logo.png");
    cairo_surface_t* piece = read_png(root + "/assets/pictures/mascot_piece.png");
    // The drawing below uses all four pictures without further checks, so a null one has to end
    // the run here.
    if (!map || !sheet || !logo || !piece) {
        std::fprintf(stderr, "art_contact_sheet: the baked pictures are missing\n");
        return 1;
    }
    // Must cover the final y reached below, since anything past the surface is cut off. The sum is
    // 3956; the icon bands start at y = 3346 and the second one ends at 3876.
    const int H = 40 + 736 + 40 + 2 * 1040 + 40 + 460 + 560;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetW, H);
    cairo_t* cr = cairo_create(out);
    fill(cr, 0, 0, kSheetW, H, 90, 96, 104, 255);

    double y = 10;
    text(cr, 20, y, "Map: true positions (red dots) and markers (rings), numbered", 20, 1, 1, 1);
    text(cr, 1040, y, "Map as the map screen dresses it", 20, 1, 1, 1);
    y += 30;
    plain_map(cr, map, 20, y);
    game_map(cr, map, sheet, 1040, y);
    y += 736 + 20;

    // Sprites at the sizes the screens use, on light and dark grounds.
    for (int ground = 0; ground < 2; ++ground) {
        // The ground is slightly blue: the light one comes out as (229, 234, 242). The text colour
        // tc goes the opposite way to stay readable.
        const double g0 = ground ? 0.10 : 0.90;
        fill(cr, 0, y, kSheetW, 1040, int(g0 * 255), int((g0 + 0.02) * 255), int((g0 + 0.05) * 255), 255);
        const double tc = ground ? 0.9 : 0.1;
        text(cr, 20, y + 6, ground ? "Sprites on a dark ground: 80, 150, 230 units" : "Sprites on a light ground: 80, 150, 230 units",
             18, tc, tc, tc);
        // The baseline of the first row. Later rows move it down by 190 and then 260, and the last
        // half-row by 250 more, which ends at y + 840 within the 1040 of this ground.
        double feet = y + 40 + 100;
        for (int c = 0; c <= 10; ++c) {
            const double x = 60 + c * 110;
            // A thin red line at the feet height shows how each cell stands on its ground.
            fill(cr, x - 45, feet, 90, 1, 200, 60, 60, 255);
            sprite(cr, sheet, c, x, feet, 80);
            text(cr, x, feet + 4, std::to_string(c), 13, tc, tc, tc, 1);
        }
        // walking left as well (mirrored), the map's other direction
        for (int c = 5; c <= 8; ++c) sprite(cr, sheet, c, 1300 + (c - 5) * 110, feet, 80, true);
        // glow and sparkle
        cairo_save(cr);
        cairo_rectangle(cr, 1780, feet - 80, 64, 64);
        cairo_clip(cr);
        // Shifts the whole sheet so that its pixel (384, 768) lands on the clip's corner (1780,
        // feet - 80); the clip hides everything else. The 128 cell below works the same way from
        // (448, 768).
        cairo_set_source_surface(cr, sheet, 1780 - 384, feet - 80 - 768);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_rectangle(cr, 1880, feet - 120, 128, 128);
        cairo_clip(cr);
        cairo_set_source_surface(cr, sheet, 1880 - 448, feet - 120 - 768);
        cairo_paint(cr);
        cairo_restore(cr);
        feet += 190;
        for (int c = 0; c <= 10; ++c) {
            const double x = 95 + c * 175;
            fill(cr, x - 80, feet, 160, 1, 200, 60, 60, 255);
            sprite(cr, sheet, c, x, feet, 150);
        }
        feet += 260;
        for (int c = 0; c <= 10; ++c) {
            // Six cells go in the first row and five in the second, which is 250 lower and shifted
            // by half a step. Cell 7 lands at x = 130 + 300 + 150 = 580.
            const double x = 130 + (c % 6) * 300 + (c >= 6 ? 150 : 0);
            const double f = feet + (c >= 6 ? 250 : 0);
            fill(cr, x - 120, f, 240, 1, 200, 60, 60, 255);
            sprite(cr, sheet, c, x, f, 230);
        }
        y += 1040;
    }
    y += 20;
    // Title pictures over the title screen's dark gradient and over the map.
    text(cr, 20, y, "Title logo (drawn at height 210) and the mascot with the piece (height 168)", 18, 1, 1, 1);
    y += 30;
    cairo_save(cr);
    cairo_rectangle(cr, 20, y, 1000, 400);
    cairo_clip(cr);
    // Raising the map by 150 makes the 400 high window show map rows 150 to 550.
    cairo_set_source_surface(cr, map, 20, y - 150);
    cairo_paint(cr);
    // Bands 8 high imitate a gradient: alpha falls from 190 to 15 over the top 208 units.
    for (int k = 0; k < 26; ++k) fill(cr, 20, y + 8 * k, 1000, 8, 10, 20, 30, 190 - 7 * k);
    // Takes the logo as 1085 by 360. The product is integer arithmetic, giving a half width of
    // 316, so the logo starts at x = 204 and is centred on 520.
    cairo_translate(cr, 20 + 500 - 1085 * 210 / 360 / 2, y + 12);
    cairo_scale(cr, 210.0 / 360, 210.0 / 360);
    cairo_set_source_surface(cr, logo, 0, 0);
    // The filter belongs to the pattern made by the line above, so it has to be set after the
    // source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 1040, y);
    fill(cr, 0, 0, 1000, 400, 20, 30, 44, 255);
    // Unscaled, the logo is wider than the 1000 panel; starting at -40 lets it overhang about
    // equally on both sides.
    cairo_set_source_surface(cr, logo, -40, 20);
    cairo_paint(cr);
    cairo_restore(cr);
    y += 420;
    cairo_save(cr);
    fill(cr, 20, y, 300, 320, 230, 232, 236, 255);
    // For a picture 228 wide, (300 - 228) / 2 = 36 centres it in the panel that starts at 20,
    // hence 56.
    cairo_set_source_surface(cr, piece, 56, y + 10);
    cairo_paint(cr);
    fill(cr, 340, y, 300, 320, 20, 30, 44, 255);
    cairo_translate(cr, 340 + 150 - 168.0 * 228 / 300 / 2, y + 60);
    cairo_scale(cr, 168.0 / 300, 168.0 / 300);
    cairo_set_source_surface(cr, piece, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // Icons on light and dark.
    double x = 680;
    for (int ground = 0; ground < 2; ++ground) {
        const int g = ground ? 30 : 236;
        fill(cr, 660, y + ground * 270, kSheetW - 680, 260, g, g, g + 6, 255);
        x = 680;
        for (int n : kIconSizes) {
            const std::string dir = std::to_string(n) + "x" + std::to_string(n);
            cairo_surface_t* icon = read_png(root + "/desktop/icons/hicolor/" + dir + "/apps/dk.tavlio.Tavlio.png");
            // A missing size is skipped without moving x, so it leaves no gap and does not fail
            // the run.
            if (!icon) continue;
            // Icons up to 256 are drawn pixel for pixel; the 512 one is halved to fit the 260 high
            // band.
            const int shown = std::min(n, 256);
            cairo_save(cr);
            cairo_translate(cr, x, y + ground * 270 + 2);
            cairo_scale(cr, double(shown) / n, double(shown) / n);
            cairo_set_source_surface(cr, icon, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(icon);
            x += shown + 24;
        }
    }
    cairo_destroy(cr);
    // Cairo does not create directories, so this has to come before the write.
    make_parent_dirs(argv[2]);
    cairo_surface_write_to_png(out, argv[2]);
    cairo_surface_destroy(out);
    cairo_surface_destroy(map);
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(logo);
    cairo_surface_destroy(piece);
    std::printf("contact sheet: %s\n", argv[2]);
    return 0;
}
