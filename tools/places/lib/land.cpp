// Land: hills, grass, trees, rocks, mountains, sand, cliffs, ice, waterfalls.
#include "kit.h"

#include <vector>

namespace places {

// Height of the ridge at x, in canvas rows where smaller means higher. fbm stays within 0 to 1, so
// the result lies between base - amp and base + amp: with base 400 and amp 50, noise of 0.75 gives
// 375. The same arguments give the same height every time, so a caller can ask again to stand
// something on the ridge. wavelength must not be zero.
double ridge_y(uint32_t seed, double x, double base, double amp, double wavelength) {
  return base - amp * (fbm(seed, x / wavelength, 0.37, 4) - 0.5) * 2.0;
}

// Leaves a closed outline on the context for the caller to fill or clip; nothing is painted here.
// Sampling starts 10 pixels off the canvas and ends past its other edge, which keeps the upright
// sides of the shape out of view.
void ridge_path(cairo_t* cr, uint32_t seed, double base, double amp, double wavelength,
                double bottom) {
  cairo_new_path(cr);
  cairo_move_to(cr, -10, bottom);
  for (double x = -10; x <= kWidth + 10; x += 4)
    cairo_line_to(cr, x, ridge_y(seed, x, base, amp, wavelength));
  cairo_line_to(cr, kWidth + 10, bottom);
  cairo_close_path(cr);
}

// Scatters single blades with their roots inside the box. Position down the box stands for
// nearness, so lower blades come out longer and thicker.
void grass(Scene& s, Box b, RGB base, int count, double len) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(b.x0, b.x1), y = s.rng.range(b.y0, b.y1);
    // 0 at the top of the box and 1 at the bottom. The floor of 1 avoids dividing by zero when the
    // box has no height.
    double t = (y - b.y0) / std::max(1.0, b.y1 - b.y0);
    double l = len * (0.4 + t) * s.rng.range(0.5, 1.3);
    RGB c = jitter(s.rng, s.rng.chance(0.5) ? lighter(base, 0.15) : darker(base, 0.2), 0.05);
    set(cr, c, s.rng.range(0.3, 0.7));
    // From 0.8 at the far edge to 2.4 at the near one.
    cairo_set_line_width(cr, 0.8 + 1.6 * t);
    double lean = s.rng.sym(l * 0.5);
    cairo_move_to(cr, x, y);
    // The first control point sits straight above the root, so a blade leaves the ground upright
    // and bends only towards its tip.
    cairo_curve_to(cr, x, y - l * 0.5, x + lean * 0.5, y - l * 0.8, x + lean, y - l);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Builds one slope in layers: gradient, broad swells, brush strokes, then grass. All of it is
// clipped to the ridge outline, so the later steps can use plain boxes reaching up to base - amp
// and lose whatever falls above the ridge.
void hills(Scene& s, uint32_t seed, double base, double amp, double wavelength, RGB top, RGB bottom,
           double bottom_y) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  ridge_path(cr, seed, base, amp, wavelength, bottom_y);
  // Starts at the highest point the ridge can reach, so no part of the outline lies above the
  // gradient.
  vgrad(cr, base - amp, bottom_y, top, bottom);
  // The path has to survive the fill because the clip on the next line is made from it.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Sunlit and shaded swells along the slope.
  for (int i = 0; i < 14; ++i) {
    double x = s.rng.range(0, kWidth), y = s.rng.range(base - amp, bottom_y);
    ground_shadow(cr, x, y, s.rng.range(80, 260), s.rng.range(15, 50), 0.12);
    glow(cr, x + s.rng.sym(200), y + s.rng.sym(40), s.rng.range(60, 180), lighter(top, 0.3), 0.12);
  }
  // brush picks up colours already on the canvas, so it has to follow the gradient and the swells.
  // Counts grow with slope height: base 400, amp 50 and bottom_y 700 give 350 rows, hence 4200
  // strokes here and 1400 blades of grass below.
  brush(s, {-10, base - amp, kWidth + 10, bottom_y}, int((bottom_y - base + amp) * 12), 22, 4,
        -0.15, 0.4, 0.05, 0.5);
  grass(s, {-10, base - amp, kWidth + 10, bottom_y}, top, int((bottom_y - base + amp) * 4), 7);
  // Close-up detail belongs only to a slope that runs off the bottom of the canvas and shows more
  // than 60 rows below its base line.
  if (bottom_y >= kHeight && kHeight - base > 60) {
    // Near ground: tufts of taller grass and a scatter of small flowers.
    double y0 = std::max(base + 20, double(kHeight) - 70);
    // y0 keeps the tufts within the last 70 rows and at least 20 rows below base. Flowers come
    // after them so that they lie on top.
    tufts(s, {-10, y0, kWidth + 10, double(kHeight) + 6}, darker(bottom, 0.05), 26, 14);
    static const RGB kWild[] = {hex(0xf8f6ee), hex(0xf2d455), hex(0xd8a8d8)};
    flowers(s, {-10, y0, kWidth + 10, double(kHeight)}, kWild, 3, 50, 1.7);
  }
  cairo_restore(cr);
}

