// Bakes the painted map of the Danish realm (1000 x 736 JPEG): Denmark with
// Bornholm in true position, the neighbours in a muted tone, and framed
// insets for Greenland and the Faroe Islands. Geography from the GSHHG
// full-resolution shorelines through GMT.
// Usage: bake_map <source dir> <cache dir>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "geo.h"
#include "image_io.h"
#include "places.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSS = 2;  // the map is painted at twice its size, then halved
constexpr int kW = 1000 * kSS, kH = 736 * kSS;
constexpr double kTopCalm = 56, kBottomCalm = 696;  // under the top bar and the instruction band
constexpr double kCompassX = 100, kCompassY = 168, kCompassR = 38;

struct RGB { double r, g, b; };

RGB mix(RGB a, RGB b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
RGB scale(RGB a, double k) { return {a.r * k, a.g * k, a.b * k}; }
RGB hex(unsigned c) { return {double((c >> 16) & 255), double((c >> 8) & 255), double(c & 255)}; }

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// ---- deterministic noise ----
uint32_t hash3(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
double hash01(int x, int y, int seed) { return (hash3(x, y, seed) & 0xffffff) / double(0x1000000); }

double value_noise(double x, double y, int seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    const double a = hash01(xi, yi, seed), b = hash01(xi + 1, yi, seed);
    const double c = hash01(xi, yi + 1, seed), d = hash01(xi + 1, yi + 1, seed);
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

double fbm(double x, double y, int seed, int octaves = 4) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value_noise(x, y, seed + 17 * i);
        norm += amp;
        x = x * 2.03 + 11.7;
        y = y * 2.03 + 5.3;
        amp *= 0.5;
    }
    return sum / norm;
}

// ---- distance transform (exact Euclidean, Felzenszwalb-Huttenlocher) ----
void edt_1d(const std::vector<double>& f, int n, std::vector<double>& d, std::vector<int>& v, std::vector<double>& z) {
    auto meet = [&](int q, int p) { return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * q - 2.0 * p); };
    int k = 0;
    v[0] = 0;
    z[0] = -1e30;
    z[1] = 1e30;
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e30;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        d[q] = (q - v[k]) * double(q - v[k]) + f[v[k]];
    }
}

// Distance (in pixels) from every pixel to the nearest pixel where `inside` is true.
std::vector<float> distance_to(const std::vector<unsigned char>& inside, int w, int h) {
    const double inf = 1e12;
    std::vector<double> grid(size_t(w) * h);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = inside[i] ? 0 : inf;
    const int n = std::max(w, h);
    std::vector<double> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[size_t(y) * w + x];
        edt_1d(f, h, d, v, z);
        for (int y = 0; y < h; ++y) grid[size_t(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[size_t(y) * w + x];
        edt_1d(f, w, d, v, z);
        for (int x = 0; x < w; ++x) grid[size_t(y) * w + x] = d[x];
    }
    std::vector<float> out(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) out[i] = static_cast<float>(std::sqrt(grid[i]));
    return out;
}

// ---- the painted fields of one region ----
struct Fields {
    int w = 0, h = 0;          // in canvas pixels
    double x0 = 0, y0 = 0;     // top-left in map units
    std::vector<float> cover;  // land coverage 0-1
    std::vector<float> dsea;   // distance from land (sea pixels), pixels
    std::vector<float> dland;  // distance from the sea (land pixels), pixels
};

Fields make_fields(const LandMask& m) {
    Fields f;
    const int k = kMaskScale / kSS;
    f.w = m.cols / k;
    f.h = m.rows / k;
    f.x0 = m.area.x;
    f.y0 = m.area.y;
    f.cover.resize(size_t(f.w) * f.h);
    std::vector<unsigned char> land(f.cover.size()), sea(f.cover.size());
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            int s = 0;
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i) s += m.land[size_t(y * k + j) * m.cols + x * k + i];
            const float c = s / float(k * k);
            f.cover[size_t(y) * f.w + x] = c;
            land[size_t(y) * f.w + x] = c >= 0.5f;
            sea[size_t(y) * f.w + x] = c < 0.5f;
        }
    f.dsea = distance_to(land, f.w, f.h);
    f.dland = distance_to(sea, f.w, f.h);
    return f;
}

