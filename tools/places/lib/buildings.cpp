// Buildings: town houses, half-timbered houses, wooden and turf houses,
// churches, towers, spires, domes, palaces, brickwork, roofs and flags.
#include "kit.h"

namespace places {

namespace {

// Paints a flat wall face with the side-light gradient and brush texture.
void wall_face(Scene& s, Box b, RGB c, bool shade_side) {
  // Callers such as townhouse set a clip first and pass a box larger than the visible wall. The
  // clip made here intersects theirs, so the gradient, shadow and brush strokes stay inside the
  // caller's outline.
  cairo_t* cr = s.cr;
  cairo_save(cr);
  rect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  RGB a = shade_side ? shaded(s, c) : lit(s, c);
  // A side wall runs between the shaded colour and a slightly darker one, a front wall between the
  // lit colour and a blend 35% of the way to shade. The swap below puts the brighter end, a, on
  // the right when light.dir is positive and on the left otherwise.
  RGB d = shade_side ? darker(shaded(s, c), 0.1) : mix(lit(s, c), shaded(s, c), 0.35);
  if (s.light.dir > 0) hgrad(cr, b.x0, b.x1, d, a);
  else hgrad(cr, b.x0, b.x1, a, d);
  // The rectangle is kept after the fill because it becomes the clip, which confines the unbounded
  // cairo_paint below to the wall.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Darker toward the ground, a touch of light under the eaves.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
  // The overlay is black with varying opacity, whatever the wall colour. On a wall 100 high it
  // fades from 18% to nothing over the top 12, stays clear down to 80, then rises to 15% at the
  // foot.
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 0.12, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.15);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the pattern once it is the source, so dropping ours
  // here frees nothing still in use.
  cairo_pattern_destroy(p);
  double area = (b.x1 - b.x0) * (b.y1 - b.y0);
  // The amount of texture follows the area: a 60 by 90 face gives 5400 / 30 + 3 = 183. The 14 cap
  // gives way to 40% of the width on faces narrower than 35.
  brush(s, b, int(area / 30) + 3, std::min(14.0, (b.x1 - b.x0) * 0.4), 2.5, kPi / 2, 0.3, 0.05,
        0.5);
  cairo_restore(cr);
}

// Adds the gable outline to the current path (it does not start a new one).
void gable_path(cairo_t* cr, Gable g, double x, double y, double w, double gh) {
  // x and y are the left foot of the gable, and y grows downward, so the top is near y - gh. The
  // result is a closed outline that callers either join to a wall rectangle for clipping or stroke
  // as an edge.
  switch (g) {
    case Gable::Pointed:
      poly(cr, {x, y, x + w / 2, y - gh, x + w, y});
      break;
    case Gable::Stepped: {
      // The height is split into five equal rises, four for the steps and one for the cap. With w
      // 100 and gh 50, each step on the left goes up 10 and in 12.5, so the corners lie at 0,
      // 12.5, 25 and 37.5 across.
      int steps = 4;
      cairo_new_sub_path(cr);
      cairo_move_to(cr, x, y);
      for (int i = 0; i < steps; ++i) {
        double sx = x + w / 2 * i / steps, sy = y - gh * (i + 1) / (steps + 1);
        cairo_line_to(cr, sx, sy + gh / (steps + 1));
        cairo_line_to(cr, sx, sy);
        cairo_line_to(cr, sx + w / 2 / steps, sy);
      }
      cairo_line_to(cr, x + w / 2 - w * 0.06, y - gh);
      cairo_line_to(cr, x + w / 2 + w * 0.06, y - gh);
      // The right side mirrors the left and counts down, so the outline goes on from the cap to
      // the right foot as one continuous line.
      for (int i = steps - 1; i >= 0; --i) {
        double sx = x + w - w / 2 * i / steps, sy = y - gh * (i + 1) / (steps + 1);
        cairo_line_to(cr, sx - w / 2 / steps, sy);
        cairo_line_to(cr, sx, sy);
        cairo_line_to(cr, sx, sy + gh / (steps + 1));
      }
      cairo_line_to(cr, x + w, y);
      cairo_close_path(cr);
      break;
    }
    case Gable::Curved:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + w * 0.05, y - gh * 0.3, x + w * 0.3, y - gh * 0.35, x + w * 0.3,
                     y - gh * 0.65);
      cairo_line_to(cr, x + w * 0.36, y - gh * 0.9);
      // The control points lie above the full height, but the curve itself peaks at about 1.01
      // times gh. Fills meant to cover this gable need a small margin at the top.
      cairo_curve_to(cr, x + w * 0.4, y - gh * 1.05, x + w * 0.6, y - gh * 1.05, x + w * 0.64,
                     y - gh * 0.9);
      cairo_line_to(cr, x + w * 0.7, y - gh * 0.65);
      cairo_curve_to(cr, x + w * 0.7, y - gh * 0.35, x + w * 0.95, y - gh * 0.3, x + w, y);
      cairo_close_path(cr);
      break;
    case Gable::Eaves:
    // These two styles add nothing to the path, so a caller that clips to wall plus gable is left
    // with the plain wall rectangle.
    case Gable::Flat:
      break;
  }
}

}  // namespace

