/*
 * Gives the scene painters their tools: colour arithmetic, cairo paths and gradients, random
 * strokes, whole-picture effects, off-screen layers and repeatable noise. A Scene carries the
 * context, its surface, the light and a random generator that advances with use, so changing the
 * order or number of draws changes everything painted after. Path helpers only add shapes and
 * gradient helpers only set the source; the caller paints. Code that edits pixels directly flushes
 * the surface first and marks it dirty afterwards, so cairo and the raw bytes agree. Layers and
 * sprites are opened, drawn into, then closed by their matching end call.
 */
#include "paint.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace places {

namespace {

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Mixes seed and cell into 32 well-scattered bits using integer arithmetic alone, so a given input
// always yields the same value. Negative coordinates wrap to unsigned, which is well defined.
uint32_t hash3(uint32_t seed, int32_t x, int32_t y) {
  uint32_t h = seed * 0x27d4eb2du ^ uint32_t(x) * 0x165667b1u ^ uint32_t(y) * 0x9e3779b1u;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// Keeps the low 24 bits and divides by their maximum, giving 0 to 1 with both ends possible.
double lattice(uint32_t seed, int x, int y) { return (hash3(seed, x, y) & 0xffffff) / 16777215.0; }

// Eases 0 to 1 with zero slope at both ends, so neighbouring noise cells meet without a crease:
// 0.25 becomes about 0.156.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Reads the pixel under (x, y) as an RGB colour (premultiplied data, opaque).
RGB pixel_at(cairo_surface_t* surf, double x, double y) {
  int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  // Points outside the surface read the nearest edge pixel.
  int ix = std::clamp(int(x), 0, w - 1), iy = std::clamp(int(y), 0, h - 1);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  uint32_t p;
  // Copies the pixel as one native 32-bit word, which puts red in bits 16 to 23 on any byte order.
  std::memcpy(&p, data + iy * stride + ix * 4, 4);
  return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0};
}

// A stroke centred on (x, y), its middle pushed sideways by a random bend. The angle is in radians
// and, with y pointing down, positive turns clockwise. It uses the line cap already set on the
// context.
void stroke_one(Scene& s, double x, double y, double len, double width, double angle, RGB c,
                double alpha) {
  cairo_t* cr = s.cr;
  double dx = std::cos(angle) * len * 0.5, dy = std::sin(angle) * len * 0.5;
  double bend = s.rng.sym(len * 0.18);
  double nx = -std::sin(angle) * bend, ny = std::cos(angle) * bend;
  set(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x - dx, y - dy);
  cairo_curve_to(cr, x - dx * 0.3 + nx, y - dy * 0.3 + ny, x + dx * 0.3 + nx, y + dy * 0.3 + ny,
                 x + dx, y + dy);
  cairo_stroke(cr);
}

}  // namespace

// t is not limited: values outside 0 to 1 go past the end colours, so callers that allow this must
// clamp later.
RGB mix(RGB a, RGB b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
RGB mul(RGB a, RGB b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
RGB scale(RGB a, double f) { return {clamp01(a.r * f), clamp01(a.g * f), clamp01(a.b * f)}; }
RGB lighter(RGB a, double t) { return mix(a, {1, 1, 1}, t); }
RGB darker(RGB a, double t) { return mix(a, {0, 0, 0}, t); }
// One shift shared by the three channels changes brightness, and a smaller one for each channel,
// 0.35 of the size, changes the tint slightly.
RGB jitter(Rng& rng, RGB a, double amount) {
  double v = rng.sym(amount);
  return {clamp01(a.r + v + rng.sym(amount * 0.35)), clamp01(a.g + v + rng.sym(amount * 0.35)),
          clamp01(a.b + v + rng.sym(amount * 0.35))};
}
double luma(RGB a) { return 0.299 * a.r + 0.587 * a.g + 0.114 * a.b; }
// Clamps the colour here, so results of mix or shaded that overshoot can be passed in directly;
// alpha goes through as given.
void set(cairo_t* cr, RGB c, double alpha) {
  cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), alpha);
}

// Clamped because a key light above 1 would otherwise push channels out of range.
RGB lit(const Scene& s, RGB c) {
  RGB m = mul(c, s.light.key);
  return {clamp01(m.r), clamp01(m.g), clamp01(m.b)};
}
RGB shaded(const Scene& s, RGB c) { return mul(c, s.light.shade); }
RGB distant(const Scene& s, RGB c, double t) { return mix(c, s.light.haze, t); }

