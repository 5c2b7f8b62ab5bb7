// Structures: lighthouses, windmills, wind turbines, bridges, trains, cars,
// cranes and containers.
#include "kit.h"

namespace places {

// Paints a tapering tower standing on base, then the gallery, lantern and cap upward from its top.
// The tower is painted flat under a clip and shaded afterwards, so body and bands receive the same
// light.
void lighthouse(Scene& s, double cx, double base, double w, double h, RGB body, RGB band,
                bool lamp_on) {
  cairo_t* cr = s.cr;
  double tw = w * 0.7;
  cairo_save(cr);
  poly(cr, {cx - w / 2, base, cx - tw / 2, base - h, cx + tw / 2, base - h, cx + w / 2, base});
  cairo_clip(cr);
  set(cr, body);
  cairo_paint(cr);
  for (int i = 0; i < 3; ++i) {
    set(cr, band);
    // The bands are wider than the tower and the clip trims them to its taper. For h = 100 they
    // cover heights 10 to 20, 40 to 50 and 70 to 80 above the base.
    rect(cr, cx - w, base - h * (0.2 + 0.3 * i), 2 * w, h * 0.1);
    cairo_fill(cr);
  }
  brush(s, {cx - w / 2, base - h, cx + w / 2, base}, int(w * h / 20), 10, 2, kPi / 2, 0.2, 0.05, 0.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0.05, s.light.dir > 0 ? 0.5 : 0.1);
  // The highlight sits at 0.7 of the width when light comes from the right and at 0.3 when it
  // comes from the left; the far edge gets the darker stop.
  cairo_pattern_add_color_stop_rgba(p, 0.5 + 0.2 * s.light.dir, 1, 1, 0.95, 0.1);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.05, s.light.dir > 0 ? 0.1 : 0.5);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // The clip has to end here, because the gallery is wider than the tower top.
  cairo_restore(cr);
  // Gallery, lantern and cap.
  double gy = base - h;
  set(cr, hex(0x2a2a30));
  rect(cr, cx - tw * 0.75, gy - 3, tw * 1.5, 4);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (double x = cx - tw * 0.72; x <= cx + tw * 0.72; x += 3) {
    cairo_move_to(cr, x, gy - 3);
    cairo_line_to(cr, x, gy - 9);
  }
  cairo_move_to(cr, cx - tw * 0.75, gy - 9);
  cairo_line_to(cr, cx + tw * 0.75, gy - 9);
  cairo_stroke(cr);
  double lh = tw * 0.8;
  // The glow goes down before the glass, so the lit pane stays solid on top of it.
  if (lamp_on) glow(cr, cx, gy - 3 - lh / 2, w * 3.5, hex(0xfff0b0), 0.7);
  set(cr, lamp_on ? hex(0xfff4c0) : hex(0xa8c8d8));
  rect(cr, cx - tw * 0.35, gy - 3 - lh, tw * 0.7, lh);
  cairo_fill(cr);
  set(cr, hex(0x30302e));
  cairo_set_line_width(cr, 1);
  // Filling used up the path, so the same rectangle is built again for the outline.
  rect(cr, cx - tw * 0.35, gy - 3 - lh, tw * 0.7, lh);
  cairo_stroke(cr);
  set(cr, hex(0x3a3a3a));
  poly(cr, {cx - tw * 0.45, gy - 3 - lh, cx + tw * 0.45, gy - 3 - lh, cx, gy - 3 - lh - tw * 0.45});
  cairo_fill(cr);
}

