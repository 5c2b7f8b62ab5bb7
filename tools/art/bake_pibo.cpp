// Bakes Pibo's pictures: the sprite sheet, the title logo, the
// mascot-with-piece picture and the application icons.
// Usage: bake_pibo <source dir>   (writes under assets/pictures and desktop/icons)
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "image_io.h"
#include "pibo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Position and size in whole pixels, with x and y the top left corner counted from the sheet's top
// left.
struct Cell { int x, y, w, h; };
// The sprite sheet's cell table (sheet pixels).
constexpr Cell kCells[13] = {
    {0, 0, 384, 384},      {384, 0, 384, 384},    {768, 0, 384, 384},   {1152, 0, 384, 384},
    {1536, 0, 384, 384},   {0, 384, 384, 384},    {384, 384, 384, 384}, {768, 384, 384, 384},
    {1152, 384, 384, 384}, {1536, 384, 384, 384}, {0, 768, 384, 384},   {384, 768, 64, 64},
    {448, 768, 128, 128},
};
// Three rows of 384 fill the height of 1152 exactly; the five mascot cells in a row take 1920 of
// the 2048 columns, so a strip of 128 stays clear at the right.
constexpr int kSheetW = 2048, kSheetH = 1152;
constexpr double kFeetRow = 370;  // ground line inside a 384-pixel mascot cell
// Clear pixels a pose keeps from its cell's left, top and right edges, and
// from the bottom edge (the feet reach 12 pixels below the ground line).
constexpr int kSideMargin = 4, kBottomMargin = 1;
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Returns a fully transparent premultiplied ARGB surface. The caller owns it and must destroy it.
cairo_surface_t* new_surface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// The soft glow dot: white, alpha falling smoothly to zero at the rim.
void paint_glow(cairo_surface_t* s, const Cell& c) {
    // The pixels are written directly, so pending cairo drawing has to be flushed first and the
    // surface marked dirty afterwards, or cairo may work from stale contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The radius comes from the width alone and serves both axes, so the cell has to be square.
    const double r = c.w / 2.0;
    for (int j = 0; j < c.h; ++j) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(c.y + j) * stride);
        for (int i = 0; i < c.w; ++i) {
            // The distance is taken from pixel centres and scaled so that the cell's outermost
            // pixels land at 1 or beyond. With w = 64, column 0 is 31.5 from the centre and 31.5 /
            // 31.5 = 1, so the cell's border pixels are fully clear.
            const double d = std::hypot(i + 0.5 - r, j + 0.5 - r) / (r - 0.5);
            // The test on d keeps the base of the power positive; a negative base with the
            // exponent 2.2 would give NaN. Halfway out, d = 0.5 gives 0.75 to the power 2.2, about
            // 0.53, which is stored as 135.
            const double a = d < 1 ? std::pow(1 - d * d, 2.2) : 0.0;
            const uint32_t v = static_cast<uint32_t>(std::lround(a * 255));
            row[c.x + i] = (v << 24) | (v << 16) | (v << 8) | v;  // premultiplied white
        }
    }
    cairo_surface_mark_dirty(s);
}

// The four-pointed sparkle: a concave star with a warm halo.
void paint_sparkle(cairo_t* cr, const Cell& c) {
    const double cx = c.x + c.w / 2.0, cy = c.y + c.h / 2.0;
    // R is the distance of the tips from the centre and r that of the control points between them;
    // in the 128-pixel cell they are about 60 and 9.
    const double R = c.w * 0.47, r = c.w * 0.07;
    cairo_save(cr);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    cairo_clip(cr);
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.w * 0.36);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.7, 0.7);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_new_path(cr);
    for (int k = 0; k < 4; ++k) {
        // The tips run top, right, bottom, left, as y grows downwards. Each curve ends at the tip
        // where the next begins, so a single move_to at k = 0 gives one closed outline.
        const double a = k * kPi / 2 - kPi / 2;
        const double px = cx + R * std::cos(a), py = cy + R * std::sin(a);
        const double na = a + kPi / 2;
        const double qx = cx + R * std::cos(na), qy = cy + R * std::sin(na);
        if (k == 0) cairo_move_to(cr, px, py);
        // concave edge through a point near the centre
        const double mx = cx + r * std::cos(a + kPi / 4), my = cy + r * std::sin(a + kPi / 4);
        // Both control points are the same point, which pulls the edge strongly inwards. In the
        // 128-pixel cell the middle of each edge passes about 17 pixels from the centre, against
        // 60 at the tips.
        cairo_curve_to(cr, mx, my, mx, my, qx, qy);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.97, 0.82, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0.85);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The ink box of a pose drawn with its anchor at the middle of a surface
