// Bornholm: Gudhjem, Hammershus and Østerlars round church.
#include "scenes/scenes.h"

namespace places {

namespace {

// A smokehouse: low house with its tall white tapering chimneys.
void smokehouse(Scene& s, double x, double base, double k) {
  cairo_t* cr = s.cr;
  timber_house(s, x, base, 90 * k, 34 * k, hex(0xf2eee4), hex(0x5a3a2a), hex(0x9a4030), 26 * k);
  for (int i = 0; i < 3; ++i) {
    double cx = x + (20 + i * 26) * k;
    poly(cr, {cx - 8 * k, base - 56 * k, cx + 8 * k, base - 56 * k, cx + 5 * k, base - 110 * k, cx - 5 * k, base - 110 * k});
    hgrad(cr, cx - 8 * k, cx + 8 * k, lit(s, hex(0xf8f6f0)), shaded(s, hex(0xd8d4cc)));
    cairo_fill(cr);
    set(cr, hex(0x2a2a2a));
    rect(cr, cx - 5 * k, base - 112 * k, 10 * k, 3 * k);
    cairo_fill(cr);
    for (int p = 0; p < 6; ++p) {
      set(cr, hex(0xe8e8ec), 0.25);
      ellipse(cr, cx + p * 6 * k, base - 118 * k - p * 9 * k, (6 + p * 3) * k, (5 + p * 2) * k);
      cairo_fill(cr);
    }
  }
}

}  // namespace

void paint_gudhjem(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 820, 110);
  sky(s, m, 300);
  clouds(s, m, 5, 40, 160, 180);
  sea(s, 300, kHeight, hex(0x5a8ab0), hex(0x2a5a80), 0.8);
  glitter(s, 820, 302, 460, 50, hex(0xfff0d0));
  // The granite slope, houses stepping down it.
  RGB granite = hex(0x9a7a6a);
  cairo_save(cr);
  poly(cr, {-10, 120, 200, 140, 420, 240, 620, 380, 700, 470, -10, 470});
  vgrad(cr, 120, 470, hex(0x6a8a44), darker(granite, 0.1));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {-10, 120, 700, 470}, hex(0x6a8a44), 1200, 8);
  for (int k = 0; k < 30; ++k) rock(s, s.rng.range(0, 680), s.rng.range(200, 480), s.rng.range(30, 90), s.rng.range(14, 40), granite);
  cairo_restore(cr);
  static const RGB kWalls[] = {hex(0xf0d870), hex(0xf2eee4), hex(0xd87a50), hex(0xe8c8a0), hex(0xb8d0d8)};
  struct Spot { double x, base, w; };
  static const Spot kHouses[] = {{20, 190, 110}, {150, 206, 100}, {40, 280, 120}, {190, 300, 110},
                                 {320, 300, 90}, {60, 380, 120}, {220, 400, 110}, {360, 410, 100}, {480, 430, 90}};
  int i = 0;
  for (const Spot& h : kHouses) {
    timber_house(s, h.x, h.base, h.w, 38, kWalls[i % 5], hex(0x4a3020), i % 2 ? hex(0xa84430) : hex(0x3a3a40), 30);
    ++i;
  }
  smokehouse(s, 560, 400, 1.0);
  for (double tx : {300.0, 140.0, 450.0}) tree(s, tx, 250 + tx * 0.3, 70, hex(0x4a7a3a));
  // The little harbour: piers of granite blocks and fishing boats.
  set(cr, shaded(s, granite));
  poly(cr, {300, 470, 900, 470, 900, 490, 300, 490});
  poly(cr, {860, 470, 900, 470, 900, 600, 860, 600});
  cairo_fill(cr);
  brush(s, {300, 468, 900, 600}, 400, 10, 3, 0, 0.2, 0.08, 0.7);
  rect(cr, 0, 470, 300, 170);
  set(cr, shaded(s, granite));
  cairo_fill(cr);
  for (int k = 0; k < 20; ++k) rock(s, s.rng.range(0, 300), s.rng.range(500, 650), s.rng.range(40, 90), s.rng.range(20, 40), granite);
  fishing_boat(s, 420, 560, 0.8, hex(0x2a5a8a), true);
  fishing_boat(s, 650, 590, 0.7, hex(0xc83a2a), false);
  small_boat(s, 560, 520, 70, hex(0xf2eee6));
  gull(s, 700, 200, 22, 0.7);
  gull(s, 740, 230, 16, 0.4);
}

