// Vessels: wooden sailing ships, trawlers, container ships, the royal yacht
// and small boats. `water` is the waterline; x is the bow-side-left end.
#include "kit.h"

namespace places {

namespace {

// Traces the deck from bow to stern, then the bottom and back up to the bow. Both deck control
// points lie at water - h, so the line sags amidships: with sheer 8 the bow stands 8 above water -
// h, the stern 4.8 and the middle 1.6.
void hull(Scene& s, double x, double water, double len, double h, RGB c, double sheer) {
  cairo_t* cr = s.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, x, water - h - sheer);
  cairo_curve_to(cr, x + len * 0.3, water - h, x + len * 0.7, water - h, x + len, water - h - sheer * 0.6);
  cairo_curve_to(cr, x + len * 0.97, water - h * 0.3, x + len * 0.9, water, x + len * 0.82, water + 1);
  cairo_line_to(cr, x + len * 0.1, water + 1);
  cairo_curve_to(cr, x + len * 0.04, water - h * 0.3, x + len * 0.02, water - h * 0.7, x, water - h - sheer);
  cairo_close_path(cr);
  vgrad(cr, water - h - sheer, water, lit(s, c), shaded(s, darker(c, 0.2)));
  cairo_fill(cr);
}

}  // namespace

// Rigging, masts, sails and bowsprit go down before hull() so that it covers the mast feet. Sizes
// scale with k, 170 long and 26 high at k = 1. The bowsprit reaches 0.15 of the length left of x,
// so placement needs room there.
void sailing_ship(Scene& s, double x, double water, double k, RGB hc, bool sails_set) {
  cairo_t* cr = s.cr;
  double len = 170 * k, h = 26 * k;
  // Masts and rigging first, hull in front.
  double masts[2] = {x + len * 0.38, x + len * 0.66};
  double mh[2] = {190 * k, 165 * k};
  cairo_set_line_width(cr, 0.7);
  set(cr, hex(0x3a302a), 0.8);
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, masts[i], water - h - mh[i]);
    cairo_line_to(cr, x + len * (i == 0 ? -0.12 : 1.0), water - h);
    cairo_move_to(cr, masts[i], water - h - mh[i]);
    cairo_line_to(cr, masts[i] + len * 0.18, water - h);
    cairo_move_to(cr, masts[i], water - h - mh[i]);
    cairo_line_to(cr, masts[i] - len * 0.16, water - h);
  }
  // Six segments, three from each masthead, share this stroke, which also empties the path for the
  // rectangles that follow.
  cairo_stroke(cr);
  for (int i = 0; i < 2; ++i) {
    set(cr, hex(0x5a4030));
    rect(cr, masts[i] - 1.6 * k - 0.5, water - h - mh[i], 3.2 * k + 1, mh[i]);
    cairo_fill(cr);
    // Yards.
    for (int y = 0; y < 3; ++y) {
      // Yards sit at 0.45, 0.65 and 0.85 of the mast height and narrow going up: on either mast
      // 37.4, 28.9 and 20.4 wide at k = 1.
      double yy = water - h - mh[i] * (0.45 + 0.2 * y);
      double yw = len * (0.22 - 0.05 * y);
      set(cr, hex(0x4a3424));
      rect(cr, masts[i] - yw / 2, yy, yw, 2 * k + 0.5);
      cairo_fill(cr);
      if (sails_set) {
        // Yards are 0.2 of the mast height apart, so a sail of 0.18 leaves a gap above the next
        // yard down: 3.8 of 38 on the first mast at k = 1.
        double sh = mh[i] * 0.18;
        set(cr, lit(s, hex(0xefe6d2)), 0.95);
        cairo_new_path(cr);
        cairo_move_to(cr, masts[i] - yw / 2, yy + 2);
        cairo_line_to(cr, masts[i] + yw / 2, yy + 2);
        // Both side curves have control points pushed 4 to the right: the right edge bulges, the
        // left bends inward, and the sail looks wind-filled.
        cairo_curve_to(cr, masts[i] + yw / 2 + 4, yy + sh * 0.5, masts[i] + yw / 2, yy + sh, masts[i] + yw * 0.45, yy + sh);
        cairo_line_to(cr, masts[i] - yw * 0.45, yy + sh);
        cairo_curve_to(cr, masts[i] - yw / 2 + 4, yy + sh * 0.5, masts[i] - yw / 2, yy + sh * 0.5, masts[i] - yw / 2, yy + 2);
        cairo_fill(cr);
        set(cr, hex(0xb0a48c), 0.5);
        rect(cr, masts[i] + (s.light.dir > 0 ? -yw / 2 : yw * 0.1), yy + 2, yw * 0.4, sh - 2);
        cairo_fill(cr);
      } else {
        // Furled sail along the yard.
        set(cr, hex(0xe8dcc4));
        rect(cr, masts[i] - yw * 0.45, yy - 1.5 * k, yw * 0.9, 2.5 * k);
        cairo_fill(cr);
      }
    }
  }
  // Bowsprit.
  set(cr, hex(0x4a3424));
  cairo_set_line_width(cr, 2.5 * k);
  cairo_move_to(cr, x + len * 0.05, water - h - 6 * k);
  cairo_line_to(cr, x - len * 0.15, water - h - 22 * k);
  cairo_stroke(cr);
  hull(s, x, water, len, h, hc, 6 * k);
  set(cr, hex(0xe8d8a8));
  rect(cr, x + len * 0.05, water - h * 0.72, len * 0.9, 2.2 * k);
  cairo_fill(cr);
  set(cr, darker(hc, 0.5));
  // The loop only adds rectangles; the fill after it paints them together. A span of 119 k in
  // steps of 14 k gives nine at any positive k.
  for (double px = x + len * 0.15; px < x + len * 0.85; px += 14 * k) rect(cr, px, water - h * 0.55, 4 * k, 3 * k);
  cairo_fill(cr);
  brush(s, {x, water - h - 6 * k, x + len, water}, int(len * h / 20), 12 * k, 1.5, 0, 0.1, 0.05, 0.5);
  flag(s, masts[1], water - h - mh[1] - 10 * k, 10 * k, 16 * k, 2, true);
}