// three cells wide and high, relative to the anchor.
void pose_ink(const Pose& pose, const Cell& c, double* left, double* top, double* right, double* bottom) {
    // The room of a whole extra cell on each side lets a pose that overflows its own cell be
    // measured without being cut off.
    const int w = 3 * c.w, h = 3 * c.h;
    cairo_surface_t* s = new_surface(w, h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, w / 2.0, h / 2.0);
    draw_pibo(cr, pose);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The box starts inside out, so the first inked pixel sets all four sides. The pose has to
    // paint at least one pixel for the results to mean anything.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                // A pixel with any alpha at all counts, faint antialiased edges included. The
                // maxima are inclusive, hence the + 1 when they become distances: with w = 1152,
                // x1 = 759 gives right = 760 - 576 = 184.
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    cairo_surface_destroy(s);
    *left = w / 2.0 - x0;
    *right = x1 + 1 - w / 2.0;
    *top = h / 2.0 - y0;
    *bottom = y1 + 1 - h / 2.0;
}

bool bake_sheet(const std::string& path) {
    cairo_surface_t* s = new_surface(kSheetW, kSheetH);
    cairo_t* cr = cairo_create(s);
    // Cells 0 to 10 hold the mascot poses; 11 and 12 are filled after the loop with the glow and
    // the sparkle.
    for (int i = 0; i <= 10; ++i) {
        const Cell& c = kCells[i];
        // A pose that would reach its cell's margins is drawn a little
        // smaller about its anchor (the middle of the ground line), which
        // stays where the game places the cell.
        double left, top, right, bottom;
        pose_ink(sprite_pose(i), c, &left, &top, &right, &bottom);
        // Starting at 1 means poses are shrunk when needed but never enlarged.
        double k = 1;
        // The room around the anchor is 188 pixels to each side, 366 above and 13 below, and the
        // tightest of the four ratios wins. A pose reaching 196 to the left gets k = 188 / 196,
        // about 0.959.
        k = std::min(k, (c.w / 2.0 - kSideMargin) / left);
        k = std::min(k, (c.w / 2.0 - kSideMargin) / right);
        k = std::min(k, (kFeetRow - kSideMargin) / top);
        k = std::min(k, (c.h - kFeetRow - kBottomMargin) / bottom);
        if (k < 1) std::printf("cell %d drawn at %.3f to keep inside its margins\n", i, k);
        cairo_save(cr);
        cairo_rectangle(cr, c.x, c.y, c.w, c.h);
        cairo_clip(cr);
        // The move to the anchor comes before the scaling, so the offset stays in sheet pixels and
        // the ground line remains at row 370 whatever k is.
        cairo_translate(cr, c.x + c.w / 2.0, c.y + kFeetRow);
        cairo_scale(cr, k, k);
        draw_pibo(cr, sprite_pose(i));
        cairo_restore(cr);
    }
    paint_sparkle(cr, kCells[12]);
    cairo_destroy(cr);
    // This overwrites the cell's pixels instead of blending, and it bypasses the cairo context,
    // which is finished with by now.
    paint_glow(s, kCells[11]);
    const bool ok = write_png_rgba(path, s);
    cairo_surface_destroy(s);
    return ok;
}

