#include "pibo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLine = 5.5;  // outline width in figure units

// Palette.
constexpr unsigned kInk = 0x1b2130;        // outlines
constexpr unsigned kBodyLight = 0x4f6288;  // dark plumage, lit side
constexpr unsigned kBodyDark = 0x1c2638;   // dark plumage, shaded side
constexpr unsigned kBelly = 0xfffbf2;
constexpr unsigned kBellyShade = 0xdcd6cf;
constexpr unsigned kOrange = 0xffa62b;
constexpr unsigned kOrangeDark = 0xe06a12;
constexpr unsigned kCape = 0xd8293b;
constexpr unsigned kCapeDark = 0x8c1224;
constexpr unsigned kSteel = 0xd6dde5;
constexpr unsigned kSteelDark = 0x7f8c9c;
constexpr unsigned kGold = 0xffd255;
constexpr unsigned kGoldDark = 0xc4851c;
constexpr unsigned kHorn = 0xfff3d6;
constexpr unsigned kHornDark = 0xc9ae82;
constexpr unsigned kLeather = 0xa86a38;
constexpr unsigned kLeatherDark = 0x6b3f1e;
constexpr unsigned kCheek = 0xff8d9d;

double deg(double d) { return d * kPi / 180.0; }

void rgb(cairo_t* cr, unsigned c, double a = 1.0) {
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
}