// Paints back to front: tower, gallery, openings, cap and then the sails, which pass over
// everything else. sail_angle is in radians, and because the sails are a quarter turn apart,
// adding kPi / 2 gives the same figure.
void windmill(Scene& s, double cx, double base, double w, double h, RGB body, double sail_angle) {
  cairo_t* cr = s.cr;
  double tw = w * 0.62, top = base - h;
  cairo_save(cr);
  poly(cr, {cx - w / 2, base, cx - tw / 2, top, cx + tw / 2, top, cx + w / 2, base});
  cairo_clip(cr);
  // hgrad runs left to right, so the two colours swap places to keep the lit one on the side of
  // the light.
  hgrad(cr, cx - w / 2, cx + w / 2, s.light.dir > 0 ? shaded(s, body) : lit(s, body),
        s.light.dir > 0 ? lit(s, body) : shaded(s, body));
  cairo_paint(cr);
  brush(s, {cx - w / 2, top, cx + w / 2, base}, int(w * h / 15), 10, 2.5, kPi / 2, 0.25, 0.05, 0.5);
  set(cr, {0, 0, 0}, 0.15);
  cairo_set_line_width(cr, 1);
  for (int i = -2; i <= 2; ++i) {
    // Base and top offsets use the same fraction of their own widths, so the lines converge with
    // the walls.
    cairo_move_to(cr, cx + i * w * 0.12, base);
    cairo_line_to(cr, cx + i * tw * 0.12, top);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Gallery (stage) around the middle.
  double gy = base - h * 0.42;
  set(cr, hex(0x3a2e26));
  rect(cr, cx - w * 0.7, gy, w * 1.4, 3);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (double x = cx - w * 0.7; x <= cx + w * 0.7; x += 4) {
    cairo_move_to(cr, x, gy);
    cairo_line_to(cr, x, gy - 7);
  }
  cairo_move_to(cr, cx - w * 0.7, gy - 7);
  cairo_line_to(cr, cx + w * 0.7, gy - 7);
  cairo_stroke(cr);
  window(s, cx - w * 0.08, base - h * 0.7, w * 0.16, h * 0.1, hex(0xf0f0ea), hex(0x33465a), false);
  door(s, cx - w * 0.1, base, w * 0.2, h * 0.16, hex(0x40503a));
  // Cap.
  double capy = top;
  set(cr, shaded(s, hex(0x3c3c40)));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - tw * 0.65, capy + 2);
  // The cap's ends overlap the tower by 2 pixels to hide the joint, and the curve peaks about 0.45
  // of tw above them.
  cairo_curve_to(cr, cx - tw * 0.6, capy - tw * 0.6, cx + tw * 0.6, capy - tw * 0.6, cx + tw * 0.65,
                 capy + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Four lattice sails around the hub.
  double hx = cx, hy = capy - tw * 0.2, L = h * 0.75;
  for (int i = 0; i < 4; ++i) {
    double a = sail_angle + i * kPi / 2;
    // u points along the arm and n is u turned a quarter, so every sail has its cloth on the same
    // side in the sense of rotation. At angle 0 the arm points right and the cloth hangs below it.
    double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    set(cr, hex(0x2c2420));
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, hx + ux * L, hy + uy * L);
    cairo_stroke(cr);
    double sw = L * 0.2;
    // The cloth starts 18 percent out from the hub. With h = 100 the arm is 75 long and the cloth
    // covers 13.5 to 75, 15 wide.
    double x0 = hx + ux * L * 0.18, y0 = hy + uy * L * 0.18, x1 = hx + ux * L, y1 = hy + uy * L;
    set(cr, lit(s, hex(0xeae2d2)), 0.95);
    poly(cr, {x0, y0, x1, y1, x1 + nx * sw, y1 + ny * sw, x0 + nx * sw, y0 + ny * sw});
    cairo_fill(cr);
    set(cr, hex(0x5a4a3a), 0.8);
    cairo_set_line_width(cr, 0.8);
    for (int k = 0; k <= 8; ++k) {
      // Nine crossbars run from the inner edge of the cloth to the tip; k = 4 gives 0.59 of the
      // arm.
      double t = 0.18 + 0.82 * k / 8.0;
      cairo_move_to(cr, hx + ux * L * t, hy + uy * L * t);
      cairo_line_to(cr, hx + ux * L * t + nx * sw, hy + uy * L * t + ny * sw);
    }
    cairo_move_to(cr, x0 + nx * sw, y0 + ny * sw);
    cairo_line_to(cr, x1 + nx * sw, y1 + ny * sw);
    cairo_move_to(cr, x0 + nx * sw * 0.5, y0 + ny * sw * 0.5);
    cairo_line_to(cr, x1 + nx * sw * 0.5, y1 + ny * sw * 0.5);
    cairo_stroke(cr);
  }
  set(cr, hex(0x2c2420));
  // Drawn last to cover the place where the four arms meet.
  cairo_arc(cr, hx, hy, 3.5, 0, 2 * kPi);
  cairo_fill(cr);
}

