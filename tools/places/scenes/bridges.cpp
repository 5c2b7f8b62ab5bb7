// Bridges and tunnels: Øresund, Great Belt, the old Little Belt bridge,
// Farø, the Limfjord and Guldborgsund tunnels, Queen Alexandrine's bridge
// and the Vejle fjord bridge.
#include "scenes/scenes.h"

namespace places {

namespace {

// A motorway seen from above-behind, running from the bottom of the picture
// to a vanishing point, with lane marks and a few cars.
void motorway(Scene& s, double vx, double vy, double bottom_l, double bottom_r) {
  // The road is a trapezoid that is 8 units wide at the vanishing point, so its sides meet almost,
  // but not quite, in a point.
  cairo_t* cr = s.cr;
  poly(cr, {vx - 4, vy, vx + 4, vy, bottom_r, kHeight, bottom_l, kHeight});
  vgrad(cr, vy, kHeight, hex(0x6a6a70), hex(0x4a4a50));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.5);
  for (int lane = 1; lane < 4; ++lane) {
    double t = lane / 4.0;
    // The lane line runs from the vanishing point to bx on the bottom edge. Lane 2 of 4 ends
    // halfway between bottom_l and bottom_r.
    double bx = bottom_l + (bottom_r - bottom_l) * t;
    for (double k = 0; k < 1; k += 0.06) {
      // Squaring k fakes perspective: equal steps in k bunch up near the horizon and spread toward
      // the viewer. The dash at k = 0.48 covers 0.23 to 0.255 of the way down, the one at 0.96
      // covers 0.92 to 0.97. Using the same factor for x and y keeps both ends of the dash on the
      // straight lane line.
      double k2 = k + 0.025;
      double ya = vy + (kHeight - vy) * k * k, yb = vy + (kHeight - vy) * k2 * k2;
      double xa = vx + (bx - vx) * k * k, xb = vx + (bx - vx) * k2 * k2;
      set(cr, hex(0xf0f0e8), 0.85);
      cairo_set_line_width(cr, 1 + 4 * k);
      cairo_move_to(cr, xa, ya);
      cairo_line_to(cr, xb, yb);
      cairo_stroke(cr);
    }
  }
  static const RGB kCars[] = {hex(0xd83030), hex(0xf0f0f0), hex(0x2a4a8a), hex(0x303034), hex(0xe0a020)};
  for (int i = 0; i < 6; ++i) {
    // Cars go from far to near, so a nearer one covers those behind it. They use the squared depth
    // of the lane marks: k = 0.35 gives a width of about 14.6, k = 0.85 about 56.6. The lane
    // centres are 0.5, 1.5 and 2.5 of four, which leaves the rightmost lane empty.
    double k = 0.35 + i * 0.1;
    double lane = (i % 3) + 0.5;
    double bx = bottom_l + (bottom_r - bottom_l) * lane / 4.0;
    double y = vy + (kHeight - vy) * k * k, x = vx + (bx - vx) * k * k;
    double w = 70 * k * k + 6;
    set(cr, kCars[i % 5]);
    // y is the road contact line, so the body extends upward from it by half its width.
    rect(cr, x - w / 2, y - w * 0.5, w, w * 0.5);
    cairo_fill(cr);
    set(cr, hex(0x2a3442));
    rect(cr, x - w * 0.35, y - w * 0.45, w * 0.7, w * 0.15);
    cairo_fill(cr);
    set(cr, hex(0xff3030));
    rect(cr, x - w / 2, y - w * 0.15, w * 0.12, w * 0.06);
    rect(cr, x + w * 0.38, y - w * 0.15, w * 0.12, w * 0.06);
    cairo_fill(cr);
  }
}

// A tunnel mouth: concrete portal face with its dark opening.
void portal(Scene& s, double cx, double base, double w, double h) {
  cairo_t* cr = s.cr;
  // The face is wider and taller than the opening, leaving a rim of 0.2 w on each side.
  rect(cr, cx - w * 0.7, base - h * 1.3, w * 1.4, h * 1.3);
  vgrad(cr, base - h * 1.3, base, lit(s, hex(0xd8d4cc)), shaded(s, hex(0xb8b4ac)));
  cairo_fill(cr);
  set(cr, hex(0x101014));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, base);
  cairo_line_to(cr, cx - w / 2, base - h * 0.6);
  // Both control points lie at height h, but the curve only reaches 0.9 h. For h = 70 the opening
  // peaks 63 above the base, under a face 91 high.
  cairo_curve_to(cr, cx - w / 2, base - h, cx + w / 2, base - h, cx + w / 2, base - h * 0.6);
  cairo_line_to(cr, cx + w / 2, base);
  cairo_close_path(cr);
  cairo_fill(cr);
  for (int k = 0; k < 5; ++k) glow(cr, cx - w * 0.3 + k * w * 0.15, base - h * 0.7, 6, hex(0xffd080), 0.9);
}

}  // namespace

