// Figures: small people and animals, statues and emblems.
#include "kit.h"

#include <algorithm>

namespace places {

// Draws small figures, animals, statues and emblems onto a cairo context by filling and stroking
// paths from back to front, so a later shape hides the edges of an earlier one and the paint order
// matters. Sizes are fractions of a height or width, or fixed units scaled to it, with y growing
// downward and the base or water line at the bottom. Figures drawn in fixed units move the origin
// inside a save and restore pair, while the others work directly in picture pixels. Light and
// randomness come from the shared scene, so an extra random draw shifts the values that later
// figures get. The crowd is built by calling the single-person routine.
void person(Scene& s, double x, double base, double h, RGB coat, RGB legs) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x + h * 0.1, base, h * 0.25, h * 0.05, 0.35);
  // The stride is added to one foot and taken from the other, so the legs open and close as a
  // pair. At a stride of 0.06h both feet meet under x, and beyond that the legs cross.
  double stride = s.rng.sym(h * 0.08);
  set(cr, legs);
  cairo_set_line_width(cr, h * 0.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x, base - h * 0.45);
  cairo_line_to(cr, x - h * 0.06 + stride, base - h * 0.03);
  cairo_move_to(cr, x, base - h * 0.45);
  cairo_line_to(cr, x + h * 0.06 - stride, base - h * 0.03);
  cairo_stroke(cr);
  poly(cr, {x - h * 0.13, base - h * 0.42, x + h * 0.13, base - h * 0.42, x + h * 0.1, base - h * 0.8,
            x - h * 0.1, base - h * 0.8});
  // The gradient only becomes the paint source; the coat path added just before is still waiting
  // for the fill. The lit colour goes on whichever side the light comes from.
  hgrad(cr, x - h * 0.13, x + h * 0.13, s.light.dir > 0 ? shaded(s, coat) : lit(s, coat),
        s.light.dir > 0 ? lit(s, coat) : shaded(s, coat));
  cairo_fill(cr);
  set(cr, lit(s, hex(0xe8b894)));
  cairo_arc(cr, x, base - h * 0.88, h * 0.09, 0, 2 * kPi);
  cairo_fill(cr);
  set(cr, hex(0x3a2a20));
  // With y pointing down, the sweep from pi to 2 pi passes over the top, so this fills only the
  // upper half disc and leaves the face showing below.
  cairo_arc(cr, x, base - h * 0.91, h * 0.085, kPi, 2 * kPi);
  cairo_fill(cr);
}

// Depth decides both paint order and size here, so the y values are drawn and sorted before any
// person is painted. The x position, height jitter and colours are drawn later, one person at a
// time.
void crowd(Scene& s, Box b, int count, double h_far, double h_near) {
  static const RGB kCoats[] = {hex(0x3a4a6a), hex(0xc86030), hex(0x5a6a3a), hex(0x8a2a2a),
                               hex(0xd8c8a8), hex(0x2a3a4a), hex(0x6a4a7a), hex(0xd89a30)};
  static const RGB kLegs[] = {hex(0x2a2a30), hex(0x3a3a48), hex(0x4a3a2a)};
  double ys[64];
  // The depths live in a fixed array of 64, so a larger request is cut to 64 people rather than
  // writing past its end.
  count = std::min(count, 64);
  for (int i = 0; i < count; ++i) ys[i] = s.rng.range(b.y0, b.y1);
  // Ascending y means the far people are painted first and nearer ones overlap them.
  std::sort(ys, ys + count);
  for (int i = 0; i < count; ++i) {
    // t runs from 0 at the far edge to 1 at the near edge. The floor of 1 on the divisor avoids
    // dividing by zero when the box has no height.
    double t = (ys[i] - b.y0) / std::max(1.0, b.y1 - b.y0);
    // With h_far 20 and h_near 60, someone halfway down gets 40, then a random factor that makes
    // it between about 35 and 43.
    double h = (h_far + (h_near - h_far) * t) * s.rng.range(0.88, 1.08);
    // The bounds 8 and 3 must match the lengths of kCoats and kLegs, so change them together with
    // the tables.
    person(s, s.rng.range(b.x0, b.x1), ys[i], h, kCoats[s.rng.below(8)], kLegs[s.rng.below(3)]);
  }
}

