// The painting kit shared by every place picture: colours, the seeded random
// generator, the light of the scene, and the basic strokes and pixel passes
// that give the pictures their soft, brushed look.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace places {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr double kPi = 3.14159265358979323846;

// Deterministic generator (splitmix64). Every picture owns one, seeded from
// its place number, so pictures never share random state.
struct Rng {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uni() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double a, double b) { return a + (b - a) * uni(); }
  double sym(double a) { return (uni() * 2.0 - 1.0) * a; }
  int below(int n) { return int(uni() * n); }
  bool chance(double p) { return uni() < p; }
};

struct RGB {
  double r, g, b;
};

constexpr RGB hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
RGB mix(RGB a, RGB b, double t);
RGB mul(RGB a, RGB b);
RGB scale(RGB a, double f);
RGB lighter(RGB a, double t);  // toward white
RGB darker(RGB a, double t);   // toward black
RGB jitter(Rng& rng, RGB a, double amount);
double luma(RGB a);
void set(cairo_t* cr, RGB c, double alpha = 1.0);

// How the scene is lit: which side the light comes from, what lit and shaded
// faces are multiplied by, and the haze that distance fades into.
struct Light {
  double dir;  // -1 light from the left, +1 from the right
  RGB key;
  RGB shade;
  RGB haze;
  double sun_x, sun_y;  // where the glow of the sun (or moon) sits
};

struct Scene {
  cairo_t* cr;
  cairo_surface_t* surface;
  Rng rng;
  Light light;
};

RGB lit(const Scene& s, RGB c);
RGB shaded(const Scene& s, RGB c);
RGB distant(const Scene& s, RGB c, double t);

// Paths.
void poly(cairo_t* cr, std::initializer_list<double> xy);
void poly_n(cairo_t* cr, const double* xy, int points);
// The bounding box of a polygon given as x, y pairs.
void poly_bounds(const double* xy, int points, double* minx, double* maxx, double* miny, double* maxy);
void rect(cairo_t* cr, double x, double y, double w, double h);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Sources.
void vgrad(cairo_t* cr, double y0, double y1, RGB a, RGB b, double alpha = 1.0);
void hgrad(cairo_t* cr, double x0, double x1, RGB a, RGB b, double alpha = 1.0);
void vgrad3(cairo_t* cr, double y0, double y1, RGB a, RGB b, RGB c, double mid = 0.5);

// Rectangle helper for areas.
struct Box {
  double x0, y0, x1, y1;
};

// Short curved brush strokes inside the box (and the current clip). Each
// stroke takes the colour already painted under its middle and shifts it by
// up to `var` lighter or darker, so texture follows the painted gradients.
void brush(Scene& s, Box b, int count, double len, double width, double angle, double angle_var,
           double var, double alpha);
// Brush strokes of a given colour family, not sampled.
void brush_colour(Scene& s, Box b, RGB base, double var, int count, double len, double width,
                  double angle, double angle_var, double alpha);
// Round dabs of a colour family (foliage, flowers, gravel).
void dabs(Scene& s, Box b, RGB base, double var, int count, double r0, double r1, double alpha);

// A radial glow of colour c fading out at radius r.
void glow(cairo_t* cr, double x, double y, double r, RGB c, double alpha);
// A band of the scene's haze centred on y and fading over h above and below:
// laid over far land so distance reads lighter and bluer.
void haze_band(Scene& s, double y, double h, double alpha);
// A soft dark ellipse under things standing on the ground.
void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Pixel passes on the whole picture.
void blur_surface(cairo_surface_t* surf, int radius);
// Mirror the picture above water_y into rows water_y..y1, rippled and tinted.
void reflect(Scene& s, int water_y, int y1, double ripple, RGB water, double tint);
// Mirror the columns x0..x1 only (a moat or canal between banks).
void reflect_part(Scene& s, int water_y, int y1, int x0, int x1, double ripple, RGB water,
                  double tint);
// Canvas grain: a low fractal luminance texture over everything.
void grain(Scene& s, double amount, uint32_t seed);
void vignette(Scene& s, double amount);

// Soft layers: draw into an off-screen picture, blur it, lay it over.
struct Layer {
  cairo_surface_t* surface;
  cairo_t* cr;
};
Layer layer_begin();
void layer_end(Scene& s, Layer l, int blur, double alpha);

// Floating things with their mirror image: paint them through `scene` (which
// draws into an off-screen layer), then sprite_end lays the mirror below
// water_y, rippled and faded toward the water colour over `depth` rows, and
// the things themselves over it.
struct Sprite {
  Layer layer;
  Scene scene;
};
Sprite sprite_begin(Scene& s);
void sprite_end(Scene& s, Sprite& sp, double water_y, double depth, double alpha, RGB water);

// Smooth value noise in [0,1] and its fractal sum.
double noise2(uint32_t seed, double x, double y);
double fbm(uint32_t seed, double x, double y, int octaves);
double noise1(uint32_t seed, double x);

}  // namespace places