// Draws from the ground up: shadows, trunk, then the crown from dark to light. Each later layer
// partly covers the one before, so the order creates the volume. base is the ground row and every
// size follows from h. The sign of s.light.dir chooses the lit side, positive being right.
void tree(Scene& s, double x, double base, double h, RGB leaf) {
  cairo_t* cr = s.cr;
  double w = h * 0.7;
  // Cast shadow stretched away from the light, and a darker core under the trunk.
  ground_shadow(cr, x - s.light.dir * h * 0.32, base + h * 0.01, w * 0.85, h * 0.07, 0.32);
  ground_shadow(cr, x, base, w * 0.3, h * 0.035, 0.3);
  set(cr, hex(0x4a3424));
  // The trunk narrows from 0.08 h to 0.05 h and stops at half the height, where the crown, centred
  // at 0.62 h, covers its top.
  poly(cr, {x - h * 0.04, base, x + h * 0.04, base, x + h * 0.025, base - h * 0.5, x - h * 0.025,
            base - h * 0.5});
  cairo_fill(cr);
  // Crown: dark clusters, then lit clusters toward the light.
  double cy = base - h * 0.62;
  RGB dark = shaded(s, darker(leaf, 0.25)), mid = leaf, lite = lit(s, lighter(leaf, 0.2));
  // Dark clusters spread widest, out to 0.3 of the size, so they still show as a rim around the
  // smaller layers painted next.
  for (int i = 0; i < 9; ++i) {
    double a = s.rng.range(0, 2 * kPi), r = s.rng.range(0, 0.3);
    set(cr, jitter(s.rng, dark, 0.03));
    ellipse(cr, x + std::cos(a) * w * r, cy + std::sin(a) * h * r * 0.8, w * 0.28, h * 0.22);
    cairo_fill(cr);
  }
  for (int i = 0; i < 8; ++i) {
    double a = s.rng.range(0, 2 * kPi), r = s.rng.range(0, 0.25);
    set(cr, jitter(s.rng, mid, 0.03));
    // The two minus signs cancel, so this layer shifts towards the light by 0.06 w: 4.2 pixels for
    // a tree 100 high.
    ellipse(cr, x + std::cos(a) * w * r - s.light.dir * -w * 0.06, cy + std::sin(a) * h * r * 0.7 - h * 0.04,
            w * 0.22, h * 0.17);
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {
    // Highlights sit only on the lit side and above the crown's centre.
    double px = x + s.light.dir * w * s.rng.range(0.05, 0.25), py = cy - h * s.rng.range(0.05, 0.22);
    set(cr, jitter(s.rng, lite, 0.03), 0.8);
    ellipse(cr, px, py, w * 0.12, h * 0.09);
    cairo_fill(cr);
  }
  // Leaf speckle, not clipped to the crown, so a few dabs can loosen its outline. The floor of 1.5
  // keeps the largest radius above the smallest one of 1 on little trees; at h = 40, h * 0.03
  // would be just 1.2.
  dabs(s, {x - w * 0.4, cy - h * 0.3, x + w * 0.4, cy + h * 0.2}, mid, 0.08, int(h * 0.8), 1,
       std::max(1.5, h * 0.03), 0.6);
}

// Stacks five triangles from the bottom up, each covering the tip of the one below. The last one
// starts 0.78 h above the ground and is 0.35 h tall, so the finished tree stands about 1.13 h
// high.
void conifer(Scene& s, double x, double base, double h, RGB leaf) {
  cairo_t* cr = s.cr;
  double w = h * 0.36;
  set(cr, hex(0x3a2a20));
  // The trunk reaches 0.15 h while the lowest tier begins at 0.1 h; the overlap hides the join.
  rect(cr, x - h * 0.02, base - h * 0.15, h * 0.04, h * 0.15);
  cairo_fill(cr);
  int tiers = 5;
  for (int i = 0; i < tiers; ++i) {
    double t = double(i) / tiers;
    double ty = base - h * 0.1 - h * 0.85 * t;
    double tw = w * (1 - t * 0.8);
    // Higher tiers move towards the lit colour, the share going from 0.3 at the bottom to 0.7 at
    // the top.
    RGB c = mix(shaded(s, darker(leaf, 0.2)), lit(s, leaf), 0.3 + 0.1 * i);
    set(cr, c);
    poly(cr, {x - tw / 2, ty, x + tw / 2, ty, x, ty - h * 0.35});
    cairo_fill(cr);
    set(cr, lit(s, lighter(leaf, 0.12)), 0.5);
    double side = s.light.dir;
    // Half of the same triangle, on the side facing the light, laid over it in a brighter tone.
    poly(cr, {x, ty, x + side * tw / 2, ty, x, ty - h * 0.35});
    cairo_fill(cr);
  }
}

// Plants trees at uneven steps from x0 to x1. spacing must be above zero, or x would never reach
// x1.
void treeline(Scene& s, uint32_t seed, double x0, double x1, double base, double h, RGB leaf,
              double spacing) {
  // Back row darker and smaller, front row lit: depth inside the wood.
  for (int row = 0; row < 2; ++row) {
    double rh = h * (row == 0 ? 0.85 : 1.0);
    RGB c = row == 0 ? darker(leaf, 0.2) : leaf;
    for (double x = x0; x < x1; x += spacing * s.rng.range(0.6, 1.2)) {
      // Height varies between 0.75 and 1.25 of the row height. The noise changes slowly with x, so
      // neighbouring trees rise and fall together, and adding row to the seed gives the two rows
      // different profiles.
      double th = rh * (0.75 + 0.5 * noise1(seed + row, x * 0.02));
      // The back row stands 0.08 h higher on the canvas, so its crowns show behind the front row.
      tree(s, x + s.rng.sym(spacing * 0.3), base - (row == 0 ? h * 0.08 : 0) + s.rng.sym(2), th, c);
    }
  }
}

void bush(Scene& s, double x, double base, double w, double h, RGB leaf) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x, base, w * 0.6, h * 0.15, 0.3);
  for (int i = 0; i < 10; ++i) {
    double px = x + s.rng.sym(w * 0.35), py = base - h * s.rng.range(0.25, 0.6);
    // The blend depends on which side of the centre the leaf cluster lies. One at 0.2 w towards a
    // light of strength 1 gets 0.5 + 0.1 = 0.6 before the random part; the same distance on the
    // far side gives 0.4.
    RGB c = mix(shaded(s, darker(leaf, 0.2)), lit(s, lighter(leaf, 0.15)),
                0.5 + 0.5 * (px - x) / w * s.light.dir + s.rng.sym(0.2));
    set(cr, c);
    ellipse(cr, px, py, w * 0.22, h * 0.3);
    cairo_fill(cr);
  }
}