// h measures the post alone. The lantern stands on top of it and its cap ends 2.1 * 0.09h higher,
// so the whole lamp is about 1.19h tall.
void lamp_post(Scene& s, double x, double base, double h, bool lit_lamp) {
  cairo_t* cr = s.cr;
  RGB iron = hex(0x2a2e34);
  // The shadow is shifted to the side opposite the light.
  ground_shadow(cr, x - s.light.dir * h * 0.2, base, h * 0.2, h * 0.03, 0.3);
  set(cr, iron);
  rect(cr, x - h * 0.018, base - h, h * 0.036, h);
  rect(cr, x - h * 0.04, base - h * 0.06, h * 0.08, h * 0.06);
  cairo_fill(cr);
  set(cr, lighter(iron, 0.3), 0.7);
  // The shine stays within the shaft on either side: with light from the right it spans x + 0.002h
  // to x + 0.014h, otherwise x - 0.018h to x - 0.006h. Its length of 0.94h stops at the top of the
  // foot block.
  rect(cr, x - h * 0.018 + (s.light.dir > 0 ? h * 0.02 : 0), base - h, h * 0.012, h * 0.94);
  cairo_fill(cr);
  // Lantern: a tapered glass box under a small cap.
  double ly = base - h, lw = h * 0.09;
  set(cr, lit_lamp ? hex(0xffe2a0) : hex(0xc8d4dc));
  poly(cr, {x - lw * 0.5, ly - lw * 1.4, x + lw * 0.5, ly - lw * 1.4, x + lw * 0.35, ly,
            x - lw * 0.35, ly});
  cairo_fill(cr);
  set(cr, iron);
  poly(cr, {x - lw * 0.7, ly - lw * 1.4, x + lw * 0.7, ly - lw * 1.4, x, ly - lw * 2.1});
  cairo_fill(cr);
  // The floor keeps the glazing bar visible on small lamps: at h = 100 the bar would be 0.72 wide
  // and is raised to 0.8.
  cairo_set_line_width(cr, std::max(0.8, lw * 0.08));
  cairo_move_to(cr, x, ly - lw * 1.4);
  cairo_line_to(cr, x, ly);
  cairo_stroke(cr);
  // Painted last so the light falls over the glass, bar and cap already drawn.
  if (lit_lamp) glow(cr, x, ly - lw * 0.7, h * 0.35, hex(0xffc060), 0.35);
}

// The body is squeezed below the cap: the head centre is at 0.77h, against 0.88h for an ordinary
// person, which leaves the top of the figure for the bearskin.
void guard(Scene& s, double x, double base, double h) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x + h * 0.1, base, h * 0.22, h * 0.04, 0.4);
  RGB navy = hex(0x1c2440);
  set(cr, lit(s, hex(0x5a7ab0)));
  rect(cr, x - h * 0.09, base - h * 0.45, h * 0.07, h * 0.44);
  rect(cr, x + h * 0.02, base - h * 0.45, h * 0.07, h * 0.44);
  cairo_fill(cr);
  set(cr, hex(0xf0f0f0));
  rect(cr, x - h * 0.09, base - h * 0.3, h * 0.02, h * 0.3);
  rect(cr, x + h * 0.08, base - h * 0.3, h * 0.02, h * 0.3);
  cairo_fill(cr);
  set(cr, hex(0x101010));
  rect(cr, x - h * 0.1, base - h * 0.03, h * 0.09, h * 0.03);
  rect(cr, x + h * 0.02, base - h * 0.03, h * 0.09, h * 0.03);
  cairo_fill(cr);
  poly(cr, {x - h * 0.12, base - h * 0.44, x + h * 0.12, base - h * 0.44, x + h * 0.11, base - h * 0.72,
            x - h * 0.11, base - h * 0.72});
  set(cr, lit(s, navy));
  cairo_fill(cr);
  set(cr, hex(0xf4f4f4));
  cairo_set_line_width(cr, h * 0.02);
  // Two separate lines, each from a shoulder to the opposite hip, make the crossed belts in one
  // stroke.
  cairo_move_to(cr, x - h * 0.11, base - h * 0.7);
  cairo_line_to(cr, x + h * 0.11, base - h * 0.48);
  cairo_move_to(cr, x + h * 0.11, base - h * 0.7);
  cairo_line_to(cr, x - h * 0.11, base - h * 0.48);
  cairo_stroke(cr);
  // Rifle on the shoulder.
  set(cr, hex(0x3a2a1a));
  cairo_set_line_width(cr, h * 0.025);
  cairo_move_to(cr, x + h * 0.14, base - h * 0.5);
  cairo_line_to(cr, x + h * 0.16, base - h * 1.0);
  cairo_stroke(cr);
  set(cr, lit(s, hex(0xe8b894)));
  cairo_arc(cr, x, base - h * 0.77, h * 0.055, 0, 2 * kPi);
  cairo_fill(cr);
  // The tall bearskin cap.
  set(cr, hex(0x0c0c0e));
  ellipse(cr, x, base - h * 0.93, h * 0.1, h * 0.15);
  cairo_fill(cr);
  // Fur texture goes over the filled cap. No clip is set, so the box is kept narrower than the
  // cap, 0.09h to each side against 0.1h.
  brush_colour(s, {x - h * 0.09, base - h * 1.06, x + h * 0.09, base - h * 0.8}, hex(0x202024), 0.05, 20,
               h * 0.05, 1, kPi / 2, 0.4, 0.7);
}