// Takes x, y pairs; a leftover single number is ignored.
void poly(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  poly_n(cr, p, int(xy.size() / 2));
}
// With no points the bounds stay inverted, minimum 1e9 and maximum -1e9.
void poly_bounds(const double* xy, int points, double* minx, double* maxx, double* miny, double* maxy) {
  *minx = 1e9, *maxx = -1e9, *miny = 1e9, *maxy = -1e9;
  for (int i = 0; i < points; ++i) {
    *minx = std::min(*minx, xy[2 * i]);
    *maxx = std::max(*maxx, xy[2 * i]);
    *miny = std::min(*miny, xy[2 * i + 1]);
    *maxy = std::max(*maxy, xy[2 * i + 1]);
  }
}

// Adds a closed subpath to whatever path exists and does not paint it. It reads the first point
// unconditionally, so points must be at least 1.
void poly_n(cairo_t* cr, const double* xy, int points) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, xy[0], xy[1]);
  for (int i = 1; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}
void rect(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // Scaling by zero would put the cairo context into an error state that stops all later drawing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Restoring before the caller paints keeps the ellipse's shape but removes the scaling, so a
  // later stroke has an even width.
  cairo_restore(cr);
}

// Sets the source only. Beyond y0 and y1 the end colours continue, so a shape larger than the span
// is still filled.
void vgrad(cairo_t* cr, double y0, double y1, RGB a, RGB b, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern; this releases only the local one.
  cairo_pattern_destroy(p);
}
void hgrad(cairo_t* cr, double x0, double x1, RGB a, RGB b, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, alpha);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}
// Opaque gradient with a middle colour at mid, a fraction of the way from y0 to y1.
void vgrad3(cairo_t* cr, double y0, double y1, RGB a, RGB b, RGB c, double mid) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, mid, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// Repaints an area with strokes coloured from the pixels beneath them, so it needs a picture
// already in place. User coordinates double as pixel positions, which requires an untransformed
// context.
void brush(Scene& s, Box b, int count, double len, double width, double angle, double angle_var,
           double var, double alpha) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_surface_flush(s.surface);
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(b.x0, b.x1), y = s.rng.range(b.y0, b.y1);
    double l = len * s.rng.range(0.6, 1.4);
    double a = angle + s.rng.sym(angle_var);
    double w = width * s.rng.range(0.6, 1.3);
    double al = alpha * s.rng.range(0.5, 1.0);
    double shift = s.rng.sym(var);
    double hue = s.rng.sym(var * 0.3);
    // Strokes starting outside the clip are dropped, which keeps colours from beyond the shape
    // from being sampled. A dropped stroke also skips the bend drawn in stroke_one, so the clip
    // influences later random numbers.
    if (!cairo_in_clip(cr, x, y)) continue;
    RGB c = pixel_at(s.surface, x, y);
    // hue adds to red and subtracts from blue, making a stroke warmer or cooler: shift 0.02 with
    // hue 0.01 changes red, green and blue by 0.03, 0.02 and 0.01.
    c = {clamp01(c.r + shift + hue), clamp01(c.g + shift), clamp01(c.b + shift - hue)};
    stroke_one(s, x, y, l, w, a, c, al);
  }
  cairo_restore(cr);
}

// Like brush, but varies a given base colour instead of sampling the canvas, so it does not depend
// on what is already painted.
void brush_colour(Scene& s, Box b, RGB base, double var, int count, double len, double width,
                  double angle, double angle_var, double alpha) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(b.x0, b.x1), y = s.rng.range(b.y0, b.y1);
    double l = len * s.rng.range(0.6, 1.4);
    double a = angle + s.rng.sym(angle_var);
    double w = width * s.rng.range(0.6, 1.3);
    double al = alpha * s.rng.range(0.5, 1.0);
    RGB c = jitter(s.rng, base, var);
    stroke_one(s, x, y, l, w, a, c, al);
  }
  cairo_restore(cr);
}

void dabs(Scene& s, Box b, RGB base, double var, int count, double r0, double r1, double alpha) {
  cairo_t* cr = s.cr;
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(b.x0, b.x1), y = s.rng.range(b.y0, b.y1);
    double r = s.rng.range(r0, r1);
    RGB c = jitter(s.rng, base, var);
    double al = alpha * s.rng.range(0.6, 1.0);
    set(cr, c, al);
    ellipse(cr, x, y, r, r * s.rng.range(0.7, 1.0));
    cairo_fill(cr);
  }
}

