// Skies: the light of each time of day, gradients, sun and moon, clouds.
#include "kit.h"

namespace places {

// Builds the palette and light for one time of day. The light side is fixed by the time and
// doesn't follow sun_x, which only places the disc and glow, so a caller has to choose a position
// that agrees with it. Nothing is painted here; sky copies the light into the scene.
Mood mood(Time t, double sun_x, double sun_y) {
  Mood m{};
  m.sun_x = sun_x;
  m.sun_y = sun_y;
  m.sun_r = 26;
  m.show_sun = false;
  m.moon = false;
  m.stars = 0;
  // There is no default case: a value without a case would keep the zeroed, black colours from
  // Mood{}.
  switch (t) {
    case Time::Day:
      m.top = hex(0x3f7fc8); m.mid = hex(0x79aee0); m.horizon = hex(0xd6e6ef);
      m.sun = hex(0xfff6d8); m.cloud_lit = hex(0xffffff); m.cloud_shade = hex(0xa9bcd4);
      // The values fill Light in declaration order: side, key, shade, haze, then the sun position.
      m.light = {1, hex(0xfff7ea), hex(0xa9b0c8), hex(0xc9dbe8), sun_x, sun_y};
      break;
    case Time::Morning:
      m.top = hex(0x6c9bd2); m.mid = hex(0xb9cfe6); m.horizon = hex(0xf6dcc0);
      m.sun = hex(0xfff0c8); m.cloud_lit = hex(0xfff3e6); m.cloud_shade = hex(0xb7b3c9);
      m.light = {-1, hex(0xfff0dc), hex(0xa8a8c4), hex(0xe4dcd8), sun_x, sun_y};
      break;
    case Time::Golden:
      m.top = hex(0x5d8cc8); m.mid = hex(0xa9c3de); m.horizon = hex(0xf7d9a6);
      m.sun = hex(0xffe6a8); m.cloud_lit = hex(0xffe9c8); m.cloud_shade = hex(0xb0a3b8);
      m.light = {1, hex(0xffe8c4), hex(0x9c98b8), hex(0xe9d7bd), sun_x, sun_y};
      break;
    case Time::Evening:
      m.top = hex(0x3b4f8f); m.mid = hex(0xc58a9a); m.horizon = hex(0xf9c27c);
      m.sun = hex(0xffd48a); m.cloud_lit = hex(0xffb77e); m.cloud_shade = hex(0x7a5f86);
      m.light = {1, hex(0xffd2a0), hex(0x8a7898), hex(0xe3a98e), sun_x, sun_y};
      m.show_sun = true;
      break;
    case Time::Dusk:
      m.top = hex(0x1d2454); m.mid = hex(0x4c3f7e); m.horizon = hex(0xd9786a);
      m.sun = hex(0xffb27a); m.cloud_lit = hex(0xd88a8a); m.cloud_shade = hex(0x3f3766);
      m.light = {1, hex(0xb8a4c0), hex(0x5f5a86), hex(0x7a6494), sun_x, sun_y};
      m.stars = 60;
      break;
    case Time::Night:
      m.top = hex(0x0b1232); m.mid = hex(0x1c2a5a); m.horizon = hex(0x3f5080);
      m.sun = hex(0xf4f0dc); m.cloud_lit = hex(0x6f7ca8); m.cloud_shade = hex(0x2a3360);
      m.light = {-1, hex(0x8090c0), hex(0x404a78), hex(0x34416e), sun_x, sun_y};
      m.moon = true;
      // The moon uses the sun's position and radius fields, and sky draws its disc only when this
      // is set too.
      m.show_sun = true;
      m.sun_r = 20;
      m.stars = 160;
      break;
    case Time::Overcast:
      m.top = hex(0x8c99a8); m.mid = hex(0xaeb8c2); m.horizon = hex(0xd2d6d8);
      m.sun = hex(0xf4f2ea); m.cloud_lit = hex(0xdfe2e6); m.cloud_shade = hex(0x8e98a6);
      m.light = {1, hex(0xeef0f0), hex(0xb0b6c2), hex(0xc8ced4), sun_x, sun_y};
      break;
    case Time::MidnightSun:
      m.top = hex(0x46609e); m.mid = hex(0xc7a3b8); m.horizon = hex(0xffd49a);
      m.sun = hex(0xfff0b8); m.cloud_lit = hex(0xffd0a8); m.cloud_shade = hex(0x9a88a8);
      m.light = {1, hex(0xffe2bc), hex(0x9a9ac4), hex(0xe8c6b0), sun_x, sun_y};
      m.show_sun = true;
      m.sun_r = 30;
      break;
    case Time::Winter:
      m.top = hex(0x6f8fc0); m.mid = hex(0xb4c8e0); m.horizon = hex(0xeef0f2);
      m.sun = hex(0xfffbef); m.cloud_lit = hex(0xffffff); m.cloud_shade = hex(0xb4c0d4);
      m.light = {-1, hex(0xf6f8ff), hex(0xa8b4d0), hex(0xdfe6f0), sun_x, sun_y};
      break;
  }
  return m;
}

// Paints the whole backdrop and must come first in a picture: it covers the surface and sets the
// light that later painters read. Inside, the order is gradient, haze, glow, stars, brush strokes
// and last the disc. horizon has to be above 0, because star brightness divides by it.
void sky(Scene& s, const Mood& m, double horizon) {
  cairo_t* cr = s.cr;
  // Without this, structures painted afterwards would be shaded with whatever light the scene held
  // before.
  s.light = m.light;
  // Anything left unpainted below the horizon shows the horizon colour.
  set(cr, darker(m.horizon, 0.3));
  cairo_paint(cr);
  // Two extra rows overlap the horizon so that no seam shows where the land or sea begins.
  rect(cr, 0, 0, kWidth, horizon + 2);
  vgrad3(cr, 0, horizon, m.top, m.mid, m.horizon, 0.55);
  cairo_fill(cr);
  // Haze thickening toward the horizon: a pale band just above it.
  {
    RGB hz = lighter(mix(m.horizon, m.light.haze, 0.5), 0.25);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, horizon - 70, 0, horizon + 2);
    cairo_pattern_add_color_stop_rgba(p, 0, hz.r, hz.g, hz.b, 0.0);
    // The band is 72 pixels high, so this stop lies 54 pixels down, 16 above the horizon.
    cairo_pattern_add_color_stop_rgba(p, 0.75, hz.r, hz.g, hz.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, hz.r, hz.g, hz.b, 0.5);
    cairo_set_source(cr, p);
    rect(cr, 0, horizon - 70, kWidth, 72);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(p);
  }
  // Warm glow around the sun, even when the disc itself is hidden.
  if (!m.moon) {
    glow(cr, m.sun_x, m.sun_y, m.show_sun ? 420 : 300, m.sun, m.show_sun ? 0.55 : 0.35);
  } else {
    glow(cr, m.sun_x, m.sun_y, 160, hex(0x9fb0e0), 0.35);
  }
  for (int i = 0; i < m.stars; ++i) {
    // Stars stay in the top 80 percent of the sky and dim as they near the horizon; at the lowest
    // point only a fifth of the drawn opacity is left.
    double x = s.rng.range(0, kWidth), y = s.rng.range(0, horizon * 0.8);
    double r = s.rng.range(0.5, 1.5);
    set(cr, hex(0xfff8e8), s.rng.range(0.4, 1.0) * (1.0 - y / horizon));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // Long soft strokes across the sky so it is never a flat field.
  cairo_save(cr);
  rect(cr, 0, 0, kWidth, horizon);
  cairo_clip(cr);
  // These strokes sample what is already painted, so they must follow the gradient, haze and glow.
  // The box overhangs the picture so the edges are covered too, and the clip holds strokes above
  // the horizon.
  brush(s, {-20, -10, kWidth + 20, horizon}, 1400, 70, 9, 0.0, 0.12, 0.035, 0.45);
  brush(s, {-20, -10, kWidth + 20, horizon}, 1400, 30, 4, 0.0, 0.3, 0.03, 0.4);
  cairo_restore(cr);
  // Drawn after the brushing so that the disc keeps a clean edge.
  if (m.show_sun) {
    RGB disc = m.moon ? hex(0xf6f1dc) : m.sun;
    glow(cr, m.sun_x, m.sun_y, m.sun_r * 2.6, disc, 0.6);
    set(cr, disc);
    cairo_arc(cr, m.sun_x, m.sun_y, m.sun_r, 0, 2 * kPi);
    cairo_fill(cr);
    if (m.moon) {
      set(cr, hex(0xd8d2bc), 0.6);
      cairo_arc(cr, m.sun_x - 6, m.sun_y - 4, 5, 0, 2 * kPi);
      // Both spots share one path. The line cairo adds between the arcs is retraced when the fill
      // closes the path, so it encloses no area.
      cairo_arc(cr, m.sun_x + 7, m.sun_y + 6, 3.5, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
}

// Builds one cloud in an off-screen layer, lays it softened over the picture, then brushes it
// there. x, y is the middle of the cloud near its base, and most of h rises above y. w must not be
// 0, since puff sizes divide by it.
void cloud(Scene& s, const Mood& m, double x, double y, double w, double h) {
  Layer l = layer_begin();
  cairo_t* cr = l.cr;
  int puffs = 7 + int(w / 25);
  // A reference, not a copy, so the puffs advance the scene's generator and the next cloud gets
  // other draws.
  Rng& r = s.rng;
  // Dark underside first, then lit crowns offset toward the light.
  double toward = m.sun_x > x ? 1 : -1;
  for (int i = 0; i < puffs; ++i) {
    double px = x + r.range(-0.5, 0.5) * w;
    // edge is 1 in the middle and 0 at the ends, where puffs shrink to half size and rise less,
    // giving a domed outline.
    double edge = 1.0 - std::fabs(px - x) / (0.5 * w);
    double pr = h * r.range(0.35, 0.6) * (0.5 + 0.5 * edge);
    double py = y - pr * 0.3 * edge;
    set(cr, m.cloud_shade, 0.95);
    ellipse(cr, px, py, pr * 1.3, pr);
    cairo_fill(cr);
  }
  set(cr, m.cloud_shade);
  // A broad flat ellipse ties the separate puffs into one base.
  ellipse(cr, x, y + h * 0.05, w * 0.52, h * 0.28);
  cairo_fill(cr);
  for (int i = 0; i < puffs; ++i) {
    double px = x + r.range(-0.45, 0.45) * w;
    double edge = 1.0 - std::fabs(px - x) / (0.5 * w);
    double pr = h * r.range(0.3, 0.5) * (0.5 + 0.5 * edge);
    double py = y - pr * 0.55 * edge - h * 0.12;
    // The bright centre is shifted up and toward the sun but stays inside the outer circle. That
    // circle reaches 1.2 radii while the ellipse is 1.25 wide, so the sides have faded out before
    // the shape ends.
    cairo_pattern_t* p = cairo_pattern_create_radial(px + toward * pr * 0.3, py - pr * 0.4, 0,
                                                     px, py, pr * 1.2);
    RGB a = m.cloud_lit, b = mix(m.cloud_lit, m.cloud_shade, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, b.r, b.g, b.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0);
    cairo_set_source(cr, p);
    ellipse(cr, px, py, pr * 1.25, pr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  layer_end(s, l, 2, 0.92);
  cairo_save(s.cr);
  rect(s.cr, x - w * 0.6, y - h, w * 1.2, h * 1.4);
  cairo_clip(s.cr);
  // brush picks up colours from the scene's picture, so the layer has to be laid down first. A
  // cloud of 200 by 80 gets 266 strokes.
  brush(s, {x - w * 0.55, y - h * 0.9, x + w * 0.55, y + h * 0.3}, int(w * h / 60), 14, 4,
        0.0, 0.6, 0.04, 0.5);
  cairo_restore(s.cr);
}

void clouds(Scene& s, const Mood& m, int count, double y0, double y1, double size) {
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(-40, kWidth + 40);
    double y = s.rng.range(y0, y1);
    // f runs from 0.6 at y0 to 1.2 at y1. With a size of 200, widths range from 84 for the
    // smallest at the top to 312 for the largest at the bottom.
    double f = 0.6 + 0.6 * (y - y0) / std::max(1.0, y1 - y0);
    double w = size * s.rng.range(0.7, 1.3) * f;
    cloud(s, m, x, y, w, w * s.rng.range(0.32, 0.45));
  }
}

// All streaks share one layer, so they are blurred once and faded together. The round cap is set
// on the layer's own context and leaves the scene's untouched.
void streaks(Scene& s, const Mood& m, int count, double y0, double y1) {
  Layer l = layer_begin();
  cairo_set_line_cap(l.cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(-100, kWidth), y = s.rng.range(y0, y1);
    double len = s.rng.range(120, 360), th = s.rng.range(3, 9);
    // The weight stops at 0.7, so no streak takes on the full shade colour.
    RGB c = mix(m.cloud_lit, m.cloud_shade, s.rng.uni() * 0.7);
    set(l.cr, c, s.rng.range(0.4, 0.8));
    cairo_set_line_width(l.cr, th);
    cairo_move_to(l.cr, x, y);
    cairo_curve_to(l.cr, x + len * 0.3, y - 3, x + len * 0.7, y + 3, x + len, y + s.rng.sym(4));
    cairo_stroke(l.cr);
  }
  layer_end(s, l, 2, 0.85);
}

}  // namespace places