// The cow is designed facing right in its own units, with the origin on the ground below its
// middle and k as the pixels per unit.
void cow(Scene& s, double x, double base, double k, bool right) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_translate(cr, x, base);
  // A negative x scale mirrors everything drawn afterwards, so the coordinates below need no
  // left-facing variant.
  if (!right) cairo_scale(cr, -1, 1);
  cairo_scale(cr, k, k);
  ground_shadow(cr, 0, 0, 24, 3, 0.35);
  RGB white = lit(s, hex(0xf4f2ec)), black = hex(0x18181a);
  set(cr, black);
  cairo_set_line_width(cr, 3);
  for (double lx : {-14.0, -10.0, 10.0, 14.0}) {
    cairo_move_to(cr, lx, -14);
    // The feet splay outward by one unit: a leg at 10 ends at 11, and one at -10 ends at -11.
    cairo_line_to(cr, lx + (lx > 0 ? 1 : -1), -1);
  }
  cairo_stroke(cr);
  ellipse(cr, 0, -19, 19, 8.5);
  set(cr, white);
  // The body path is kept after filling because the same ellipse becomes the clip for the patches
  // and belly shade.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  set(cr, black);
  // The two larger patches wander a little from cow to cow, and the clip cuts off whatever crosses
  // the edge of the body.
  ellipse(cr, -7 + s.rng.sym(3), -22 + s.rng.sym(2), 7, 5);
  ellipse(cr, 8 + s.rng.sym(3), -17 + s.rng.sym(2), 6, 4.5);
  ellipse(cr, -16, -15, 4, 5);
  cairo_fill(cr);
  set(cr, {0, 0, 0}, 0.15);
  ellipse(cr, 0, -13, 19, 4);
  cairo_fill(cr);
  // Dropping the clip here is needed before the head and tail, which reach outside the body. The
  // cow's own scale and mirroring stay in force until the last restore.
  cairo_restore(cr);
  // Head, lowered to graze or raised.
  double hy = s.rng.chance(0.5) ? -12 : -24;
  set(cr, black);
  // The head, muzzle and nose share hy, so they move together between the low and the high pose.
  ellipse(cr, 23, hy, 6, 4.5);
  cairo_fill(cr);
  set(cr, white);
  ellipse(cr, 26, hy + 1, 3, 3);
  cairo_fill(cr);
  set(cr, hex(0xe0a0a0));
  ellipse(cr, 28, hy + 2, 2, 1.5);
  cairo_fill(cr);
  set(cr, black);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, -19, -21);
  cairo_curve_to(cr, -23, -17, -22, -12, -21, -9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The point x, y is where the wings meet. flap multiplies the vertical offsets: 0 gives a flat
// line, positive values arch the wings up and negative values bend them down.
void gull(Scene& s, double x, double y, double span, double flap) {
  cairo_t* cr = s.cr;
  set(cr, lit(s, hex(0xf8f8f6)));
  // The floor keeps distant birds visible: a span of 40 gives a width of 3.6, while a span of 10
  // would give 0.9 and is raised to 1.2.
  cairo_set_line_width(cr, std::max(1.2, span * 0.09));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x - span / 2, y - span * 0.1 * flap);
  cairo_curve_to(cr, x - span * 0.3, y - span * 0.3 * flap, x - span * 0.1, y - span * 0.2 * flap, x, y);
  cairo_curve_to(cr, x + span * 0.1, y - span * 0.2 * flap, x + span * 0.3, y - span * 0.3 * flap, x + span / 2, y - span * 0.1 * flap);
  cairo_stroke(cr);
  set(cr, hex(0x505860));
  cairo_set_line_width(cr, std::max(0.8, span * 0.05));
  cairo_move_to(cr, x - span / 2, y - span * 0.1 * flap);
  // The dark tips cover only the outer tenth of the span on each side and start at the same end
  // points as the white wings, so both must change together.
  cairo_line_to(cr, x - span * 0.4, y - span * 0.17 * flap);
  cairo_move_to(cr, x + span / 2, y - span * 0.1 * flap);
  cairo_line_to(cr, x + span * 0.4, y - span * 0.17 * flap);
  cairo_stroke(cr);
}

void swan(Scene& s, double x, double water, double k) {
  cairo_t* cr = s.cr;
  RGB w = lit(s, hex(0xfcfcf8));
  set(cr, w);
  // Clears any path left on the context, which would otherwise be filled along with the body.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 20 * k, water - 8 * k);
  cairo_curve_to(cr, x - 14 * k, water - 2 * k, x + 10 * k, water, x + 16 * k, water - 4 * k);
  cairo_curve_to(cr, x + 12 * k, water - 14 * k, x - 8 * k, water - 16 * k, x - 20 * k, water - 8 * k);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3.2 * k);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x + 10 * k, water - 8 * k);
  // The control points swing right and then left, giving the neck its S shape. The round cap at
  // its upper end serves as the head, and the beak starts from there.
  cairo_curve_to(cr, x + 18 * k, water - 16 * k, x + 8 * k, water - 24 * k, x + 12 * k, water - 30 * k);
  cairo_stroke(cr);
  set(cr, hex(0xe87a20));
  poly(cr, {x + 12 * k, water - 31 * k, x + 19 * k, water - 29 * k, x + 12 * k, water - 28 * k});
  cairo_fill(cr);
  set(cr, hex(0xc8ccd4), 0.6);
  ellipse(cr, x - 4 * k, water - 7 * k, 10 * k, 3 * k);
  cairo_fill(cr);
}