void stop(cairo_pattern_t* p, double at, unsigned c, double a = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                      (c & 255) / 255.0, a);
}

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Fills the current path with a vertical two-colour gradient between y0 and y1.
void fill_vertical(cairo_t* cr, double y0, double y1, unsigned top, unsigned bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    stop(p, 0, top);
    stop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Fills with a radial gradient lit from (lx, ly).
void fill_radial(cairo_t* cr, double lx, double ly, double r, unsigned light, unsigned dark) {
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, r * 0.05, lx, ly, r);
    stop(p, 0, light);
    stop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The cartoon outline: strokes the current path twice as wide behind the fill
// that follows, so overlapping sub-paths get one outer outline.
void outline_behind(cairo_t* cr, double width = kLine) {
    rgb(cr, kInk);
    cairo_set_line_width(cr, width * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

void outline_over(cairo_t* cr, double width = kLine) {
    rgb(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A light rim just inside the current path (kept), strongest at the upper
// left, so the dark plumage keeps its shape on a dark ground.
void rim_light(cairo_t* cr, double width, double x0, double y0, double x1, double y1) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.62, 0.74, 0.95, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.66, 0.90, 0.25);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The same rim for a shape made of several overlapping parts: `shape(inset)`
// adds the shape's path shrunk by inset; the rim is the band between the
// shape and its shrunk copy, so the parts' inner crossings stay clean.
template <class Shape>
void rim_light_union(cairo_t* cr, double width, double x0, double y0, double x1, double y1, Shape shape) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(0.0);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.62, 0.74, 0.95, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.66, 0.90, 0.25);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_new_path(cr);
    shape(width);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A soft white gloss spot.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// ---- figure geometry (front view, ground at y = 0) ----
constexpr double kBodyY = -118, kBodyRX = 94, kBodyRY = 108;
constexpr double kHeadY = -228, kHeadR = 90;
constexpr double kShoulderX = 76, kShoulderY = -168;

// A raised flipper pivots a little further out, clear of the head.
double shoulder_x(double angle) {
    const double t = std::clamp((angle - 90) / 60, 0.0, 1.0);
    return kShoulderX + 10 * t;
}

// The upper-body transform of a pose: squash/stretch about the ground, lean
// about the hips, then the bob.
void upper_body_transform(cairo_t* cr, const Pose& p) {
    cairo_translate(cr, 0, p.bob);
    cairo_translate(cr, 0, -40);
    cairo_rotate(cr, deg(p.tilt));
    cairo_translate(cr, 0, 40);
    cairo_scale(cr, p.stretch_x, p.stretch_y);
}

// ---- parts ----

void draw_contact_shadow(cairo_t* cr, double width) {
    cairo_save(cr);
    cairo_translate(cr, 0, -1);
    cairo_scale(cr, width, 8);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.07, 0.12, 0.32);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.07, 0.12, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// One foot: a rounded three-toed paddle. Front view: seen from the front,
// toes toward the viewer; side view: seen from the side, toes to the right.
void draw_foot(cairo_t* cr, double x, double lift, double turn, bool side, bool far) {
    cairo_save(cr);
    cairo_translate(cr, x, -lift);
    cairo_rotate(cr, deg(turn));
    cairo_new_path(cr);
    if (side) {
        // heel at the left, toes to the right
        cairo_move_to(cr, -26, -4);
        cairo_curve_to(cr, -30, -22, -8, -28, 8, -22);
        cairo_curve_to(cr, 22, -18, 40, -14, 50, -8);
        cairo_curve_to(cr, 58, -3, 54, 4, 44, 4);
        cairo_line_to(cr, -20, 4);
        cairo_curve_to(cr, -28, 4, -30, 0, -26, -4);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, -30, -6);
        cairo_curve_to(cr, -32, -24, 32, -24, 30, -6);
        // three toes along the front edge
        cairo_curve_to(cr, 34, 4, 22, 8, 17, 3);
        cairo_curve_to(cr, 12, 9, 1, 9, 0, 3);
        cairo_curve_to(cr, -1, 9, -12, 9, -17, 3);
        cairo_curve_to(cr, -22, 8, -34, 4, -30, -6);
        cairo_close_path(cr);
    }
    outline_behind(cr, kLine * 0.9);
    fill_vertical(cr, -24, 8, far ? 0xe8901f : kOrange, far ? 0xb85610 : kOrangeDark);
    cairo_new_path(cr);
    if (!far) gloss(cr, side ? 14 : -8, -14, 14, 5, 0.55);
    cairo_restore(cr);
}

// A flipper from a shoulder: a long rounded teardrop. angle is measured from
// hanging straight down, positive away from the body; dir is -1 for the
// figure's side at screen left, +1 at screen right.
void draw_flipper(cairo_t* cr, double sx, double sy, double angle, double dir, double length,
                  unsigned light, unsigned dark) {
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_rotate(cr, deg(-dir * angle));
    // local frame: the flipper runs along +y from the shoulder
    const double w = 25;
    cairo_new_path(cr);
    cairo_move_to(cr, -w * dir * 0.2, -14);
    cairo_curve_to(cr, w * 1.25, -10, w * 0.9, length * 0.55, w * 0.25, length);
    cairo_curve_to(cr, 0, length + 10, -w * 0.55, length + 4, -w * 0.6, length * 0.8);
    cairo_curve_to(cr, -w * 1.1, length * 0.45, -w * 1.1, -12, -w * dir * 0.2, -14);
    cairo_close_path(cr);
    outline_behind(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(-w, 0, w, length * 0.4);
    stop(p, 0, light);
    stop(p, 1, dark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    rim_light(cr, 9, -w, -10, w, length);
    cairo_new_path(cr);
    gloss(cr, -w * 0.2, length * 0.3, 8, length * 0.22, 0.22);
    cairo_restore(cr);
}

// The cape hanging from the shoulders behind the body (front view): flares
// past the body's sides and ends in a rippled hem above the feet.
void draw_cape_front(cairo_t* cr, const Pose& p) {
    const double flare = 118 + 34 * p.cape_flare;
    const double hem = -26 - 36 * p.cape_flare;
    cairo_new_path(cr);
    cairo_move_to(cr, -58, -196);
    cairo_curve_to(cr, -100, -150, -flare + 10, -80, -flare, hem);
    // rippled hem from left to right
    const int waves = 5;
    for (int i = 0; i < waves; ++i) {
        double x0 = -flare + 2 * flare * i / waves;
        double x1 = -flare + 2 * flare * (i + 1) / waves;
        double dip = 14 + 6 * std::sin(p.cape_wave + i * 1.7);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, hem + dip, x0 + (x1 - x0) * 0.7, hem + dip, x1, hem);
    }
    cairo_curve_to(cr, flare - 10, -80, 100, -150, 58, -196);
    cairo_close_path(cr);
    outline_behind(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-flare, 0, flare, 0);
    stop(g, 0, kCapeDark);
    stop(g, 0.22, kCape);
    stop(g, 0.5, kCapeDark);
    stop(g, 0.78, kCape);
    stop(g, 1, kCapeDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Side view cape: from the neck it streams back (to the left), rippling.
void draw_cape_side(cairo_t* cr, const Pose& p) {
    const double w = std::sin(p.cape_wave);
    const double tail_x = -150 - 14 * p.cape_flare + 8 * w;
    const double tail_y = -40 - 12 * w;
    cairo_new_path(cr);
    cairo_move_to(cr, 10, -196);
    cairo_curve_to(cr, -50, -204, -100, -176, -118, -128);
    cairo_curve_to(cr, -134 + 6 * w, -96, tail_x - 6, tail_y - 40, tail_x, tail_y);
    cairo_curve_to(cr, tail_x + 20, tail_y + 14 + 6 * w, tail_x + 40, tail_y - 2, tail_x + 58, tail_y + 8 - 4 * w);
    cairo_curve_to(cr, tail_x + 74, tail_y + 16, tail_x + 90, tail_y + 6, tail_x + 104, tail_y + 10);
    cairo_curve_to(cr, -10, -80, 0, -150, 10, -196);
    cairo_close_path(cr);
    outline_behind(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-120, -190, -20, -40);
    stop(g, 0, kCape);
    stop(g, 0.55, 0xb81c30);
    stop(g, 1, kCapeDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // a fold line
    cairo_move_to(cr, -50, -170);
    cairo_curve_to(cr, -70, -130, -80, -90, tail_x + 50, tail_y + 4);
    rgb(cr, 0x7a0e1e, 0.55);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The dark body and head as one silhouette, with the white belly.
void draw_body_front(cairo_t* cr) {
    auto shape = [cr](double in) {
        ellipse_path(cr, 0, kBodyY, kBodyRX - in, kBodyRY - in);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, kHeadY, kHeadR - in, 0, 2 * kPi);
    };
    cairo_new_path(cr);
    shape(0);
    outline_behind(cr);
    fill_radial(cr, -40, -250, 260, kBodyLight, kBodyDark);
    rim_light_union(cr, 7, -90, -300, 90, -20, shape);
    cairo_new_path(cr);
    // belly
    ellipse_path(cr, 0, -104, 70, 86);
    cairo_pattern_t* g = cairo_pattern_create_radial(-14, -130, 10, 0, -104, 96);
    stop(g, 0, kBelly);
    stop(g, 0.7, kBelly);
    stop(g, 1, kBellyShade);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // rim light on the plumage
    gloss(cr, -52, -170, 16, 40, 0.18);
}

void draw_body_side(cairo_t* cr) {
    auto shape = [cr](double in) {
        ellipse_path(cr, 0, kBodyY, 84 - in, kBodyRY - in);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 12, kHeadY, kHeadR - 4 - in, 0, 2 * kPi);
    };
    cairo_new_path(cr);
    shape(0);
    outline_behind(cr);
    fill_radial(cr, -10, -250, 250, kBodyLight, kBodyDark);
    rim_light_union(cr, 7, -90, -300, 90, -20, shape);
    cairo_new_path(cr);
    // belly on the front (right) side, clipped to the body
    cairo_save(cr);
    ellipse_path(cr, 0, kBodyY, 84, kBodyRY);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipse_path(cr, 40, -104, 56, 88);
    cairo_pattern_t* g = cairo_pattern_create_radial(50, -130, 8, 40, -104, 96);
    stop(g, 0, kBelly);
    stop(g, 0.7, kBelly);
    stop(g, 1, kBellyShade);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The white face mask: two lobes around the eyes meeting above the beak.
void draw_face_front(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -250);
    cairo_curve_to(cr, -22, -284, -76, -276, -74, -226);
    cairo_curve_to(cr, -72, -186, -36, -168, 0, -170);
    cairo_curve_to(cr, 36, -168, 72, -186, 74, -226);
    cairo_curve_to(cr, 76, -276, 22, -284, 0, -250);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-20, -240, 10, 0, -222, 90);
    stop(g, 0, 0xffffff);
    stop(g, 0.75, kBelly);
    stop(g, 1, 0xe6e0d8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void draw_face_side(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 30, -262);
    cairo_curve_to(cr, 70, -282, 102, -250, 98, -214);
    cairo_curve_to(cr, 94, -184, 70, -170, 44, -174);
    cairo_curve_to(cr, 16, -180, 8, -236, 30, -262);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(54, -236, 6, 60, -222, 70);
    stop(g, 0, 0xffffff);
    stop(g, 0.8, kBelly);
    stop(g, 1, 0xe6e0d8);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// One eye at (x, y): big glossy pupil, or a closed lid line, or a happy arc.
void draw_eye(cairo_t* cr, double x, double y, const Pose& p, double scale) {
    const double rx = 14 * scale, ry = 19 * scale;
    if (p.eyes == Eyes::open) {
        cairo_new_path(cr);
        ellipse_path(cr, x + p.look_x * 5, y + p.look_y * 5, rx, ry);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ry, 0, y + ry);
        stop(g, 0, 0x2a2f45);
        stop(g, 1, 0x0d0f18);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // highlights
        rgb(cr, 0xffffff);
        cairo_arc(cr, x + p.look_x * 5 - rx * 0.32, y + p.look_y * 5 - ry * 0.38, rx * 0.42, 0, 2 * kPi);
        cairo_fill(cr);
        rgb(cr, 0xffffff, 0.8);
        cairo_arc(cr, x + p.look_x * 5 + rx * 0.35, y + p.look_y * 5 + ry * 0.4, rx * 0.2, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (p.eyes == Eyes::closed) {
        // resting lids: a downward curve with a lash tick
        cairo_new_path(cr);
        cairo_move_to(cr, x - rx * 1.1, y + 2);
        cairo_curve_to(cr, x - rx * 0.5, y + ry * 0.7, x + rx * 0.5, y + ry * 0.7, x + rx * 1.1, y + 2);
        outline_over(cr, 5.5 * scale);
    } else {
        // happy squint: an upward arc
        cairo_new_path(cr);
        cairo_move_to(cr, x - rx * 1.1, y + ry * 0.35);
        cairo_curve_to(cr, x - rx * 0.5, y - ry * 0.7, x + rx * 0.5, y - ry * 0.7, x + rx * 1.1, y + ry * 0.35);
        outline_over(cr, 6.5 * scale);
    }
}

void draw_cheek(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 17, 10);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, ((kCheek >> 16) & 255) / 255.0, ((kCheek >> 8) & 255) / 255.0,
                                      (kCheek & 255) / 255.0, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, ((kCheek >> 16) & 255) / 255.0, ((kCheek >> 8) & 255) / 255.0,
                                      (kCheek & 255) / 255.0, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Front beak: a small rounded wedge; open shows a dark mouth and tongue.
void draw_beak_front(cairo_t* cr, double open) {
    const double y = -204;
    if (open > 0) {
        const double h = 8 + 16 * open;
        // mouth
        cairo_new_path(cr);
        cairo_move_to(cr, -20, y);
        cairo_curve_to(cr, -16, y + h + 10, 16, y + h + 10, 20, y);
        cairo_close_path(cr);
        outline_behind(cr, 4.5);
        rgb(cr, 0x7a1d2a);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipse_path(cr, 0, y + h * 0.75, 10, 5 + 2 * open);
        rgb(cr, 0xff6f7d);
        cairo_fill(cr);
        // lower beak
        cairo_new_path(cr);
        cairo_move_to(cr, -16, y + h);
        cairo_curve_to(cr, -10, y + h + 12, 10, y + h + 12, 16, y + h);
        cairo_curve_to(cr, 8, y + h + 4, -8, y + h + 4, -16, y + h);
        cairo_close_path(cr);
        outline_behind(cr, 4);
        rgb(cr, kOrangeDark);
        cairo_fill(cr);
    }
    // upper beak
    cairo_new_path(cr);
    cairo_move_to(cr, -24, y - 4);
    cairo_curve_to(cr, -20, y - 18, 20, y - 18, 24, y - 4);
    cairo_curve_to(cr, 20, y + 8, 6, y + 16, 0, y + 17);
    cairo_curve_to(cr, -6, y + 16, -20, y + 8, -24, y - 4);
    cairo_close_path(cr);
    outline_behind(cr, 4.5);
    fill_vertical(cr, y - 16, y + 16, kOrange, kOrangeDark);
    cairo_new_path(cr);
    gloss(cr, -7, y - 6, 9, 4, 0.75);
}

void draw_beak_side(cairo_t* cr, double open) {
    const double x = 84, y = -212;
    if (open > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 4);
        cairo_line_to(cr, x + 34, y + 8 + 10 * open);
        cairo_curve_to(cr, x + 20, y + 18 + 12 * open, x + 4, y + 16, x, y + 10);
        cairo_close_path(cr);
        outline_behind(cr, 4);
        rgb(cr, kOrangeDark);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x - 8, y - 14);
    cairo_curve_to(cr, x + 14, y - 18, x + 40, y - 6, x + 46, y + 4);
    cairo_curve_to(cr, x + 30, y + 10, x + 8, y + 10, x - 6, y + 8);
    cairo_close_path(cr);
    outline_behind(cr, 4.5);
    fill_vertical(cr, y - 16, y + 10, kOrange, kOrangeDark);
    cairo_new_path(cr);
    gloss(cr, x + 12, y - 6, 10, 3.5, 0.7);
}

// A horn of the helmet, from its root (x, y), curving outward and up.
void draw_horn(cairo_t* cr, double x, double y, double dir, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, dir * size, size);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -12);
    cairo_curve_to(cr, 26, -18, 44, -36, 46, -66);
    cairo_curve_to(cr, 56, -40, 44, 0, 4, 12);
    cairo_close_path(cr);
    cairo_restore(cr);
    outline_behind(cr, 5);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + dir * 46 * size, y - 66 * size);
    stop(g, 0, kHornDark);
    stop(g, 0.35, kHorn);
    stop(g, 1, 0xfffdf6);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The helmet: a steel dome over the head with a riveted golden band and two
// small ivory horns. cx shifts it for the side view.
void draw_helmet(cairo_t* cr, double cx, bool side) {
    const double r = kHeadR + 6;
    const double band_y = -266;
    if (side) {
        draw_horn(cr, cx - 66, band_y - 8, -1, 0.85);  // the far horn, behind the dome
    } else {
        draw_horn(cr, cx - 78, band_y - 10, -1, 1.0);
        draw_horn(cr, cx + 78, band_y - 10, 1, 1.0);
    }
    // dome: the part of a circle above the band
    cairo_new_path(cr);
    const double a = std::asin((band_y - 2 - kHeadY) / r);  // negative angle
    cairo_arc(cr, cx, kHeadY, r, kPi - a, 2 * kPi + a);
    cairo_close_path(cr);
    outline_behind(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 30, kHeadY - 90, 4, cx, kHeadY - 50, 110);
    stop(g, 0, 0xffffff);
    stop(g, 0.35, kSteel);
    stop(g, 1, kSteelDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // crest ridge
    cairo_new_path(cr);
    cairo_move_to(cr, cx, kHeadY - r + 2);
    cairo_line_to(cr, cx, band_y - 4);
    if (side) cairo_new_path(cr);
    rgb(cr, kSteelDark, 0.8);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // band
    const double half = std::sqrt(r * r - (band_y - kHeadY) * (band_y - kHeadY)) + 4;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - half, band_y - 10);
    cairo_curve_to(cr, cx - half * 0.5, band_y - 18, cx + half * 0.5, band_y - 18, cx + half, band_y - 10);
    cairo_line_to(cr, cx + half + 2, band_y + 6);
    cairo_curve_to(cr, cx + half * 0.5, band_y - 2, cx - half * 0.5, band_y - 2, cx - half - 2, band_y + 6);
    cairo_close_path(cr);
    outline_behind(cr, 5);
    fill_vertical(cr, band_y - 18, band_y + 6, kGold, kGoldDark);
    cairo_new_path(cr);
    // rivets
    for (int i = -3; i <= 3; ++i) {
        const double t = i / 3.5;
        const double rx = cx + t * half * 0.9;
        const double ry = band_y - 5 - 7 * (1 - t * t);
        rgb(cr, 0xfff2b8);
        cairo_arc(cr, rx, ry, 3.6, 0, 2 * kPi);
        cairo_fill(cr);
        rgb(cr, kGoldDark, 0.9);
        cairo_arc(cr, rx + 1, ry + 1.2, 1.8, 0, 2 * kPi);
        cairo_fill(cr);
    }
    gloss(cr, cx - 36, kHeadY - 84, 24, 11, 0.85);
    if (side) draw_horn(cr, cx + 58, band_y - 8, 1, 0.95);  // the near horn
}

// The neck clasp that holds the cape, with its two ties.
void draw_clasp(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -56, -176);
    cairo_curve_to(cr, -30, -158, 30, -158, 56, -176);
    cairo_curve_to(cr, 30, -150, -30, -150, -56, -176);
    cairo_close_path(cr);
    outline_behind(cr, 4);
    rgb(cr, kCape);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -160, 11, 0, 2 * kPi);
    outline_behind(cr, 4);
    fill_radial(cr, -4, -164, 12, 0xfff3b0, kGoldDark);
    cairo_new_path(cr);
}

void draw_satchel_strap(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 36, -190);
    cairo_curve_to(cr, 20, -140, -20, -90, -52, -58);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    rgb(cr, kInk);
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    rgb(cr, kLeatherDark);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
}

void draw_satchel_bag(cairo_t* cr, double swing) {
    cairo_save(cr);
    cairo_translate(cr, -58, -58);
    cairo_rotate(cr, deg(swing));
    cairo_new_path(cr);
    cairo_move_to(cr, -34, -6);
    cairo_line_to(cr, 30, -6);
    cairo_curve_to(cr, 34, 20, 32, 40, 24, 46);
    cairo_line_to(cr, -26, 46);
    cairo_curve_to(cr, -34, 40, -36, 20, -34, -6);
    cairo_close_path(cr);
    outline_behind(cr);
    fill_vertical(cr, -6, 46, kLeather, kLeatherDark);
    cairo_new_path(cr);
    // flap
    cairo_move_to(cr, -36, -8);
    cairo_line_to(cr, 32, -8);
    cairo_curve_to(cr, 32, 12, 20, 22, -2, 22);
    cairo_curve_to(cr, -24, 22, -36, 12, -36, -8);
    cairo_close_path(cr);
    outline_behind(cr, 4);
    fill_vertical(cr, -8, 22, 0xc4834a, kLeather);
    cairo_new_path(cr);
    // buckle
    cairo_rectangle(cr, -7, 14, 14, 12);
    outline_behind(cr, 3);
    rgb(cr, kGold);
    cairo_fill(cr);
    gloss(cr, -16, 0, 12, 4, 0.35);
    cairo_restore(cr);
}

void draw_front(cairo_t* cr, const Pose& p) {
    if (p.contact_shadow) draw_contact_shadow(cr, 110);
    cairo_save(cr);
    upper_body_transform(cr, p);
    draw_cape_front(cr, p);
    cairo_restore(cr);

    // feet sit under the body; drawn after it so the toes overlap the belly's bottom
    cairo_save(cr);
    upper_body_transform(cr, p);
    draw_body_front(cr);
    cairo_restore(cr);
    draw_foot(cr, -40 + p.left_foot_x, p.left_foot_lift, -p.left_foot_turn, false, false);
    draw_foot(cr, 40 + p.right_foot_x, p.right_foot_lift, p.right_foot_turn, false, false);

    cairo_save(cr);
    upper_body_transform(cr, p);
    draw_face_front(cr);
    draw_cheek(cr, -54, -194);
    draw_cheek(cr, 54, -194);
    draw_eye(cr, -30, -226, p, 1.0);
    draw_eye(cr, 30, -226, p, 1.0);
    draw_beak_front(cr, p.beak_open);
    draw_clasp(cr);
    if (!p.holds_piece) {
        draw_flipper(cr, -shoulder_x(p.left_flipper), kShoulderY, p.left_flipper, -1, 104, kBodyLight, kBodyDark);
        draw_flipper(cr, shoulder_x(p.right_flipper), kShoulderY, p.right_flipper, 1, 104, 0x3f5072, kBodyDark);
    }
    draw_helmet(cr, 0, false);
    if (p.holds_piece) {
        // the piece held up before the belly, gripped at its sides
        cairo_save(cr);
        cairo_translate(cr, 0, -100);
        cairo_rotate(cr, deg(-7));
        draw_jigsaw_piece(cr, 112);
        cairo_restore(cr);
        draw_flipper(cr, -kShoulderX - 4, kShoulderY, p.left_flipper, -1, 86, kBodyLight, kBodyDark);
        draw_flipper(cr, kShoulderX + 4, kShoulderY, p.right_flipper, 1, 86, 0x3f5072, kBodyDark);
    }
    cairo_restore(cr);
}

void draw_side(cairo_t* cr, const Pose& p) {
    if (p.contact_shadow) draw_contact_shadow(cr, 100);
    // far foot, darker, behind everything
    draw_foot(cr, -6 + p.right_foot_x, p.right_foot_lift, p.right_foot_turn, true, true);
    cairo_save(cr);
    upper_body_transform(cr, p);
    draw_cape_side(cr, p);
    // far flipper peeks out behind the body
    draw_flipper(cr, 8, kShoulderY + 6, -p.left_flipper * 0.8, 1, 92, 0x334160, 0x151c2a);
    draw_body_side(cr);
    draw_face_side(cr);
    if (p.satchel) draw_satchel_strap(cr);
    cairo_restore(cr);

    draw_foot(cr, 6 + p.left_foot_x, p.left_foot_lift, p.left_foot_turn, true, false);

    cairo_save(cr);
    upper_body_transform(cr, p);
    if (p.satchel) draw_satchel_bag(cr, -p.left_flipper * 0.15);
    draw_cheek(cr, 70, -192);
    draw_eye(cr, 56, -230, p, 0.95);
    draw_beak_side(cr, p.beak_open);
    // near flipper, swinging about the shoulder (positive swings forward)
    draw_flipper(cr, -4, kShoulderY, -p.left_flipper, -1, 88, kBodyLight, kBodyDark);
    draw_helmet(cr, 12, true);
    cairo_restore(cr);
}

}  // namespace