// Paints from back to front: offset shadow, frame, glass, sheen, sill, glazing bars and glow. x
// and y are the top left corner. The size tests drop details that would smear into each other on
// tiny windows.
void window(Scene& s, double x, double y, double w, double h, RGB frame, RGB glass, bool lit_w) {
  cairo_t* cr = s.cr;
  // The frame is 12% of the width but at least 1 thick, a floor that applies below a width of
  // about 8.3. The pane loses this on both sides, so w and h must be larger than 2 * f for any
  // glass to remain.
  double f = std::max(1.0, w * 0.12);
  set(cr, darker(frame, 0.45), 0.5);
  rect(cr, x + 1, y + 1.5, w, h);
  cairo_fill(cr);
  set(cr, lit(s, frame));
  rect(cr, x, y, w, h);
  cairo_fill(cr);
  if (lit_w) {
    // A lit pane uses fixed warm colours and ignores both the glass argument and the scene light.
    vgrad(cr, y, y + h, hex(0xffe9a8), hex(0xf0a040));
  } else {
    vgrad(cr, y, y + h, lighter(glass, 0.35), darker(glass, 0.25));
  }
  rect(cr, x + f, y + f, w - 2 * f, h - 2 * f);
  cairo_fill(cr);
  if (!lit_w && w > 3 && h > 4) {
    // The sky mirrored in the glass: a pale sheen from the upper corner
    // facing the light, fading across the pane.
    double gx0 = s.light.dir > 0 ? x + w : x;
    // The gradient runs diagonally from the top corner on the light's side to the middle of the
    // pane near the bottom. Beyond its last stop cairo pads with the final colour, here fully
    // transparent, so the far part of the glass is unchanged.
    cairo_pattern_t* p = cairo_pattern_create_linear(gx0, y, x + w / 2, y + h * 0.8);
    RGB sheen = lighter(mix(glass, s.light.haze, 0.6), 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, sheen.r, sheen.g, sheen.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.55, sheen.r, sheen.g, sheen.b, 0.12);
    cairo_pattern_add_color_stop_rgba(p, 1, sheen.r, sheen.g, sheen.b, 0.0);
    cairo_set_source(cr, p);
    rect(cr, x + f, y + f, w - 2 * f, h - 2 * f);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  if (w > 4) {
    // A sill catching the light under the frame.
    set(cr, lighter(lit(s, frame), 0.3), 0.9);
    // The sill overhangs the frame by 6% of the width on each side, hence the total of 1.12.
    rect(cr, x - w * 0.06, y + h - 0.5, w * 1.12, std::max(1.0, h * 0.06));
    cairo_fill(cr);
  }
  if (w > 5 && h > 7) {
    set(cr, lit(s, frame));
    // Shifting by half the bar's thickness, 0.35 of 0.7, centres the upright. The crossbar sits at
    // 42% of the height, which leaves the upper panes shorter than the lower ones.
    rect(cr, x + w / 2 - f * 0.35, y, f * 0.7, h);
    rect(cr, x, y + h * 0.42, w, f * 0.7);
    cairo_fill(cr);
  }
  // The glow comes last because its radius, 1.5 times the longer side, reaches past the frame and
  // has to tint the wall around it.
  if (lit_w) glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 1.5, hex(0xffc060), 0.22);
}

// The area is cut into equal cells. A window takes 56% of its cell's width with 22% free on either
// side, and 62% of its height with 18% above and 20% below. The shared generator is asked once per
// window, row by row, so changing cols or rows also shifts the random choices of whatever is drawn
// later.
void window_grid(Scene& s, double x, double y, double w, double h, int cols, int rows, RGB frame,
                 RGB glass, double lit_chance) {
  double cw = w / cols, rh = h / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      window(s, x + c * cw + cw * 0.22, y + r * rh + rh * 0.18, cw * 0.56, rh * 0.62, frame, glass,
             s.rng.chance(lit_chance));
}

// Unlike window, this takes the bottom edge: base is the ground line and the door grows upward
// from it.
void door(Scene& s, double x, double base, double w, double h, RGB c) {
  cairo_t* cr = s.cr;
  set(cr, hex(0xe8e0d0));
  // The pale surround sticks out by 1.5 at the sides and top but stops level with the base, so it
  // does not run into the street.
  rect(cr, x - 1.5, base - h - 1.5, w + 3, h + 1.5);
  cairo_fill(cr);
  vgrad(cr, base - h, base, lit(s, c), darker(c, 0.3));
  rect(cr, x, base - h, w, h);
  cairo_fill(cr);
  set(cr, darker(c, 0.4), 0.6);
  cairo_set_line_width(cr, 1);
  // A single line down the middle divides the door into two leaves.
  cairo_move_to(cr, x + w / 2, base - h);
  cairo_line_to(cr, x + w / 2, base);
  cairo_stroke(cr);
}

// Bricks are not trimmed to the box: they can stick out on the left, right and bottom, so a caller
// that needs clean edges must clip first, as both tower functions do. bw and bh must be positive
// or the loops never advance, and above 1 to leave any brick between the joints. The scene light
// is not applied here.
void brick_wall(Scene& s, Box b, RGB c, double bw, double bh) {
  cairo_t* cr = s.cr;
  set(cr, lighter(c, 0.25));
  rect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_fill(cr);
  int row = 0;
  for (double y = b.y0; y < b.y1; y += bh, ++row) {
    // Odd rows start half a brick to the left, which staggers the joints. With bw 8 and a left
    // edge at 100, row 0 has bricks at 100 and 108, row 1 at 96 and 104.
    for (double x = b.x0 - (row % 2) * bw / 2; x < b.x1; x += bw) {
      set(cr, jitter(s.rng, c, 0.06));
      // Each brick is inset by half a unit on every side, so the lighter base colour shows through
      // as mortar 1 wide.
      rect(cr, x + 0.5, y + 0.5, bw - 1, bh - 1);
      cairo_fill(cr);
    }
  }
}

void rubble_wall(Scene& s, Box b, RGB c, double stone) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  rect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  // Stones are laid past the edges on purpose, and this clip cuts them off at the box.
  cairo_clip(cr);
  set(cr, darker(c, 0.45));
  // The dark coat becomes the joints, since the stones painted over it leave small gaps.
  cairo_paint(cr);
  // Neither loop header has a step: y moves by the random course height and x by the random stone
  // width, so stone must be positive for them to end. With stone 10, courses are 5.5 to 9.5 high
  // and stones 8 to 19 wide.
  for (double y = b.y0; y < b.y1;) {
    double h = stone * s.rng.range(0.55, 0.95);
    // Each course begins a random distance, up to one stone size, left of the box, so the upright
    // joints do not line up from course to course.
    for (double x = b.x0 - s.rng.range(0, stone); x < b.x1;) {
      double w = stone * s.rng.range(0.8, 1.9);
      RGB k = jitter(s.rng, c, 0.09);
      double r = std::min(w, h) * 0.3;
      cairo_new_sub_path(cr);
      // Four quarter circles go clockwise from the top left, and cairo joins each to the next with
      // a straight edge. The extra 1 in the centres keeps the stone clear of its neighbours.
      cairo_arc(cr, x + r + 1, y + r + 1, r, kPi, 1.5 * kPi);
      cairo_arc(cr, x + w - r - 1, y + r + 1, r, 1.5 * kPi, 2 * kPi);
      cairo_arc(cr, x + w - r - 1, y + h - r - 1, r, 0, 0.5 * kPi);
      cairo_arc(cr, x + r + 1, y + h - r - 1, r, 0.5 * kPi, kPi);
      cairo_close_path(cr);
      vgrad(cr, y, y + h, lighter(lit(s, k), 0.12), shaded(s, k));
      cairo_fill(cr);
      x += w;
    }
    y += h;
  }
  cairo_restore(cr);
}