// Paints tower, nacelle, blades and hub in that order. Colours are lit or shaded first and then
// faded by haze, so distant turbines blend into the air as a whole.
void turbine(Scene& s, double cx, double base, double h, double angle, double haze) {
  cairo_t* cr = s.cr;
  RGB white = distant(s, lit(s, hex(0xf4f6f8)), haze);
  RGB grey = distant(s, shaded(s, hex(0xc8ccd4)), haze);
  // The lower limit keeps the tower visible when h is small; below about 33 pixels it no longer
  // gets thinner.
  double tw = std::max(1.5, h * 0.045), top = base - h;
  poly(cr, {cx - tw, base, cx - tw * 0.45, top, cx + tw * 0.45, top, cx + tw, base});
  hgrad(cr, cx - tw, cx + tw, s.light.dir > 0 ? grey : white, s.light.dir > 0 ? white : grey);
  cairo_fill(cr);
  // The yellow foot is painted only if the base is inside the picture.
  if (base < kHeight) {
    set(cr, distant(s, hex(0xe8c030), haze));
    rect(cr, cx - tw * 1.1, base - h * 0.08, tw * 2.2, h * 0.08);
    cairo_fill(cr);
  }
  set(cr, white);
  rect(cr, cx - tw * 1.2, top - tw * 0.9, tw * 3.2, tw * 1.5);
  cairo_fill(cr);
  double L = h * 0.62;
  for (int i = 0; i < 3; ++i) {
    // Blades stand a third of a turn apart, so angle sets the first and the other two follow.
    double a = angle + i * 2 * kPi / 3;
    double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    double bw = std::max(1.2, h * 0.035);
    set(cr, i == 0 ? grey : white);
    cairo_move_to(cr, cx + nx * bw * 0.4, top + ny * bw * 0.4 - tw * 0.2);
    // The outline bulges along one side to a pointed tip and returns straight to the root, which
    // gives the blade a leading and a trailing edge.
    cairo_curve_to(cr, cx + ux * L * 0.3 + nx * bw, top + uy * L * 0.3 + ny * bw, cx + ux * L * 0.8 + nx * bw * 0.4,
                   top + uy * L * 0.8 + ny * bw * 0.4, cx + ux * L, top + uy * L);
    cairo_line_to(cr, cx - nx * bw * 0.3, top - ny * bw * 0.3 - tw * 0.2);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  set(cr, white);
  // Covers the blade roots, which are drawn a little apart around this centre.
  cairo_arc(cr, cx, top - tw * 0.2, tw * 0.8, 0, 2 * kPi);
  cairo_fill(cr);
}

// Paints stays, deck, pylons and approach piers in turn, so the deck hides the lower ends of the
// cables and the pylons stand in front of both. pylon_x must hold at least npylons values, and x0
// must be less than x1.
void cable_bridge(Scene& s, double x0, double x1, double deck_y, const double* pylon_x,
                  int npylons, double pylon_h, RGB c, bool h_pylons) {
  cairo_t* cr = s.cr;
  RGB lc = lit(s, c), sc = shaded(s, c);
  // Stay cables fanning out from each pylon top.
  cairo_set_line_width(cr, 1.3);
  for (int p = 0; p < npylons; ++p) {
    double px = pylon_x[p], top = deck_y - pylon_h;
    // Stays reach 1.9 pylon heights to each side; the pier loop below uses the same factor, so
    // change both together.
    double reach = pylon_h * 1.9;
    for (int i = 1; i <= 14; ++i) {
      double t = i / 14.0;
      for (int side = -1; side <= 1; side += 2) {
        double ax = px + side * reach * t;
        // A stay that would land beyond either end of the deck is left out.
        if (ax < x0 || ax > x1) continue;
        set(cr, mix(sc, hex(0x303038), 0.3), 0.9);
        // The longest stay is fixed highest. With pylon_h = 100 it starts 6 below the top and the
        // shortest about 17 below.
        cairo_move_to(cr, px + side * 2, top + pylon_h * 0.06 + pylon_h * 0.12 * (1 - t));
        cairo_line_to(cr, ax, deck_y);
        cairo_stroke(cr);
      }
    }
  }
  // Deck with its dark underside.
  double dh = std::max(4.0, pylon_h * 0.05);
  rect(cr, x0, deck_y, x1 - x0, dh);
  vgrad(cr, deck_y, deck_y + dh, lc, sc);
  cairo_fill(cr);
  set(cr, darker(sc, 0.3), 0.7);
  rect(cr, x0, deck_y + dh, x1 - x0, dh * 0.6);
  cairo_fill(cr);
  for (int p = 0; p < npylons; ++p) {
    double px = pylon_x[p], top = deck_y - pylon_h, pw = std::max(4.0, pylon_h * 0.06);
    if (h_pylons) {
      // Two free-standing legs, no cross beam above the deck.
      for (int leg = -1; leg <= 1; leg += 2) {
        double lx = px + leg * pw * 0.8;
        poly(cr, {lx - pw / 2, deck_y + pylon_h * 0.3, lx + pw / 2, deck_y + pylon_h * 0.3,
                  lx + pw * 0.3, top, lx - pw * 0.3, top});
        // The two legs run their gradients in opposite directions, so each is lit on its outer
        // side and dark on the side facing its partner.
        hgrad(cr, lx - pw / 2, lx + pw / 2, leg < 0 ? lc : sc, leg < 0 ? sc : lc);
        cairo_fill(cr);
      }
    } else {
      // An inverted-Y pylon.
      poly(cr, {px - pw * 1.8, deck_y + pylon_h * 0.3, px - pw * 0.9, deck_y + pylon_h * 0.3,
                px - pw * 0.1, top + pylon_h * 0.4, px - pw * 0.4, top, px + pw * 0.4, top,
                px + pw * 0.1, top + pylon_h * 0.4, px + pw * 0.9, deck_y + pylon_h * 0.3,
                px + pw * 1.8, deck_y + pylon_h * 0.3, px + pw * 0.35, top + pylon_h * 0.25,
                px - pw * 0.35, top + pylon_h * 0.25});
      hgrad(cr, px - pw * 1.8, px + pw * 1.8, lc, sc);
      cairo_fill(cr);
    }
  }
  // Piers under the approach spans.
  for (double x = x0 + 30; x < x1; x += 70) {
    bool near_pylon = false;
    // Piers appear only where no stays can hold the deck: with pylon_h = 100, any pier closer than
    // 190 to a pylon is dropped.
    for (int p = 0; p < npylons; ++p) near_pylon |= std::fabs(x - pylon_x[p]) < pylon_h * 1.9;
    if (near_pylon) continue;
    set(cr, sc);
    rect(cr, x - 2.5, deck_y + dh, 5, pylon_h * 0.3);
    cairo_fill(cr);
  }
}

// Hangers are drawn first, then cable, deck and towers over them. The positions must satisfy x0 <
// p0 < p1 < x1, because the cable curve divides by each of the three distances.
void suspension_bridge(Scene& s, double x0, double x1, double deck_y, double p0, double p1,
                       double pylon_h, RGB c) {
  cairo_t* cr = s.cr;
  RGB lc = lit(s, c), sc = shaded(s, c);
  double top = deck_y - pylon_h;
  // Main cables: a sag between the towers, falling to anchorages outside.
  auto cable_y = [&](double x) {
    // The side cable runs from the deck at x0 to the tower top at p0; the exponent just below 1
    // bends it slightly off a straight line.
    if (x < p0) return top + (deck_y - top) * std::pow((p0 - x) / (p0 - x0), 0.9);
    if (x > p1) return top + (deck_y - top) * std::pow((x - p1) / (x1 - p1), 0.9);
    double t = (x - p0) / (p1 - p0);
    // 4t(1 - t) is 0 at the towers and 1 halfway, so the cable's lowest point stays 6 pixels above
    // the deck. With pylon_h = 100 it hangs 94 below the tower tops at midspan and 70.5 at the
    // quarter points.
    return top + (deck_y - top - 6) * 4 * t * (1 - t);
  };
  set(cr, mix(lc, hex(0xffffff), 0.2), 0.9);
  cairo_set_line_width(cr, 0.8);
  for (double x = x0 + 6; x < x1; x += 7) {
    cairo_move_to(cr, x, cable_y(x));
    cairo_line_to(cr, x, deck_y);
  }
  cairo_stroke(cr);
  set(cr, lc);
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, x0, cable_y(x0));
  for (double x = x0; x <= x1; x += 4) cairo_line_to(cr, x, cable_y(x));
  cairo_stroke(cr);
  double dh = std::max(5.0, pylon_h * 0.045);
  rect(cr, x0, deck_y, x1 - x0, dh);
  vgrad(cr, deck_y, deck_y + dh, lc, sc);
  cairo_fill(cr);
  for (double px : {p0, p1}) {
    double pw = std::max(5.0, pylon_h * 0.05);
    for (int leg = -1; leg <= 1; leg += 2) {
      double lx = px + leg * pw * 0.9;
      // The legs rise 4 pixels above the cable's high point, so the cable meets the tower just
      // below its top.
      poly(cr, {lx - pw / 2, deck_y + pylon_h * 0.25, lx + pw / 2, deck_y + pylon_h * 0.25,
                lx + pw * 0.35, top - 4, lx - pw * 0.35, top - 4});
      hgrad(cr, lx - pw / 2, lx + pw / 2, lc, sc);
      cairo_fill(cr);
    }
    set(cr, sc);
    // Both cross beams lie above the deck, near the top and just past halfway down, and span the
    // gap between the legs.
    rect(cr, px - pw * 1.3, top + pylon_h * 0.05, pw * 2.6, pw * 0.7);
    rect(cr, px - pw * 1.3, top + pylon_h * 0.55, pw * 2.6, pw * 0.7);
    cairo_fill(cr);
  }
}