// ---- colours ----
const RGB kShallow = hex(0x8fd0da), kMidSea = hex(0x5aa6c8), kDeep = hex(0x2f6a9a);
const RGB kBeach = hex(0xe9dfaa);
const RGB kGreenWarm = hex(0x86b656), kGreenYellow = hex(0xa9c466), kForest = hex(0x3f7d3f);
const RGB kAbroad = hex(0xc9c6ad), kAbroadRim = hex(0xdedac4);
const RGB kCoastInk = hex(0x3c5f55);
const RGB kIce = hex(0xf2f7fa), kIceShade = hex(0xc6d8e6), kTundra = hex(0x9aa36e);
const RGB kFieldTints[5] = {hex(0x9fcb62), hex(0x79ad4f), hex(0xd8cb7c), hex(0xb7cd6e), hex(0xbf9f67)};

enum class Style { denmark, greenland, faroe };

// Calmer texture under the top bar and the instruction band.
double calm(double my) {
    if (my < kTopCalm + 8) return 0.45 + 0.55 * smoothstep(kTopCalm - 10, kTopCalm + 8, my);
    if (my > kBottomCalm - 8) return 0.45 + 0.55 * (1 - smoothstep(kBottomCalm - 8, kBottomCalm + 10, my));
    return 1;
}

RGB sea_colour(double d_units, double px, double py, double depth_scale, double c) {
    const double t = 1 - std::exp(-d_units / depth_scale);
    RGB s = t < 0.45 ? mix(kShallow, kMidSea, t / 0.45) : mix(kMidSea, kDeep, (t - 0.45) / 0.55);
    const double n = fbm(px / 160.0, py / 160.0, 901) - 0.5;
    s = scale(s, 1 + 0.10 * n * c);
    // soft lines that follow the coast
    const double rings[3] = {3.2, 7.0, 11.5};
    const double ra[3] = {0.17, 0.10, 0.05};
    double glow = 0;
    for (int i = 0; i < 3; ++i) glow += ra[i] * std::exp(-std::pow((d_units - rings[i]) / 0.55, 2));
    s = mix(s, hex(0xffffff), glow * (0.6 + 0.4 * c));
    return s;
}

// Field parcels: the nearest and second-nearest of jittered sites.
void voronoi(double x, double y, double cell, int seed, int* id_x, int* id_y, double* edge) {
    const int cx = static_cast<int>(std::floor(x / cell)), cy = static_cast<int>(std::floor(y / cell));
    double best = 1e9, second = 1e9;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const double sx = (gx + 0.15 + 0.7 * hash01(gx, gy, seed)) * cell;
            const double sy = (gy + 0.15 + 0.7 * hash01(gx, gy, seed + 1)) * cell;
            const double d = std::hypot(x - sx, y - sy);
            if (d < best) {
                second = best;
                best = d;
                *id_x = gx;
                *id_y = gy;
            } else if (d < second) {
                second = d;
            }
        }
    *edge = second - best;
}

// Relief: a smooth height rising inland, with rolling hills.
double height_at(double px, double py, double dl_units) {
    return 0.5 * std::min(dl_units, 30.0) / 30.0 + 0.8 * fbm(px / 120.0, py / 120.0, 301, 3);
}