// Tiles are drawn past the left and right of the box, and the save and restore here set no clip.
// Callers clip to the roof's outline first and pass its bounding box. row_h must be positive, or
// the course loop does not end.
void roof_tiles(Scene& s, Box b, RGB c, double row_h) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  vgrad(cr, b.y0, b.y1, lit(s, c), darker(c, 0.2));
  rect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_fill(cr);
  // A broad sheen on the side toward the light.
  RGB sh = lighter(lit(s, c), 0.35);
  cairo_pattern_t* sp = cairo_pattern_create_linear(b.x0, 0, b.x1, 0);
  cairo_pattern_add_color_stop_rgba(sp, 0, sh.r, sh.g, sh.b, s.light.dir > 0 ? 0.0 : 0.22);
  cairo_pattern_add_color_stop_rgba(sp, 1, sh.r, sh.g, sh.b, s.light.dir > 0 ? 0.22 : 0.0);
  cairo_set_source(cr, sp);
  rect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_fill(cr);
  cairo_pattern_destroy(sp);
  int row = 0;
  // y is the lower edge of a course, and a last course that does not fit is left out. For a roof
  // 22 high with row_h 5, courses end at 5, 10, 15 and 20, and the final 2 show just the base
  // gradient.
  for (double y = b.y0 + row_h; y < b.y1; y += row_h, ++row) {
    set(cr, darker(c, 0.35), 0.45);
    rect(cr, b.x0, y - 1, b.x1 - b.x0, 1.2);
    cairo_fill(cr);
    // Tiles of each course sit half a tile over from the course above.
    double off = (row % 2) * row_h * 0.5 + s.rng.range(0, row_h * 0.2);
    // The step is drawn afresh for each tile, from 85% to 115% of row_h, so the joints look
    // uneven. Starting a full row_h to the left keeps the left edge covered whatever the offset.
    for (double x = b.x0 - row_h + off; x < b.x1; x += row_h * s.rng.range(0.85, 1.15)) {
      RGB tc = jitter(s.rng, c, 0.07);
      set(cr, tc, 0.5);
      rect(cr, x, y - row_h + 0.5, row_h * 0.9, row_h - 1.6);
      cairo_fill(cr);
      // Lit lower lip of the tile and a dark seam beside it.
      set(cr, lighter(lit(s, tc), 0.25), 0.35);
      rect(cr, x, y - 2.2, row_h * 0.8, 0.9);
      cairo_fill(cr);
      set(cr, darker(tc, 0.4), 0.3);
      rect(cr, x + row_h * 0.9, y - row_h + 0.5, 0.8, row_h - 1.4);
      cairo_fill(cr);
    }
  }
  // Ridge: a bright line along the top edge.
  set(cr, lighter(lit(s, c), 0.3), 0.6);
  rect(cr, b.x0, b.y0, b.x1 - b.x0, 1.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

// x and base give the lower left corner, and h reaches to the cornice, with gable or roof rising
// above that. The order of painting matters: the roof goes first so the facade can cover its lower
// part, then trim, windows and door go on top.
void townhouse(Scene& s, double x, double base, double w, double h, RGB wall, RGB roof, Gable g,
               int floors, bool lit_windows) {
  cairo_t* cr = s.cr;
  double top = base - h;
  double gh = w * 0.55;
  // Soft cast shadow on the street, thrown away from the light.
  ground_shadow(cr, x + w / 2 - s.light.dir * w * 0.25, base + 1, w * 0.75, std::max(3.0, h * 0.05),
                0.3);
  // Roof behind the gable, or eaves roof seen from the street.
  if (g == Gable::Eaves || g == Gable::Flat) {
    // An eaves roof rises 45% of the house width, while a flat one is just a strip 6 high. Both
    // taper by 12% of the width at each side.
    double rh = g == Gable::Eaves ? w * 0.45 : 6;
    cairo_save(cr);
    poly(cr, {x - 2, top, x + w + 2, top, x + w - w * 0.12, top - rh, x + w * 0.12, top - rh});
    cairo_clip(cr);
    roof_tiles(s, {x - 2, top - rh, x + w + 2, top}, roof, 5);
    cairo_restore(cr);
    if (g == Gable::Eaves) {
      // A dormer.
      double dw = w * 0.3, dx = x + w / 2 - dw / 2, dy = top - rh * 0.55;
      set(cr, lit(s, lighter(wall, 0.1)));
      rect(cr, dx, dy, dw, rh * 0.5);
      cairo_fill(cr);
      set(cr, darker(roof, 0.15));
      poly(cr, {dx - 3, dy, dx + dw / 2, dy - dw * 0.45, dx + dw + 3, dy});
      cairo_fill(cr);
      // The generator is asked only when lit_windows is true. Switching the lights on therefore
      // changes the random picks that follow, including the door colour.
      window(s, dx + dw * 0.25, dy + 2, dw * 0.5, rh * 0.4, hex(0xf4f0e6), hex(0x405878),
             lit_windows && s.rng.chance(0.6));
    }
  } else {
    set(cr, darker(roof, 0.1));
    // The peak stands 6 above the gable's height, and the right side reaches past the wall, so
    // some roof shows behind the facade once that is painted.
    poly(cr, {x + w * 0.1, top, x + w / 2, top - gh - 6, x + w * 1.05, top - gh * 0.4, x + w, top});
    cairo_fill(cr);
  }
  // Facade with its gable.
  cairo_save(cr);
  rect(cr, x, top, w, h);
  // The gable joins the rectangle in the same path and starts half a unit below the wall top. The
  // overlap keeps a seam from showing between the two.
  gable_path(cr, g, x, top + 0.5, w, gh);
  cairo_clip(cr);
  // One box covers wall and gable together, so the shading runs through without a break. The extra
  // 2 at the top leaves room for the curved gable's slight overshoot.
  wall_face(s, {x, top - gh - 2, x + w, base}, wall, false);
  cairo_restore(cr);
  // Cornice and gable coping.
  set(cr, lighter(wall, 0.45));
  rect(cr, x - 1, top - 1, w + 2, 3);
  cairo_fill(cr);
  set(cr, darker(wall, 0.5), 0.35);
  rect(cr, x - 1, top + 2, w + 2, 2);
  cairo_fill(cr);
  if (g != Gable::Eaves && g != Gable::Flat) {
    // gable_path only appends, so the path is emptied first, or the stroke would trace leftovers
    // too.
    cairo_new_path(cr);
    gable_path(cr, g, x, top, w, gh);
    set(cr, lighter(wall, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    window(s, x + w / 2 - w * 0.1, top - gh * 0.45, w * 0.2, gh * 0.3, hex(0xf4f0e6),
           hex(0x3a5070), lit_windows && s.rng.chance(0.5));
  }
  // Windows floor by floor, a door below.
  int cols = std::max(2, int(w / 20));
  // Dividing by 0.3 more than the number of floors leaves a strip at street level. With h 100 and
  // three floors, a floor is 96 / 3.3, about 29 high.
  double fh = (h - 4) / (floors + 0.3);
  for (int f = 0; f < floors; ++f) {
    double fy = top + 4 + f * fh;
    for (int c = 0; c < cols; ++c) {
      double cw = w / cols;
      // Floors are counted from the top, so floors - 1 is the ground floor. The skipped cell is
      // where the door goes.
      if (f == floors - 1 && c == cols / 2) continue;
      window(s, x + c * cw + cw * 0.24, fy + fh * 0.18, cw * 0.52, fh * 0.6, hex(0xf4f0e6),
             hex(0x34506e), lit_windows && s.rng.chance(0.55));
    }
  }
  double dw = std::min(w * 0.22, 16.0);
  // The integer division must match the one in the skip test above, or the door lands on a window.
  // For w 70 there are 3 columns, cols / 2 is 1, and the door is centred at 1.5 * 23.3 = 35, the
  // middle of the house.
  door(s, x + (cols / 2 + 0.5) * (w / cols) - dw / 2, base, dw, fh * 0.95,
       s.rng.chance(0.5) ? hex(0x2e4a38) : hex(0x5a3424));
  // A thin shadow line where the next house meets this one.
  set(cr, {0, 0, 0}, 0.18);
  rect(cr, x + w - 1.5, top, 1.5, h);
  cairo_fill(cr);
}

void timber_house(Scene& s, double x, double base, double w, double h, RGB infill, RGB timber,
                  RGB roof, double roof_h, bool lit_windows) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x + w / 2 - s.light.dir * w * 0.25, base + 1, w * 0.75, std::max(3.0, h * 0.07),
                0.3);
  double top = base - h;
  cairo_save(cr);
  // The roof overhangs the walls by 5 and draws in by 40% of its height at each end, so w must be
  // more than 0.8 * roof_h for a ridge to remain.
  poly(cr, {x - 5, top + 2, x + w + 5, top + 2, x + w - roof_h * 0.4, top - roof_h,
            x + roof_h * 0.4, top - roof_h});
  cairo_clip(cr);
  roof_tiles(s, {x - 5, top - roof_h, x + w + 5, top + 2}, roof, std::max(3.0, roof_h / 9));
  cairo_restore(cr);
  if (w > 40 && roof_h > 14 && s.rng.chance(0.7)) {
    // A brick chimney standing out of the roof near the ridge.
    double cw = std::max(4.0, w * 0.06), cx = x + w * s.rng.range(0.3, 0.7);
    // With roof_h 50 the chimney runs from 35 to 59 above the eaves, so it overlaps the roof and
    // ends 9 above the ridge.
    double cy0 = top - roof_h * 1.18, cy1 = top - roof_h * 0.7;
    set(cr, shaded(s, hex(0x8a4a36)));
    rect(cr, cx, cy0, cw, cy1 - cy0);
    cairo_fill(cr);
    set(cr, lit(s, hex(0xb0624a)));
    // The brighter strip covers 55% of the width and sits against whichever edge faces the light.
    rect(cr, s.light.dir > 0 ? cx + cw * 0.45 : cx, cy0, cw * 0.55, cy1 - cy0);
    cairo_fill(cr);
    set(cr, hex(0x3a3030));
    rect(cr, cx - 1, cy0 - 1.5, cw + 2, 2.5);
    cairo_fill(cr);
  }
  set(cr, {0, 0, 0}, 0.25);
  rect(cr, x - 3, top + 2, w + 6, 3);
  cairo_fill(cr);
  // The infill is painted as one sheet, and the timbers, door and windows are then laid over it.
  wall_face(s, {x, top + 2, x + w, base}, infill, false);
  // Frame: sill, plate, posts and braces.
  RGB tc = lit(s, timber);
  set(cr, tc);
  double bt = std::max(2.0, h * 0.06);
  rect(cr, x, base - bt, w, bt);
  rect(cr, x, top + 2, w, bt);
  rect(cr, x, top + h * 0.5, w, bt * 0.8);
  cairo_fill(cr);
  // A house 100 wide gets 5 bays of 20. The minimum of 3 also keeps the door bay in range: bays /
  // 2 plus at most 1 is then no more than the last index, 2.
  int bays = std::max(3, int(w / 18));
  double bw = w / bays;
  cairo_set_line_width(cr, bt * 0.8);
  // The bound is inclusive because there is one post more than there are bays, closing the right
  // end.
  for (int i = 0; i <= bays; ++i) {
    double px = x + i * bw;
    set(cr, tc);
    rect(cr, px - bt / 2, top + 2, bt, h - 2);
    cairo_fill(cr);
  }
  int door_bay = bays / 2 + s.rng.below(2);
  for (int i = 0; i < bays; ++i) {
    double px = x + i * bw;
    if (i == door_bay) {
      // The door stands on the sill beam, hence base - bt, and is tall enough to cross the middle
      // rail. The continue then leaves this bay without brace or windows.
      door(s, px + bw * 0.2, base - bt, bw * 0.6, h * 0.75, s.rng.chance(0.5) ? hex(0x3a5a40) : hex(0x6a3428));
      continue;
    }
    // Bays 0, 3, 6 and so on carry a diagonal brace in their lower half. The matching test further
    // down leaves out the lower window there, while the upper one stays.
    if (i % 3 == 0) {
      set(cr, tc);
      cairo_move_to(cr, px, base - bt);
      cairo_line_to(cr, px + bw, top + h * 0.5 + bt);
      cairo_stroke(cr);
    }
    window(s, px + bw * 0.22, top + h * 0.14, bw * 0.56, h * 0.3, hex(0xf4f4ee), hex(0x36506a),
           lit_windows && s.rng.chance(0.5));
    if (i % 3 != 0)
      window(s, px + bw * 0.22, top + h * 0.58, bw * 0.56, h * 0.28, hex(0xf4f4ee),
             hex(0x36506a), lit_windows && s.rng.chance(0.5));
  }
}

void house(Scene& s, double x, double base, double w, double h, RGB wall, RGB roof, double roof_h,
           bool clapboard, bool lit_windows) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x + w * 0.7 - s.light.dir * w * 0.3, base + 1, w * 1.1, std::max(3.0, h * 0.1),
                0.3);
  // The house is drawn in oblique view: the front is flat, and the depth d goes right while
  // climbing by rise. With w 100, d is 80 and rise 22.4, so the building takes up about 1.8 times
  // w.
  double d = w * 0.8, rise = d * 0.28, top = base - h, ov = w * 0.06;
  double ax = x + w / 2, ay = top - roof_h;
  // Side wall receding to the right.
  cairo_save(cr);
  poly(cr, {x + w, base, x + w + d, base - rise, x + w + d, top - rise, x + w, top});
  cairo_clip(cr);
  // wall_face fills an upright box around the slanted side, and the clip cuts it to the
  // parallelogram.
  wall_face(s, {x + w, top - rise, x + w + d, base}, wall, true);
  if (clapboard) {
    set(cr, darker(wall, 0.5), 0.35);
    cairo_set_line_width(cr, 0.8);
    for (double y = top + 3; y < base + rise; y += 3.5) {
      cairo_move_to(cr, x + w, y);
      // Each board line climbs by rise over the depth, parallel to the wall's top and bottom
      // edges. Lines that start below the base fall outside the clip.
      cairo_line_to(cr, x + w + d, y - rise);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  for (int i = 0; i < 2; ++i) {
    double wx = x + w + d * (0.22 + 0.45 * i);
    // Each window is raised by the same fraction of rise as it is moved along d, so the pair
    // follows the slope. For w 100 they sit 17.6 and 53.6 along and 4.9 and 15 up.
    double wy = top + h * 0.3 - rise * (0.22 + 0.45 * i);
    window(s, wx, wy, d * 0.2, h * 0.34, hex(0xf2f2f0), hex(0x2e4660), lit_windows && s.rng.chance(0.6));
  }
  // Roof plane.
  cairo_save(cr);
  // This is the right-hand slope, from the ridge, which runs back from the front peak, down to an
  // eave set slightly out and below the wall top. The left slope is not drawn, since it faces away
  // in this view.
  poly(cr, {ax, ay, ax + d, ay - rise, x + w + d + ov, top - rise + ov * 0.4, x + w + ov,
            top + ov * 0.4});
  cairo_clip(cr);
  RGB rc = roof;
  vgrad(cr, ay - rise, top, lit(s, lighter(rc, 0.1)), darker(rc, 0.15));
  cairo_paint(cr);
  brush(s, {ax - 2, ay - rise - 2, x + w + d + ov + 2, top + ov}, int(d * roof_h / 12) + 5, 10,
        2.5, -0.3, 0.3, 0.07, 0.6);
  cairo_restore(cr);
  // Gable front.
  cairo_save(cr);
  // The front comes after the side wall and roof so that its edges cover where they meet. The
  // thick roof-coloured line drawn later hides the joint along the gable.
  poly(cr, {x, base, x, top, ax, ay, x + w, top, x + w, base});
  cairo_clip(cr);
  wall_face(s, {x, ay, x + w, base}, wall, false);
  if (clapboard) {
    set(cr, darker(wall, 0.5), 0.3);
    cairo_set_line_width(cr, 0.8);
    for (double y = ay + 3; y < base; y += 3.5) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + w, y);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  set(cr, darker(roof, 0.25));
  cairo_set_line_width(cr, std::max(1.5, w * 0.05));
  cairo_move_to(cr, x - ov, top + ov * 0.6);
  cairo_line_to(cr, ax, ay);
  cairo_line_to(cr, x + w + ov, top + ov * 0.6);
  cairo_stroke(cr);
  window(s, x + w * 0.2, top + h * 0.25, w * 0.22, h * 0.34, hex(0xf2f2f0), hex(0x2e4660),
         lit_windows && s.rng.chance(0.6));
  window(s, x + w * 0.58, top + h * 0.25, w * 0.22, h * 0.34, hex(0xf2f2f0), hex(0x2e4660),
         lit_windows && s.rng.chance(0.6));
  window(s, ax - w * 0.08, ay + roof_h * 0.45, w * 0.16, roof_h * 0.35, hex(0xf2f2f0),
         hex(0x2e4660), lit_windows && s.rng.chance(0.6));
}

void spire(Scene& s, double cx, double base, double w, double h, RGB c) {
  cairo_t* cr = s.cr;
  double side = s.light.dir;
  set(cr, shaded(s, c));
  poly(cr, {cx - w / 2, base, cx, base - h, cx + w / 2, base});
  cairo_fill(cr);
  set(cr, lit(s, lighter(c, 0.1)));
  // The dark triangle spans the full width, and the lit half is laid over it on the light's side.
  // The direction acts as a multiplier here, so a value of 1 or -1 fills exactly half, and 0 would
  // leave no lit side.
  poly(cr, {cx, base, cx, base - h, cx + side * w / 2, base});
  cairo_fill(cr);
  set(cr, darker(c, 0.3), 0.5);
  rect(cr, cx - w / 2 - 1, base - 2, w + 2, 3);
  cairo_fill(cr);
  set(cr, hex(0xd8b050));
  cairo_arc(cr, cx, base - h, std::max(1.2, w * 0.06), 0, 2 * kPi);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, cx, base - h);
  // The rod adds 30% of the width above the tip, so the spire ends higher than base - h.
  cairo_line_to(cr, cx, base - h - w * 0.3);
  cairo_stroke(cr);
}