void draw_pibo(cairo_t* cr, const Pose& pose) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (pose.side)
        draw_side(cr, pose);
    else
        draw_front(cr, pose);
    cairo_restore(cr);
}

void draw_pibo_head(cairo_t* cr, bool bold) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // centre the head and helmet on the origin
    cairo_translate(cr, 0, -kHeadY + 22);
    Pose p;
    cairo_new_path(cr);
    cairo_arc(cr, 0, kHeadY, kHeadR, 0, 2 * kPi);
    outline_behind(cr, bold ? 9 : kLine);
    fill_radial(cr, -40, -270, 200, kBodyLight, kBodyDark);
    rim_light(cr, 16, -90, -320, 90, -140);
    cairo_new_path(cr);
    draw_face_front(cr);
    draw_cheek(cr, -54, -194);
    draw_cheek(cr, 54, -194);
    draw_eye(cr, -30, -226, p, bold ? 1.25 : 1.0);
    draw_eye(cr, 30, -226, p, bold ? 1.25 : 1.0);
    draw_beak_front(cr, 0);
    draw_helmet(cr, 0, false);
    cairo_restore(cr);
}

void draw_jigsaw_piece(cairo_t* cr, double s) {
    const double h = s / 2;
    const double k = s * 0.2;  // knob radius
    auto knob = [&](double ax, double ay, double nx, double ny, double outward) {
        // from the edge midpoint, a knob of radius k along the normal (nx, ny)
        const double tx = -ny, ty = nx;  // edge direction
        const double neck = k * 0.55;
        const double o = outward;
        cairo_line_to(cr, ax - tx * neck, ay - ty * neck);
        cairo_curve_to(cr, ax - tx * neck + nx * o * k * 0.6, ay - ty * neck + ny * o * k * 0.6,
                       ax - tx * k * 1.3 + nx * o * k * 1.7, ay - ty * k * 1.3 + ny * o * k * 1.7,
                       ax + nx * o * k * 1.9, ay + ny * o * k * 1.9);
        cairo_curve_to(cr, ax + tx * k * 1.3 + nx * o * k * 1.7, ay + ty * k * 1.3 + ny * o * k * 1.7,
                       ax + tx * neck + nx * o * k * 0.6, ay + ty * neck + ny * o * k * 0.6,
                       ax + tx * neck, ay + ty * neck);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, -h, -h);
    knob(0, -h, 0, -1, 1);   // top: knob out (edge runs left to right, normal up)
    cairo_line_to(cr, h, -h);
    knob(h, 0, 1, 0, 1);     // right: knob out
    cairo_line_to(cr, h, h);
    knob(0, h, 0, 1, -1);    // bottom: socket in
    cairo_line_to(cr, -h, h);
    knob(-h, 0, -1, 0, -1);  // left: socket in
    cairo_close_path(cr);
    outline_behind(cr, kLine);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // sky
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, -h - k * 2, 0, h);
    stop(sky, 0, 0x4aa3e8);
    stop(sky, 1, 0xbfe6ff);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // sun
    rgb(cr, 0xffe27a);
    cairo_arc(cr, h * 0.45, -h * 0.45, s * 0.14, 0, 2 * kPi);
    cairo_fill(cr);
    // hills
    cairo_move_to(cr, -h * 2, h * 0.25);
    cairo_curve_to(cr, -h * 0.6, -h * 0.35, h * 0.2, h * 0.2, h * 2, -h * 0.05);
    cairo_line_to(cr, h * 2, h * 2);
    cairo_line_to(cr, -h * 2, h * 2);
    cairo_close_path(cr);
    fill_vertical(cr, -h * 0.3, h, 0x7fcf57, 0x3d8f38);
    cairo_new_path(cr);
    cairo_move_to(cr, -h * 2, h * 0.75);
    cairo_curve_to(cr, -h * 0.2, h * 0.2, h * 0.6, h * 0.9, h * 2, h * 0.5);
    cairo_line_to(cr, h * 2, h * 2);
    cairo_line_to(cr, -h * 2, h * 2);
    cairo_close_path(cr);
    rgb(cr, 0x2f7a34);
    cairo_fill(cr);
    cairo_restore(cr);
    // bevel: light upper-left rim
    cairo_new_path(cr);
    gloss(cr, -h * 0.45, -h * 0.5, h * 0.5, h * 0.22, 0.45);
}

