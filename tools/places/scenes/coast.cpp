// The North Sea and Kattegat coasts: Rubjerg Knude, Råbjerg Mile, Grenen,
// Lindholm Høje, the west coast, Horns Rev, the Aarhus container port and
// Thyborøn's fishing harbour.
#include "scenes/scenes.h"

#include <algorithm>

namespace places {

namespace {

// A sculpted dune whose crest runs through the points xy (smoothly
// interpolated), filled down to `base`. Each column is lit or shaded by the
// slope of the crest above it, ripples follow the crest's shape, a bright
// lip runs along the top and wind lifts a veil of sand off the highest parts.
constexpr int kDuneCols = 247;
void sculpted_dune(Scene& s, const double* xy, int n, double base, RGB c, uint32_t seed,
                   double* crest_out = nullptr) {
  cairo_t* cr = s.cr;
  double cy[kDuneCols];
  for (int i = 0; i < kDuneCols; ++i) {
    double x = -12 + i * 4.0;
    double y = base + 40;
    for (int k = 0; k + 1 < n; ++k) {
      double x0 = xy[2 * k], x1 = xy[2 * k + 2];
      if (x >= x0 && x <= x1) {
        double u = (x - x0) / std::max(1.0, x1 - x0);
        u = 0.5 - 0.5 * std::cos(u * kPi);
        y = xy[2 * k + 1] + (xy[2 * k + 3] - xy[2 * k + 1]) * u;
      }
    }
    if (y < base + 40) y += (noise1(seed, x * 0.03) - 0.5) * 4;
    cy[i] = y;
  }
  if (crest_out)
    for (int i = 0; i < kDuneCols; ++i) crest_out[i] = cy[i];
  double xa = xy[0], xb = xy[2 * n - 2];
  int ia = std::clamp(int((xa + 12) / 4), 0, kDuneCols - 1);
  int ib = std::clamp(int((xb + 12) / 4), 0, kDuneCols - 1);
  cairo_save(cr);
  cairo_new_path(cr);
  double foot = std::min(base, double(kHeight)) + (base >= kHeight ? 10 : 0);
  cairo_move_to(cr, xa, foot);
  cairo_line_to(cr, xa, xy[1]);
  for (int i = ia; i <= ib; ++i) cairo_line_to(cr, -12 + i * 4.0, std::min(cy[i], foot));
  cairo_line_to(cr, xb, xy[2 * n - 1]);
  cairo_line_to(cr, xb, foot);
  cairo_close_path(cr);
  double top = base;
  for (int i = 0; i < kDuneCols; ++i) top = std::min(top, cy[i]);
  vgrad(cr, top, kHeight, lit(s, lighter(c, 0.1)), darker(c, 0.12));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Light and shade by the slope under each column, softened in a blurred
  // layer so the flanks turn smoothly.
  Layer shade_l = layer_begin();
  for (int i = ia; i <= ib; ++i) {
    int lo = std::max(ia, i - 6), hi = std::min(ib, i + 6);
    if (hi <= lo) continue;
    double slope = (cy[hi] - cy[lo]) / (4.0 * (hi - lo));
    double v = std::clamp(slope * s.light.dir * 1.6, -1.0, 1.0);
    RGB col = v > 0 ? lighter(lit(s, c), 0.25) : darker(shaded(s, c), 0.15);
    double a = std::min(0.6, std::fabs(v) * 0.7);
    double x = -12 + i * 4.0;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy[i], 0, cy[i] + 40 + (base - cy[i]) * 1.5);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, a * 0.15);
    cairo_set_source(shade_l.cr, p);
    rect(shade_l.cr, x - 2.2, cy[i] - 2, 4.4, kHeight - cy[i] + 12);
    cairo_fill(shade_l.cr);
    cairo_pattern_destroy(p);
  }
  layer_end(s, shade_l, 8, 1.0);
  // Ripples that echo the crest, closer together near the top.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double d = 6; d < 320; d += 5 + d * 0.06) {
    double wob = s.rng.range(0, 100);
    for (int i = ia; i < ib; i += 1) {
      if (noise1(seed + 7, i * 0.25 + d * 0.37) < 0.45) continue;
      double x = -12 + i * 4.0;
      double y0 = cy[i] + d * (1 + 0.25 * (noise1(seed + 3, x * 0.01 + wob) - 0.5));
      double y1 = cy[i + 1] + d * (1 + 0.25 * (noise1(seed + 3, (x + 4) * 0.01 + wob) - 0.5));
      bool light_edge = (int(d) % 2) == 0;
      set(cr, light_edge ? lighter(c, 0.45) : darker(c, 0.3), 0.28);
      cairo_set_line_width(cr, 0.8 + d * 0.006);
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x + 4, y1);
      cairo_stroke(cr);
    }
  }
  dabs(s, {-10, top, 970, kHeight}, c, 0.07, 2500, 0.5, 1.4, 0.5);
  cairo_restore(cr);
  // A soft shadow where the dune meets the flat sand.
  if (base < kHeight) ground_shadow(cr, (xa + xb) / 2, base, (xb - xa) * 0.55, 6, 0.25);
  // The sharp lip of the crest.
  cairo_set_line_width(cr, 1.6);
  set(cr, lighter(lit(s, c), 0.5), 0.7);
  cairo_move_to(cr, -12 + ia * 4.0, cy[ia]);
  for (int i = ia + 1; i <= ib; ++i) cairo_line_to(cr, -12 + i * 4.0, cy[i]);
  cairo_stroke(cr);
  // Sand blown off the high ground, drifting with the wind.
  for (int k = 0; k < 160; ++k) {
    int i = ia + s.rng.below(std::max(1, ib - ia));
    if (cy[i] > top + (base - top) * 0.5) continue;
    double x = -12 + i * 4.0, y = cy[i] - s.rng.range(0, 6);
    double len = s.rng.range(20, 60);
    set(cr, lighter(c, 0.5), s.rng.range(0.06, 0.16));
    cairo_set_line_width(cr, s.rng.range(1, 3));
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.4, y - 4, x + len * 0.7, y - 6, x + len, y - s.rng.range(2, 10));
    cairo_stroke(cr);
  }
}