// Box-blurs an A8 surface in place (three passes approximate a Gaussian).
void blur_a8(cairo_surface_t* s, int radius) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    // Holds an untouched copy of the current row or column, because the sliding window still needs
    // old values that have already been overwritten in the surface. One buffer serves both
    // directions, hence the larger of the two sizes.
    std::vector<int> tmp(static_cast<size_t>(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            unsigned char* row = d + static_cast<size_t>(y) * stride;
            for (int x = 0; x < w; ++x) tmp[x] = row[x];
            int sum = 0;
            // The sum covers the 2 * radius + 1 samples around position 0. Positions outside the
            // surface repeat the edge pixel, so the divisor stays the same everywhere and a
            // uniform area keeps its value.
            for (int x = -radius; x <= radius; ++x) sum += tmp[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                row[x] = static_cast<unsigned char>(sum / (2 * radius + 1));
                // Moves the window one step by adding the sample that enters and dropping the one
                // that leaves, so the cost per pixel does not grow with the radius. With radius 6,
                // going from x = 10 to 11 adds sample 17 and drops sample 4.
                sum += tmp[std::clamp(x + radius + 1, 0, w - 1)] - tmp[std::clamp(x - radius, 0, w - 1)];
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) tmp[y] = d[static_cast<size_t>(y) * stride + x];
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += tmp[std::clamp(y, 0, h - 1)];
            for (int y = 0; y < h; ++y) {
                d[static_cast<size_t>(y) * stride + x] = static_cast<unsigned char>(sum / (2 * radius + 1));
                sum += tmp[std::clamp(y + radius + 1, 0, h - 1)] - tmp[std::clamp(y - radius, 0, h - 1)];
            }
        }
    }
    cairo_surface_mark_dirty(s);
}

// A soft drop shadow of whatever draw() paints, offset by (dx, dy).
template <class Draw>
void drop_shadow(cairo_t* cr, int w, int h, double dx, double dy, int radius, double alpha, Draw draw) {
    // The mask stores alpha only, so the colour draw() uses has no effect, just its coverage. It
    // should have the size of the target, since draw() paints at its usual coordinates and the
    // offset is applied later.
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(m);
    cairo_set_operator(mc, CAIRO_OPERATOR_CLEAR);
    cairo_paint(mc);
    // Without going back to OVER, draw() would erase instead of paint.
    cairo_set_operator(mc, CAIRO_OPERATOR_OVER);
    draw(mc);
    cairo_destroy(mc);
    blur_a8(m, radius);
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0.08, 0.04, 0.02, alpha);
    // The blurred mask is multiplied by the source's alpha. Since dx and dy are in user space, a
    // transform active on cr would move the shadow too.
    cairo_mask_surface(cr, m, dx, dy);
    cairo_restore(cr);
    cairo_surface_destroy(m);
}

// Fixed font options, so the lettering does not depend on the machine's
// hinting settings.
void fix_font_options(PangoContext* ctx) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, o);
    cairo_font_options_destroy(o);
}

// Lays out a line of text and returns the layout with its ink extents.
PangoLayout* make_layout(cairo_t* cr, const char* text, const char* family, double px, PangoRectangle* ink) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    fix_font_options(pango_layout_get_context(l));
    // The layout may hold results based on the context's former options, so it has to be told that
    // they changed.
    pango_layout_context_changed(l);
    PangoFontDescription* fd = pango_font_description_from_string(family);
    // An absolute size is in device units, so px means pixels and does not vary with the font
    // map's resolution.
    pango_font_description_set_absolute_size(fd, px * PANGO_SCALE);
    pango_layout_set_font_description(l, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(l, text, -1);
    PangoRectangle logical;
    // The ink box is relative to the layout's origin and its x and y need not be zero, which is
    // why callers subtract them when placing text. The caller owns the returned layout and must
    // unref it.
    pango_layout_get_pixel_extents(l, ink, &logical);
    return l;
}

// Pibo holding a jigsaw piece (front view).
Pose holding_pose() {
    Pose p;
    p.holds_piece = true;
    p.left_flipper = p.right_flipper = -8;
    p.beak_open = 0.45;
    p.cape_flare = 0.35;
    p.cape_wave = 0.6;
    return p;
}