// The right flag moves the deck gear only; hull() takes no direction, so the higher end stays at
// x. Wheelhouse and mast swap sides to stay clear of each other: at k = 1 they take 66 to 100 and
// 36, or 18 to 52 and 84.
void fishing_boat(Scene& s, double x, double water, double k, RGB hc, bool right) {
  cairo_t* cr = s.cr;
  double len = 120 * k, h = 20 * k;
  hull(s, x, water, len, h, hc, 8 * k);
  set(cr, hex(0xf4f4ee));
  rect(cr, x + len * 0.05, water - h * 0.8, len * 0.9, 2 * k);
  cairo_fill(cr);
  // Wheelhouse.
  double wx = right ? x + len * 0.55 : x + len * 0.15;
  rect(cr, wx, water - h - 30 * k, 34 * k, 30 * k);
  vgrad(cr, water - h - 30 * k, water - h, lit(s, hex(0xf2f0ea)), shaded(s, hex(0xd8d4cc)));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    set(cr, hex(0x24344a));
    rect(cr, wx + 3 * k + i * 10 * k, water - h - 26 * k, 7 * k, 8 * k);
    cairo_fill(cr);
  }
  set(cr, hc);
  rect(cr, wx - 2 * k, water - h - 33 * k, 38 * k, 4 * k);
  cairo_fill(cr);
  // Mast, gantry and hanging nets.
  double mx = right ? x + len * 0.3 : x + len * 0.7;
  set(cr, hex(0x3a3a40));
  rect(cr, mx - 1.5 * k, water - h - 80 * k, 3 * k, 80 * k);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, mx, water - h - 78 * k);
  cairo_line_to(cr, x + (right ? 0.02 : 0.98) * len, water - h - 4 * k);
  cairo_move_to(cr, mx, water - h - 78 * k);
  // Ends at the middle of the 34 k wide wheelhouse, on top of its roof slab.
  cairo_line_to(cr, wx + 17 * k, water - h - 33 * k);
  cairo_stroke(cr);
  set(cr, hex(0x2e6a8a), 0.85);
  cairo_new_path(cr);
  cairo_move_to(cr, mx, water - h - 60 * k);
  cairo_curve_to(cr, mx + 14 * k, water - h - 40 * k, mx + 10 * k, water - h - 10 * k, mx + 4 * k, water - h);
  cairo_line_to(cr, mx - 4 * k, water - h);
  cairo_curve_to(cr, mx - 10 * k, water - h - 20 * k, mx - 6 * k, water - h - 40 * k, mx, water - h - 60 * k);
  cairo_fill(cr);
  set(cr, hex(0x1a3040), 0.5);
  cairo_set_line_width(cr, 0.6);
  for (double yy = water - h - 58 * k; yy < water - h; yy += 3 * k) {
    cairo_move_to(cr, mx - 8 * k, yy);
    cairo_line_to(cr, mx + 8 * k, yy + 2 * k);
  }
  cairo_stroke(cr);
  set(cr, hex(0xe8c030));
  // The stroke has emptied the path; with a current point left, cairo_arc would add a line from it
  // to the circle.
  cairo_arc(cr, x + len * (right ? 0.92 : 0.08), water - h - 2 * k, 3 * k, 0, 2 * kPi);
  cairo_fill(cr);
}