// Clumps of marram grass along a dune crest or over a slope.
void marram(Scene& s, double x0, double x1, const double* crest, double drop0, double drop1,
            int count, double h, RGB c) {
  for (int k = 0; k < count; ++k) {
    double x = s.rng.range(x0, x1);
    int i = std::clamp(int((x + 12) / 4), 0, kDuneCols - 1);
    double y = crest[i] + s.rng.range(drop0, drop1);
    tufts(s, {x - 6, y, x + 6, y + 1}, c, 1, h * s.rng.range(0.7, 1.3));
  }
}

}  // namespace

void paint_rubjerg_knude(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 820, 110);
  sky(s, m, 360);
  clouds(s, m, 5, 40, 170, 180);
  sea(s, 360, kHeight, hex(0x6a8aa8), hex(0x2a5a7a), 1.0);
  glitter(s, 820, 362, 520, 60, hex(0xfff0c8));
  haze_band(s, 362, 14, 0.35);
  // Surf rolling in toward the foot of the cliff.
  for (int k = 0; k < 4; ++k) foam(s, -10, 520 - k * 60, 470 + k * 38, 1.6 + k * 0.6, 6 + k * 2);
  // The beach along the foot of the cliff.
  cairo_save(cr);
  poly(cr, {-10, kHeight, -10, 610, 200, 572, 330, 540, 520, 520, 980, 505, 980, kHeight});
  vgrad(cr, 505, kHeight, hex(0xd8c0a0), hex(0xc0a482));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  sand(s, {-10, 505, 980, kHeight}, hex(0xf4e2c4), hex(0xa08866), 7);
  cairo_restore(cr);
  // Wet sand darkened where the waves run up.
  ground_shadow(cr, 120, 622, 260, 22, 0.25);
  foam(s, -10, 360, 604, 2.2, 8);
  // The lighthouse, its foot long buried in the dune.
  double lx = 660, lbase = 300, lw = 44, lh = 150;
  lighthouse(s, lx, lbase, lw, lh, hex(0xf4f2ec), hex(0xf4f2ec), false);
  {
    double tw = lw * 0.7, gy = lbase - lh, lhh = tw * 0.8;
    rect(cr, lx - tw * 0.35, gy - 3 - lhh, tw * 0.7, lhh);
    vgrad(cr, gy - 3 - lhh, gy - 3, hex(0x3a4450), hex(0x1e2228));
    cairo_fill(cr);
    set(cr, hex(0x8aa0b0), 0.5);
    rect(cr, lx + tw * 0.05, gy - 3 - lhh + 2, tw * 0.12, lhh - 4);
    cairo_fill(cr);
  }
  // The great dune: one rounded mass rising from the cliff edge, drifting
  // around the tower.
  double crest[kDuneCols];
  const double d[] = {180, 520, 330, 420, 480, 320, 600, 268, 660, 238, 720, 262, 840, 300, 980, 330};
  sculpted_dune(s, d, 8, 520, hex(0xe6c894), 2001, crest);
  marram(s, 200, 420, crest, 4, 60, 60, 18, hex(0x8a9a5a));
  marram(s, 760, 980, crest, 4, 90, 70, 16, hex(0x8a9a5a));
  // The cliff of layered sand and clay below the dune, falling to the beach.
  cairo_save(cr);
  poly(cr, {150, 590, 250, 480, 420, 456, 600, 446, 980, 436, 980, 508, 520, 522, 330, 542, 200, 574});
  vgrad(cr, 436, 590, hex(0xb08a62), hex(0x6a5442));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  static const RGB kStrata[] = {hex(0xe0c090), hex(0x6a5040), hex(0x8a8478), hex(0xc8a878)};
  for (double y = 436; y < 600; y += 9) {
    set(cr, kStrata[s.rng.below(4)], 0.5);
    cairo_move_to(cr, 150, y + 40);
    cairo_curve_to(cr, 400, y + 14 + s.rng.sym(3), 700, y + s.rng.sym(3), 980, y - 4);
    cairo_set_line_width(cr, s.rng.range(2, 6));
    cairo_stroke(cr);
  }
  // Gullies washed down the face.
  for (int k = 0; k < 14; ++k) {
    double x = s.rng.range(200, 960), y0 = 436 + s.rng.range(0, 30);
    set(cr, hex(0x4a3628), s.rng.range(0.15, 0.3));
    cairo_set_line_width(cr, s.rng.range(2, 7));
    cairo_move_to(cr, x, y0);
    cairo_curve_to(cr, x + s.rng.sym(8), y0 + 30, x + s.rng.sym(10), y0 + 60, x + s.rng.sym(12),
                   y0 + s.rng.range(60, 110));
    cairo_stroke(cr);
  }
  brush(s, {150, 430, 980, 600}, 1200, 12, 3, kPi / 2, 0.3, 0.07, 0.6);
  cairo_restore(cr);
  // The cliff edge: a bright lip with grass hanging over.
  set(cr, lighter(hex(0xe6c894), 0.3), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 250, 480);
  cairo_curve_to(cr, 420, 456, 600, 446, 980, 436);
  cairo_stroke(cr);
  tufts(s, {250, 438, 960, 452}, hex(0x8a9a5a), 40, 10);
  // Fallen sand fans at the foot.
  for (int k = 0; k < 6; ++k) {
    double x = 300 + k * 120 + s.rng.sym(30), y = 532 - k * 4;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 50, 14);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    vgrad(cr, y - 14, y, hex(0xc8a880), hex(0xd8c09a), 0.85);
    cairo_fill(cr);
  }
  person(s, 560, 290, 12, hex(0xc84030), hex(0x2a2a30));
  person(s, 575, 286, 11, hex(0x2a4a7a), hex(0x2a2a30));
  crowd(s, {80, 590, 300, 620}, 3, 20, 26);
  gull(s, 300, 240, 22, 0.8);
  gull(s, 380, 200, 16, 0.4);
}

