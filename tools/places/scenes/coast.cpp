// The North Sea and Kattegat coasts: Rubjerg Knude, Råbjerg Mile, Grenen,
// Lindholm Høje, the west coast, Horns Rev, the Aarhus container port and
// Thyborøn's fishing harbour.
#include "scenes/scenes.h"

namespace places {

namespace {

// A sand dune as a smooth hump between x0 and x1 rising to `top`, lit on
// one flank and shaded on the other, with wind ripples.
void dune(Scene& s, double x0, double x1, double base, double top, double crest_t) {
  cairo_t* cr = s.cr;
  double cx = x0 + (x1 - x0) * crest_t;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x0, base);
  cairo_curve_to(cr, x0 + (cx - x0) * 0.5, base - (base - top) * 0.2, cx - (cx - x0) * 0.3, top, cx, top);
  cairo_curve_to(cr, cx + (x1 - cx) * 0.25, top, x1 - (x1 - cx) * 0.4, base - (base - top) * 0.3, x1, base);
  cairo_close_path(cr);
  vgrad(cr, top, base, lit(s, hex(0xf0d8a8)), hex(0xd8b07a));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // The lee side in shade.
  set(cr, shaded(s, hex(0xc89a70)), 0.55);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + (x1 - cx) * 0.25, top, x1 - (x1 - cx) * 0.4, base - (base - top) * 0.3, x1, base);
  cairo_line_to(cr, cx + (x1 - cx) * 0.15, base);
  cairo_close_path(cr);
  cairo_fill(cr);
  sand(s, {x0, top, x1, base}, hex(0xfff0d0), hex(0xb08a60), 7);
  cairo_restore(cr);
}

}  // namespace

void paint_rubjerg_knude(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 200, 120);
  sky(s, m, 380);
  clouds(s, m, 5, 40, 170, 180);
  sea(s, 380, kHeight, hex(0x6a8aa8), hex(0x2a5a7a), 1.0);
  foam(s, 0, 420, 560, 3, 10);
  foam(s, 0, 380, 600, 3, 10);
  // The cliff of sand and clay and the great dune on it.
  cairo_save(cr);
  poly(cr, {330, kHeight, 380, 470, 460, 420, 980, 400, 980, kHeight});
  vgrad(cr, 400, kHeight, hex(0xc8a070), hex(0x8a6a4a));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  for (double y = 420; y < kHeight; y += 14) {
    set(cr, s.rng.chance(0.5) ? hex(0xe0c090) : hex(0x8a6a48), 0.4);
    rect(cr, 300, y + s.rng.sym(3), 700, s.rng.range(3, 8));
    cairo_fill(cr);
  }
  brush(s, {330, 400, 980, kHeight}, 1500, 12, 3, kPi / 2, 0.3, 0.07, 0.6);
  cairo_restore(cr);
  dune(s, 420, 1000, 420, 250, 0.55);
  // The lighthouse half buried, sand up to its middle.
  lighthouse(s, 690, 330, 46, 200, hex(0xf2f0ea), hex(0xf2f0ea), false);
  set(cr, lit(s, hex(0xe8cfa0)));
  poly(cr, {600, 345, 680, 300, 700, 300, 790, 340, 800, 360, 590, 360});
  cairo_fill(cr);
  sand(s, {600, 300, 800, 360}, hex(0xfff0d0), hex(0xb08a60), 6);
  tufts(s, {420, 380, 560, 420}, hex(0x8a9a5a), 40, 16);
  person(s, 620, 330, 16, hex(0xc84030), hex(0x2a2a30));
  gull(s, 300, 240, 22, 0.8);
}

void paint_raabjerg_mile(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 780, 90);
  sky(s, m, 340);
  clouds(s, m, 6, 40, 180, 200);
  // Heath and pines in front of and around the wandering dune.
  hills(s, 21, 360, 12, 300, hex(0x6a7a4a), hex(0x5a6040));
  for (double x = 0; x < kWidth; x += 34) conifer(s, x + s.rng.sym(10), 380 + s.rng.sym(6), s.rng.range(40, 70), hex(0x2f4a30));
  dune(s, -60, 720, 470, 210, 0.6);
  dune(s, 480, 1040, 470, 300, 0.45);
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
  // The grey lighthouse behind the dunes.
  lighthouse(s, 820, 330, 36, 150, hex(0x9a9c9e), hex(0x8a8c8e), false);
  for (int k = 0; k < 12; ++k) {
    double x = 300 + k * 22 + s.rng.sym(6), y = 450 + k * 10;
    person(s, x, y, 16 + k * 0.8, k % 2 ? hex(0x2a4a7a) : hex(0xc84030), hex(0x2a2a30));
  }
  gull(s, 200, 170, 22, 0.7);
  gull(s, 700, 210, 18, 0.5);
}