// Shapes a rough half-disc standing on base, then works inside a clip made from it. The brush
// strokes come before the highlight, foot shadow and cracks, so those stay crisp on top.
void rock(Scene& s, double cx, double base, double w, double h, RGB c) {
  cairo_t* cr = s.cr;
  double pts[16];
  for (int i = 0; i < 8; ++i) {
    // Angles from pi to 2 pi run left to right over the top, since sine is negative there and
    // smaller y is higher.
    double a = kPi + kPi * i / 7.0;
    double r = s.rng.range(0.8, 1.05);
    pts[2 * i] = cx + std::cos(a) * w * 0.5 * r;
    pts[2 * i + 1] = base + std::sin(a) * h * r;
  }
  // Both end points are set exactly on base so the rock rests on a level foot.
  pts[1] = base;
  pts[15] = base;
  poly_n(cr, pts, 8);
  // The gradient runs left to right, so its two colours swap when the light changes side.
  hgrad(cr, cx - w / 2, cx + w / 2, s.light.dir > 0 ? shaded(s, c) : lit(s, c),
        s.light.dir > 0 ? lit(s, c) : shaded(s, c));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // The extra 4 strokes give even a tiny rock some texture. A rock of 60 by 40 gets 124.
  brush(s, {cx - w / 2, base - h, cx + w / 2, base}, int(w * h / 20) + 4, w * 0.2, 2, 0.5, 1.2,
        0.08, 0.6);
  // A lit crown toward the light, a shaded foot, facets and cracks.
  double lx = cx + s.light.dir * w * 0.18;
  cairo_pattern_t* p = cairo_pattern_create_radial(lx, base - h * 0.8, 0, lx, base - h * 0.8,
                                                   std::max(w, h) * 0.55);
  RGB l = lighter(lit(s, c), 0.25);
  cairo_pattern_add_color_stop_rgba(p, 0, l.r, l.g, l.b, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, l.r, l.g, l.b, 0);
  cairo_set_source(cr, p);
  // Painting everywhere is fine here: the clip limits it to the rock, and past its radius the
  // gradient is fully transparent.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  vgrad(cr, base - h * 0.35, base, c, darker(c, 0.55), 0.0);
  // Darkens the lowest 0.4 of the height; above that the first stop extends and adds nothing.
  cairo_pattern_t* f = cairo_pattern_create_linear(0, base - h * 0.4, 0, base);
  cairo_pattern_add_color_stop_rgba(f, 0, 0.05, 0.05, 0.08, 0);
  cairo_pattern_add_color_stop_rgba(f, 1, 0.05, 0.05, 0.08, 0.35);
  cairo_set_source(cr, f);
  cairo_paint(cr);
  cairo_pattern_destroy(f);
  // Below this width, cracks and speckle would crowd the shape. A rock 150 wide gets 2 + 2 = 4
  // cracks.
  if (w > 30) {
    int cracks = 2 + int(w / 60);
    cairo_set_line_width(cr, std::max(1.0, w / 140));
    for (int i = 0; i < cracks; ++i) {
      double x0 = cx + s.rng.sym(w * 0.4), y0 = base - h * s.rng.range(0.5, 1.0);
      double x1 = x0 + s.rng.sym(w * 0.15), y1 = y0 + h * s.rng.range(0.25, 0.6);
      set(cr, darker(c, 0.5), 0.55);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, (x0 + x1) / 2 + s.rng.sym(w * 0.05), (y0 + y1) / 2);
      cairo_line_to(cr, x1, y1);
      cairo_stroke(cr);
      set(cr, lighter(c, 0.3), 0.35);
      cairo_move_to(cr, x0 - s.light.dir * 1.5, y0);
      cairo_line_to(cr, x1 - s.light.dir * 1.5, y1);
      cairo_stroke(cr);
    }
    dabs(s, {cx - w / 2, base - h, cx + w / 2, base}, hex(0xb0a878), 0.1, int(w * h / 400) + 2, 1,
         2.5, 0.3);
  }
  cairo_restore(cr);
  // cairo_restore does not bring back or clear the path, so it is emptied here for whatever is
  // drawn next; poly_n adds to an existing path instead of replacing it.
  cairo_new_path(cr);
}