void bulb_spire(Scene& s, double cx, double base, double w, double h, RGB c) {
  cairo_t* cr = s.cr;
  auto bulb = [&](double y, double bw, double bh) {
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - bw / 2, 0, cx + bw / 2, 0);
    RGB a = s.light.dir > 0 ? shaded(s, c) : lit(s, lighter(c, 0.2));
    RGB b = s.light.dir > 0 ? lit(s, lighter(c, 0.2)) : shaded(s, c);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6 + 0.2 * s.light.dir * 0, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, a.r * 0.8, a.g * 0.8, a.b * 0.8);
    cairo_set_source(cr, p);
    cairo_move_to(cr, cx - bw / 2, y);
    // The first control point lies outside the base width, so the side swells a little before
    // curving in to the point. The second curve is its mirror image.
    cairo_curve_to(cr, cx - bw * 0.6, y - bh * 0.6, cx - bw * 0.1, y - bh * 0.8, cx, y - bh);
    cairo_curve_to(cr, cx + bw * 0.1, y - bh * 0.8, cx + bw * 0.6, y - bh * 0.6, cx + bw / 2, y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  auto lantern = [&](double y, double lw, double lh) {
    set(cr, shaded(s, darker(c, 0.2)));
    rect(cr, cx - lw / 2, y - lh, lw, lh);
    cairo_fill(cr);
    set(cr, hex(0x1a2026), 0.8);
    // The three openings begin at 12%, 42% and 72% of the width and are 16% wide, which leaves
    // equal margins of 12% at both ends.
    for (int i = 0; i < 3; ++i) rect(cr, cx - lw / 2 + lw * (0.12 + 0.3 * i), y - lh * 0.85, lw * 0.16, lh * 0.7);
    cairo_fill(cr);
  };
  // The pieces overlap a little so no gap shows, and each later piece covers the tip of the one
  // below. With h 100 the bulbs span 0 to 22 and 32 to 48, the lanterns 18 to 32 and 46 to 56, and
  // the spire 55 to 100.
  bulb(base, w, h * 0.22);
  lantern(base - h * 0.18, w * 0.45, h * 0.14);
  bulb(base - h * 0.32, w * 0.6, h * 0.16);
  lantern(base - h * 0.46, w * 0.3, h * 0.1);
  spire(s, cx, base - h * 0.55, w * 0.28, h * 0.45, c);
}