// Splits x0 to x1 into equal spans, each with its own bracing, top chord and a pier at its right
// end. There is no pier at x0, and the deck strip goes on last, over the pier tops.
void truss_bridge(Scene& s, double x0, double x1, double deck_y, double truss_h, int spans,
                  RGB c) {
  cairo_t* cr = s.cr;
  RGB lc = lit(s, c), sc = shaded(s, c);
  double sw = (x1 - x0) / spans;
  // The cap setting lasts on the context, so it is set here rather than relying on what an earlier
  // painter left.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int i = 0; i < spans; ++i) {
    double a = x0 + i * sw, b = a + sw;
    // Curved top chord, lattice of diagonals.
    auto top_y = [&](double x) {
      double t = (x - a) / sw;
      // The chord is at 55 percent of truss_h over the supports and at full height midspan: 22 and
      // 40 for a truss_h of 40.
      return deck_y - truss_h * (0.55 + 0.45 * std::sin(t * kPi));
    };
    set(cr, sc);
    cairo_set_line_width(cr, 1.4);
    int panels = 10;
    for (int k = 0; k < panels; ++k) {
      double xa = a + sw * k / panels, xb = a + sw * (k + 1) / panels;
      // Each panel gets two crossing diagonals and a post on its left; the post on its right
      // belongs to the next panel.
      cairo_move_to(cr, xa, deck_y);
      cairo_line_to(cr, xb, top_y(xb));
      cairo_move_to(cr, xb, deck_y);
      cairo_line_to(cr, xa, top_y(xa));
      cairo_move_to(cr, xa, deck_y);
      cairo_line_to(cr, xa, top_y(xa));
    }
    cairo_stroke(cr);
    set(cr, lc);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, a, deck_y - truss_h * 0.55);
    // The extra 0.1 lets the last point at b through even if forty rounded additions end slightly
    // past it.
    for (double x = a; x <= b + 0.1; x += sw / 40) cairo_line_to(cr, x, top_y(x));
    cairo_stroke(cr);
    // Stone piers.
    set(cr, hex(0x9a9088));
    // The height is simply more than enough to run off the bottom of the picture.
    rect(cr, b - 7, deck_y, 14, kHeight);
    cairo_fill(cr);
  }
  set(cr, darker(sc, 0.2));
  rect(cr, x0, deck_y, x1 - x0, 5);
  cairo_fill(cr);
}