// Covers the given outline with a gradient, then random slabs, fissures, ledges and speckle, all
// held inside by the clip. block sets the scale of the detail and must be above zero, because the
// slab, fissure and ledge counts divide by it.
void cliff_face(Scene& s, const double* xy, int points, RGB c, double block) {
  cairo_t* cr = s.cr;
  double minx, maxx, miny, maxy;
  poly_bounds(xy, points, &minx, &maxx, &miny, &maxy);
  cairo_save(cr);
  poly_n(cr, xy, points);
  vgrad(cr, miny, maxy, lit(s, c), shaded(s, darker(c, 0.25)));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Overlapping angular slabs, big and small, each with a lit facet toward
  // the light and a shaded one away from it; their colour drifts in broad
  // patches so the face reads as one weathered mass.
  uint32_t seed = uint32_t(s.rng.next());
  // Nearly three slabs for each block-sized square, enough to overlap. A face of 400 by 200 with
  // block 20 gets 571.
  int slabs = int((maxx - minx) * (maxy - miny) / (block * block * 0.35));
  for (int k = 0; k < slabs; ++k) {
    // Centres may fall slightly outside the bounds so that the edges of the face are covered as
    // thickly as the middle.
    double cx = s.rng.range(minx - block * 0.5, maxx + block * 0.5);
    double cy = s.rng.range(miny - block * 0.3, maxy);
    double w = block * s.rng.range(0.5, 1.8), h = block * s.rng.range(0.6, 1.6);
    double depth = (cy - miny) / std::max(1.0, maxy - miny);
    double patch = fbm(seed, cx * 0.008, cy * 0.012, 3);
    // Slabs darken towards the foot, and slow noise shifts whole patches. The factor runs from
    // about -0.45 (top, patch 0) to 0.95 (foot, patch 1); below zero, mix goes brighter than its
    // first colour, and jitter then clamps the channels.
    RGB base = mix(lighter(c, 0.12), darker(c, 0.4), depth * 0.5 + (patch - 0.5) * 0.9);
    base = jitter(s.rng, base, 0.04);
    double sk = s.rng.sym(w * 0.3);
    // Six corners, clockwise from the upper left: three along the top, three along the bottom. sk
    // moves only the top ones, which tilts the slab. The polygons below pick corners by index, so
    // this order must stay.
    double pts[12] = {cx - w * 0.5 + sk, cy - h * 0.5,
                      cx + s.rng.sym(w * 0.2) + sk, cy - h * (0.55 + s.rng.range(0, 0.2)),
                      cx + w * 0.5 + sk, cy - h * 0.45,
                      cx + w * 0.55, cy + h * 0.3,
                      cx + s.rng.sym(w * 0.2), cy + h * 0.55,
                      cx - w * 0.55, cy + h * 0.35};
    poly_n(cr, pts, 6);
    set(cr, base);
    cairo_fill(cr);
    // The facet turned to the light: a wedge from the top ridge down one side.
    double side = s.light.dir < 0 ? -1 : 1;
    double fx = cx + side * w * s.rng.range(0.05, 0.25);
    // Joins the top ridge to the two corners on the lit side, indices 4 to 7 on the right or 0, 1,
    // 10 and 11 on the left, and closes through a point inside the slab.
    poly(cr, {pts[2], pts[3], side < 0 ? pts[0] : pts[4], side < 0 ? pts[1] : pts[5],
              side < 0 ? pts[10] : pts[6], side < 0 ? pts[11] : pts[7], fx, cy + h * 0.2});
    set(cr, lighter(lit(s, base), 0.1), 0.75);
    cairo_fill(cr);
    // Its foot in shadow.
    poly(cr, {pts[6], pts[7], pts[8], pts[9], pts[10], pts[11], cx, cy + h * 0.25});
    set(cr, darker(base, 0.35), 0.6);
    cairo_fill(cr);
  }
  // Long fissures running down the face and ledges across it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  int fissures = int((maxx - minx) / (block * 0.9));
  for (int k = 0; k < fissures; ++k) {
    double x = s.rng.range(minx, maxx), y = s.rng.range(miny, maxy - block);
    double len = block * s.rng.range(1.5, 5);
    cairo_move_to(cr, x, y);
    // x drifts at random while y goes down in steps of 0.4 block, so each crack wanders without
    // ever turning back up.
    for (double d = 0; d < len; d += block * 0.4) {
      x += s.rng.sym(block * 0.25);
      cairo_line_to(cr, x, y + d);
    }
    set(cr, darker(c, 0.65), 0.55);
    cairo_set_line_width(cr, s.rng.range(1.2, 2.6));
    cairo_stroke(cr);
  }
  int ledges = int((maxy - miny) / (block * 1.2));
  for (int k = 0; k < ledges; ++k) {
    double y = s.rng.range(miny + block * 0.5, maxy), x = s.rng.range(minx, maxx);
    double len = block * s.rng.range(1, 4);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len * 0.5, y + s.rng.sym(block * 0.15));
    cairo_line_to(cr, x + len, y + s.rng.sym(block * 0.2));
    set(cr, lighter(lit(s, c), 0.3), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    cairo_translate(cr, 0, 2.2);
    set(cr, darker(c, 0.6), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_translate(cr, 0, -2.2);
  }
  // Lichen and weathering.
  dabs(s, {minx, miny, maxx, maxy}, hex(0xb8b070), 0.1, int((maxx - minx) * (maxy - miny) / 700),
       1, 3, 0.35);
  dabs(s, {minx, miny, maxx, maxy}, darker(c, 0.5), 0.05,
       int((maxx - minx) * (maxy - miny) / 900), 1, 2.5, 0.3);
  cairo_restore(cr);
  cairo_new_path(cr);
}

// Paints rock first, then shadows, then snow, and finishes with brush strokes that blend all
// three. The clip to the outline stays on throughout. snow_y at or below the lowest point of the
// outline means no snow at all.
void mountain(Scene& s, const double* xy, int points, RGB rock_c, RGB snow, double snow_y) {
  cairo_t* cr = s.cr;
  double minx, maxx, miny, maxy;
  poly_bounds(xy, points, &minx, &maxx, &miny, &maxy);
  cairo_save(cr);
  poly_n(cr, xy, points);
  vgrad(cr, miny, maxy, lit(s, rock_c), shaded(s, darker(rock_c, 0.2)));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Faces turned from the light: a shadow to one side of every peak.
  for (int i = 1; i + 1 < points; ++i) {
    double px = xy[2 * i], py = xy[2 * i + 1];
    if (py > maxy - 5) continue;
    double side = -s.light.dir;
    set(cr, shaded(s, darker(rock_c, 0.3)), 0.45);
    // The foot of the shadow lies 0.15 to 0.7 of the height to the side: a peak 200 high lit from
    // the right is shaded from 30 to 140 pixels to its left.
    poly(cr, {px, py, px + side * (maxy - py) * 0.15, maxy, px + side * (maxy - py) * 0.7, maxy});
    cairo_fill(cr);
  }
  // Snow fields with streaks running down the gullies.
  if (snow_y < maxy) {
    // The snow line wanders: lower in gullies, higher on exposed ribs.
    uint32_t sseed = uint32_t(s.rng.next());
    // A nested save lets the snow clip narrow the mountain clip for one paint; the matching
    // restore brings back the mountain clip alone.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, minx, miny - 5);
    cairo_line_to(cr, maxx, miny - 5);
    for (double x = maxx; x >= minx; x -= 6) {
      double n = noise1(sseed, x * 0.025) - 0.5, f = noise1(sseed + 1, x * 0.11) - 0.5;
      // Broad noise moves the edge by up to 30 rows and fine noise by up to 9, so it stays within
      // 39 rows of snow_y.
      cairo_line_to(cr, x, snow_y + n * 60 + f * 18);
    }
    cairo_close_path(cr);
    cairo_clip(cr);
    set(cr, lit(s, snow));
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < int(maxx - minx) / 2; ++i) {
      double x = s.rng.range(minx, maxx);
      // Uses the same seed and the same broad noise as the snow edge, so the streaks begin along
      // that edge and hang from it. Changing one formula without the other would detach them.
      double y = snow_y + (noise1(sseed, x * 0.025) - 0.5) * 60 + s.rng.range(-10, 10);
      double len = s.rng.range(8, 50);
      set(cr, lit(s, snow), s.rng.range(0.5, 0.95));
      cairo_set_line_width(cr, s.rng.range(1.5, 4));
      cairo_move_to(cr, x, y - 4);
      cairo_line_to(cr, x + s.rng.sym(6), y + len);
      cairo_stroke(cr);
    }
    for (int i = 1; i + 1 < points; ++i) {
      double px = xy[2 * i], py = xy[2 * i + 1];
      // Only peaks rising above the snow line get a bluish shaded side. It ends 12 rows below
      // snow_y to run past the wavering edge.
      if (py > snow_y) continue;
      double side = -s.light.dir;
      set(cr, mix(snow, hex(0x8090b8), 0.35), 0.55);
      poly(cr, {px, py, px + side * (snow_y - py) * 0.2, snow_y + 12, px + side * (snow_y - py) * 0.8,
                snow_y + 12});
      cairo_fill(cr);
    }
  }
  brush(s, {minx, miny, maxx, maxy}, int((maxx - minx) * (maxy - miny) / 25), 16, 2.5, 1.2, 0.5,
        0.06, 0.55);
  cairo_restore(cr);
}