RGB land_colour(double px, double py, double dl_units, double abroad, Style style, double c) {
    // hillshade from the north-west
    const double e = 1.5;
    const double hx = height_at(px + e, py, dl_units) - height_at(px - e, py, dl_units);
    const double hy = height_at(px, py + e, dl_units) - height_at(px, py - e, dl_units);
    const double relief = (style == Style::greenland ? 3.2 : 4.0) * (1 - 0.5 * abroad);
    const double shade = 1 + (-hx - hy) * relief * (0.6 + 0.4 * c);

    RGB dk;
    if (style == Style::greenland) {
        const double edge = dl_units + 3.0 * (fbm(px / 40.0, py / 40.0, 77) - 0.5) * 2;
        const double ice = smoothstep(4.0, 7.5, edge);
        const RGB rock = mix(kTundra, hex(0x8d8a78), fbm(px / 20.0, py / 20.0, 78));
        const RGB icec = mix(kIce, kIceShade, 0.5 * smoothstep(0.35, 0.7, fbm(px / 50.0, py / 50.0, 79)));
        dk = mix(rock, icec, ice);
    } else {
        const double base_t = fbm(px / 120.0, py / 120.0, 101);
        dk = mix(kGreenWarm, kGreenYellow, smoothstep(0.3, 0.7, base_t));
        if (style == Style::denmark) {
            int ix = 0, iy = 0;
            double edge = 0;
            voronoi(px, py, 13.0, 202, &ix, &iy, &edge);
            const RGB tint = kFieldTints[hash3(ix, iy, 203) % 5];
            dk = mix(dk, tint, 0.32 * c);
            dk = scale(dk, 1 - 0.10 * c * (1 - smoothstep(0.0, 1.1, edge)));  // hedgerows
            const double forest = smoothstep(0.62, 0.67, fbm(px / 55.0, py / 55.0, 404));
            const double trees = 0.85 + 0.3 * value_noise(px / 2.2, py / 2.2, 405);
            dk = mix(dk, scale(kForest, trees), forest * (0.55 + 0.35 * c));
        } else {
            // the Faroes: grass over dark basalt near the shore
            dk = mix(dk, hex(0x5f8a4f), 0.4 * fbm(px / 18.0, py / 18.0, 606));
        }
    }
    // the neighbours: the same painted land, faded toward a muted stone tone
    RGB ab = mix(kAbroad, scale(kAbroad, 0.94), fbm(px / 60.0, py / 60.0, 505));
    const double grey = (dk.r + dk.g + dk.b) / 3;
    ab = mix(mix(dk, RGB{grey, grey, grey}, 0.7), ab, 0.8);
    RGB col = mix(dk, ab, abroad);
    col = scale(col, std::clamp(shade, 0.80, 1.18));
    // the lighter coastal rim
    const double rim = 1 - smoothstep(0.6, 2.2, dl_units);
    const RGB rimc = mix(style == Style::greenland ? hex(0xd8d6c0) : kBeach, kAbroadRim, abroad);
    col = mix(col, rimc, rim * 0.75);
    return col;
}

struct Canvas {
    std::vector<RGB> px = std::vector<RGB>(size_t(kW) * kH);
    RGB& at(int x, int y) { return px[size_t(y) * kW + x]; }
};

// Paints one region's fields into the canvas at its place.
void paint_region(Canvas& cv, const Fields& f, Style style, const Frame& frame,
                  const std::vector<std::pair<double, double>>& border, double depth_scale) {
    const int ox = static_cast<int>(std::lround(f.x0 * kSS)), oy = static_cast<int>(std::lround(f.y0 * kSS));
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            const size_t i = size_t(y) * f.w + x;
            const int X = ox + x, Y = oy + y;
            if (X < 0 || Y < 0 || X >= kW || Y >= kH) continue;
            const double mx = (X + 0.5) / kSS, my = (Y + 0.5) / kSS;
            const double c = style == Style::denmark ? calm(my) : 1.0;
            const double lon = frame.lon(mx), lat = frame.lat(my);
            double abroad = 0, border_line = 0;
            if (style == Style::denmark) {
                const double m = abroad_margin(lon, lat, border);
                abroad = smoothstep(-0.5, 0.5, m);
                if (lon > 8.6 && lon < 9.65) border_line = 1 - smoothstep(0.25, 0.85, std::fabs(m));
            } else if (style == Style::greenland) {
                abroad = greenland_inset_abroad(lon, lat) ? 1 : 0;
            }
            const double cov = f.cover[i];
            const double ds = f.dsea[i] / kSS, dl = f.dland[i] / kSS;
            RGB col;
            if (cov <= 0) {
                col = sea_colour(ds, X, Y, depth_scale, c);
            } else {
                RGB land = land_colour(X, Y, std::max(dl, 0.25), abroad, style, c);
                if (border_line > 0) land = mix(land, hex(0x8a6f5a), 0.55 * border_line);
                RGB sea = sea_colour(std::max(ds, 0.0), X, Y, depth_scale, c);
                col = mix(sea, land, cov);
            }
            // the coastline ink: a soft dark line on the water's side
            const double ink = cov >= 0.5 ? 0.0 : std::exp(-std::pow(ds / 0.55, 2));
            const double edge_ink = 4 * cov * (1 - cov);
            col = mix(col, kCoastInk, 0.55 * std::max(ink, edge_ink));
            if (style == Style::denmark) {
                // a soft darkening toward the map's edges
                const double ex = std::min(mx, kMapW - mx) / 70.0, ey = std::min(my, kMapH - my) / 70.0;
                col = scale(col, 0.93 + 0.07 * smoothstep(0, 1, std::min(ex, ey)));
            }
            cv.at(X, Y) = col;
        }
    }
}