// Here len is in pixels, not a scale. The containers and the bridge height keep fixed pixel sizes,
// so a very different len changes the proportions. The hull is painted after the cargo to hide its
// foot.
void container_ship(Scene& s, double x, double water, double len, uint32_t seed) {
  cairo_t* cr = s.cr;
  double h = len * 0.07;
  // Counts whole 14 pixel columns: len 250 gives int(12.5) = 12, so the cargo ends at 198, short
  // of the bridge at 210.
  container_stack(s, x + len * 0.12, water - h, int(len * 0.7 / 14), 4, 14, 8, seed);
  // Bridge house at the stern.
  double bx = x + len * 0.84;
  rect(cr, bx, water - h - 52, len * 0.1, 52);
  vgrad(cr, water - h - 52, water - h, lit(s, hex(0xf4f2ee)), shaded(s, hex(0xd0ccc4)));
  cairo_fill(cr);
  for (double yy = water - h - 46; yy < water - h - 6; yy += 9) {
    set(cr, hex(0x22303e));
    rect(cr, bx + 3, yy, len * 0.1 - 6, 3);
    cairo_fill(cr);
  }
  set(cr, hex(0x2a2a2e));
  rect(cr, bx + len * 0.03, water - h - 64, len * 0.035, 12);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x, water - h - 4);
  cairo_line_to(cr, x + len, water - h);
  cairo_line_to(cr, x + len * 0.98, water + 1);
  cairo_line_to(cr, x + len * 0.06, water + 1);
  cairo_close_path(cr);
  vgrad(cr, water - h, water, lit(s, hex(0x2a3a5a)), shaded(s, hex(0x1a2234)));
  cairo_fill(cr);
  set(cr, hex(0xb03028));
  rect(cr, x + len * 0.05, water - h * 0.25, len * 0.93, h * 0.25 + 1);
  cairo_fill(cr);
}