// Clumps of five to nine blades sharing a root area, larger towards the bottom of the box as in
// grass.
void tufts(Scene& s, Box b, RGB c, int count, double h) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(b.x0, b.x1), y = s.rng.range(b.y0, b.y1);
    double t = (y - b.y0) / std::max(1.0, b.y1 - b.y0);
    double th = h * (0.5 + t) * s.rng.range(0.6, 1.3);
    int blades = 5 + s.rng.below(5);
    for (int k = 0; k < blades; ++k) {
      // The constant part leans each clump to the right, whichever side the light is on.
      double lean = s.rng.sym(th * 0.5) + th * 0.15;
      set(cr, jitter(s.rng, k % 2 ? c : lit(s, lighter(c, 0.25)), 0.06), 0.9);
      cairo_set_line_width(cr, 0.7 + 1.2 * t);
      cairo_move_to(cr, x + s.rng.sym(3), y);
      cairo_curve_to(cr, x, y - th * 0.6, x + lean * 0.6, y - th * 0.9, x + lean, y - th);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// Each flower is a darker disc with a lighter, smaller one up and to the left, leaving a shadowed
// rim at the lower right. ncolours must be at least 1 and no more than the array holds.
void flowers(Scene& s, Box b, const RGB* colours, int ncolours, int count, double r) {
  cairo_t* cr = s.cr;
  for (int i = 0; i < count; ++i) {
    double x = s.rng.range(b.x0, b.x1), y = s.rng.range(b.y0, b.y1);
    RGB c = jitter(s.rng, colours[s.rng.below(ncolours)], 0.06);
    double rr = r * s.rng.range(0.6, 1.3);
    set(cr, darker(c, 0.3));
    cairo_arc(cr, x + 0.5, y + 0.5, rr, 0, 2 * kPi);
    cairo_fill(cr);
    set(cr, lighter(c, 0.1));
    cairo_arc(cr, x, y, rr * 0.8, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// Lays rows of stones that grow towards the viewer, from 3 by 2 at the top to nearly 17 by 11 at
// the bottom. The gradient beneath shows through as the joints.
void cobbles(Scene& s, Box b, RGB c) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  rect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  vgrad(cr, b.y0, b.y1, darker(c, 0.15), c);
  cairo_fill(cr);
  double y = b.y0 + 1;
  while (y < b.y1) {
    double t = (y - b.y0) / std::max(1.0, b.y1 - b.y0);
    double sh = 2 + 9 * t, sw = 3 + 14 * t;
    // A random start in each row keeps the joints from lining up in columns.
    for (double x = b.x0 + s.rng.range(0, sw); x < b.x1; x += sw * s.rng.range(0.95, 1.15)) {
      RGB k = jitter(s.rng, lit(s, c), 0.07);
      set(cr, darker(k, 0.35));
      ellipse(cr, x, y + sh * 0.55, sw * 0.46, sh * 0.46);
      cairo_fill(cr);
      set(cr, k);
      ellipse(cr, x - sw * 0.04, y + sh * 0.45, sw * 0.4, sh * 0.38);
      cairo_fill(cr);
    }
    // sh is at least 2, so the loop always moves on.
    y += sh;
  }
  cairo_restore(cr);
}

void sand(Scene& s, Box b, RGB light_c, RGB dark_c, double ripple_gap) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  uint32_t seed = uint32_t(s.rng.next());
  // Rows open up from 0.4 to 1.2 of ripple_gap as they come nearer. ripple_gap must be above zero
  // for the loop to end.
  for (double y = b.y0; y < b.y1; y += ripple_gap * (0.4 + 0.8 * (y - b.y0) / std::max(1.0, b.y1 - b.y0))) {
    double t = (y - b.y0) / std::max(1.0, b.y1 - b.y0);
    for (double x = b.x0; x < b.x1; x += s.rng.range(20, 70)) {
      double len = s.rng.range(20, 90) * (0.5 + t);
      // The noise depends on x alone and shares one seed across rows, so neighbouring ripples bend
      // together and stay roughly parallel. The shift is at most ripple_gap either way.
      double yy = y + (noise1(seed, x * 0.01) - 0.5) * ripple_gap * 2;
      set(cr, s.rng.chance(0.5) ? dark_c : light_c, s.rng.range(0.25, 0.55));
      cairo_set_line_width(cr, 0.8 + 1.5 * t);
      cairo_move_to(cr, x, yy);
      cairo_curve_to(cr, x + len * 0.3, yy - 2, x + len * 0.6, yy + 2, x + len, yy);
      cairo_stroke(cr);
    }
  }
  dabs(s, b, mix(light_c, dark_c, 0.5), 0.06, int((b.x1 - b.x0) * (b.y1 - b.y0) / 60), 0.5, 1.4,
       0.5);
  cairo_restore(cr);
}

// Takes only the upper edge and closes it with two corners at foot_y, below its last and first
// points: three edge points make a five-point outline. At least one point is needed.
void chalk_cliff(Scene& s, const double* top, int ntop, double foot_y, RGB chalk,
                 bool flint_bands) {
  cairo_t* cr = s.cr;
  std::vector<double> pts(top, top + ntop * 2);
  pts.push_back(top[2 * ntop - 2]);
  pts.push_back(foot_y);
  pts.push_back(top[0]);
  pts.push_back(foot_y);
  double minx = 1e9, maxx = -1e9, miny = 1e9;
  for (int i = 0; i < ntop; ++i) {
    minx = std::min(minx, top[2 * i]);
    maxx = std::max(maxx, top[2 * i]);
    miny = std::min(miny, top[2 * i + 1]);
  }
  cairo_save(cr);
  poly_n(cr, pts.data(), ntop + 2);
  vgrad(cr, miny, foot_y, lit(s, chalk), mix(shaded(s, chalk), hex(0xb8b0a0), 0.3));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Vertical gullies and buttresses of light and shade.
  for (double x = minx; x < maxx; x += s.rng.range(8, 26)) {
    double w = s.rng.range(4, 18);
    bool dark = s.rng.chance(0.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, miny, 0, foot_y);
    RGB c = dark ? shaded(s, darker(chalk, 0.18)) : lit(s, lighter(chalk, 0.2));
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.0);
    // Each band starts invisible at the top, is strongest at 0.3 of the height and fades again, so
    // the cliff edge is not striped.
    cairo_pattern_add_color_stop_rgba(p, 0.3, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.25);
    cairo_set_source(cr, p);
    poly(cr, {x, miny, x + w, miny, x + w * 1.3 + s.rng.sym(10), foot_y, x - w * 0.3 + s.rng.sym(10),
              foot_y});
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  if (flint_bands) {
    // This draw happens only with bands switched on, so the flag also changes the random numbers
    // used by everything drawn afterwards.
    uint32_t seed = uint32_t(s.rng.next());
    for (double y = miny + 20; y < foot_y - 5; y += s.rng.range(12, 26)) {
      cairo_set_line_width(cr, s.rng.range(1.0, 2.6));
      set(cr, hex(0x6a6258), s.rng.range(0.35, 0.6));
      cairo_move_to(cr, minx, y);
      for (double x = minx; x <= maxx; x += 10)
        cairo_line_to(cr, x, y + (noise1(seed, x * 0.01 + y) - 0.5) * 8);
      cairo_stroke(cr);
    }
  }
  brush(s, {minx, miny, maxx, foot_y}, int((maxx - minx) * (foot_y - miny) / 18), 16, 3, kPi / 2,
        0.3, 0.06, 0.6);
  cairo_restore(cr);
}

// Similar in build to mountain, but every outline point can cast a facet, including the first and
// last, if it stands more than 4 rows above the lowest one.
void iceberg(Scene& s, const double* xy, int points, RGB lit_c, RGB shade_c) {
  cairo_t* cr = s.cr;
  double minx, maxx, miny, maxy;
  poly_bounds(xy, points, &minx, &maxx, &miny, &maxy);
  cairo_save(cr);
  poly_n(cr, xy, points);
  vgrad(cr, miny, maxy, lit_c, mix(lit_c, shade_c, 0.5));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Facets: shaded planes falling away from the light, blue crevasses.
  for (int i = 0; i < points; ++i) {
    double px = xy[2 * i], py = xy[2 * i + 1];
    if (py > maxy - 4) continue;
    double side = -s.light.dir;
    set(cr, shade_c, 0.55);
    // The facet's foot is offset by fixed pixel ranges, not by height, so tall points give steeper
    // planes.
    poly(cr, {px, py, px + side * s.rng.range(10, 40), maxy, px + side * s.rng.range(40, 90), maxy});
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < int(maxx - minx) / 6; ++i) {
    double x = s.rng.range(minx, maxx), y = s.rng.range(miny, maxy);
    set(cr, s.rng.chance(0.5) ? hex(0x6fa8d8) : hex(0xffffff), s.rng.range(0.25, 0.6));
    cairo_set_line_width(cr, s.rng.range(1, 3));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s.rng.sym(5), y + s.rng.range(6, 30));
    cairo_stroke(cr);
  }
  brush(s, {minx, miny, maxx, maxy}, int((maxx - minx) * (maxy - miny) / 30), 12, 3, 1.3, 0.4,
        0.05, 0.5);
  cairo_restore(cr);
}

// Draws a translucent sheet centred on x, then streaks, then spray over its foot. There is no
// clip, so streaks and spray may pass the sides.
void waterfall(Scene& s, double x, double top, double bottom, double width) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  rect(cr, x - width / 2, top, width, bottom - top);
  hgrad(cr, x - width / 2, x + width / 2, hex(0xb8d4e0), hex(0xf4fafc), 0.9);
  cairo_fill(cr);
  for (int i = 0; i < int(width * (bottom - top) / 20); ++i) {
    // Streaks spread a little wider than the sheet, which roughens its straight edges.
    double xx = x + s.rng.sym(width * 0.55);
    double y = s.rng.range(top, bottom);
    double len = s.rng.range(10, 40);
    set(cr, s.rng.chance(0.6) ? hex(0xffffff) : hex(0x9fc0d0), s.rng.range(0.4, 0.9));
    cairo_set_line_width(cr, s.rng.range(0.8, 2.5));
    cairo_move_to(cr, xx, y);
    // Cutting the streak at bottom keeps the water from running below its landing point.
    cairo_line_to(cr, xx + s.rng.sym(1.5), std::min(bottom, y + len));
    cairo_stroke(cr);
  }
  // Spray cloud where it lands.
  for (int i = 0; i < 40; ++i) {
    set(cr, hex(0xffffff), s.rng.range(0.1, 0.3));
    ellipse(cr, x + s.rng.sym(width * 2), bottom - s.rng.range(0, 18), s.rng.range(6, 18),
            s.rng.range(4, 10));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace places