void paint_raabjerg_mile(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 780, 90);
  sky(s, m, 340);
  clouds(s, m, 6, 40, 180, 200);
  // Heath and pines in front of and around the wandering dune.
  hills(s, 21, 360, 12, 300, hex(0x6a7a4a), hex(0x5a6040));
  for (double x = 0; x < kWidth; x += 34) conifer(s, x + s.rng.sym(10), 380 + s.rng.sym(6), s.rng.range(40, 70), hex(0x2f4a30));
  // The wandering dune: a long windward slope from the west and a steep
  // slip face toward the east where it buries the wood; a lower dune beyond.
  double crest[kDuneCols];
  const double far_d[] = {520, 470, 640, 400, 780, 318, 880, 300, 940, 340, 990, 420};
  sculpted_dune(s, far_d, 6, 470, hex(0xe6cc9c), 2101, crest);
  const double d[] = {-30, 470, 120, 400, 300, 290, 470, 228, 560, 222, 640, 290, 770, 472};
  sculpted_dune(s, d, 7, 472, hex(0xeacea0), 2102, crest);
  marram(s, -20, 160, crest, 4, 60, 40, 14, hex(0x7a8a50));
  marram(s, 660, 760, crest, 20, 120, 12, 14, hex(0x7a8a50));
  // Heather in flower in the foreground.
  cairo_save(cr);
  ridge_path(cr, 22, 500, 20, 200, kHeight);
  vgrad(cr, 470, kHeight, hex(0x7a5a70), hex(0x4a4a38));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  static const RGB kHeather[] = {hex(0xa05a90), hex(0xc070a8), hex(0x7a4a70), hex(0x5a6a3a)};
  flowers(s, {0, 470, kWidth, kHeight}, kHeather, 4, 2200, 2.5);
  tufts(s, {0, 480, kWidth, kHeight}, hex(0x6a7a40), 120, 18);
  cairo_restore(cr);
  person(s, 380, 250, 14, hex(0x2a4a8a), hex(0x2a2a30));
  person(s, 396, 256, 12, hex(0xd84030), hex(0x2a2a30));
}