// ---- Cairo decorations ----
cairo_surface_t* canvas_surface(const Canvas& cv) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kH; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
        for (int x = 0; x < kW; ++x) {
            const RGB& c = cv.px[size_t(y) * kW + x];
            auto q = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
            row[x] = 0xff000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void set_rgba(cairo_t* cr, unsigned c, double a) {
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
}

bool inside(const Rect& r, double x, double y, double margin) {
    return x > r.x - margin && x < r.x + r.w + margin && y > r.y - margin && y < r.y + r.h + margin;
}

// Little wave marks scattered over the open sea.
void draw_waves(cairo_t* cr, const Fields& f) {
    const double cw = 34, ch = 24;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int gy = 0; gy * ch < kMapH; ++gy) {
        for (int gx = 0; gx * cw < kMapW; ++gx) {
            if (hash01(gx, gy, 7001) < 0.35) continue;
            const double x = (gx + 0.2 + 0.6 * hash01(gx, gy, 7002)) * cw;
            const double y = (gy + 0.2 + 0.6 * hash01(gx, gy, 7003)) * ch;
            if (y < kTopCalm + 14 || y > kBottomCalm - 12) continue;
            if (inside(kGreenlandPanel, x, y, 14) || inside(kFaroePanel, x, y, 14)) continue;
            if (std::hypot(x - kCompassX, y - kCompassY) < kCompassR + 14) continue;
            bool near_marker = false;
            for (const MapPlace& p : kPlaces)
                if (std::hypot(p.marker_x - x, p.marker_y - y) < 16) near_marker = true;
            if (near_marker) continue;
            const int fx = static_cast<int>(x * kSS), fy = static_cast<int>(y * kSS);
            if (fx < 0 || fy < 0 || fx >= f.w || fy >= f.h) continue;
            if (f.dsea[size_t(fy) * f.w + fx] / kSS < 12) continue;
            const double s = 5 + 2.5 * hash01(gx, gy, 7004);
            const int arcs = hash01(gx, gy, 7005) < 0.5 ? 2 : 3;
            cairo_new_path(cr);
            for (int a = 0; a < arcs; ++a) {
                const double ax = (x + (a - (arcs - 1) / 2.0) * s * 1.6) * kSS;
                const double ay = y * kSS;
                cairo_move_to(cr, ax - s * kSS * 0.8, ay);
                cairo_curve_to(cr, ax - s * kSS * 0.4, ay - s * kSS * 0.55, ax + s * kSS * 0.4, ay - s * kSS * 0.55,
                               ax + s * kSS * 0.8, ay);
            }
            set_rgba(cr, 0xeaf6fb, 0.30);
            cairo_set_line_width(cr, 1.15 * kSS);
            cairo_stroke(cr);
        }
    }
}