void draw_crown(cairo_t* cr, double w) {
    const double h = w * 0.62;
    const double x0 = -w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0 - w * 0.04, -h);
    cairo_line_to(cr, x0 + w * 0.25, -h * 0.5);
    cairo_line_to(cr, 0, -h * 1.15);
    cairo_line_to(cr, -x0 - w * 0.25, -h * 0.5);
    cairo_line_to(cr, -x0 + w * 0.04, -h);
    cairo_line_to(cr, -x0, 0);
    cairo_close_path(cr);
    outline_behind(cr, w * 0.035);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -h, 0, 0);
    stop(g, 0, 0xfff0a0);
    stop(g, 0.5, kGold);
    stop(g, 1, kGoldDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // band
    cairo_rectangle(cr, x0 - w * 0.02, -h * 0.26, w * 1.04, h * 0.26);
    outline_behind(cr, w * 0.03);
    fill_vertical(cr, -h * 0.26, 0, 0xffe07a, kGoldDark);
    cairo_new_path(cr);
    // jewels and tip pearls
    const double jx[3] = {-w * 0.28, 0, w * 0.28};
    const unsigned jc[3] = {0x2f7fe0, 0xe0283c, 0x2f7fe0};
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, jx[i], -h * 0.13, w * 0.055, 0, 2 * kPi);
        outline_behind(cr, w * 0.015);
        rgb(cr, jc[i]);
        cairo_fill(cr);
        rgb(cr, 0xffffff, 0.8);
        cairo_arc(cr, jx[i] - w * 0.018, -h * 0.13 - w * 0.018, w * 0.018, 0, 2 * kPi);
        cairo_fill(cr);
    }
    const double px[3] = {x0 - w * 0.04, 0, -x0 + w * 0.04};
    const double py[3] = {-h, -h * 1.15, -h};
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, px[i], py[i], w * 0.06, 0, 2 * kPi);
        outline_behind(cr, w * 0.015);
        fill_radial(cr, px[i] - w * 0.02, py[i] - w * 0.02, w * 0.07, 0xffffff, 0xe8d9a8);
        cairo_new_path(cr);
    }
    gloss(cr, -w * 0.2, -h * 0.62, w * 0.12, h * 0.2, 0.6);
}