void dome(Scene& s, double cx, double base, double r, double h, RGB c, bool lantern) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  // cairo_save does not store or clear the path, so the outline has to start from an empty one.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, base);
  cairo_curve_to(cr, cx - r, base - h * 0.8, cx - r * 0.5, base - h, cx, base - h);
  cairo_curve_to(cr, cx + r * 0.5, base - h, cx + r, base - h * 0.8, cx + r, base);
  cairo_close_path(cr);
  // The inner circle is moved toward the light and the outer one stays centred, which puts the
  // bright spot off to one side and makes the surface look round.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx + s.light.dir * r * 0.4, base - h * 0.7, r * 0.05,
                                                   cx, base - h * 0.4, r * 1.2);
  RGB a = lit(s, lighter(c, 0.3)), b = shaded(s, darker(c, 0.15));
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_clip(cr);
  set(cr, darker(c, 0.35), 0.35);
  cairo_set_line_width(cr, std::max(0.8, r * 0.025));
  for (int i = -3; i <= 3; ++i) {
    // Dividing by 3.5 instead of 3 keeps the outermost ribs at about 86% of the radius, inside the
    // edge. The ribs all meet at the top.
    double k = i / 3.5;
    cairo_move_to(cr, cx + k * r, base);
    cairo_curve_to(cr, cx + k * r, base - h * 0.7, cx + k * r * 0.5, base - h, cx, base - h);
    cairo_stroke(cr);
  }
  brush(s, {cx - r, base - h, cx + r, base}, int(r * h / 25) + 4, r * 0.15, 2, 0, 1.5, 0.05, 0.5);
  cairo_restore(cr);
  set(cr, darker(c, 0.4), 0.5);
  rect(cr, cx - r - 2, base - 2, 2 * r + 4, 4);
  cairo_fill(cr);
  if (lantern) {
    double lw = r * 0.3, lh = h * 0.35;
    set(cr, lit(s, hex(0xe8e2d4)));
    rect(cr, cx - lw / 2, base - h - lh, lw, lh);
    cairo_fill(cr);
    set(cr, hex(0x2a3036), 0.7);
    rect(cr, cx - lw * 0.2, base - h - lh * 0.8, lw * 0.4, lh * 0.55);
    cairo_fill(cr);
    // The dome calls itself for the lantern's cap and passes false, so it goes one level deep.
    // With r 50 and h 60, the lantern is 15 wide and 21 high, and its cap has a radius of 9.
    dome(s, cx, base - h - lh, lw * 0.6, lh * 0.6, c, false);
    spire(s, cx, base - h - lh - lh * 0.55, lw * 0.25, lh * 0.9, c);
  }
}