void draw_compass(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kCompassX * kSS, kCompassY * kSS);
    cairo_scale(cr, kSS, kSS);
    const double R = kCompassR;
    // soft disc behind
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, R * 0.2, 0, 0, R * 1.05);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.9, 0.30);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.98, 0.9, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, R * 1.05, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // rings and ticks
    set_rgba(cr, 0x3b4a52, 0.75);
    cairo_set_line_width(cr, 1.1);
    cairo_arc(cr, 0, 0, R * 0.78, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.7);
    cairo_arc(cr, 0, 0, R * 0.70, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int i = 0; i < 32; ++i) {
        const double a = i * kPi / 16;
        const double r0 = R * (i % 4 == 0 ? 0.62 : 0.70), r1 = R * 0.78;
        cairo_move_to(cr, r0 * std::cos(a), r0 * std::sin(a));
        cairo_line_to(cr, r1 * std::cos(a), r1 * std::sin(a));
    }
    cairo_stroke(cr);
    // the star: eight points, each split into a light and a dark half
    auto point = [&](double ang, double len, double wid, unsigned light, unsigned dark) {
        const double ux = std::cos(ang), uy = std::sin(ang), vx = -uy, vy = ux;
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, ux * len, uy * len);
            cairo_line_to(cr, (ux * len * 0.22 + side * vx * wid), (uy * len * 0.22 + side * vy * wid));
            cairo_close_path(cr);
            set_rgba(cr, side < 0 ? light : dark, 1);
            cairo_fill_preserve(cr);
            set_rgba(cr, 0x2b343a, 0.9);
            cairo_set_line_width(cr, 0.8);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
    };
    for (int i = 0; i < 4; ++i) point(-kPi / 4 + i * kPi / 2, R * 0.55, R * 0.11, 0xf6eccd, 0xb9a77a);
    for (int i = 0; i < 4; ++i) {
        const bool north = i == 0;
        point(-kPi / 2 + i * kPi / 2, R * (north ? 1.0 : 0.9), R * 0.15, north ? 0xffe08a : 0xfbf3dc,
              north ? 0xc98a22 : 0x8b9aa3);
    }
    cairo_arc(cr, 0, 0, R * 0.07, 0, 2 * kPi);
    set_rgba(cr, 0xc98a22, 1);
    cairo_fill_preserve(cr);
    set_rgba(cr, 0x2b343a, 1);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A blurred drop shadow under an inset panel.
void draw_panel_shadow(cairo_t* cr, const Rect& r) {
    for (int i = 8; i >= 1; --i) {
        const double grow = i * 0.9;
        rounded_rect(cr, (r.x + 3 - grow) * kSS, (r.y + 5 - grow) * kSS, (r.w + 2 * grow) * kSS,
                     (r.h + 2 * grow) * kSS, (5 + grow) * kSS);
        cairo_set_source_rgba(cr, 0.05, 0.10, 0.15, 0.045);
        cairo_fill(cr);
    }
}

void draw_panel_frame(cairo_t* cr, const Rect& r) {
    const double k = kSS;
    rounded_rect(cr, (r.x - 3) * k, (r.y - 3) * k, (r.w + 6) * k, (r.h + 6) * k, 6 * k);
    rounded_rect(cr, r.x * k, r.y * k, r.w * k, r.h * k, 3.5 * k);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, r.y * k, 0, (r.y + r.h) * k);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.90, 0.74);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.83, 0.72, 0.50);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_rect(cr, (r.x - 3) * k, (r.y - 3) * k, (r.w + 6) * k, (r.h + 6) * k, 6 * k);
    set_rgba(cr, 0x3a3328, 0.9);
    cairo_set_line_width(cr, 1.0 * k);
    cairo_stroke(cr);
    rounded_rect(cr, r.x * k, r.y * k, r.w * k, r.h * k, 3.5 * k);
    set_rgba(cr, 0x5a4a30, 0.85);
    cairo_set_line_width(cr, 0.8 * k);
    cairo_stroke(cr);
}