void paint_hammershus(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Evening, 140, 200);
  sky(s, m, 380);
  streaks(s, m, 12, 100, 350);
  sea(s, 380, kHeight, hex(0x8a8ab0), hex(0x2a3a60), 0.8);
  glitter(s, 140, 382, 640, 70, hex(0xffd8a0));
  // The granite headland.
  RGB rockc = hex(0x7a6a64);
  double cliff[] = {260, 640, 300, 520, 340, 430, 400, 360, 470, 330, 620, 320, 760, 330, 860, 360,
                    980, 360, 980, 640};
  mountain(s, cliff, 10, rockc, hex(0xffffff), 0);
  set(cr, hex(0x6a8a44));
  poly(cr, {400, 362, 470, 328, 620, 318, 760, 328, 860, 358, 980, 358, 980, 372, 860, 372, 760, 344, 470, 344});
  cairo_fill(cr);
  grass(s, {400, 318, 980, 372}, hex(0x7a9a4a), 500, 7);
  // The ruin: curtain walls with crenels and the great tower with window holes.
  RGB stone = hex(0xb0a090);
  auto wall = [&](double x0, double x1, double top, double base) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, base);
    for (double x = x0; x < x1; x += 14) {
      double t = top + s.rng.range(0, 12);
      cairo_line_to(cr, x, t);
      cairo_line_to(cr, x + 8, t);
      cairo_line_to(cr, x + 8, t + 6);
      cairo_line_to(cr, x + 14, t + 6);
    }
    cairo_line_to(cr, x1, base);
    cairo_close_path(cr);
    vgrad(cr, top, base, lit(s, stone), shaded(s, stone));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    dabs(s, {x0, top, x1, base}, stone, 0.12, int((x1 - x0) * (base - top) / 10), 1.5, 4, 0.6);
    cairo_restore(cr);
  };
  wall(440, 860, 270, 338);
  wall(500, 600, 150, 330);
  double tx = 640, tw = 120;
  cairo_save(cr);
  poly(cr, {tx, 330, tx, 110, tx + 30, 100, tx + 40, 120, tx + 70, 96, tx + 90, 112, tx + tw, 108, tx + tw, 330});
  cairo_clip(cr);
  rect(cr, tx, 90, tw, 240);
  hgrad(cr, tx, tx + tw, shaded(s, stone), lit(s, stone));
  cairo_fill(cr);
  dabs(s, {tx, 90, tx + tw, 330}, stone, 0.12, 900, 1.5, 4, 0.6);
  cairo_restore(cr);
  set(cr, hex(0x2a2228));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) {
      double wx = tx + 24 + c * 50, wy = 150 + r * 55;
      rect(cr, wx, wy, 18, 30);
      cairo_fill(cr);
      cairo_arc(cr, wx + 9, wy, 9, kPi, 2 * kPi);
      cairo_fill(cr);
    }
  set(cr, hex(0xffd8a0), 0.5);
  rect(cr, tx + 74, 160, 10, 20);
  cairo_fill(cr);
  foam(s, 200, 980, 600, 3, 12);
  gull(s, 300, 250, 22, 0.7);
}

void paint_oesterlars(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 200, 90);
  sky(s, m, 440);
  clouds(s, m, 6, 40, 200, 180);
  treeline(s, 12, -20, 980, 450, 80, hex(0x4a7a3a), 36);
  hills(s, 120, 470, 12, 300, hex(0x84ac54), hex(0x4a7a34));
  // The white round church: a drum with buttresses and a dark cone roof.
  double cx = 480, base = 520, w = 300, h = 200;
  RGB white = hex(0xf4f2ea), roof = hex(0x3a3634);
  ground_shadow(cr, cx + 40, base + 6, w * 0.7, 20, 0.4);
  round_tower(s, cx, base, w, h, white, false);
  // Upper drum (the defence storey) and the cone roof.
  round_tower(s, cx, base - h, w * 0.8, 50, white, false);
  cairo_save(cr);
  poly(cr, {cx - w * 0.46, base - h - 46, cx, base - h - 190, cx + w * 0.46, base - h - 46});
  cairo_clip(cr);
  roof_tiles(s, {cx - w * 0.5, base - h - 190, cx + w * 0.5, base - h - 40}, roof, 6);
  hgrad(cr, cx - w * 0.5, cx + w * 0.5, hex(0x000000), hex(0xffffff), 0.0);
  cairo_restore(cr);
  set(cr, hex(0xf0f0ea));
  rect(cr, cx - 1.5, base - h - 220, 3, 34);
  rect(cr, cx - 9, base - h - 210, 18, 3);
  cairo_fill(cr);
  // Massive sloping buttresses around the drum.
  for (double k : {-0.62, -0.25, 0.25, 0.62}) {
    double bx = cx + k * w * 0.8;
    double bw = 34 * (1 - std::fabs(k) * 0.4);
    poly(cr, {bx - bw / 2, base, bx - bw / 2 + 8, base - h * 0.95, bx + bw / 2 - 8, base - h * 0.95, bx + bw / 2, base});
    hgrad(cr, bx - bw / 2, bx + bw / 2, lit(s, white), shaded(s, white));
    cairo_fill(cr);
    set(cr, shaded(s, roof));
    poly(cr, {bx - bw / 2 + 6, base - h * 0.95, bx, base - h * 1.05, bx + bw / 2 - 6, base - h * 0.95});
    cairo_fill(cr);
  }
  for (double k : {-0.44, 0.0, 0.44}) {
    double wx = cx + k * w * 0.8;
    set(cr, hex(0x2a2c34));
    rect(cr, wx - 5, base - h * 0.7, 10, 28);
    cairo_fill(cr);
    cairo_arc(cr, wx, base - h * 0.7, 5, kPi, 2 * kPi);
    cairo_fill(cr);
  }
  door(s, cx - 18, base, 36, 56, hex(0x5a3a2a));
  // Churchyard wall and graves.
  set(cr, lit(s, hex(0xe8e4d8)));
  rect(cr, 0, 560, kWidth, 14);
  cairo_fill(cr);
  set(cr, hex(0x8a8478));
  rect(cr, 0, 572, kWidth, 4);
  cairo_fill(cr);
  grass(s, {0, 576, kWidth, kHeight}, hex(0x6a9a44), 900, 8);
  for (int k = 0; k < 10; ++k) rock(s, 60 + k * 90 + s.rng.sym(20), 610, 18, 26, hex(0x9a9890));
}

}  // namespace places