// Draws an arch above the deck with hangers down to it, then the deck, its approach piers and the
// two heavy piers at a0 and a1. All piers end at foot_y, the water or ground line. a0 must be less
// than a1.
void arch_bridge(Scene& s, double x0, double x1, double deck_y, double a0, double a1,
                 double arch_h, RGB c, double foot_y) {
  cairo_t* cr = s.cr;
  RGB lc = lit(s, c), sc = shaded(s, c);
  auto arch_y = [&](double x) {
    double t = (x - a0) / (a1 - a0);
    // A parabola that meets the deck at a0 and a1 and rises arch_h above it halfway.
    return deck_y - arch_h * 4 * t * (1 - t);
  };
  set(cr, sc);
  cairo_set_line_width(cr, 1.2);
  // Starts one sixteenth in, since the arch touches the deck at a0 and a hanger there would have
  // no length.
  for (double x = a0 + (a1 - a0) / 16; x < a1; x += (a1 - a0) / 16) {
    cairo_move_to(cr, x, arch_y(x));
    cairo_line_to(cr, x, deck_y);
  }
  cairo_stroke(cr);
  for (int k = 0; k < 2; ++k) {
    set(cr, k == 0 ? sc : lc);
    cairo_set_line_width(cr, k == 0 ? 7 : 3.5);
    cairo_move_to(cr, a0, deck_y);
    // The first pass is a thick dark line; the second is half as wide and 2 pixels higher, which
    // leaves a lit upper edge.
    for (double x = a0; x <= a1; x += 3) cairo_line_to(cr, x, arch_y(x) - (k == 0 ? 0 : 2));
    cairo_stroke(cr);
  }
  rect(cr, x0, deck_y, x1 - x0, 6);
  vgrad(cr, deck_y, deck_y + 6, lc, sc);
  cairo_fill(cr);
  for (double x = x0 + 25; x < x1; x += 55) {
    // Keeps approach piers out from under the arch; the margin of 10 also clears the main piers,
    // which reach 8 to each side.
    if (x > a0 - 10 && x < a1 + 10) continue;
    set(cr, sc);
    rect(cr, x - 3, deck_y + 6, 6, foot_y - deck_y - 6);
    cairo_fill(cr);
    if (foot_y < kHeight) {
      // The pier's broken reflection in the water below it.
      for (int k = 0; k < 4; ++k) {
        set(cr, sc, 0.35 - k * 0.07);
        // Four fading dashes, 5 pixels apart, each nudged sideways by up to 1.5. They draw from
        // s.rng only when foot_y is inside the picture, so moving it across that limit changes
        // later random details.
        rect(cr, x - 3 + s.rng.sym(1.5), foot_y + 2 + k * 5, 6, 3);
        cairo_fill(cr);
      }
    }
  }
  set(cr, sc);
  rect(cr, a0 - 8, deck_y, 16, foot_y - deck_y);
  rect(cr, a1 - 8, deck_y, 16, foot_y - deck_y);
  cairo_fill(cr);
  set(cr, lc, 0.6);
  // The strip is 6 wide on a pier of 16, so an offset of 10 sets it flush with the right edge and
  // 0 with the left.
  rect(cr, a0 - 8 + (s.light.dir > 0 ? 10 : 0), deck_y, 6, foot_y - deck_y);
  rect(cr, a1 - 8 + (s.light.dir > 0 ? 10 : 0), deck_y, 6, foot_y - deck_y);
  cairo_fill(cr);
}