void tower(Scene& s, double cx, double base, double w, double h, RGB wall, bool brick) {
  cairo_t* cr = s.cr;
  double x = cx - w / 2, top = base - h;
  cairo_save(cr);
  rect(cr, x, top, w, h);
  cairo_clip(cr);
  if (brick) {
    brick_wall(s, {x, top, x + w, base}, wall, std::max(4.0, w / 8), std::max(2.0, w / 18));
    // brick_wall knows nothing of the light, so a faint black to white gradient is laid over it
    // with white on the lit side. The plain branch needs none because wall_face shades itself.
    hgrad(cr, x, x + w, s.light.dir > 0 ? hex(0x000000) : hex(0xffffff),
          s.light.dir > 0 ? hex(0xffffff) : hex(0x000000), 0.18);
    cairo_paint(cr);
  } else {
    wall_face(s, {x, top, x + w, base}, wall, false);
  }
  cairo_restore(cr);
  for (int i = 0; i < 3; ++i) {
    double wy = top + h * (0.15 + 0.28 * i);
    set(cr, hex(0x1c1a22), 0.85);
    // cairo_arc draws a line from the current point if there is one, so the path is emptied first.
    // The arc then goes over the top from left to right, and the two lines close the straight part
    // below.
    cairo_new_path(cr);
    cairo_arc(cr, cx, wy + w * 0.06, w * 0.08, kPi, 2 * kPi);
    cairo_line_to(cr, cx + w * 0.08, wy + w * 0.3);
    cairo_line_to(cr, cx - w * 0.08, wy + w * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void round_tower(Scene& s, double cx, double base, double w, double h, RGB wall, bool brick) {
  cairo_t* cr = s.cr;
  double x = cx - w / 2, top = base - h;
  cairo_save(cr);
  rect(cr, x, top, w, h);
  cairo_clip(cr);
  if (brick) brick_wall(s, {x, top, x + w, base}, wall, std::max(5.0, w / 14), std::max(2.5, w / 34));
  else {
    set(cr, wall);
    cairo_paint(cr);
    brush(s, {x, top, x + w, base}, int(w * h / 25), 12, 3, kPi / 2, 0.3, 0.05, 0.5);
  }
  // Cylinder shading: dark at both sides, a highlight toward the light.
  cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
  // With a direction of 1 or -1 the highlight sits at 75% or 25% of the width. It has to stay
  // between 0 and 1 to keep its place among the stops. This shading covers both branches, which is
  // why the plain one starts from the raw wall colour.
  double hl = 0.5 + 0.25 * s.light.dir;
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0.05, 0.55);
  cairo_pattern_add_color_stop_rgba(p, hl, 1, 0.95, 0.85, 0.12);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.05, 0.6);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void church(Scene& s, double x, double base, double k, RGB wall, RGB roof, bool west_left) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x + 95 * k - s.light.dir * 40 * k, base + 1, 130 * k, 7 * k, 0.3);
  // Every main size scales with k. At k 1 the nave is 150 by 42 and the tower 40 by 92, before its
  // gable.
  double nave_w = 150 * k, nave_h = 42 * k, tw = 40 * k, th = 92 * k;
  double tx = west_left ? x : x + nave_w - tw;
  double nx = west_left ? x + tw - 2 : x;
  // Chancel: lower, at the east end.
  double cw = 40 * k, chx = west_left ? nx + nave_w - 10 * k : nx - cw + 10 * k;
  cairo_save(cr);
  poly(cr, {chx - 3, base - nave_h * 0.75, chx + cw + 3, base - nave_h * 0.75, chx + cw - 8 * k,
            base - nave_h * 0.75 - 26 * k, chx + 8 * k, base - nave_h * 0.75 - 26 * k});
  cairo_clip(cr);
  roof_tiles(s, {chx - 3, base - nave_h - 30 * k, chx + cw + 3, base}, roof, 4 * k + 1);
  cairo_restore(cr);
  wall_face(s, {chx, base - nave_h * 0.75, chx + cw, base}, wall, true);
  // Nave.
  cairo_save(cr);
  poly(cr, {nx - 3, base - nave_h, nx + nave_w + 3, base - nave_h, nx + nave_w - 14 * k,
            base - nave_h - 36 * k, nx + 14 * k, base - nave_h - 36 * k});
  cairo_clip(cr);
  roof_tiles(s, {nx - 3, base - nave_h - 40 * k, nx + nave_w + 3, base}, roof, 5 * k + 1);
  cairo_restore(cr);
  wall_face(s, {nx, base - nave_h, nx + nave_w, base}, wall, false);
  for (int i = 0; i < 4; ++i) {
    // The windows sit at 20%, 40%, 60% and 80% of the nave. Without west_left, the last is centred
    // at 120 for k 1, and the tower, painted later from 110 to 150, covers it.
    double wx = nx + nave_w * (0.2 + 0.2 * i);
    set(cr, hex(0x28303a), 0.85);
    cairo_new_path(cr);
    cairo_arc(cr, wx, base - nave_h * 0.7, 4 * k, kPi, 2 * kPi);
    cairo_line_to(cr, wx + 4 * k, base - nave_h * 0.3);
    cairo_line_to(cr, wx - 4 * k, base - nave_h * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Tower with a stepped gable toward us and a saddle roof.
  set(cr, darker(roof, 0.1));
  poly(cr, {tx + tw * 0.1, base - th, tx + tw * 0.9, base - th, tx + tw * 0.5, base - th - 34 * k});
  cairo_fill(cr);
  cairo_save(cr);
  rect(cr, tx, base - th, tw, th);
  // As in townhouse, wall and gable form one clip with a small overlap, and the wall box reaches 2
  // * k above the gable.
  gable_path(cr, Gable::Stepped, tx, base - th + 0.5, tw, 34 * k);
  cairo_clip(cr);
  wall_face(s, {tx, base - th - 36 * k, tx + tw, base}, wall, false);
  cairo_restore(cr);
  set(cr, hex(0x22262e), 0.85);
  rect(cr, tx + tw * 0.3, base - th + 6 * k, tw * 0.14, 10 * k);
  rect(cr, tx + tw * 0.56, base - th + 6 * k, tw * 0.14, 10 * k);
  cairo_fill(cr);
  door(s, tx + tw * 0.35, base, tw * 0.3, 16 * k, hex(0x5a3a2a));
  ground_shadow(cr, x + nave_w / 2 + tw / 2, base + 2, nave_w * 0.7, 6 * k, 0.3);
}

void palace(Scene& s, double x, double base, double w, double h, RGB wall, RGB roof, int floors,
            bool pediment, double roof_h) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x + w / 2 - s.light.dir * w * 0.1, base + 2, w * 0.62, std::max(4.0, h * 0.06),
                0.32);
  double top = base - h;
  cairo_save(cr);
  // The roof draws in by 90% of its height at each end, so w must exceed 1.8 * roof_h for the
  // ridge to have any length.
  poly(cr, {x - 3, top, x + w + 3, top, x + w - roof_h * 0.9, top - roof_h, x + roof_h * 0.9,
            top - roof_h});
  cairo_clip(cr);
  roof_tiles(s, {x - 3, top - roof_h, x + w + 3, top}, roof, std::max(3.0, roof_h / 7));
  cairo_restore(cr);
  // Chimneys.
  for (int i = 1; i < 4; ++i) {
    double cxp = x + w * i / 4.0;
    set(cr, shaded(s, wall));
    rect(cr, cxp - 3, top - roof_h * 0.9, 6, roof_h * 0.5);
    cairo_fill(cr);
  }
  wall_face(s, {x, top, x + w, base}, wall, false);
  // Pilaster strips and cornices.
  set(cr, lighter(wall, 0.35), 0.8);
  rect(cr, x - 2, top - 2, w + 4, 4);
  rect(cr, x, base - h / (floors + 0.6) * 0.6 - 2, w, 2.5);
  cairo_fill(cr);
  int cols = std::max(3, int(w / 18));
  double fh = h / (floors + 0.2);
  for (int f = 0; f < floors; ++f)
    for (int c = 0; c < cols; ++c) {
      double cw = w / cols;
      window(s, x + c * cw + cw * 0.28, top + 5 + f * fh + fh * 0.12, cw * 0.44, fh * 0.62,
             hex(0xf0ece4), hex(0x3a4a5c), false);
    }
  set(cr, {0, 0, 0}, 0.12);
  // The strips fall on every second column boundary. They go into one path with a single fill, so
  // their transparency is applied once.
  for (int c = 0; c <= cols; c += 2) rect(cr, x + c * (w / cols) - 1, top, 2, h);
  cairo_fill(cr);
  if (pediment) {
    double pw = w * 0.28, px = x + w / 2 - pw / 2;
    // The centre section, 28% of the width, is painted over the windows and strips already there
    // and then gets three window columns of its own.
    wall_face(s, {px, top, px + pw, base}, lighter(wall, 0.08), false);
    for (int f = 0; f < floors; ++f)
      for (int c = 0; c < 3; ++c)
        window(s, px + pw * (0.12 + 0.3 * c), top + 5 + f * fh + fh * 0.12, pw * 0.16, fh * 0.62,
               hex(0xf0ece4), hex(0x3a4a5c), false);
    cairo_save(cr);
    poly(cr, {px - 4, top, px + pw / 2, top - pw * 0.28, px + pw + 4, top});
    set(cr, lit(s, lighter(wall, 0.2)));
    cairo_fill_preserve(cr);
    set(cr, darker(wall, 0.3), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    glow(cr, px + pw / 2, top - pw * 0.1, pw * 0.08, hex(0xd8b060), 0.9);
    // The door stands in the middle window column, 42% to 58% across the section, and comes after
    // the windows so that it lies on top. Without a pediment no door is drawn.
    door(s, px + pw / 2 - pw * 0.08, base, pw * 0.16, fh * 0.8, hex(0x3a3028));
  }
  ground_shadow(cr, x + w / 2, base + 2, w * 0.6, 6, 0.35);
}

void turf_house(Scene& s, double x, double base, double w, double h, RGB wall, RGB turf) {
  house(s, x, base, w, h, wall, turf, w * 0.38, true, false);
  // Grass tufts along the roof ridge and eaves.
  double d = w * 0.8, rise = d * 0.28;
  // house returns no geometry, so the depth, rise and roof height are worked out again here. The
  // factors 0.8, 0.28 and 0.38 must stay in step with house and the call above, or the tufts drift
  // off the roof. For w 100 they span x + 50 to x + 180.
  tufts(s, {x + w / 2, base - h - w * 0.38 - rise - 2, x + w + d, base - h - 2}, lighter(turf, 0.1),
        int(w / 3), 4);
}

void flag(Scene& s, double x, double top, double pole_h, double fw, double wave, bool pennant) {
  cairo_t* cr = s.cr;
  set(cr, hex(0xf0f0ea));
  rect(cr, x - 1, top, 2, pole_h);
  cairo_fill(cr);
  set(cr, hex(0xe0c060));
  cairo_arc(cr, x, top, 2, 0, 2 * kPi);
  cairo_fill(cr);
  double fh = pennant ? fw * 0.22 : fw * 0.66;
  // The wave is multiplied by t, so it is zero at the pole, where the cloth is fastened, and
  // strongest at the free end.
  auto wavey = [&](double t) { return std::sin(t * 5.0 + 0.6) * wave * t; };
  cairo_new_path(cr);
  cairo_move_to(cr, x, top + 2);
  // The slack of 0.001 absorbs the rounding from repeated steps of 0.1, so the end point is
  // included. For a pennant the top edge also sinks by 40% of fh while the bottom edge rises as
  // much: with fw 100, fh is 22 and the free end is 4.4 high.
  for (double t = 0; t <= 1.001; t += 0.1) cairo_line_to(cr, x + fw * t, top + 2 + wavey(t) + (pennant ? fh * 0.4 * t : 0));
  if (pennant) {
    // This point lies at 90% of the length, halfway down, and cuts a notch into the end of the
    // pennant.
    cairo_line_to(cr, x + fw * 0.9, top + 2 + fh * 0.5 + wavey(1));
    cairo_line_to(cr, x + fw, top + 2 + fh + wavey(1) - fh * 0.4);
  }
  for (double t = 1; t >= -0.001; t -= 0.1) cairo_line_to(cr, x + fw * t, top + 2 + fh + wavey(t) - (pennant ? fh * 0.4 * t : 0));
  cairo_close_path(cr);
  set(cr, hex(0xc8102e));
  // The outline is preserved for the clip below, which holds the white marks and folds inside the
  // waving cloth. cairo_save leaves the path untouched, so it is still there.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  set(cr, hex(0xffffff));
  if (!pennant) {
    for (double t = 0; t < 1; t += 0.02) {
      double y0 = top + 2 + wavey(t);
      // The stripe is built from narrow slices, each shifted by the wave at its own t so that it
      // bends with the cloth. A slice is 0.022 wide at steps of 0.02, and the overlap prevents
      // hairline gaps.
      rect(cr, x + fw * t, y0 + fh * 0.43, fw * 0.022, fh * 0.14);
    }
    cairo_fill(cr);
    for (double t = 0.3; t < 0.38; t += 0.01) {
      double y0 = top + 2 + wavey(t);
      rect(cr, x + fw * t, y0, fw * 0.012, fh);
    }
    cairo_fill(cr);
  } else {
    // On a pennant the white stripe stops at about a third of the length, and there is no upright
    // bar.
    for (double t = 0; t < 0.35; t += 0.02) {
      double y0 = top + 2 + wavey(t);
      rect(cr, x + fw * t, y0 + fh * 0.4, fw * 0.022, fh * 0.2);
    }
    cairo_fill(cr);
  }
  // Folds in the cloth.
  for (double t = 0.1; t < 1; t += 0.2) {
    set(cr, {0, 0, 0}, 0.12);
    // The band is made taller than the cloth by twice the wave, so it covers the height wherever
    // the cloth has moved, and the clip trims the rest.
    rect(cr, x + fw * t, top, fw * 0.06, fh + 2 * wave + 4);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace places