void paint_oeresundsbroen(Scene& s) {
  Mood m = mood(Time::Evening, 700, 250);
  sky(s, m, 400);
  streaks(s, m, 12, 120, 370);
  sea(s, 400, kHeight, hex(0x9a8ab0), hex(0x2a3a60), 0.9);
  glitter(s, 700, 402, 640, 80, hex(0xffd8a0));
  // The 2 passed to cable_bridge is the length of this array and has to change with it.
  static const double kPylons[] = {380, 640};
  cable_bridge(s, -10, 980, 420, kPylons, 2, 230, hex(0xb0b4b8), true);
  train(s, 100, 438, 40, 8, 5, hex(0xd0d4d8));
  small_boat(s, 140, 560, 90, hex(0xf0ece4));
  gull(s, 200, 200, 20, 0.7);
}

void paint_storebaeltsbroen(Scene& s) {
  Mood m = mood(Time::Day, 200, 90);
  sky(s, m, 420);
  clouds(s, m, 6, 40, 220, 200);
  sea(s, 420, kHeight, hex(0x6a9ac0), hex(0x1e5a80), 1.0);
  glitter(s, 200, 422, 640, 60, hex(0xfff6e0));
  suspension_bridge(s, -40, 1000, 400, 250, 710, 300, hex(0xd8d8d4));
  cairo_t* cr = s.cr;
  // Each car takes numbers from s.rng, so changing the spacing or count also shifts later draws
  // from that generator.
  for (double x = 0; x < kWidth; x += 40) car(s, x + s.rng.sym(10), 400, 16, s.rng.chance(0.5) ? hex(0xd83030) : hex(0xf0f0f0));
  set(cr, hex(0xb0b0ae));
  // The two footings are centred on x = 250 and x = 710, the same values given to
  // suspension_bridge, and have to move with them.
  rect(cr, 230, 420, 40, 12);
  rect(cr, 690, 420, 40, 12);
  cairo_fill(cr);
  container_ship(s, 380, 520, 300, 26);
  gull(s, 560, 160, 22, 0.8);
}

void paint_lillebaeltsbro(Scene& s) {
  Mood m = mood(Time::Golden, 800, 110);
  sky(s, m, 360);
  clouds(s, m, 5, 40, 170, 180);
  // Wooded banks of the narrow strait.
  hills(s, 27, 360, 30, 200, hex(0x5a8a40), hex(0x3a6a30), 430);
  treeline(s, 28, -20, 980, 380, 60, hex(0x3a6a30), 26);
  sea(s, 420, kHeight, hex(0x5a8aa8), hex(0x1e4a6a), 0.7);
  cairo_t* cr = s.cr;
  // This bank overlaps the top 10 units of the sea, which puts the visible shoreline at 430. The
  // reflection starts there and the ripples just below.
  rect(cr, 0, 380, kWidth, 50);
  vgrad(cr, 380, 430, hex(0x4a7a3a), hex(0x3a6a30));
  cairo_fill(cr);
  truss_bridge(s, -20, 980, 300, 70, 4, hex(0x5a6a70));
  train(s, 200, 296, 70, 22, 6, hex(0xb82828));
  // The reflection comes after the bridge and train so that they are already in the picture to be
  // mirrored. Ripples and the boat follow, and so stay on top of it.
  reflect(s, 430, kHeight, 4, hex(0x1e4a6a), 0.45);
  ripples(s, {0, 432, kWidth, kHeight}, hex(0xf0e0c0), 600);
  small_boat(s, 600, 560, 90, hex(0xf0ece4));
}

void paint_faroebroerne(Scene& s) {
  Mood m = mood(Time::Morning, 200, 110);
  sky(s, m, 400);
  clouds(s, m, 6, 40, 200, 190);
  sea(s, 400, kHeight, hex(0x7a9ab8), hex(0x2a5a7a), 0.8);
  // The islands with their fields, the cable-stayed span between them.
  hills(s, 281, 400, 10, 200, hex(0x7aa050), hex(0x5a8040), 420);
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 380, 420);
  // The control points at 380 lift the curve by only three quarters of that distance, so the
  // island peaks at y = 390, below the deck level of 360.
  cairo_curve_to(cr, 440, 380, 620, 380, 700, 420);
  cairo_close_path(cr);
  set(cr, hex(0x6a9a48));
  cairo_fill(cr);
  cairo_restore(cr);
  static const double kPylon[] = {520};
  cable_bridge(s, -10, 980, 360, kPylon, 1, 200, hex(0xe0e0dc), false);
  // The approach shares the deck level 360 with the cable-stayed span, and the cars use it too, so
  // all three must change together.
  beam_bridge(s, -10, 380, 360, 420, 420, 6, hex(0xd8d8d4), 0);
  for (double x = 20; x < kWidth; x += 70) car(s, x, 360, 16, s.rng.chance(0.5) ? hex(0xd83030) : hex(0x2a4a8a));
  glitter(s, 200, 430, 640, 50, hex(0xfff0d8));
  fishing_boat(s, 640, 540, 0.6, hex(0xf0f0ea), true);
}