// Paints a girder on tall piers above a valley. piers is the number of spans: 5 gives four piers,
// because the deck ends rest on the banks.
void beam_bridge(Scene& s, double x0, double x1, double deck_y, double gl, double gr, int piers,
                 RGB c, double sag) {
  cairo_t* cr = s.cr;
  RGB lc = lit(s, c), sc = shaded(s, c);
  double sp = (x1 - x0) / piers;
  for (int i = 1; i < piers; ++i) {
    double x = x0 + i * sp;
    double t = (x - x0) / (x1 - x0);
    // The ground is a line from gl to gr, lowered by sag in the middle since y grows downward.
    // With both banks at 500 and a sag of 60, a pier at the centre stands at 560.
    double ground = gl + (gr - gl) * t + sag * 4 * t * (1 - t);
    // Taller piers are drawn thicker: one 200 pixels high is 14 wide at the top and 1.4 times that
    // at its foot.
    double pw = 6 + (ground - deck_y) * 0.04;
    poly(cr, {x - pw / 2, deck_y, x + pw / 2, deck_y, x + pw * 0.7, ground, x - pw * 0.7, ground});
    hgrad(cr, x - pw, x + pw, lc, sc);
    cairo_fill(cr);
  }
  double dh = 10;
  rect(cr, x0, deck_y - 2, x1 - x0, dh);
  vgrad(cr, deck_y - 2, deck_y + dh, lc, sc);
  cairo_fill(cr);
  // Haunches: the girder deepens over each pier.
  for (int i = 1; i < piers; ++i) {
    double x = x0 + i * sp;
    set(cr, sc);
    cairo_move_to(cr, x - sp * 0.45, deck_y + dh);
    // Each haunch reaches 0.45 of a span to either side, so neighbours never meet, and is 10
    // pixels deep at the pier.
    cairo_curve_to(cr, x - sp * 0.2, deck_y + dh, x - 6, deck_y + dh + 9, x, deck_y + dh + 10);
    cairo_curve_to(cr, x + 6, deck_y + dh + 9, x + sp * 0.2, deck_y + dh, x + sp * 0.45, deck_y + dh);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  set(cr, lighter(lc, 0.3));
  rect(cr, x0, deck_y - 3, x1 - x0, 1.5);
  cairo_fill(cr);
}

// y is the line the cars stand on, and they run to the right from x with a gap of 2 between them.
// Every car is painted alike, so the train has no separate front.
void train(Scene& s, double x, double y, double cw, double ch, int cars, RGB c) {
  cairo_t* cr = s.cr;
  for (int i = 0; i < cars; ++i) {
    double cx = x + i * (cw + 2);
    set(cr, lit(s, c));
    rect(cr, cx, y - ch, cw, ch);
    cairo_fill(cr);
    set(cr, darker(c, 0.4));
    rect(cr, cx, y - ch * 0.22, cw, ch * 0.22);
    cairo_fill(cr);
    // The limit keeps the last window inside the car: with cw = 30 there are four, starting at 3,
    // 9, 15 and 21.
    for (double wx = cx + 3; wx < cx + cw - 4; wx += 6) {
      set(cr, hex(0x2a3848));
      rect(cr, wx, y - ch * 0.78, 4, ch * 0.3);
      cairo_fill(cr);
    }
    set(cr, {1, 1, 1}, 0.5);
    rect(cr, cx, y - ch * 0.4, cw, 1.2);
    cairo_fill(cr);
  }
}

// A side view whose proportions all follow from w, with the lower bonnet on the left.
void car(Scene& s, double x, double y, double w, RGB c) {
  cairo_t* cr = s.cr;
  double h = w * 0.35;
  set(cr, lit(s, c));
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - h * 0.3);
  cairo_line_to(cr, x + w * 0.2, y - h * 0.45);
  cairo_line_to(cr, x + w * 0.32, y - h);
  cairo_line_to(cr, x + w * 0.72, y - h);
  cairo_line_to(cr, x + w * 0.85, y - h * 0.45);
  cairo_line_to(cr, x + w, y - h * 0.35);
  cairo_line_to(cr, x + w, y - h * 0.1);
  cairo_line_to(cr, x, y - h * 0.1);
  cairo_close_path(cr);
  cairo_fill(cr);
  set(cr, hex(0x2a3a4a));
  poly(cr, {x + w * 0.36, y - h * 0.9, x + w * 0.68, y - h * 0.9, x + w * 0.78, y - h * 0.48, x + w * 0.27, y - h * 0.48});
  cairo_fill(cr);
  set(cr, hex(0x18181a));
  // The wheels are centred on the bottom edge of the body and reach 0.12 of h below y, so y is
  // slightly above the road.
  cairo_arc(cr, x + w * 0.22, y - h * 0.1, h * 0.22, 0, 2 * kPi);
  cairo_arc(cr, x + w * 0.78, y - h * 0.1, h * 0.22, 0, 2 * kPi);
  cairo_fill(cr);
}