void flock(Scene& s, double cx, double cy, double rx, double ry, int count, RGB c) {
  cairo_t* cr = s.cr;
  set(cr, c, 0.85);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // One seed for the whole flock makes the birds follow the same noise curve; a seed per bird
  // would scatter them and lose the band.
  uint32_t seed = uint32_t(s.rng.next());
  for (int i = 0; i < count; ++i) {
    // Dense swirls: points pulled toward a wavy band.
    double u = s.rng.sym(1.0), v = s.rng.sym(1.0);
    // The sine is halved, so the centre of the band stays within half of ry above or below cy.
    double band = std::sin(u * 3.0 + noise1(seed, u * 2) * 3) * 0.5;
    // The factor 1 - u * u narrows the flock toward its ends: the spread is up to 0.35 ry at u =
    // 0, about 0.26 ry at u = 0.5 and nothing at u = 1.
    double x = cx + u * rx, y = cy + (band + v * 0.35 * (1 - u * u)) * ry;
    double sz = s.rng.range(0.8, 2.0);
    cairo_set_line_width(cr, sz * 0.7);
    cairo_move_to(cr, x - sz, y - sz * 0.3);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + sz, y - sz * 0.3);
    // The width differs from bird to bird, so each needs its own stroke; a single stroke at the
    // end would give them all the last width.
    cairo_stroke(cr);
  }
}