void paint_grenen(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 480, 80);
  sky(s, m, 300);
  clouds(s, m, 6, 40, 160, 200);
  sea(s, 300, kHeight, hex(0x6a9ac0), hex(0x2a6a90), 1.0);
  // The sand spit running out into the sea, waves meeting beyond its tip.
  cairo_save(cr);
  poly(cr, {-10, kHeight, 360, 420, 470, 340, 520, 330, 600, 420, 980, kHeight});
  vgrad(cr, 330, kHeight, lit(s, hex(0xf0dcb0)), hex(0xd8b888));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  sand(s, {0, 330, kWidth, kHeight}, hex(0xfff4dc), hex(0xb89a70), 9);
  cairo_restore(cr);
  // Crossing waves: two sets of crests meeting at an angle.
  cairo_save(cr);
  rect(cr, 380, 300, 300, 60);
  cairo_clip(cr);
  for (int k = 0; k < 8; ++k) {
    double off = k * 12;
    for (int dir = -1; dir <= 1; dir += 2) {
      cairo_save(cr);
      cairo_translate(cr, 495, 330);
      cairo_rotate(cr, dir * 0.35);
      cairo_translate(cr, -495, -330);
      foam(s, 300, 700, 300 + off, 1.3, 3);
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
  foam(s, -10, 380, 620 - 0, 3, 10);
  cairo_save(cr);
  cairo_translate(cr, 360, 420);
  cairo_rotate(cr, -0.62);
  cairo_translate(cr, -360, -420);
  foam(s, 100, 500, 420, 2.5, 6);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 600, 420);
  cairo_rotate(cr, 0.6);
  cairo_translate(cr, -600, -420);
  foam(s, 560, 900, 420, 2.5, 6);
  cairo_restore(cr);
  // The low dunes of the Skagen Odde shore on the right, and the grey
  // lighthouse standing behind them.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 700, 306);
  cairo_curve_to(cr, 760, 296, 800, 286, 860, 290);
  cairo_curve_to(cr, 900, 292, 940, 284, 980, 286);
  cairo_line_to(cr, 980, 322);
  cairo_line_to(cr, 700, 312);
  cairo_close_path(cr);
  vgrad(cr, 284, 322, distant(s, hex(0xd8c498), 0.3), distant(s, hex(0xb8a478), 0.3));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  tufts(s, {720, 286, 980, 300}, distant(s, hex(0x7a8a50), 0.3), 40, 8);
  cairo_restore(cr);
  foam(s, 700, 980, 318, 1.2, 3);
  lighthouse(s, 840, 292, 30, 130, hex(0x9a9c9e), hex(0x8a8c8e), false);
  for (int k = 0; k < 12; ++k) {
    double x = 300 + k * 22 + s.rng.sym(6), y = 450 + k * 10;
    person(s, x, y, 16 + k * 0.8, k % 2 ? hex(0x2a4a7a) : hex(0xc84030), hex(0x2a2a30));
  }
  gull(s, 200, 170, 22, 0.7);
  gull(s, 700, 210, 18, 0.5);
}