void paint_limfjordstunnelen(Scene& s) {
  Mood m = mood(Time::Day, 760, 90);
  sky(s, m, 260);
  clouds(s, m, 5, 30, 160, 170);
  sea(s, 260, 360, hex(0x6a9ac0), hex(0x3a7aa0), 0.6);
  hills(s, 29, 262, 6, 200, distant(s, hex(0x7a9a60), 0.4), distant(s, hex(0x7a9a60), 0.4), 270);
  hills(s, 30, 380, 20, 200, hex(0x7aa850), hex(0x4a7a34));
  cairo_t* cr = s.cr;
  set(cr, hex(0x8a9a8a));
  rect(cr, 0, 352, kWidth, 6);
  cairo_fill(cr);
  portal(s, 480, 390, 260, 70);
  // The vanishing point is the portal's centre and base, so the road starts at the foot of the
  // opening.
  motorway(s, 480, 390, 120, 840);
  // Lamp posts along the road.
  for (int k = 0; k < 5; ++k) {
    double t = 0.3 + k * 0.15;
    for (int side = -1; side <= 1; side += 2) {
      // The posts follow the squared spacing of the road but start 40 out from the centre, against
      // the road's 4, and so stay outside its edge. At t = 0.3 a post is 36 tall and 74 from the
      // centre, at t = 0.9 it is 108 tall and 348 away.
      double x = 480 + side * (40 + 380 * t * t), y = 390 + 250 * t * t;
      set(cr, hex(0x8a8a90));
      rect(cr, x - 1, y - 120 * t, 2.5, 120 * t);
      cairo_fill(cr);
    }
  }
  // Aalborg across the fjord.
  for (double x = 600; x < 940; x += 26) {
    set(cr, distant(s, hex(0xc8b8a0), 0.4));
    // The block height is fixed, so the random offset slides the whole block and varies the roof
    // line.
    rect(cr, x, 250 - s.rng.range(5, 20), 20, 20);
    cairo_fill(cr);
  }
}

void paint_guldborgsundtunnelen(Scene& s) {
  Mood m = mood(Time::Golden, 200, 110);
  sky(s, m, 300);
  clouds(s, m, 5, 40, 170, 180);
  // The strait beyond, the fields on either side of the road.
  sea(s, 300, 360, hex(0x6a9ac0), hex(0x3a7aa0), 0.5);
  hills(s, 301, 302, 6, 200, distant(s, hex(0x7a9a60), 0.4), distant(s, hex(0x7a9a60), 0.4), 310);
  cairo_t* cr = s.cr;
  cairo_save(cr);
  poly(cr, {0, 360, 480, 360, 140, kHeight, 0, kHeight});
  vgrad(cr, 360, kHeight, hex(0xe0b858), hex(0xc09030));
  // The path must survive the fill because the clip uses it; clipping to an empty path would hide
  // everything drawn afterwards.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  for (double k = 0; k < 1; k += 0.05) {
    set(cr, hex(0xa07828), 0.4);
    cairo_set_line_width(cr, 1 + 3 * k);
    cairo_move_to(cr, 480, 360);
    // Furrows fan out from the field's far corner. Many end left of the picture, which is what
    // fills the field's left side.
    cairo_line_to(cr, -400 + 500 * k, kHeight);
    cairo_stroke(cr);
  }
  tufts(s, {0, 360, 480, kHeight}, hex(0xd8a840), 500, 10);
  // Clips only ever shrink, so this one must be dropped before the right-hand field sets its own.
  cairo_restore(cr);
  cairo_save(cr);
  poly(cr, {480, 360, 960, 360, 960, kHeight, 820, kHeight});
  vgrad(cr, 360, kHeight, hex(0x7aa850), hex(0x4a7a34));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {480, 360, 960, kHeight}, hex(0x7aa850), 1000, 8);
  cairo_restore(cr);
  // The road dives down into the tunnel under the sound.
  portal(s, 480, 430, 200, 54);
  set(cr, hex(0x6a8a50));
  // This turf covers the top 16 units of the portal face, which begins at about 360. The opening
  // peaks near 381 and stays clear.
  poly(cr, {340, 360, 620, 360, 620, 360, 610, 376, 350, 376});
  cairo_fill(cr);
  motorway(s, 480, 430, 140, 820);
  for (int k = 0; k < 6; ++k) {
    double x = 700 + k * 40;
    tree(s, x, 380 + k * 6, 40 + k * 6, hex(0x3a6a30));
  }
  house(s, 60, 380, 50, 30, hex(0xf2eee4), hex(0xa8402e), 24, false);
}