void mermaid(Scene& s, double x, double base, double h) {
  // The bronze girl sits on her stone, seen from her left side: knees drawn
  // up and turned toward us, the fins at her ankles, her near hand on the
  // stone behind her, head bowed and turned over the water to the right.
  cairo_t* cr = s.cr;
  RGB bronze = hex(0x6a6442), hi = hex(0xd4bc84), dk = hex(0x2a2a1a), patina = hex(0x6f9a78);
  bool from_left = s.light.dir < 0;
  cairo_save(cr);
  cairo_translate(cr, x, base);
  // From here 100 units equal h and the origin is on the base line. Line widths scale too: at h =
  // 200 a limb 11 units wide is 22 pixels.
  cairo_scale(cr, h / 100.0, h / 100.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Pass exactly 4 numbers for a straight limb or 8 for a curve. Any count other than 4 is read as
  // 8, so a shorter list would be read past its end.
  auto limb = [&](std::initializer_list<double> xy, double w, RGB c) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    if (xy.size() == 4) cairo_line_to(cr, p[2], p[3]);
    else cairo_curve_to(cr, p[2], p[3], p[4], p[5], p[6], p[7]);
    set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  };
  // Near arm reaching back to the stone (behind the body).
  limb({-2, -56, -9, -40, -14, -22, -16, -4}, 4.5, darker(bronze, 0.25));
  set(cr, darker(bronze, 0.3));
  ellipse(cr, -17, -3, 4, 2.2);
  cairo_fill(cr);
  // Torso: curved back, slim waist, leaning forward over the knees.
  cairo_new_path(cr);
  cairo_move_to(cr, -9, -5);
  cairo_curve_to(cr, -13, -22, -8, -44, -3, -58);
  cairo_curve_to(cr, -1, -64, 5, -66, 8, -63);
  cairo_curve_to(cr, 12, -58, 13, -52, 12, -46);
  cairo_curve_to(cr, 10, -40, 7, -32, 7, -22);
  cairo_curve_to(cr, 7, -12, 1, -4, -9, -5);
  cairo_close_path(cr);
  // The gradient runs across the torso from the back at the left to the front at the right. Plain
  // bronze sits at 0.45, and the front colour is mixed with 30 percent bronze to soften it.
  cairo_pattern_t* g = cairo_pattern_create_linear(-16, 0, 18, 0);
  RGB a = from_left ? hi : dk, b = from_left ? dk : hi;
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, bronze.r, bronze.g, bronze.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r * 0.7 + bronze.r * 0.3, b.g * 0.7 + bronze.g * 0.3,
                                   b.b * 0.7 + bronze.b * 0.3);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(g);
  // Thighs drawn up to the knees, shins folding back down to the fins.
  limb({-5, -9, 6, -15, 17, -22, 29, -26}, 11, bronze);
  limb({-3, -5, 8, -9, 19, -13, 30, -21}, 7, darker(bronze, 0.2));
  limb({29, -25, 30, -17, 27, -10, 23, -3}, 7.5, darker(bronze, 0.12));
  // Knee highlight and thigh sheen.
  limb({0, -15, 10, -19, 18, -23, 27, -28}, 2.2, lighter(bronze, 0.35));
  // Tail fins spread on the stone.
  cairo_new_path(cr);
  cairo_move_to(cr, 22, -6);
  cairo_curve_to(cr, 30, -6, 38, -2, 44, 2);
  cairo_curve_to(cr, 36, 0, 30, 1, 26, 2);
  cairo_curve_to(cr, 20, 3, 12, 1, 8, 0);
  cairo_curve_to(cr, 14, -2, 18, -5, 22, -6);
  cairo_close_path(cr);
  // The colour shifts from bronze at the ankles to patina at the tip of the fin, at x = 44.
  hgrad(cr, 8, 44, darker(bronze, 0.1), patina);
  cairo_fill(cr);
  set(cr, dk, 0.6);
  cairo_set_line_width(cr, 0.8);
  for (double k : {14.0, 20.0, 27.0, 34.0}) {
    cairo_move_to(cr, k - 2, -1.5);
    cairo_line_to(cr, k + 4, 1.5);
  }
  cairo_stroke(cr);
  // Far arm resting along the knees, hand on the shin.
  limb({9, -56, 15, -46, 21, -36, 27, -29}, 4, lighter(bronze, 0.1));
  // Neck and the bowed head turned toward the water.
  limb({5, -63, 8, -68}, 4.5, bronze);
  cairo_save(cr);
  // The origin moves to the centre of the head, and the turn of 0.45 radians, about 26 degrees,
  // tips its crown to the right. Face, hair and highlight are drawn inside this turn and stay
  // aligned.
  cairo_translate(cr, 12, -74);
  cairo_rotate(cr, 0.45);
  ellipse(cr, 0, 0, 5.2, 6.6);
  hgrad(cr, -6, 6, from_left ? hi : dk, from_left ? bronze : hi);
  cairo_fill(cr);
  // Hair swept back into a knot at the nape.
  set(cr, dk);
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 2);
  cairo_curve_to(cr, -8, -6, -3, -9, 4, -7);
  cairo_curve_to(cr, 0, -5, -2, -1, -1, 4);
  cairo_close_path(cr);
  cairo_fill(cr);
  ellipse(cr, -6.5, 3.5, 3.6, 3.2);
  cairo_fill(cr);
  set(cr, lighter(hi, 0.2), 0.8);
  ellipse(cr, 2.5, -2, 1.4, 2.5);
  cairo_fill(cr);
  cairo_restore(cr);
  // Rim light down her back and shoulder, patina in the hollows.
  cairo_new_path(cr);
  // This line follows the back edge of the torso curve almost point for point, so reshaping the
  // torso means reshaping it as well.
  cairo_move_to(cr, -9, -7);
  cairo_curve_to(cr, -12, -22, -8, -42, -3, -56);
  set(cr, from_left ? lighter(hi, 0.3) : lighter(bronze, 0.2), 0.9);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  set(cr, patina, 0.35);
  ellipse(cr, 2, -30, 3.5, 8);
  cairo_fill(cr);
  ellipse(cr, 18, -14, 6, 3);
  cairo_fill(cr);
  cairo_restore(cr);
}