// x is the left leg and the boom reaches to the right, ending boom pixels past the right leg.
// Parts are painted from the legs up, with the boom covering the space just above their tops.
void crane(Scene& s, double x, double base, double h, double boom, RGB c) {
  cairo_t* cr = s.cr;
  RGB lc = lit(s, c), sc = shaded(s, c);
  double legw = h * 0.35, top = base - h;
  cairo_set_line_width(cr, std::max(2.0, h * 0.025));
  set(cr, sc);
  // Legs of the portal and bracing.
  for (double lx : {x, x + legw}) {
    cairo_move_to(cr, lx, base);
    cairo_line_to(cr, lx, top + h * 0.2);
  }
  cairo_stroke(cr);
  set(cr, lc);
  cairo_set_line_width(cr, std::max(3.0, h * 0.04));
  cairo_move_to(cr, x - 2, base - h * 0.55);
  cairo_line_to(cr, x + legw + 2, base - h * 0.55);
  cairo_stroke(cr);
  cairo_set_line_width(cr, std::max(1.0, h * 0.012));
  set(cr, sc);
  cairo_move_to(cr, x, base - h * 0.55);
  cairo_line_to(cr, x + legw, base - h * 0.1);
  cairo_move_to(cr, x + legw, base - h * 0.55);
  cairo_line_to(cr, x, base - h * 0.1);
  cairo_stroke(cr);
  // Boom out over the water and back stay, with its A-frame.
  double by = top + h * 0.22;
  set(cr, lc);
  // The short arm behind the left leg is 0.35 of boom. With h = 100 and boom = 80 the beam starts
  // 28 left of x and is 143 long, so it ends at x + 115.
  rect(cr, x - boom * 0.35, by, boom * 1.35 + legw, h * 0.04);
  cairo_fill(cr);
  cairo_set_line_width(cr, std::max(1.0, h * 0.012));
  set(cr, sc);
  // Thirteen slanted marks, each half a step long; the last starts at 0.96 and ends exactly at the
  // tip.
  for (double k = 0; k < 1; k += 0.08) {
    double bx = x - boom * 0.35 + (boom * 1.35 + legw) * k;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + (boom * 1.35 + legw) * 0.04, by + h * 0.04);
  }
  cairo_stroke(cr);
  set(cr, lc);
  cairo_set_line_width(cr, std::max(2.0, h * 0.02));
  cairo_move_to(cr, x, by);
  cairo_line_to(cr, x + legw * 0.5, top);
  cairo_line_to(cr, x + legw, by);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.8);
  // Two stays run from the apex of the frame to the far ends of the boom.
  cairo_move_to(cr, x + legw * 0.5, top);
  cairo_line_to(cr, x + legw + boom, by);
  cairo_move_to(cr, x + legw * 0.5, top);
  cairo_line_to(cr, x - boom * 0.35, by);
  cairo_stroke(cr);
  set(cr, hex(0x30343a));
  rect(cr, x + legw + boom * 0.6, by + h * 0.04, h * 0.08, h * 0.06);
  cairo_fill(cr);
  // The hoist rope hangs from the bottom of the trolley and takes its colour from it.
  cairo_move_to(cr, x + legw + boom * 0.64, by + h * 0.1);
  cairo_line_to(cr, x + legw + boom * 0.64, by + h * 0.35);
  cairo_stroke(cr);
}

