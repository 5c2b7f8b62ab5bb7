// Water: open sea with waves in perspective, glitter, foam and ripples.
#include "kit.h"

namespace places {

// Paints the water band from y0 down to y1: a gradient fill, then rows of curved marks over it. A
// wave of 0 still gives 30 marks per row, but flat, shorter and fainter; a wave of 1 gives 50. The
// marks come from s.rng, so a changed count or draw order alters everything painted later with the
// same scene.
void sea(Scene& s, double y0, double y1, RGB far, RGB near, double wave) {
  cairo_t* cr = s.cr;
  rect(cr, 0, y0, kWidth, y1 - y0);
  vgrad(cr, y0, y1, far, near);
  cairo_fill(cr);
  // Marks start up to 30 pixels outside the picture and bow upward, so the clip is what keeps the
  // horizon edge straight.
  cairo_save(cr);
  rect(cr, 0, y0, kWidth, y1 - y0);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Rows of wave marks: short and thin at the horizon, long and broad nearby.
  double y = y0 + 1;
  RGB crest = lighter(far, 0.45), trough = darker(near, 0.25);
  while (y < y1) {
    // The floor of 1 avoids a division by zero when the band is less than a pixel high.
    double t = (y - y0) / std::max(1.0, y1 - y0);
    double depth = 0.15 + t;
    int n = int(30 + 20 * wave);
    for (int i = 0; i < n; ++i) {
      double x = s.rng.range(-30, kWidth + 30);
      double len = (10 + 60 * depth) * s.rng.range(0.5, 1.3) * (0.6 + 0.4 * wave);
      double th = (0.8 + 3.5 * depth) * s.rng.range(0.6, 1.2);
      bool light = s.rng.chance(0.5);
      RGB c = light ? jitter(s.rng, crest, 0.04) : jitter(s.rng, trough, 0.04);
      set(cr, c, (light ? 0.35 : 0.3) * (0.6 + 0.4 * wave));
      cairo_set_line_width(cr, th);
      // The ends drop by arc and the control points rise by arc, so the middle of the stroke sits
      // half an arc above y.
      double arc = th * 0.8 * wave;
      cairo_move_to(cr, x - len / 2, y + arc);
      cairo_curve_to(cr, x - len / 6, y - arc, x + len / 6, y - arc, x + len / 2, y + arc);
      cairo_stroke(cr);
    }
    // Row spacing grows with nearness: about 2 pixels at y0, where depth is 0.15, and about 15.7
    // near y1, where it is 1.15.
    y += 1.5 + 9 * depth * depth + 2 * depth;
  }
  cairo_restore(cr);
}

void glitter(Scene& s, double x, double y0, double y1, double width, RGB c) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  int n = int((y1 - y0) * 2.2);
  for (int i = 0; i < n; ++i) {
    double t = s.rng.uni();
    // Squaring t crowds the sparks toward y0: a draw of 0.5 lands only a quarter of the way down.
    double y = y0 + (y1 - y0) * t * t;
    // The path of light widens from 0.25 of width at the top to 1.45 at the bottom.
    double spread = width * (0.25 + 1.2 * (y - y0) / std::max(1.0, y1 - y0));
    // Multiplying two random draws gathers sparks around x and thins them toward the edges.
    double gx = x + s.rng.sym(1.0) * spread * s.rng.uni();
    double len = 3 + 18 * (y - y0) / std::max(1.0, y1 - y0) * s.rng.range(0.4, 1.2);
    set(cr, c, s.rng.range(0.35, 0.9));
    cairo_set_line_width(cr, 1 + 2.0 * (y - y0) / std::max(1.0, y1 - y0));
    cairo_move_to(cr, gx - len / 2, y);
    cairo_line_to(cr, gx + len / 2, y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void foam(Scene& s, double x0, double x1, double y, double thickness, double wobble) {
  cairo_t* cr = s.cr;
  // One seed serves the wave face, the crest strokes and the lace, so all three follow the same
  // wavy line.
  uint32_t seed = uint32_t(s.rng.next());
  // The green-blue face of the wave under its crest.
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y);
  for (double x = x0; x <= x1; x += 8) cairo_line_to(cr, x, y + (noise1(seed, x * 0.02) - 0.5) * wobble);
  cairo_line_to(cr, x1, y + thickness * 2.5);
  cairo_line_to(cr, x0, y + thickness * 2.5);
  cairo_close_path(cr);
  // The noise moves the crest by at most half of wobble, so the gradient starts above its highest
  // point.
  vgrad(cr, y - wobble, y + thickness * 2.5, hex(0x9fd6d0), hex(0x3d7f92), 0.35);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x = x0; x < x1; x += s.rng.range(2, 7)) {
    double yy = y + (noise1(seed, x * 0.02) - 0.5) * wobble;
    double len = s.rng.range(6, 26);
    set(cr, jitter(s.rng, hex(0xf4f8f8), 0.05), s.rng.range(0.5, 0.95));
    cairo_set_line_width(cr, thickness * s.rng.range(0.4, 1.0));
    cairo_move_to(cr, x, yy + s.rng.sym(thickness * 0.6));
    cairo_line_to(cr, x + len, yy + s.rng.sym(thickness * 0.6));
    cairo_stroke(cr);
  }
  // Lace of spent foam spreading in front of the crest.
  for (int i = 0; i < int((x1 - x0) / 4); ++i) {
    double x = s.rng.range(x0, x1);
    double yy = y + (noise1(seed, x * 0.02) - 0.5) * wobble + s.rng.range(thickness, thickness * 4);
    set(cr, hex(0xeef4f4), s.rng.range(0.2, 0.6));
    cairo_set_line_width(cr, s.rng.range(0.8, 2.0));
    double len = s.rng.range(4, 14);
    cairo_move_to(cr, x, yy);
    cairo_line_to(cr, x + len, yy + s.rng.sym(1));
    cairo_stroke(cr);
  }
}

void ripples(Scene& s, Box b, RGB light, int count) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(b.x0, b.x1), y = s.rng.range(b.y0, b.y1);
    // t is 0 at the far edge of the box and 1 at the near edge; it lengthens and thickens the
    // ripples.
    double t = (y - b.y0) / std::max(1.0, b.y1 - b.y0);
    double len = (8 + 30 * t) * s.rng.range(0.5, 1.4);
    bool dark = s.rng.chance(0.45);
    set(cr, dark ? hex(0x10202c) : light, dark ? 0.18 : s.rng.range(0.2, 0.5));
    cairo_set_line_width(cr, 0.8 + 1.8 * t);
    cairo_move_to(cr, x - len / 2, y);
    cairo_curve_to(cr, x - len / 6, y - 1.5, x + len / 6, y - 1.5, x + len / 2, y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace places