// Copies a region's painted pixels from one canvas surface to another,
// inside the panel's rounded rectangle.
void paste_panel(cairo_t* cr, cairo_surface_t* src, const Rect& r) {
    cairo_save(cr);
    rounded_rect(cr, r.x * kSS, r.y * kSS, r.w * kSS, r.h * kSS, 3.5 * kSS);
    cairo_clip(cr);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The final map: the canvas halved with a 2 x 2 box filter.
cairo_surface_t* halve(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s) / 2, h = cairo_image_surface_get_height(s) / 2;
    cairo_surface_t* o = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    const unsigned char* sd = cairo_image_surface_get_data(s);
    unsigned char* od = cairo_image_surface_get_data(o);
    const int ss = cairo_image_surface_get_stride(s), os = cairo_image_surface_get_stride(o);
    for (int y = 0; y < h; ++y) {
        const uint32_t* r0 = reinterpret_cast<const uint32_t*>(sd + size_t(2 * y) * ss);
        const uint32_t* r1 = reinterpret_cast<const uint32_t*>(sd + size_t(2 * y + 1) * ss);
        uint32_t* out = reinterpret_cast<uint32_t*>(od + size_t(y) * os);
        for (int x = 0; x < w; ++x) {
            uint32_t v = 0xff000000u;
            for (int sh = 0; sh <= 16; sh += 8) {
                const uint32_t sum = ((r0[2 * x] >> sh) & 255) + ((r0[2 * x + 1] >> sh) & 255) +
                                     ((r1[2 * x] >> sh) & 255) + ((r1[2 * x + 1] >> sh) & 255);
                v |= ((sum + 2) / 4) << sh;
            }
            out[x] = v;
        }
    }
    cairo_surface_mark_dirty(o);
    return o;
}

// Reports where every place lies: land or water and how far from the coast.
void report_places(const Fields& main, const Fields& gl, const Fields& fo) {
    for (int i = 0; i < kMapPlaces; ++i) {
        const MapPlace& p = kPlaces[i];
        const Fields* f = &main;
        const char* where = "main";
        if (inside(kGreenlandPanel, p.map_x, p.map_y, 0)) { f = &gl; where = "greenland"; }
        if (inside(kFaroePanel, p.map_x, p.map_y, 0)) { f = &fo; where = "faroe"; }
        const int x = static_cast<int>((p.map_x - f->x0) * kSS), y = static_cast<int>((p.map_y - f->y0) * kSS);
        if (x < 0 || y < 0 || x >= f->w || y >= f->h) continue;
        const size_t k = size_t(y) * f->w + x;
        std::printf("place %2d %-9s %-32s land %.2f  to coast %5.1f units\n", i, where, p.name, f->cover[k],
                    (f->cover[k] >= 0.5f ? f->dland[k] : f->dsea[k]) / kSS);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bake_map <source dir> <cache dir> [--report]\n");
        return 2;
    }
    const std::string root = argv[1], cache = argv[2];
    const bool report = argc > 3 && std::string(argv[3]) == "--report";
    make_parent_dirs(cache + "/");
    LandMask mm, gm, fm;
    std::vector<std::pair<double, double>> border;
    if (!load_land_mask(Region::main, cache, &mm) || !load_land_mask(Region::greenland, cache, &gm) ||
        !load_land_mask(Region::faroe, cache, &fm) || !load_border(cache, &border)) {
        std::fprintf(stderr, "bake_map: GMT or its full-resolution shorelines are missing; map not baked\n");
        return 0;
    }
    const Fields main_f = make_fields(mm), gl_f = make_fields(gm), fo_f = make_fields(fm);
    if (report) report_places(main_f, gl_f, fo_f);

    Canvas cv;
    paint_region(cv, main_f, Style::denmark, kMainFrame, border, 30.0);
    cairo_surface_t* s = canvas_surface(cv);
    Canvas insets;
    paint_region(insets, gl_f, Style::greenland, kGreenlandFrame, border, 14.0);
    paint_region(insets, fo_f, Style::faroe, kFaroeFrame, border, 14.0);
    cairo_surface_t* si = canvas_surface(insets);

    cairo_t* cr = cairo_create(s);
    draw_waves(cr, main_f);
    draw_compass(cr);
    for (const Rect& r : {kGreenlandPanel, kFaroePanel}) {
        draw_panel_shadow(cr, r);
        paste_panel(cr, si, r);
        draw_panel_frame(cr, r);
    }
    cairo_destroy(cr);
    cairo_surface_t* out = halve(s);
    const bool ok = write_jpeg_rgb(root + "/assets/pictures/map.jpg", out, 90);
    cairo_surface_destroy(out);
    cairo_surface_destroy(si);
    cairo_surface_destroy(s);
    if (!ok) std::fprintf(stderr, "bake_map: could not write the map\n");
    return ok ? 0 : 1;
}