void paint_lindholm_hoeje(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Evening, 820, 200);
  sky(s, m, 250);
  streaks(s, m, 12, 80, 230);
  // Seen from the top of the hill: the Limfjord and the far shore beyond.
  hills(s, 23, 250, 8, 300, distant(s, hex(0x6a7a5a), 0.55), distant(s, hex(0x5a6a4a), 0.5), 280);
  set(cr, distant(s, hex(0x7a8ab0), 0.3));
  rect(cr, 0, 268, kWidth, 16);
  cairo_fill(cr);
  glitter(s, 820, 268, 284, 60, hex(0xffd8a0));
  haze_band(s, 262, 20, 0.3);
  treeline(s, 231, -20, 980, 300, 22, distant(s, hex(0x4a6a3a), 0.3), 16);
  // The burial ground falling away in front of us.
  hills(s, 24, 310, 10, 400, hex(0x90a860), hex(0x5a7a3a));
  // Ship settings: upright grey stones in the pointed oval outline of a
  // ship, the stems tallest. Stones further away are smaller and paler.
  struct Ship { double cx, cy, len, beam; };
  static const Ship kShips[] = {{170, 340, 150, 14}, {470, 336, 190, 16}, {770, 348, 160, 14},
                                {300, 410, 250, 26}, {700, 428, 270, 30}, {160, 520, 300, 40},
                                {610, 560, 340, 46}};
  struct Stone { double x, y, k; bool stem; };
  Stone stones[400];
  int ns = 0;
  for (const Ship& sh : kShips) {
    double depth = (sh.cy - 330) / 250.0;
    int n = int(sh.len / (8 + 10 * depth));
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i <= n; ++i) {
        if (side > 0 && (i == 0 || i == n)) continue;
        double t = double(i) / n;
        if (ns >= 400) break;
        stones[ns++] = {sh.cx - sh.len / 2 + sh.len * t + s.rng.sym(1.5),
                        sh.cy + side * sh.beam * std::sin(t * kPi), 0.45 + depth * 1.1,
                        i == 0 || i == n};
      }
    // The grass inside the outline, worn a little paler.
    ground_shadow(cr, sh.cx, sh.cy, sh.len * 0.45, sh.beam * 0.8, 0.08);
    glow(cr, sh.cx, sh.cy, sh.len * 0.3, hex(0xc8d890), 0.12);
  }
  // A ring of stones and a triangle for the other graves.
  for (int i = 0; i < 12 && ns < 400; ++i) {
    double a = i * 2 * kPi / 12;
    stones[ns++] = {880 + std::cos(a) * 46, 480 + std::sin(a) * 14, 0.9, false};
  }
  for (int i = 0; i < 9 && ns < 400; ++i) {
    int side = i / 3;
    double u = (i % 3) / 3.0;
    double ax[] = {400, 470, 330}, ay[] = {470, 492, 492};
    int j = (side + 1) % 3;
    stones[ns++] = {ax[side] + (ax[j] - ax[side]) * u, ay[side] + (ay[j] - ay[side]) * u, 0.8, false};
  }
  std::sort(stones, stones + ns, [](const Stone& a, const Stone& b) { return a.y < b.y; });
  for (int i = 0; i < ns; ++i) {
    const Stone& st = stones[i];
    double h = (st.stem ? 22 : 12 + s.rng.range(-2, 4)) * st.k, w = h * (st.stem ? 0.5 : 0.75);
    RGB c = distant(s, jitter(s.rng, hex(0xa2a6aa), 0.08), std::max(0.0, 0.35 - st.k * 0.25));
    ground_shadow(cr, st.x - s.light.dir * h * 0.7, st.y, h * 0.9, h * 0.16, 0.35);
    cairo_new_path(cr);
    double tx = st.x + s.rng.sym(w * 0.25), th = h * s.rng.range(0.85, 1.0);
    cairo_move_to(cr, st.x - w / 2, st.y + 1);
    cairo_line_to(cr, st.x - w * 0.45, st.y - th * 0.55);
    cairo_line_to(cr, tx - w * 0.25, st.y - th);
    cairo_line_to(cr, tx + w * 0.15, st.y - h);
    cairo_line_to(cr, st.x + w * 0.48, st.y - h * 0.6);
    cairo_line_to(cr, st.x + w / 2, st.y + 1);
    cairo_close_path(cr);
    hgrad(cr, st.x - w / 2, st.x + w / 2, s.light.dir > 0 ? shaded(s, c) : lit(s, lighter(c, 0.2)),
          s.light.dir > 0 ? lit(s, lighter(c, 0.2)) : shaded(s, c));
    cairo_fill(cr);
    set(cr, hex(0xa8b070), 0.35);
    cairo_arc(cr, st.x - w * 0.1, st.y - h * 0.6, w * 0.18, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // Visitors on the paths between the graves.
  crowd(s, {240, 360, 720, 470}, 5, 14, 24);
  person(s, 840, 610, 44, hex(0x3a4a6a), hex(0x2a2a30));
  person(s, 866, 614, 38, hex(0xc86030), hex(0x2a2a30));
  // The near grass with tufts and clover.
  tufts(s, {0, 590, kWidth, kHeight}, hex(0x7a9040), 90, 22);
  static const RGB kClover[] = {hex(0xf4f0f0), hex(0xe8b0d0), hex(0xf0d050)};
  flowers(s, {0, 580, kWidth, kHeight}, kClover, 3, 160, 2);
  gull(s, 300, 160, 18, 0.6);
}

void paint_vestkysten(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Evening, 420, 250);
  sky(s, m, 300);
  clouds(s, m, 4, 80, 220, 200);
  sea(s, 300, 440, hex(0x8a8ab0), hex(0x3a5a7a), 1.0);
  glitter(s, 420, 302, 440, 70, hex(0xffd8a0));
  // Rows of surf, thicker and closer together toward the beach.
  for (int k = 0; k < 6; ++k) foam(s, -10, 980, 330 + k * 18 + k * k * 1.5, 1.2 + k * 0.5, 4 + k * 2);
  // The wide wet beach mirroring the sky, with lace lines of spent foam.
  rect(cr, 0, 438, kWidth, 70);
  vgrad(cr, 438, 508, hex(0xd8b0a0), hex(0xb89a88));
  cairo_fill(cr);
  glitter(s, 420, 440, 506, 110, hex(0xffe0b0));
  for (int k = 0; k < 4; ++k) {
    uint32_t sd = 240 + k;
    double y = 446 + k * 14;
    set(cr, hex(0xf8f4ee), 0.55 - k * 0.1);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, -10, y);
    for (double x = -10; x <= 970; x += 10) cairo_line_to(cr, x, y + (noise1(sd, x * 0.012) - 0.5) * 14);
    cairo_stroke(cr);
  }
  // Dry sand rising to the dunes.
  rect(cr, 0, 500, kWidth, 140);
  vgrad(cr, 500, kHeight, hex(0xe8ceaa), hex(0xd8b888));
  cairo_fill(cr);
  cairo_save(cr);
  rect(cr, 0, 500, kWidth, 140);
  cairo_clip(cr);
  sand(s, {0, 500, kWidth, kHeight}, hex(0xfff0d0), hex(0xb08a60), 8);
  cairo_restore(cr);
  set(cr, hex(0x9a8a7a), 0.25);
  rect(cr, 0, 498, kWidth, 4);
  cairo_fill(cr);
  crowd(s, {180, 452, 420, 500}, 5, 14, 22);
  person(s, 560, 494, 22, hex(0xd84030), hex(0x2a2a30));
  // A wartime bunker tipped on the beach.
  set(cr, shaded(s, hex(0x7a7670)));
  poly(cr, {90, 528, 200, 506, 226, 560, 104, 582});
  cairo_fill(cr);
  set(cr, lit(s, hex(0x9a968e)));
  poly(cr, {90, 528, 200, 506, 206, 518, 96, 540});
  cairo_fill(cr);
  set(cr, hex(0x2a2a2a));
  rect(cr, 140, 534, 34, 10);
  cairo_fill(cr);
  ground_shadow(cr, 170, 578, 80, 10, 0.3);
  // The dunes: a long ridge behind the beach on the right and a near dune
  // in the foreground, both with marram.
  double crest[kDuneCols];
  const double far_d[] = {430, 512, 560, 452, 700, 404, 840, 384, 980, 366};
  sculpted_dune(s, far_d, 5, 512, hex(0xe2c496), 2401, crest);
  marram(s, 520, 980, crest, 1, 30, 200, 16, hex(0x8e9a58));
  marram(s, 600, 980, crest, 20, 80, 50, 20, hex(0x7a8a48));
  const double near_d[] = {-20, 566, 90, 550, 230, 592, 340, 650};
  sculpted_dune(s, near_d, 4, 640, hex(0xe8cc9e), 2402, crest);
  marram(s, -10, 280, crest, 0, 50, 70, 34, hex(0x8a9a50));
  gull(s, 200, 200, 22, 0.8);
  gull(s, 260, 230, 16, 0.5);
  gull(s, 620, 160, 18, 0.3);
}