void glow(cairo_t* cr, double x, double y, double r, RGB c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  // Falling to 0.45 of the strength at about a third of the radius gives a bright core with a
  // long, faint edge.
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  // An arc is joined by a line to any current point, so this expects an empty path.
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Strongest at row y and fading to nothing h rows above and below.
void haze_band(Scene& s, double y, double h, double alpha) {
  cairo_t* cr = s.cr;
  RGB c = lighter(s.light.haze, 0.15);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - h, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  rect(cr, 0, y - h, kWidth, 2 * h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling a unit circle turns the round gradient into an ellipse matching the shape, so the fill
  // has to happen before the restore.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.05, 0.1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.05, 0.1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Three box blurs in a row approximate a Gaussian and spread colour up to 3 * radius pixels. Edge
// pixels are repeated beyond the border. A radius of zero or less leaves the surface as it is.
void blur_surface(cairo_surface_t* surf, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(surf);
  int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  int stride = cairo_image_surface_get_stride(surf);
  unsigned char* data = cairo_image_surface_get_data(surf);
  std::vector<int> line(std::max(w, h) * 4);
  std::vector<unsigned char> tmp(std::max(w, h) * 4);
  for (int pass = 0; pass < 3; ++pass) {
    // Horizontal.
    for (int y = 0; y < h; ++y) {
      unsigned char* row = data + y * stride;
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += row[std::clamp(i, 0, w - 1) * 4 + c];
        for (int x = 0; x < w; ++x) {
          tmp[x * 4 + c] = (unsigned char)(sum / (2 * radius + 1));
          // Slides the window instead of summing it again, so the cost does not grow with radius.
          // With radius 2, moving from x = 0 to 1 adds pixel 3 and removes pixel -2, which is
          // clamped to 0.
          sum += row[std::clamp(x + radius + 1, 0, w - 1) * 4 + c];
          sum -= row[std::clamp(x - radius, 0, w - 1) * 4 + c];
        }
      }
      // Results wait in tmp until the row is finished, because the sliding sum still needs the
      // original values.
      std::memcpy(row, tmp.data(), w * 4);
    }
    // Vertical.
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
          sum += data[std::clamp(i, 0, h - 1) * stride + x * 4 + c];
        for (int y = 0; y < h; ++y) {
          tmp[y * 4 + c] = (unsigned char)(sum / (2 * radius + 1));
          sum += data[std::clamp(y + radius + 1, 0, h - 1) * stride + x * 4 + c];
          sum -= data[std::clamp(y - radius, 0, h - 1) * stride + x * 4 + c];
        }
      }
      for (int y = 0; y < h; ++y) std::memcpy(data + y * stride + x * 4, &tmp[y * 4], 4);
    }
  }
  cairo_surface_mark_dirty(surf);
}