void paint_lindholm_hoeje(Scene& s) {
  Mood m = mood(Time::Evening, 820, 220);
  sky(s, m, 330);
  streaks(s, m, 12, 100, 300);
  hills(s, 23, 330, 14, 300, distant(s, hex(0x6a7a5a), 0.4), distant(s, hex(0x5a6a4a), 0.3), 380);
  // The grassy hill with its ship-settings: stones in the outline of ships.
  hills(s, 24, 400, 24, 400, hex(0x88a058), hex(0x4a6a34));
  struct Ship { double cx, cy, len, h; };
  static const Ship kShips[] = {{200, 440, 160, 20}, {520, 430, 200, 24}, {800, 450, 150, 18},
                                {330, 520, 240, 34}, {700, 560, 280, 40}, {130, 590, 200, 34}};
  for (const Ship& sh : kShips) {
    int n = int(sh.len / 9);
    for (int side = -1; side <= 1; side += 2)
      for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double x = sh.cx - sh.len / 2 + sh.len * t;
        double y = sh.cy + side * sh.h * std::sin(t * kPi);
        double k = sh.h / 20;
        bool stem = i == 0 || i == n;
        rock(s, x, y + 2, (6 + 3 * stem) * k, (5 + 8 * stem) * k, hex(0x9a948a));
      }
  }
  // Stones in triangles and circles too.
  for (int i = 0; i < 10; ++i) {
    double a = i * 2 * kPi / 10;
    rock(s, 880 + std::cos(a) * 40, 520 + std::sin(a) * 12, 9, 8, hex(0x9a948a));
  }
  tufts(s, {0, 600, kWidth, kHeight}, hex(0x7a9040), 80, 20);
  person(s, 600, 470, 20, hex(0x3a4a6a), hex(0x2a2a30));
}

void paint_vestkysten(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Evening, 520, 260);
  sky(s, m, 320);
  clouds(s, m, 4, 80, 240, 200);
  sea(s, 320, 470, hex(0x8a8ab0), hex(0x3a5a7a), 1.0);
  glitter(s, 520, 322, 470, 80, hex(0xffd8a0));
  for (int k = 0; k < 4; ++k) foam(s, -10, 980, 360 + k * 30, 2 + k * 0.6, 6 + k * 2);
  // The wide wet beach reflecting the sky, then dry sand and the dunes.
  rect(cr, 0, 470, kWidth, 60);
  vgrad(cr, 470, 530, hex(0xc8a8a0), hex(0xb0988a));
  cairo_fill(cr);
  glitter(s, 520, 470, 530, 120, hex(0xffe0b0));
  rect(cr, 0, 520, kWidth, 120);
  vgrad(cr, 520, kHeight, hex(0xe8ceaa), hex(0xd8b888));
  cairo_fill(cr);
  sand(s, {0, 520, kWidth, kHeight}, hex(0xfff0d0), hex(0xb08a60), 8);
  dune(s, 560, 1000, 600, 430, 0.4);
  tufts(s, {600, 430, 960, 600}, hex(0x9aa060), 160, 30);
  tufts(s, {0, 600, 380, kHeight}, hex(0x9aa060), 60, 40);
  person(s, 300, 520, 22, hex(0x2a4a7a), hex(0x2a2a30));
  person(s, 318, 522, 16, hex(0xe0a030), hex(0x2a2a30));
  gull(s, 200, 200, 22, 0.8);
  gull(s, 260, 230, 16, 0.5);
  // A wartime bunker tipped on the beach.
  set(cr, lit(s, hex(0x8a8680)));
  poly(cr, {120, 540, 220, 520, 240, 570, 130, 590});
  cairo_fill(cr);
  set(cr, hex(0x3a3a3a));
  rect(cr, 160, 546, 30, 10);
  cairo_fill(cr);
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