void paint_horns_rev(Scene& s) {
  Mood m = mood(Time::Morning, 260, 140);
  sky(s, m, 360);
  clouds(s, m, 5, 60, 220, 200);
  sea(s, 360, kHeight, hex(0x7a9ab8), hex(0x2a5a7a), 1.0);
  glitter(s, 260, 362, 560, 60, hex(0xfff0d8));
  // Rows of turbines running to the horizon.
  for (int row = 0; row < 4; ++row) {
    double y = 362 + row * 12 + row * row * 10;
    double h = 40 + row * 30 + row * row * 12;
    double gap = 70 + row * 50;
    for (double x = 40 + row * 30; x < kWidth + 50; x += gap)
      turbine(s, x, y, h, s.rng.range(0, 2 * kPi), 0.5 - row * 0.15);
  }
  turbine(s, 820, 520, 330, 0.4, 0.0);
  // The transformer platform and a service boat.
  cairo_t* cr = s.cr;
  set(cr, lit(s, hex(0xe8c030)));
  rect(cr, 560, 380, 40, 16);
  cairo_fill(cr);
  set(cr, hex(0x5a5a60));
  rect(cr, 566, 396, 4, 8);
  rect(cr, 590, 396, 4, 8);
  cairo_fill(cr);
  fishing_boat(s, 300, 520, 0.6, hex(0xe8c030), true);
  gull(s, 500, 200, 22, 0.7);
}