// Mirrors the rows above water_y into the rows from water_y to y1, with ripples, tint and soft
// edges. water_y must not be negative, since rows are addressed from it directly.
void reflect_part(Scene& s, int water_y, int y1, int x0, int x1, double ripple, RGB water,
                  double tint) {
  cairo_surface_flush(s.surface);
  int w = cairo_image_surface_get_width(s.surface);
  int stride = cairo_image_surface_get_stride(s.surface);
  unsigned char* data = cairo_image_surface_get_data(s.surface);
  // A snapshot, so that mirrored pixels and the old values for blending come from the picture
  // before any row was overwritten.
  std::vector<unsigned char> copy(data, data + stride * kHeight);
  x0 = std::max(0, x0);
  x1 = std::min(w, x1);
  uint32_t seed = uint32_t(s.rng.next());
  double feather = std::max(1.0, (x1 - x0) * 0.12);
  for (int y = water_y; y < y1 && y < kHeight; ++y) {
    int d = y - water_y;
    // With water_y 300, row 300 shows 299 and row 310 shows 289; once the top is passed, row 0
    // repeats.
    int sy = water_y - 1 - d;
    if (sy < 0) sy = 0;
    double t = std::min(0.95, tint + d * 0.0015);
    for (int x = x0; x < x1; ++x) {
      double n = noise2(seed, x * 0.012, y * 0.22) - 0.5;
      // Displacement grows with distance from the shoreline: ripple 4 moves a pixel at most 2
      // columns at d = 0 and 8 at d = 100.
      int sx = std::clamp(int(x + n * ripple * (1.0 + d * 0.03)), 0, w - 1);
      const unsigned char* src = &copy[sy * stride + sx * 4];
      unsigned char* dst = data + y * stride + x * 4;
      double band = 0.92 + 0.16 * (noise2(seed + 7, x * 0.01, y * 0.5) - 0.5);
      // Reads bytes as blue, green, red, the order of this format on little-endian machines.
      double b = src[0] / 255.0 * band, g = src[1] / 255.0 * band, r = src[2] / 255.0 * band;
      r = r + (water.r - r) * t;
      g = g + (water.g - g) * t;
      b = b + (water.b - b) * t;
      // Feather the sides and the far end so a partial mirror has no edges.
      double wgt = std::min(1.0, std::min(x - x0, x1 - 1 - x) / feather);
      wgt *= std::min(1.0, (y1 - y) / std::max(1.0, (y1 - water_y) * 0.35));
      // A mirror spanning the full width needs no side fade, and one that also reaches the canvas
      // bottom needs no fade at all.
      if (x0 == 0 && x1 == w) wgt = std::min(1.0, (y1 - y) / std::max(1.0, (y1 - water_y) * 0.35));
      if (y1 >= kHeight && x0 == 0 && x1 == w) wgt = 1.0;
      const unsigned char* old = &copy[y * stride + x * 4];
      b = old[0] / 255.0 + (b - old[0] / 255.0) * wgt;
      g = old[1] / 255.0 + (g - old[1] / 255.0) * wgt;
      r = old[2] / 255.0 + (r - old[2] / 255.0) * wgt;
      dst[0] = (unsigned char)(clamp01(b) * 255 + 0.5);
      dst[1] = (unsigned char)(clamp01(g) * 255 + 0.5);
      dst[2] = (unsigned char)(clamp01(r) * 255 + 0.5);
      dst[3] = 255;
    }
  }
  cairo_surface_mark_dirty(s.surface);
}

void reflect(Scene& s, int water_y, int y1, double ripple, RGB water, double tint) {
  reflect_part(s, water_y, y1, 0, kWidth, ripple, water, tint);
}

void grain(Scene& s, double amount, uint32_t seed) {
  cairo_surface_flush(s.surface);
  int stride = cairo_image_surface_get_stride(s.surface);
  unsigned char* data = cairo_image_surface_get_data(s.surface);
  // A private generator, so adding or removing grain leaves the scene's random sequence untouched.
  Rng fine{seed * 31ull + 5};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Stretched noise reads as horizontal brush marks, finer noise as canvas.
      double broad = fbm(seed, x * 0.045, y * 0.11, 3) - 0.5;
      double canvas = noise2(seed + 3, x * 0.5, y * 0.5) - 0.5;
      double speck = fine.uni() - 0.5;
      // Noise multiplies the colour instead of being added, so black stays black and bright areas
      // show more texture.
      double f = 1.0 + amount * (broad * 1.1 + canvas * 0.35 + speck * 0.12);
      unsigned char* p = data + y * stride + x * 4;
      for (int c = 0; c < 3; ++c) {
        double v = p[c] * f;
        p[c] = (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5));
      }
    }
  }
  cairo_surface_mark_dirty(s.surface);
}

void vignette(Scene& s, double amount) {
  cairo_pattern_t* p =
      cairo_pattern_create_radial(kWidth / 2.0, kHeight / 2.0, kHeight * 0.45, kWidth / 2.0,
                                  kHeight / 2.0, kWidth * 0.68);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.03, 0.08, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.03, 0.08, amount);
  cairo_set_source(s.cr, p);
  cairo_paint(s.cr);
  cairo_pattern_destroy(p);
}

// A transparent surface of canvas size with its own context. Both belong to the caller until
// layer_end releases them.
Layer layer_begin() {
  Layer l;
  l.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  l.cr = cairo_create(l.surface);
  return l;
}

// Finishes the layer's context, blurs the pixels, composites them on the scene and frees the
// surface. The handles in the caller's Layer are dead afterwards.
void layer_end(Scene& s, Layer l, int blur, double alpha) {
  cairo_destroy(l.cr);
  blur_surface(l.surface, blur);
  cairo_save(s.cr);
  cairo_set_source_surface(s.cr, l.surface, 0, 0);
  cairo_paint_with_alpha(s.cr, alpha);
  cairo_restore(s.cr);
  cairo_surface_destroy(l.surface);
}