bool bake_title(const std::string& path) {
    const int W = 1085, H = 360;
    cairo_surface_t* s = new_surface(W, H);
    cairo_t* cr = cairo_create(s);

    // Lettering: measured first, then centred in the space right of Pibo.
    const char* word = "Tavlio";
    const char* family = "Noto Serif Display Black";
    PangoRectangle ink;
    const double area_x0 = 300, area_x1 = 1070;
    double size = 230;
    PangoLayout* l = make_layout(cr, word, family, size, &ink);
    // The word may be at most 770 - 24 = 746 pixels wide, which leaves 12 at each side for the
    // outline that reaches 10 beyond the letters. An ink width of 800 would bring the size from
    // 230 down to about 214.
    if (ink.width > area_x1 - area_x0 - 24) {
        size *= (area_x1 - area_x0 - 24) / ink.width;
        g_object_unref(l);
        l = make_layout(cr, word, family, size, &ink);
    }
    const double tx = (area_x0 + area_x1) / 2 - ink.width / 2.0 - ink.x;
    const double ty = 244 - (ink.y + ink.height);  // letters' foot at y 244
    // Captures l by reference, so it must be called before l is released, and it picks up the
    // final layout if the word was resized.
    auto word_path = [&](cairo_t* c) {
        cairo_move_to(c, tx, ty);
        pango_cairo_layout_path(c, l);
    };
    // The shadow shape includes the 20-pixel outline, so it matches the outlined word and not the
    // bare letters.
    drop_shadow(cr, W, H, 7, 11, 6, 0.55, [&](cairo_t* c) {
        word_path(c);
        cairo_set_line_width(c, 20);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(c);
        cairo_fill(c);
    });
    // One path is painted from the widest layer to the narrowest: the dark stroke reaches 10
    // pixels outside the letters, the brown one 4.5, and the gradient fill then covers the inner
    // halves of both. The preserve calls keep the path alive up to the clip below.
    word_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 20);
    cairo_set_source_rgb(cr, 0.22, 0.11, 0.05);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 9);
    cairo_set_source_rgb(cr, 0.55, 0.27, 0.07);
    cairo_stroke_preserve(cr);
    const double top = ty + ink.y, bot = ty + ink.y + ink.height;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bot);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 0.97, 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0.42, 1.0, 0.80, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 0.58, 0.95, 0.62, 0.10);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.80, 0.40, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // gloss across the upper half of the letters
    cairo_save(cr);
    // Uses up the letter path as a clip, so that the gloss and the rim stay inside the letters
    // until the restore.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, W, top);
    cairo_line_to(cr, W, top + (bot - top) * 0.36);
    cairo_curve_to(cr, W * 0.7, top + (bot - top) * 0.48, W * 0.3, top + (bot - top) * 0.30, 0,
                   top + (bot - top) * 0.42);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 0.33);
    cairo_fill(cr);
    // a thin dark rim inside the bottom edges
    cairo_translate(cr, 0, -5);
    word_path(cr);
    cairo_set_source_rgba(cr, 0.45, 0.18, 0.02, 0.45);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The crown, tilted on the T's top left.
    cairo_save(cr);
    // The origin is moved to the T first, so the rotation turns the crown about that point,
    // roughly 14 degrees anticlockwise.
    cairo_translate(cr, tx + ink.x + 56, top + 14);
    cairo_rotate(cr, -0.24);
    draw_crown(cr, 80);
    cairo_restore(cr);

    // Subtitle.
    PangoRectangle sink;
    PangoLayout* sl = make_layout(cr, "med inspiration fra Kongeriget Danmark", "Noto Sans Bold", 36, &sink);
    const double sx = (area_x0 + area_x1) / 2 - sink.width / 2.0 - sink.x;
    // Centres the ink vertically on y 306, whereas the word above is placed by its foot.
    const double sy = 306 - (sink.y + sink.height / 2.0);
    drop_shadow(cr, W, H, 3, 5, 4, 0.6, [&](cairo_t* c) {
        cairo_move_to(c, sx, sy);
        pango_cairo_layout_path(c, sl);
        cairo_set_line_width(c, 8);
        cairo_stroke_preserve(c);
        cairo_fill(c);
    });
    cairo_move_to(cr, sx, sy);
    pango_cairo_layout_path(cr, sl);
    // The stroke goes under the fill, so 4 pixels of dark outline remain visible around the
    // letters. The round joins set for the word still apply.
    cairo_set_line_width(cr, 8);
    cairo_set_source_rgb(cr, 0.22, 0.11, 0.05);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 0.94, 0.80);
    cairo_fill(cr);

    // Pibo with the piece at the left.
    cairo_save(cr);
    // Drawn last, so Pibo lies over any lettering he overlaps.
    cairo_translate(cr, 150, 352);
    cairo_scale(cr, 0.98, 0.98);
    draw_pibo(cr, holding_pose());
    cairo_restore(cr);

    g_object_unref(sl);
    g_object_unref(l);
    cairo_destroy(cr);
    const bool ok = write_png_rgba(path, s);
    cairo_surface_destroy(s);
    return ok;
}