void paint_containerhavn(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Evening, 160, 220);
  sky(s, m, 400);
  streaks(s, m, 10, 100, 360);
  sea(s, 400, kHeight, hex(0x7a7aa0), hex(0x2a3a5a), 0.6);
  glitter(s, 160, 402, 640, 60, hex(0xffd8a0));
  // Quay with stacks of containers.
  rect(cr, 0, 440, kWidth, 30);
  vgrad(cr, 440, 470, hex(0x8a8a90), hex(0x5a5a60));
  cairo_fill(cr);
  container_stack(s, 0, 440, 30, 4, 32, 14, 40);
  container_ship(s, 80, 540, 720, 41);
  // Gantry cranes reaching out over the ship.
  static const RGB kCrane = hex(0x3a78b8);
  crane(s, 230, 450, 300, 120, kCrane);
  crane(s, 480, 450, 320, 130, kCrane);
  crane(s, 730, 450, 300, 120, kCrane);
  gull(s, 620, 200, 20, 0.7);
}

void paint_thyboroen(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Overcast, 600, 100);
  sky(s, m, 360);
  clouds(s, m, 8, 40, 240, 220);
  // Harbour sheds: long grey and blue halls.
  static const RGB kSheds[] = {hex(0x9aa0a8), hex(0x3a6a9a), hex(0xc8c4b8), hex(0xa8402e)};
  for (int i = 0; i < 4; ++i) {
    double x = -20 + i * 250;
    house(s, x, 400, 140, 70, kSheds[i], hex(0x6a6a70), 34, true);
  }
  rect(cr, 0, 400, kWidth, 24);
  vgrad(cr, 400, 424, hex(0x8a8a88), hex(0x5a5a58));
  cairo_fill(cr);
  // Fish crates and a heap of nets on the quay.
  for (int k = 0; k < 12; ++k) {
    set(cr, k % 2 ? hex(0x2a6aa8) : hex(0xd84a2a));
    rect(cr, 600 + (k % 4) * 16, 390 - (k / 4) * 10, 15, 9);
    cairo_fill(cr);
  }
  set(cr, hex(0x2a7a6a));
  ellipse(cr, 200, 396, 60, 14);
  cairo_fill(cr);
  set(cr, hex(0x1a4a40), 0.6);
  cairo_set_line_width(cr, 0.7);
  for (double k = 150; k < 250; k += 4) {
    cairo_move_to(cr, k, 384);
    cairo_line_to(cr, k + 8, 408);
  }
  cairo_stroke(cr);
  // Harbour water with trawlers at the quay.
  rect(cr, 0, 424, kWidth, 216);
  vgrad(cr, 424, kHeight, hex(0x5a7a8a), hex(0x2a4a5a));
  cairo_fill(cr);
  reflect(s, 424, kHeight, 5, hex(0x2a4a5a), 0.4);
  fishing_boat(s, 40, 520, 1.6, hex(0x2a5a8a), true);
  fishing_boat(s, 520, 560, 1.9, hex(0xc83a2a), false);
  ripples(s, {0, 426, kWidth, kHeight}, hex(0xe0e8f0), 600);
  for (int k = 0; k < 9; ++k) gull(s, s.rng.range(60, 900), s.rng.range(60, 300), s.rng.range(14, 30), s.rng.range(0.3, 1.0));
}

}  // namespace places