// h sets the scale and is not the full height. At h = 200 the plinth takes 80 pixels and the
// rider's head ends 133 above the hooves, which with the 2 pixel lift makes 215.
void horse_statue(Scene& s, double cx, double base, double h, RGB bronze) {
  cairo_t* cr = s.cr;
  RGB stone = lit(s, hex(0xd8d0c4));
  double pw = h * 0.5, ph = h * 0.4;
  rect(cr, cx - pw / 2, base - ph, pw, ph);
  hgrad(cr, cx - pw / 2, cx + pw / 2, shaded(s, stone), stone);
  cairo_fill(cr);
  set(cr, lighter(stone, 0.3));
  // The two mouldings have a fixed thickness of 4 pixels and overhang the plinth by 6 percent of
  // its width on each side.
  rect(cr, cx - pw * 0.56, base - ph - 3, pw * 1.12, 4);
  rect(cr, cx - pw * 0.56, base - 4, pw * 1.12, 4);
  cairo_fill(cr);
  cairo_save(cr);
  // The hooves stand at y = 0, one pixel below the upper edge of the top moulding, so no gap shows
  // under them.
  cairo_translate(cr, cx, base - ph - 2);
  double k = h / 100.0;
  cairo_scale(cr, k, k);
  // These fixed greens colour the body, legs and rider; the bronze argument reaches only the
  // horse's neck, head and tail.
  RGB hi = hex(0x7c9a84), dk = hex(0x2c3e34);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, dk);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, -16, -18); cairo_line_to(cr, -18, 0);
  cairo_move_to(cr, -10, -18); cairo_line_to(cr, -8, 0);
  cairo_move_to(cr, 14, -18); cairo_line_to(cr, 16, 0);
  // The fourth leg ends at y = -10 instead of 0, which gives the raised forefoot.
  cairo_move_to(cr, 18, -20); cairo_line_to(cr, 28, -10);
  cairo_stroke(cr);
  ellipse(cr, 0, -26, 22, 10);
  hgrad(cr, -22, 22, dk, hi);
  cairo_fill(cr);
  set(cr, bronze);
  poly(cr, {14, -32, 20, -48, 30, -50, 32, -44, 24, -40, 22, -28});
  cairo_fill(cr);
  // Rider.
  set(cr, dk);
  poly(cr, {-4, -34, 6, -34, 4, -58, -2, -58});
  cairo_fill(cr);
  set(cr, hi);
  cairo_arc(cr, 1, -62, 4.5, 0, 2 * kPi);
  cairo_fill(cr);
  set(cr, dk);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 4, -52); cairo_line_to(cr, 18, -56);
  cairo_stroke(cr);
  set(cr, bronze);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, -22, -26); cairo_curve_to(cr, -30, -20, -28, -10, -30, -6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void elephant(Scene& s, double cx, double base, double h, RGB stone, bool right) {
  cairo_t* cr = s.cr;
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  // Mirrors the right-facing design, as for the cow.
  if (!right) cairo_scale(cr, -1, 1);
  cairo_scale(cr, h / 100.0, h / 100.0);
  RGB a = lit(s, lighter(stone, 0.1)), b = shaded(s, darker(stone, 0.1));
  RGB line = darker(stone, 0.55);
  // The far legs, in shadow behind the body.
  set(cr, darker(b, 0.25));
  poly(cr, {-30, -34, -16, -34, -15, 0, -29, 0});
  poly(cr, {30, -36, 46, -36, 48, 0, 33, 0});
  cairo_fill(cr);
  cairo_new_path(cr);
  // Body, legs, head and trunk in one outline.
  cairo_move_to(cr, -44, -40);
  // A single closed outline lets one gradient run from back to feet with no seams where the legs,
  // head and trunk join.
  cairo_curve_to(cr, -46, -80, 20, -92, 36, -74);
  cairo_curve_to(cr, 48, -80, 62, -70, 58, -50);
  cairo_curve_to(cr, 58, -30, 66, -14, 70, -2);
  cairo_line_to(cr, 62, 0);
  cairo_curve_to(cr, 56, -14, 50, -26, 46, -36);
  cairo_line_to(cr, 40, -36);
  cairo_line_to(cr, 40, 0);
  cairo_line_to(cr, 24, 0);
  cairo_line_to(cr, 22, -28);
  cairo_line_to(cr, -20, -28);
  cairo_line_to(cr, -22, 0);
  cairo_line_to(cr, -38, 0);
  cairo_line_to(cr, -40, -30);
  cairo_close_path(cr);
  vgrad(cr, -90, 0, a, b);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  brush(s, {cx - h * 0.5, base - h, cx + h * 0.7, base}, int(h * 3), 8, 2, 0.3, 1.5, 0.05, 0.6);
  cairo_restore(cr);
  // Carved outline so neighbouring beasts stay apart.
  set(cr, line, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The saddle cloth with its carved border and studs.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -22, -84);
  cairo_curve_to(cr, -8, -88, 8, -88, 18, -84);
  cairo_line_to(cr, 16, -46);
  cairo_curve_to(cr, 4, -42, -10, -42, -22, -46);
  cairo_close_path(cr);
  set(cr, lighter(a, 0.08));
  cairo_fill_preserve(cr);
  set(cr, line, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  set(cr, line, 0.7);
  // Six studs, from x = -18 to x = 12; the next would be at 18, past the limit of 14. They sit
  // just above the lower hem.
  for (double sx = -18; sx <= 14; sx += 6) {
    cairo_arc(cr, sx, -49, 1.3, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Wrinkles on the trunk and round knees, toenails on the feet.
  set(cr, line, 0.6);
  cairo_set_line_width(cr, 0.9);
  for (int k = 0; k < 5; ++k) {
    // The creases move right as they go down to follow the slant of the trunk, from (56, -44) for
    // the first to (64.8, -12) for the fifth.
    double ty = -44 + k * 8, tx = 56 + k * 2.2;
    cairo_move_to(cr, tx - 4, ty);
    cairo_line_to(cr, tx + 4, ty + 1);
  }
  cairo_stroke(cr);
  set(cr, lighter(a, 0.35));
  for (double fx : {-34.0, -26.0, 28.0, 36.0}) {
    cairo_arc(cr, fx, -1.5, 2, kPi, 2 * kPi);
    // Filled one at a time because cairo would otherwise join the end of one arc to the start of
    // the next with a straight line.
    cairo_fill(cr);
  }
  set(cr, b, 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, 30, -76);
  cairo_curve_to(cr, 20, -70, 20, -50, 32, -42);
  cairo_curve_to(cr, 40, -50, 40, -70, 30, -76);
  cairo_fill(cr);
  set(cr, hex(0xf0ead8));
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 52, -46);
  cairo_curve_to(cr, 60, -44, 64, -50, 66, -54);
  cairo_stroke(cr);
  set(cr, hex(0x20201c));
  cairo_arc(cr, 46, -62, 2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

void tin_soldier(Scene& s, double x, double base, double h) {
  cairo_t* cr = s.cr;
  ground_shadow(cr, x + h * 0.1, base, h * 0.2, h * 0.04, 0.4);
  set(cr, hex(0x2a8a4a));
  rect(cr, x - h * 0.16, base - h * 0.04, h * 0.32, h * 0.04);
  cairo_fill(cr);
  set(cr, hex(0x1a2a6a));
  rect(cr, x - h * 0.08, base - h * 0.4, h * 0.07, h * 0.36);
  cairo_fill(cr);
  set(cr, lit(s, hex(0x1a2a6a)));
  rect(cr, x + h * 0.01, base - h * 0.4, h * 0.07, h * 0.36);
  cairo_fill(cr);
  // The jacket reaches down to 0.38h while the legs rise to 0.4h, so the small overlap hides their
  // top edges.
  rect(cr, x - h * 0.11, base - h * 0.72, h * 0.22, h * 0.34);
  hgrad(cr, x - h * 0.11, x + h * 0.11, hex(0x901818), hex(0xe03030));
  cairo_fill(cr);
  set(cr, hex(0xf0d060));
  for (int i = 0; i < 3; ++i) {
    // The three buttons step down the jacket at 0.66h, 0.57h and 0.48h above the base.
    cairo_arc(cr, x, base - h * (0.66 - 0.09 * i), h * 0.012, 0, 2 * kPi);
    cairo_fill(cr);
  }
  set(cr, hex(0xf2f2f2));
  cairo_set_line_width(cr, h * 0.02);
  cairo_move_to(cr, x - h * 0.1, base - h * 0.7);
  cairo_line_to(cr, x + h * 0.1, base - h * 0.42);
  cairo_stroke(cr);
  set(cr, hex(0xf0c8a0));
  cairo_arc(cr, x, base - h * 0.78, h * 0.06, 0, 2 * kPi);
  cairo_fill(cr);
  set(cr, hex(0x101014));
  // The hat starts at 0.82h, below the top of the head at 0.84h, so it covers the crown of the
  // head and leaves no gap.
  rect(cr, x - h * 0.065, base - h * 0.98, h * 0.13, h * 0.16);
  cairo_fill(cr);
  set(cr, hex(0xf0d060));
  rect(cr, x - h * 0.065, base - h * 0.84, h * 0.13, h * 0.015);
  cairo_fill(cr);
  set(cr, hex(0x707880));
  cairo_set_line_width(cr, h * 0.02);
  cairo_move_to(cr, x + h * 0.13, base - h * 0.42);
  cairo_line_to(cr, x + h * 0.13, base - h * 1.05);
  cairo_stroke(cr);
}

// w is the width of the band, and the other measures follow from it. With w = 100, h is 75 and the
// cross ends 67.5 above cy.
void crown(Scene& s, double cx, double cy, double w) {
  cairo_t* cr = s.cr;
  RGB gold = hex(0xe8b838), gd = hex(0x9a6a18);
  glow(cr, cx, cy, w * 1.1, hex(0xfff0b0), 0.45);
  double h = w * 0.75;
  // Arches over a red cap.
  set(cr, hex(0xa01828));
  ellipse(cr, cx, cy - h * 0.1, w * 0.42, h * 0.42);
  cairo_fill(cr);
  cairo_set_line_width(cr, w * 0.06);
  for (double k : {-0.42, -0.18, 0.18, 0.42}) {
    set(cr, gold);
    cairo_move_to(cr, cx + k * w, cy + h * 0.15);
    // The four arches meet at one point above the centre. Their lower ends lie inside the band's
    // area and are covered when the band is painted later.
    cairo_curve_to(cr, cx + k * w * 1.1, cy - h * 0.4, cx + k * 0.3 * w, cy - h * 0.55, cx, cy - h * 0.55);
    cairo_stroke(cr);
  }
  set(cr, gold);
  cairo_arc(cr, cx, cy - h * 0.6, w * 0.08, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_set_line_width(cr, w * 0.05);
  cairo_move_to(cr, cx, cy - h * 0.68);
  cairo_line_to(cr, cx, cy - h * 0.9);
  cairo_move_to(cr, cx - w * 0.07, cy - h * 0.8);
  cairo_line_to(cr, cx + w * 0.07, cy - h * 0.8);
  cairo_stroke(cr);
  // Band with jewels.
  rect(cr, cx - w / 2, cy + h * 0.1, w, h * 0.28);
  vgrad(cr, cy + h * 0.1, cy + h * 0.38, lighter(gold, 0.3), gd);
  cairo_fill(cr);
  static const RGB kJewel[] = {hex(0xd01830), hex(0x1840c0), hex(0x18a050), hex(0xf8f8ff)};
  for (int i = 0; i < 7; ++i) {
    // The jewels are centred on the band: i = 0 is at -0.42w, i = 3 in the middle and i = 6 at
    // +0.42w. The four colours repeat, so the fifth jewel is red again.
    double jx = cx - w * 0.42 + w * 0.14 * i;
    set(cr, kJewel[i % 4]);
    ellipse(cr, jx, cy + h * 0.24, w * 0.035, w * 0.05);
    cairo_fill(cr);
    set(cr, {1, 1, 1}, 0.8);
    cairo_arc(cr, jx - w * 0.01, cy + h * 0.22, w * 0.01, 0, 2 * kPi);
    cairo_fill(cr);
  }
  for (int i = 0; i < 5; ++i) {
    // Five points stand at -0.4w to +0.4w, and with a half width of 0.05w the outer ones stay
    // within the ends of the band.
    double jx = cx - w * 0.4 + w * 0.2 * i;
    set(cr, gold);
    poly(cr, {jx - w * 0.05, cy + h * 0.1, jx, cy - h * 0.05, jx + w * 0.05, cy + h * 0.1});
    cairo_fill(cr);
    set(cr, hex(0xfafaff));
    cairo_arc(cr, jx, cy - h * 0.06, w * 0.02, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void rune_stone(Scene& s, double cx, double base, double w, double h) {
  cairo_t* cr = s.cr;
  RGB stone = hex(0x8e8a80);
  ground_shadow(cr, cx + w * 0.3, base, w * 0.8, h * 0.05, 0.4);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.5, base);
  cairo_curve_to(cr, cx - w * 0.55, base - h * 0.5, cx - w * 0.4, base - h * 0.95, cx - w * 0.05, base - h);
  cairo_curve_to(cr, cx + w * 0.3, base - h * 0.98, cx + w * 0.5, base - h * 0.7, cx + w * 0.5, base);
  cairo_close_path(cr);
  hgrad(cr, cx - w / 2, cx + w / 2, lit(s, lighter(stone, 0.15)), shaded(s, darker(stone, 0.1)));
  // The outline is kept so that it can clip the stone's texture and the carving to the same shape.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // The number of dabs grows with the area, so the texture keeps its density: a 60 by 80 stone
  // gets 600.
  dabs(s, {cx - w / 2, base - h, cx + w / 2, base}, stone, 0.12, int(w * h / 8), 1, 3, 0.5);
  // The great beast entwined with a snake, painted in red as once it was.
  cairo_translate(cr, cx, base - h * 0.5);
  // The carving uses a 100 by 100 space centred on the stone, so it stretches with it. The pen
  // stretches too: on a 60 by 120 stone, 5 units are 3 pixels across and 6 pixels down.
  cairo_scale(cr, w / 100.0, h / 100.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, hex(0x6a5a50), 0.9);
  cairo_set_line_width(cr, 5);
  cairo_new_path(cr);
  cairo_move_to(cr, -28, 26);
  cairo_curve_to(cr, -30, 0, -14, -10, 2, -8);
  cairo_curve_to(cr, 16, -6, 22, -20, 20, -32);
  cairo_move_to(cr, 2, -8);
  cairo_curve_to(cr, 10, 6, 22, 6, 26, 22);
  cairo_move_to(cr, -12, -2);
  cairo_line_to(cr, -22, -24);
  cairo_move_to(cr, -8, 4);
  cairo_line_to(cr, -4, 28);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.5);
  set(cr, hex(0xa04030), 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, -36, -30);
  // Each pass adds one bend 12 units further right, and i % 2 flips its direction. The bends end
  // alternately at y = -10 and y = 10, from (-18, -10) to (42, 10), which weaves the snake across
  // the beast.
  for (int i = 0; i < 6; ++i)
    cairo_curve_to(cr, -30 + i * 12, -40 + (i % 2) * 70, -24 + i * 12, 30 - (i % 2) * 70, -18 + i * 12, -10 + (i % 2) * 20);
  cairo_stroke(cr);
  set(cr, hex(0x4a4038), 0.8);
  cairo_arc(cr, 20, -34, 6, 0, 2 * kPi);
  cairo_stroke(cr);
  // Removes the clip together with the stretched space, so neither carries over to the next
  // figure.
  cairo_restore(cr);
}

}  // namespace places