// x, y is the top left corner, unlike the painters above that take a base line. The ribs stop a
// pixel short of the top and bottom.
void container(Scene& s, double x, double y, double w, double h, RGB c) {
  cairo_t* cr = s.cr;
  rect(cr, x, y, w, h);
  vgrad(cr, y, y + h, lit(s, c), shaded(s, c));
  cairo_fill(cr);
  set(cr, darker(c, 0.35), 0.6);
  cairo_set_line_width(cr, 0.7);
  for (double cx = x + 2; cx < x + w - 1; cx += 2.5) {
    cairo_move_to(cr, cx, y + 1);
    cairo_line_to(cr, cx, y + h - 1);
  }
  cairo_stroke(cr);
  set(cr, darker(c, 0.5));
  cairo_set_line_width(cr, 1);
  // The half pixel inset keeps the whole 1 pixel outline within the box.
  rect(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
}

// Stacks containers upward from base, column by column. It has its own generator, so the same seed
// gives the same stack wherever it is used, and the scene's random sequence is not advanced.
void container_stack(Scene& s, double x, double base, int cols, int rows, double cw, double ch,
                     uint32_t seed) {
  // The draw below uses a literal 9, the number of colours here, so the two have to change
  // together.
  static const RGB kColours[] = {hex(0xc8342c), hex(0x2f6ab0), hex(0xe8a030), hex(0x3a8a4a),
                                 hex(0xd8d8d0), hex(0x8a3a70), hex(0xe06a28), hex(0x2a9aa0),
                                 hex(0x5a5a60)};
  Rng r{seed};
  for (int c = 0; c < cols; ++c) {
    // The 30 percent chance is followed by a draw of 0 or 1, so about 15 percent of columns end up
    // one container lower; with rows = 1 such a column is empty.
    int h = rows - (r.chance(0.3) ? r.below(2) : 0);
    for (int k = 0; k < h; ++k)
      container(s, x + c * cw, base - (k + 1) * ch, cw - 0.5, ch - 0.5, kColours[r.below(9)]);
  }
}

}  // namespace places