// Draws its own outline instead of calling hull(): the bow runs 0.04 of len left of x, 16 pixels
// at len 400. The hull comes after the superstructure and covers its lower edge.
void royal_yacht(Scene& s, double x, double water, double len) {
  cairo_t* cr = s.cr;
  double h = len * 0.075;
  RGB white = lit(s, hex(0xf6f4ee)), wshade = shaded(s, hex(0xdcd8d0));
  // Superstructure decks.
  rect(cr, x + len * 0.28, water - h - len * 0.06, len * 0.5, len * 0.06);
  vgrad(cr, water - h - len * 0.06, water - h, white, wshade);
  cairo_fill(cr);
  rect(cr, x + len * 0.36, water - h - len * 0.1, len * 0.3, len * 0.04);
  vgrad(cr, water - h - len * 0.1, water - h - len * 0.06, white, wshade);
  cairo_fill(cr);
  for (double wx = x + len * 0.3; wx < x + len * 0.76; wx += len * 0.025) {
    set(cr, hex(0x20304a));
    rect(cr, wx, water - h - len * 0.045, len * 0.012, len * 0.018);
    cairo_fill(cr);
  }
  // Funnel, buff with a black top.
  double fx = x + len * 0.5;
  poly(cr, {fx, water - h - len * 0.1, fx + len * 0.07, water - h - len * 0.1, fx + len * 0.08,
            water - h - len * 0.17, fx + len * 0.02, water - h - len * 0.17});
  set(cr, lit(s, hex(0xd8b878)));
  cairo_fill(cr);
  set(cr, hex(0x18181a));
  // The cap must follow the funnel's slanted sides: 0.055 up a rise of 0.07, the left edge has
  // moved in 0.0157 of len and the right has reached 0.0779, hence 0.016 and 0.078.
  poly(cr, {fx + len * 0.016, water - h - len * 0.155, fx + len * 0.078, water - h - len * 0.155,
            fx + len * 0.08, water - h - len * 0.17, fx + len * 0.02, water - h - len * 0.17});
  cairo_fill(cr);
  // Masts with dressing lines of signal flags.
  double m1 = x + len * 0.35, m2 = x + len * 0.66;
  set(cr, hex(0xd8c890));
  rect(cr, m1 - 1.5, water - h - len * 0.3, 3, len * 0.2);
  rect(cr, m2 - 1.5, water - h - len * 0.26, 3, len * 0.16);
  cairo_fill(cr);
  static const RGB kSignal[] = {hex(0xd8202a), hex(0xf0f0f0), hex(0x1a4aa8), hex(0xf0c020)};
  auto dress = [&](double ax, double ay, double bx, double by) {
    int n = 14;
    for (int i = 0; i < n; ++i) {
      // Half steps keep the pennants off the line's ends, and the sine adds up to 6 pixels of sag
      // at the middle, downward because y grows that way.
      double t = (i + 0.5) / n;
      double px = ax + (bx - ax) * t, py = ay + (by - ay) * t + std::sin(t * kPi) * 6;
      set(cr, kSignal[i % 4]);
      poly(cr, {px - 3, py, px + 3, py, px, py + 7});
      cairo_fill(cr);
    }
    set(cr, hex(0x30302a), 0.7);
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_stroke(cr);
  };
  // The three runs join end to end, bow to first masthead to second to stern, so 0.3 and 0.26 here
  // have to match the mast heights above.
  dress(x + len * 0.01, water - h - 8, m1, water - h - len * 0.3);
  dress(m1, water - h - len * 0.3, m2, water - h - len * 0.26);
  dress(m2, water - h - len * 0.26, x + len * 0.99, water - h - 4);
  flag(s, m1, water - h - len * 0.3 - 26, 14, 30, 3, false);
  flag(s, x + len * 0.98, water - h - 38, 34, 30, 3, false);
  // Dark hull with gold trim and a gilded bow ornament.
  cairo_new_path(cr);
  cairo_move_to(cr, x - len * 0.04, water - h - len * 0.02);
  cairo_curve_to(cr, x + len * 0.3, water - h, x + len * 0.7, water - h, x + len, water - h - len * 0.01);
  cairo_curve_to(cr, x + len * 0.99, water - h * 0.5, x + len * 0.96, water, x + len * 0.92, water + 1);
  cairo_line_to(cr, x + len * 0.12, water + 1);
  cairo_curve_to(cr, x + len * 0.05, water - h * 0.4, x, water - h * 0.8, x - len * 0.04, water - h - len * 0.02);
  cairo_close_path(cr);
  vgrad(cr, water - h, water, lit(s, hex(0x243458)), shaded(s, hex(0x101828)));
  cairo_fill(cr);
  set(cr, hex(0xe0b850));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, x - len * 0.02, water - h - len * 0.012);
  cairo_curve_to(cr, x + len * 0.3, water - h + 4, x + len * 0.7, water - h + 4, x + len * 0.99, water - h + 1);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x + len * 0.04, water - h * 0.55);
  cairo_curve_to(cr, x + len * 0.3, water - h * 0.4, x + len * 0.7, water - h * 0.4, x + len * 0.95, water - h * 0.5);
  cairo_stroke(cr);
  glow(cr, x + len * 0.02, water - h * 0.7, len * 0.025, hex(0xf0d070), 1.0);
  set(cr, white);
  rect(cr, x + len * 0.02, water - h - len * 0.012, len * 0.95, 2);
  cairo_fill(cr);
}

void small_boat(Scene& s, double x, double water, double len, RGB c) {
  // Height and sheer are fractions of len: a 70 pixel boat gets a hull 11.2 high with 3.5 of
  // sheer. The pale strip below uses the same 0.16 and must follow the height.
  hull(s, x, water, len, len * 0.16, c, len * 0.05);
  cairo_t* cr = s.cr;
  set(cr, hex(0xf0ede4));
  rect(cr, x + len * 0.05, water - len * 0.16, len * 0.9, 1.5);
  cairo_fill(cr);
}

}  // namespace places