Pose sprite_pose(int cell) {
    Pose p;
    switch (cell) {
    case 0:  // standing, eyes open
        break;
    case 1:  // blink
        p.eyes = Eyes::closed;
        break;
    case 2:  // cheering, flippers half raised
        p.left_flipper = p.right_flipper = 100;
        p.beak_open = 0.7;
        p.cape_flare = 0.5;
        p.contact_shadow = false;
        p.bob = -4;
        break;
    case 3:  // cheering, flippers high
        p.left_flipper = p.right_flipper = 138;
        p.eyes = Eyes::happy;
        p.beak_open = 1.0;
        p.cape_flare = 0.8;
        p.cape_wave = 1.5;
        p.stretch_y = 1.03;
        p.contact_shadow = false;
        break;
    case 4:  // pointing to the side (screen left)
        p.left_flipper = 98;
        p.right_flipper = 16;
        p.look_x = -0.9;
        p.beak_open = 0.35;
        p.tilt = -4;
        p.cape_wave = 0.8;
        break;
    case 5: case 6: case 7: case 8: {  // walk cycle, side view facing right
        const int f = cell - 5;
        p.side = true;
        p.satchel = true;
        p.right_flipper = 0;
        // contact, passing, contact (other foot), passing
        const double near_x[4] = {34, 4, -30, 0};
        const double far_x[4] = {-30, 0, 34, 4};
        // The foot behind, toes down, just clears the ground at contact, so
        // it stays inside the cell.
        const double near_lift[4] = {0, 14, 4, 0};
        const double far_lift[4] = {4, 0, 0, 14};
        const double near_turn[4] = {-10, 6, 8, 0};
        const double far_turn[4] = {8, 0, -10, 6};
        const double bob[4] = {2, -9, 2, -9};
        const double tilt[4] = {5, 2, 5, 2};
        const double swing[4] = {-26, 0, 26, 0};
        p.left_foot_x = near_x[f];
        p.right_foot_x = far_x[f];
        p.left_foot_lift = near_lift[f];
        p.right_foot_lift = far_lift[f];
        p.left_foot_turn = near_turn[f];
        p.right_foot_turn = far_turn[f];
        p.bob = bob[f];
        p.tilt = tilt[f];
        p.left_flipper = swing[f];
        p.cape_wave = f * kPi / 2;
        p.cape_flare = 0.3;
        break;
    }
    case 9:  // crouching, flippers out
        p.stretch_y = 0.84;
        p.stretch_x = 1.07;
        p.left_flipper = p.right_flipper = 70;
        p.beak_open = 0.25;
        p.left_foot_x = -8;
        p.right_foot_x = 8;
        p.contact_shadow = false;
        break;
    case 10:  // jumping, flippers up
        p.stretch_y = 1.05;
        p.stretch_x = 0.97;
        p.left_flipper = p.right_flipper = 146;
        p.eyes = Eyes::happy;
        p.beak_open = 0.9;
        p.left_foot_turn = p.right_foot_turn = 22;
        p.left_foot_lift = p.right_foot_lift = 8;
        p.left_foot_x = 6;
        p.right_foot_x = -6;
        p.cape_flare = 1.0;
        p.cape_wave = 2.4;
        p.contact_shadow = false;
        p.bob = -6;
        break;
    default:
        break;
    }
    return p;
}