bool bake_mascot_piece(const std::string& path) {
    const int W = 228, H = 300;
    cairo_surface_t* s = new_surface(W, H);
    cairo_t* cr = cairo_create(s);
    // The anchor is placed in unscaled pixels, centred and 6 above the bottom edge, because the
    // scaling follows it.
    cairo_translate(cr, W / 2.0, H - 6);
    cairo_scale(cr, 0.84, 0.84);
    draw_pibo(cr, holding_pose());
    cairo_destroy(cr);
    const bool ok = write_png_rgba(path, s);
    cairo_surface_destroy(s);
    return ok;
}

// The application icon: Pibo's helmeted head on a round sky badge.
bool bake_icon(const std::string& path, int n) {
    cairo_surface_t* s = new_surface(n, n);
    cairo_t* cr = cairo_create(s);
    const double c = n / 2.0;
    // With the rim's line centred on this radius, the badge just fits: at n = 64 it reaches 30.08
    // + 1.44 = 31.52 of the 32 pixels available.
    const double r = n * 0.47;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.4, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.92, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.62, 0.88);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The rim is kept at least one pixel wide; at 16 pixels the proportional width would be 0.72.
    cairo_set_line_width(cr, std::max(1.0, n * 0.045));
    cairo_set_source_rgb(cr, 0.87, 0.66, 0.20);
    cairo_stroke(cr);
    const bool bold = n <= 32;
    // The head takes up a larger share of the badge at small sizes, to stay readable: the scale is
    // about 0.065 at 16 pixels, 0.116 at 32 and 0.212 at 64.
    const double scale = n * (n <= 16 ? 1.06 : bold ? 0.94 : 0.86) / 260.0;
    cairo_translate(cr, c, c + n * 0.05);
    cairo_scale(cr, scale, scale);
    draw_pibo_head(cr, bold);
    cairo_destroy(cr);
    const bool ok = write_png_rgba(path, s);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bake_pibo <source dir>\n");
        return 2;
    }
    const std::string root = argv[1];
    // In the calls that follow, the baking stands to the left of && ok, so every picture is still
    // attempted after an earlier one has failed.
    bool ok = bake_sheet(root + "/assets/pictures/sprites.png");
    ok = bake_title(root + "/assets/pictures/title_logo.png") && ok;
    ok = bake_mascot_piece(root + "/assets/pictures/mascot_piece.png") && ok;
    for (int n : kIconSizes) {
        const std::string dir = std::to_string(n) + "x" + std::to_string(n);
        ok = bake_icon(root + "/desktop/icons/hicolor/" + dir + "/apps/dk.tavlio.Tavlio.png", n) && ok;
    }
    // The window's own icon, embedded in the game.
    ok = bake_icon(root + "/assets/pictures/icon.png", 64) && ok;
    if (!ok) std::fprintf(stderr, "bake_pibo: could not write every picture\n");
    // The exit status is 0 when every picture was written, 1 when any failed and 2 for a missing
    // argument.
    return ok ? 0 : 1;
}