void paint_alexandrines_bro(Scene& s) {
  Mood m = mood(Time::Morning, 760, 110);
  sky(s, m, 400);
  clouds(s, m, 6, 40, 200, 180);
  sea(s, 400, kHeight, hex(0x7a9ab8), hex(0x2a5a7a), 0.7);
  hills(s, 311, 396, 16, 200, hex(0x6a9a48), hex(0x4a7a34), 420);
  haze_band(s, 404, 14, 0.3);
  arch_bridge(s, -10, 980, 372, 330, 630, 150, hex(0x7a8a90), 432);
  glitter(s, 760, 434, 640, 60, hex(0xfff0d8));
  cairo_t* cr = s.cr;
  for (double x = 30; x < kWidth; x += 90) car(s, x, 370, 16, hex(0xf0f0f0));
  set(cr, hex(0x5a6a70));
  // Painted after the cars, so the railing passes in front of them.
  rect(cr, 0, 366, kWidth, 3);
  cairo_fill(cr);
  small_boat(s, 520, 540, 100, hex(0xf0ece4));
  set(cr, hex(0xf6f4ee));
  // The sail has its own absolute coordinates and does not follow the boat if that is moved.
  poly(cr, {560, 536, 560, 460, 600, 534});
  cairo_fill(cr);
  // The near shore of Møn: a grassy bank with reeds and a bench.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 560);
  cairo_curve_to(cr, 120, 548, 260, 580, 380, 640);
  cairo_line_to(cr, -10, 650);
  cairo_close_path(cr);
  vgrad(cr, 548, kHeight, hex(0x7aa050), hex(0x4a7434));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {-10, 548, 380, kHeight}, hex(0x7aa050), 500, 9);
  cairo_restore(cr);
  // The reeds come after the clip is lifted, so their tips can rise above the outline of the bank.
  tufts(s, {220, 590, 360, 630}, hex(0x9a9a58), 30, 40);
  static const RGB kMeadow[] = {hex(0xf8f4f0), hex(0xf0d050), hex(0xc8a0e0)};
  flowers(s, {0, 570, 260, kHeight}, kMeadow, 3, 70, 2.2);
  person(s, 110, 600, 56, hex(0xc86030), hex(0x2a2a30));
}

void paint_vejlefjordbroen(Scene& s) {
  Mood m = mood(Time::Day, 760, 90);
  sky(s, m, 340);
  clouds(s, m, 6, 40, 180, 190);
  // The fjord valley: wooded slopes down to the water.
  hills(s, 321, 340, 20, 200, distant(s, hex(0x5a8a40), 0.3), hex(0x4a7a34), 380);
  cairo_t* cr = s.cr;
  // The fjord reaches far inland between the slopes.
  sea(s, 378, kHeight, hex(0x8ab0c8), hex(0x2a5a80), 0.6);
  cairo_save(cr);
  poly(cr, {-10, 300, 200, 380, 340, 470, -10, 470});
  vgrad(cr, 300, 470, hex(0x5a8a40), hex(0x3a6a30));
  cairo_fill(cr);
  // The second slope reuses the gradient set for the first, since a fill clears the path but keeps
  // the source.
  poly(cr, {980, 300, 780, 380, 640, 470, 980, 470});
  cairo_fill(cr);
  cairo_restore(cr);
  for (int k = 0; k < 20; ++k) {
    // The x ranges keep trees off the middle, from 300 to 680, where the water shows.
    tree(s, s.rng.range(0, 300), s.rng.range(330, 470), 40, hex(0x3a6a30));
    tree(s, s.rng.range(680, 960), s.rng.range(330, 470), 40, hex(0x3a6a30));
  }
  beam_bridge(s, -10, 980, 300, 330, 330, 14, hex(0xd8d8d2), 170);
  for (double x = 10; x < kWidth; x += 60) car(s, x, 298, 14, s.rng.chance(0.5) ? hex(0xd83030) : hex(0x2a4a8a));
  // The still fjord mirrors the shores and the long row of piers.
  reflect(s, 472, kHeight, 5, hex(0x3a6a8a), 0.45);
  ripples(s, {0, 474, kWidth, kHeight}, hex(0xe8f0f4), 500);
  glitter(s, 760, 472, 640, 50, hex(0xfff0d8));
  Sprite sp = sprite_begin(s);
  // The boat is drawn into the sprite's own scene, not s, and has to come between begin and end.
  // Its y of 580 is repeated in sprite_end.
  small_boat(sp.scene, 300, 580, 90, hex(0xf0ece4));
  sprite_end(s, sp, 580, 30, 0.7, hex(0x2a5a80));
}

}  // namespace places