Sprite sprite_begin(Scene& s) {
  Sprite sp;
  sp.layer = layer_begin();
  cairo_set_antialias(sp.layer.cr, CAIRO_ANTIALIAS_GRAY);
  // The copied scene keeps the light and the current generator state but draws to the layer. Until
  // sprite_end copies the generator back, random numbers drawn from the original scene would be
  // lost.
  sp.scene = s;
  sp.scene.cr = sp.layer.cr;
  sp.scene.surface = sp.layer.surface;
  return sp;
}

// Writes the broken reflection into the scene's pixels first and composites the sprite last, so
// the sprite covers its own reflection. Frees the layer.
void sprite_end(Scene& s, Sprite& sp, double water_y, double depth, double alpha, RGB water) {
  s.rng = sp.scene.rng;  // the sprite's strokes consumed the scene's generator
  cairo_destroy(sp.layer.cr);
  cairo_surface_flush(sp.layer.surface);
  cairo_surface_flush(s.surface);
  int lstride = cairo_image_surface_get_stride(sp.layer.surface);
  const unsigned char* src = cairo_image_surface_get_data(sp.layer.surface);
  int stride = cairo_image_surface_get_stride(s.surface);
  unsigned char* dst = cairo_image_surface_get_data(s.surface);
  uint32_t seed = uint32_t(s.rng.next());
  int wy = int(std::lround(water_y));
  for (int y = std::max(0, wy); y < kHeight && y < wy + int(depth); ++y) {
    int d = y - wy;
    // Fades evenly to zero across depth: alpha 0.6 and depth 100 leave 0.3 at row 50.
    double fade = alpha * (1.0 - double(d) / depth);
    double tint = std::min(0.9, 0.15 + d * 0.005);
    for (int x = 0; x < kWidth; ++x) {
      double n = noise2(seed, x * 0.02, y * 0.35) - 0.5;
      int sx = std::clamp(int(x + n * (2.0 + d * 0.12)), 0, kWidth - 1);
      int sy = wy - 1 - d;
      if (sy < 0) break;
      const unsigned char* p = src + sy * lstride + sx * 4;
      double a = p[3] / 255.0;
      // Skips empty pixels, and also prevents the division by a further down.
      if (a <= 0) continue;
      // Broken into ripple bands: every few rows a gap of plain water.
      double band = noise2(seed + 11, x * 0.015, y * 0.6);
      double k = fade * a * (band < 0.22 ? 0.35 : 1.0);
      unsigned char* q = dst + y * stride + x * 4;
      // Stored channels are already multiplied by alpha; dividing recovers the true colour before
      // tinting and blending.
      double cb = p[0] / 255.0 / a, cg = p[1] / 255.0 / a, cr = p[2] / 255.0 / a;
      cr += (water.r - cr) * tint;
      cg += (water.g - cg) * tint;
      cb += (water.b - cb) * tint;
      q[0] = (unsigned char)(clamp01(q[0] / 255.0 + (cb - q[0] / 255.0) * k) * 255 + 0.5);
      q[1] = (unsigned char)(clamp01(q[1] / 255.0 + (cg - q[1] / 255.0) * k) * 255 + 0.5);
      q[2] = (unsigned char)(clamp01(q[2] / 255.0 + (cr - q[2] / 255.0) * k) * 255 + 0.5);
    }
  }
  cairo_surface_mark_dirty(s.surface);
  cairo_save(s.cr);
  cairo_set_source_surface(s.cr, sp.layer.surface, 0, 0);
  cairo_paint(s.cr);
  cairo_restore(s.cr);
  cairo_surface_destroy(sp.layer.surface);
}

// Blends the four lattice values around the point, first along x and then along y, so the result
// stays within 0 to 1.
double noise2(uint32_t seed, double x, double y) {
  // Floor rather than truncation, so that -0.3 belongs to cell -1 and the noise runs smoothly
  // across zero.
  double fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  double tx = smooth(x - fx), ty = smooth(y - fy);
  double a = lattice(seed, ix, iy), b = lattice(seed, ix + 1, iy);
  double c = lattice(seed, ix, iy + 1), d = lattice(seed, ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Adds finer and weaker copies of the noise, then divides by the total weight, 0.875 for three
// octaves, to stay within 0 to 1. octaves must be at least 1, or this becomes 0 / 0.
double fbm(uint32_t seed, double x, double y, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise2(seed + i * 101, x, y);
    norm += amp;
    // A factor slightly off 2 keeps the grids of successive octaves from lining up.
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

// A slice at y = 0.5, halfway between two lattice rows, so each value is the average of both.
double noise1(uint32_t seed, double x) { return noise2(seed, x, 0.5); }

}  // namespace places
