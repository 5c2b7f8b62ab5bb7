// Copenhagen: Nyhavn, the Little Mermaid, Tivoli, the Round Tower,
// Amalienborg, the Elephant Gate and Rosenborg.
#include <algorithm>

#include "scenes/scenes.h"

namespace places {

namespace {

// The stone edge of a quay with its shadow on the water below.
void quay_edge(Scene& s, double y, double h, RGB stone) {
  // The strip covers y to y + h across the whole picture, so the caller starts its water at y + h.
  // In the Nyhavn scene that is 400 + 12 = 412, the line handed to reflect.
  cairo_t* cr = s.cr;
  rect(cr, 0, y, kWidth, h);
  vgrad(cr, y, y + h, lit(s, stone), shaded(s, darker(stone, 0.2)));
  cairo_fill(cr);
  // Upright joints 22 apart, each nudged at random so the blocks don't look ruled. They start 2
  // below the top edge, which leaves the lit rim unbroken.
  for (double x = 0; x < kWidth; x += 22) {
    set(cr, darker(stone, 0.4), 0.5);
    rect(cr, x + s.rng.sym(2), y + 2, 1, h - 2);
    cairo_fill(cr);
  }
  brush(s, {0, y, kWidth, y + h}, 300, 10, 2, 0, 0.2, 0.06, 0.6);
}

}  // namespace

// Painted back to front: a later call covers an earlier one, so the order of the blocks is the
// depth order. The random draws come from the shared s.rng, so adding or removing one changes the
// random shapes after it.
void paint_nyhavn(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 860, 70);
  sky(s, m, 300);
  clouds(s, m, 5, 40, 130, 170);
  // The row of gabled houses on the sunny side of the canal.
  static const RGB kWalls[] = {hex(0xc8442c), hex(0xe2a93a), hex(0x3f6ea8), hex(0xf0d25a),
                               hex(0xd87a3a), hex(0x9a3a2e), hex(0xe8cf9a), hex(0x5a8ab0),
                               hex(0xd85a40), hex(0xf2c14a), hex(0x7a9a5a), hex(0xe0e0d8)};
  static const Gable kGables[] = {Gable::Eaves, Gable::Curved, Gable::Pointed, Gable::Eaves,
                                  Gable::Stepped, Gable::Eaves, Gable::Curved, Gable::Flat};
  // Starting left of the picture lets the first house be cut by the frame. The loop stops only
  // once x has passed the right edge, so no gap is left there.
  double x = -20;
  int i = 0;
  while (x < kWidth) {
    double w = s.rng.range(62, 92), h = s.rng.range(170, 235);
    // The fifth floor keeps storeys of similar height: a house of 205 gets four of about 51, one
    // just above it five of about 41.
    int floors = h > 205 ? 5 : 4;
    // Walls run through the colours in order, while gables step by 5 through 8 entries. As 5 and 8
    // share no factor, all eight come up before a repeat: 3, 0, 5, 2, 7, 4, 1, 6.
    townhouse(s, x, 402, w, h, kWalls[i % 12], s.rng.chance(0.7) ? hex(0xa8452e) : hex(0x4a4a50),
              kGables[(i * 5 + 3) % 8], floors);
    x += w;
    ++i;
  }
  // Café awnings and parasols along the quay, people strolling.
  static const RGB kAwnings[] = {hex(0xc8342c), hex(0xf4f0e6), hex(0x2a5a8a), hex(0x3a7a4a)};
  // The step is drawn anew after each awning. At its foot an awning is 52 wide (ax - 6 to ax +
  // 46), so even the shortest step of 60 leaves a gap of 8.
  for (double ax = 10; ax < kWidth; ax += s.rng.range(60, 110)) {
    RGB c = kAwnings[s.rng.below(4)];
    set(cr, lit(s, c));
    poly(cr, {ax, 372, ax + 40, 372, ax + 46, 384, ax - 6, 384});
    cairo_fill(cr);
    set(cr, hex(0xffffff), 0.6);
    // Five stripes, 4 wide with 4 between, gathered in one path and filled together by the call
    // below. The translucent white lets the awning colour show through.
    for (double k = ax; k < ax + 40; k += 8) rect(cr, k, 372, 4, 12);
    cairo_fill(cr);
  }
  rect(cr, 0, 384, kWidth, 16);
  vgrad(cr, 384, 400, hex(0x8a7a6a), hex(0x6a5a4a));
  cairo_fill(cr);
  cobbles(s, {0, 386, kWidth, 400}, hex(0x9a8a78));
  // Feet rest at 399, just above the quay edge drawn next at 400. The people must be painted
  // before reflect to appear in the canal.
  for (int p = 0; p < 26; ++p) {
    static const RGB kCoats[] = {hex(0x2a3a5a), hex(0xc84030), hex(0xe8e0d0), hex(0x3a6a4a),
                                 hex(0xe0a030), hex(0x6a3a6a)};
    person(s, s.rng.range(5, 955), 399, s.rng.range(14, 19), kCoats[s.rng.below(6)], hex(0x2a2a30));
  }
  quay_edge(s, 400, 12, hex(0x8a8478));
  // The canal mirrors it all.
  reflect(s, 412, kHeight, 6, hex(0x2a4a5a), 0.35);
  ripples(s, {0, 414, kWidth, kHeight}, hex(0xf0e0c0), 900);
  // Old wooden ships at the quay, masts across the façades.
  RGB canal = hex(0x2a4a5a);
  // The unit of size depends on kind: for 0 it is the scale given to sailing_ship, such as 1.25,
  // otherwise the size given to small_boat, such as 80.
  struct Afloat { int kind; double x, water, size; RGB hull; };
  // Sorted by waterline, 470 to 600, because the loop paints in this order and a boat lower in the
  // picture is nearer and must cover those behind it.
  static const Afloat kBoats[] = {{2, 820, 470, 80, hex(0xe8e4d8)},
                                  {0, 90, 515, 1.25, hex(0x4a2a1a)},
                                  {0, 560, 556, 1.05, hex(0x1e3a4a)},
                                  {2, 400, 600, 110, hex(0x2a6a8a)}};
  for (const Afloat& b : kBoats) {
    // The boat is drawn into the sprite's own scene, not into s, and sprite_end then puts it into
    // the picture. Drawing to s between the two calls would bypass the sprite.
    Sprite sp = sprite_begin(s);
    if (b.kind == 0) sailing_ship(sp.scene, b.x, b.water, b.size, b.hull, false);
    else small_boat(sp.scene, b.x, b.water, b.size, b.hull);
    sprite_end(s, sp, b.water, b.kind == 0 ? 120 : 30, 0.85, canal);
  }
  gull(s, 620, 150, 22, 0.8);
  gull(s, 660, 175, 16, 0.5);
}

}  // namespace places

namespace places {

void paint_lille_havfrue(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Morning, 170, 120);
  sky(s, m, 330);
  clouds(s, m, 5, 50, 190, 160);
  // The far side of the harbour: warehouses, silos, a dome and the cranes.
  RGB far = distant(s, hex(0x8a8aa0), 0.55);
  // No step in the loop header: x moves on at the end of the body by the building's own width plus
  // a gap of up to 8.
  for (double x = -10; x < kWidth;) {
    // Buildings are measured upward from 334, the line where the sea begins, so h changes only the
    // roof line.
    double h = s.rng.range(10, 30), w = s.rng.range(26, 64);
    RGB c = jitter(s.rng, far, 0.05);
    set(cr, c);
    rect(cr, x, 334 - h, w, h);
    cairo_fill(cr);
    set(cr, lighter(c, 0.25));
    rect(cr, x, 334 - h, w, 2);
    cairo_fill(cr);
    set(cr, darker(c, 0.15));
    // A row of small windows at 60% of the building's height, kept 4 in from the left. A building
    // 26 wide gets three, at offsets 4, 11 and 18.
    for (double wx = x + 4; wx < x + w - 4; wx += 7) rect(cr, wx, 334 - h * 0.6, 3, 2);
    cairo_fill(cr);
    x += w + s.rng.range(0, 8);
  }
  // Three silos 22 wide on a spacing of 26, so 4 of sky shows between them. 286 + 48 = 334 sets
  // them on the waterline.
  for (double sx : {610.0, 636.0, 662.0}) {
    rect(cr, sx, 286, 22, 48);
    hgrad(cr, sx, sx + 22, distant(s, hex(0xc8c4bc), 0.45), distant(s, hex(0x8a8a90), 0.45));
    cairo_fill(cr);
  }
  set(cr, distant(s, hex(0x6a9a8a), 0.45));
  // In cairo y grows downward, so the arc from pi to 2 pi passes over the top and gives the upper
  // half of the circle. The fill closes it along the flat base.
  cairo_arc(cr, 760, 318, 16, kPi, 2 * kPi);
  cairo_fill(cr);
  RGB crane_c = distant(s, hex(0x4a5a6a), 0.45);
  crane(s, 90, 334, 78, 44, crane_c);
  crane(s, 300, 334, 64, 38, crane_c);
  crane(s, 860, 334, 72, 42, crane_c);
  // Comes after the skyline so the water starts cleanly at its foot, and before the glitter and
  // ships, which lie on top of it.
  sea(s, 334, kHeight, hex(0x7a9cb8), hex(0x2a5878), 0.7);
  // The x of 170 is the one passed to mood above. Move both together or the glitter no longer lies
  // below the light.
  glitter(s, 170, 338, 520, 60, hex(0xfff4e0));
  RGB water = hex(0x3a6a8a);
  // A container ship at the far quay and boats crossing, with their mirror images.
  {
    // The braces give each vessel its own short-lived sprite. The waterline in sprite_end must
    // equal the y used to draw the vessel, here 342, or hull and mirror image come apart.
    Sprite sp = sprite_begin(s);
    container_ship(sp.scene, 380, 342, 220, 41);
    sprite_end(s, sp, 342, 30, 0.5, water);
  }
  {
    Sprite sp = sprite_begin(s);
    sailing_ship(sp.scene, 690, 372, 0.45, hex(0x2a2a30), true);
    sprite_end(s, sp, 372, 60, 0.55, water);
  }
  {
    Sprite sp = sprite_begin(s);
    small_boat(sp.scene, 840, 402, 70, hex(0xf2efe6));
    sprite_end(s, sp, 402, 24, 0.6, water);
  }
  // The boulders at the water's edge and the big stone she sits on.
  RGB stone = hex(0x8c8478);
  ground_shadow(cr, 420, 540, 300, 34, 0.5);
  // The two side boulders go first, then the big stone over their inner ends, then the lower ones
  // in front. The mermaid follows after the foam, so no stone can cover her.
  rock(s, 250, 548, 200, 80, darker(stone, 0.12));
  rock(s, 600, 548, 230, 76, darker(stone, 0.05));
  rock(s, 420, 534, 270, 128, lighter(stone, 0.06));
  rock(s, 170, 580, 170, 50, darker(stone, 0.22));
  rock(s, 700, 584, 190, 52, darker(stone, 0.18));
  foam(s, 80, 820, 586, 2.5, 8);
  mermaid(s, 400, 436, 180);
  // Granite blocks of the promenade in the foreground.
  rock(s, 70, 664, 240, 96, darker(stone, 0.25));
  rock(s, 250, 670, 150, 60, darker(stone, 0.3));
  rock(s, 890, 664, 220, 90, darker(stone, 0.22));
  gull(s, 640, 230, 22, 0.8);
  gull(s, 684, 212, 16, 0.4);
  gull(s, 180, 468, 14, 0.2);
}

void paint_tivoli(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Dusk, 820, 330);
  sky(s, m, 430);
  streaks(s, m, 10, 250, 380);
  // Dark trees of the garden.
  for (double x = -20; x < kWidth + 20; x += 38)
    tree(s, x, 440 + s.rng.sym(6), s.rng.range(90, 140), hex(0x24402c));
  // The old wooden roller coaster: a white timber lattice of posts, ledgers
  // and cross braces under a hilly double-railed track lined with lamps.
  static const double kTrack[] = {520, 340, 580, 236, 650, 366, 712, 270, 784, 380,
                                  846, 296, 910, 372, 990, 320};
  // Half the length of kTrack, which holds x, y pairs. A point added there is ignored until this
  // number is raised too.
  constexpr int kTrackPoints = 8;
  // Gives the height of the track at x, and everything on the coaster is placed by it. It finds
  // the pair of points around x and eases between them: halfway from (520, 340) to (580, 236), at
  // x = 550, it returns 288. Smaller values are higher on the picture.
  auto track_y = [&](double x) {
    int i = 0;
    while (i + 2 < kTrackPoints && x > kTrack[2 * i + 2]) ++i;
    double x0 = kTrack[2 * i], x1 = kTrack[2 * i + 2];
    // The clamp holds the end heights outside the table: 340 left of 520 and 320 right of 990. The
    // x values in kTrack must keep rising, since two equal ones would divide by zero.
    double u = std::clamp((x - x0) / (x1 - x0), 0.0, 1.0);
    // Smoothstep has zero slope at both ends, so the hills and dips join without a kink. A quarter
    // of the way along, u becomes about 0.16.
    u = u * u * (3 - 2 * u);
    return kTrack[2 * i + 1] + (kTrack[2 * i + 3] - kTrack[2 * i + 1]) * u;
  };
  RGB wood = hex(0xeee2c8), wood_dk = hex(0x9a8a78);
  const double ground = 448, post_gap = 16, panel = 22;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // Far bent of the lattice, dimmer, offset a little.
  for (int bent = 1; bent >= 0; --bent) {
    // Moves the far bent 7 to the right and its upper ends 7 up, while its posts still stand on
    // the same ground line.
    double off = bent * 7;
    RGB c = bent ? darker(wood_dk, 0.25) : lit(s, wood);
    double a = bent ? 0.6 : 0.9;
    set(cr, c, a);
    cairo_set_line_width(cr, bent ? 1.0 : 1.6);
    for (double x = 524; x <= 970; x += post_gap) {
      cairo_move_to(cr, x + off, track_y(x) + 8 - off);
      cairo_line_to(cr, x + off, ground);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, bent ? 0.7 : 1.0);
    for (double x = 524; x + post_gap <= 970; x += post_gap) {
      // y grows downward, so max picks the lower of the two post tops. Using the higher one would
      // let braces poke out above the track where it slopes.
      double top = std::max(track_y(x), track_y(x + post_gap)) + 10 - off;
      // Panels stack up from the ground as long as a whole one fits under top. In the near bent's
      // first bay top is about 349, so there are four panels, the last reaching y = 360.
      for (double y = ground; y - panel > top; y -= panel) {
        // Two crossing diagonals and then the ledger along the panel's upper edge.
        cairo_move_to(cr, x + off, y);
        cairo_line_to(cr, x + post_gap + off, y - panel);
        cairo_move_to(cr, x + off, y - panel);
        cairo_line_to(cr, x + post_gap + off, y);
        cairo_move_to(cr, x + off, y - panel);
        cairo_line_to(cr, x + post_gap + off, y - panel);
      }
    }
    cairo_stroke(cr);
  }
  // Warm light from the lamps on the lattice.
  for (double x = 540; x < 960; x += 60) glow(cr, x, track_y(x) + 40, 50, hex(0xffd080), 0.12);
  // Track bed, rails and ties.
  cairo_new_path(cr);
  // Follows the track to the right, then back to the left 9 lower, to outline a ribbon of even
  // height. On an empty path cairo treats the first line_to as a move_to.
  for (double x = 520; x <= 975; x += 3) cairo_line_to(cr, x, track_y(x));
  for (double x = 975; x >= 520; x -= 3) cairo_line_to(cr, x, track_y(x) + 9);
  cairo_close_path(cr);
  set(cr, lit(s, hex(0xd8ccb0)));
  cairo_fill(cr);
  set(cr, hex(0x5a4a40));
  cairo_set_line_width(cr, 1);
  // Ties run from 2 to 8 below the track line, inside the bed of 9, and the rails drawn next run
  // along its two edges.
  for (double x = 522; x <= 975; x += 5) {
    cairo_move_to(cr, x, track_y(x) + 2);
    cairo_line_to(cr, x, track_y(x) + 8);
  }
  cairo_stroke(cr);
  set(cr, hex(0x3a3034));
  cairo_set_line_width(cr, 1.8);
  for (double off : {0.0, 9.0}) {
    cairo_new_path(cr);
    for (double x = 520; x <= 975; x += 3) cairo_line_to(cr, x, track_y(x) + off);
    cairo_stroke(cr);
  }
  // The train coming down the first drop: rounded wooden cars with
  // wheels, riders with their arms up, and the brakeman in the middle car.
  static const RGB kCars[] = {hex(0xc82828), hex(0x2a5ab8), hex(0xe0a820), hex(0x2a8a58)};
  // Just past the first crest at x = 580. It carries over from car to car, so each new car starts
  // from the place of the one before.
  double cx = 586;
  for (int k = 0; k < 4; ++k) {
    // Space the cars evenly along the curve, not along x.
    double dist = 0;
    // Walks along the curve in x steps of 0.5, adding up true length until 24 is reached; the
    // first car skips it. On a 45 degree slope that takes 34 steps, only 17 in x, whereas equal x
    // steps would pull the cars apart on steep track.
    while (dist < 24 && k > 0) {
      double nx = cx + 0.5;
      dist += std::hypot(0.5, track_y(nx) - track_y(cx));
      cx = nx;
    }
    double cy = track_y(cx);
    // The slope is measured over 10 units centred on the car. With y downward, a falling track
    // gives a positive angle, which tips the right end of the car down.
    double a = std::atan2(track_y(cx + 5) - track_y(cx - 5), 10);
    cairo_save(cr);
    // From here to the restore, the origin is the point on the rail under the car and negative y
    // is up. The gradient of the body uses these local coordinates as well.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    // Wheels on the rail.
    set(cr, hex(0x1a1a1e));
    for (double wx : {-6.5, 6.5}) {
      cairo_arc(cr, wx, -2.2, 2.4, 0, 2 * kPi);
      cairo_fill(cr);
    }
    // Riders above the car side.
    for (double rx : {-5.0, 4.0}) {
      set(cr, hex(0xe8c0a0));
      // Riders are drawn before the body, whose top edge at -12 hides the lower part of their
      // torsos, which reach down to -10.
      cairo_arc(cr, rx, -17, 2.6, 0, 2 * kPi);
      cairo_fill(cr);
      set(cr, k % 2 ? hex(0xf0f0f0) : hex(0x3a3a48));
      rect(cr, rx - 2.5, -15, 5, 5);
      cairo_fill(cr);
      // The riders in the brakeman's car keep their arms down, which leaves room for his standing
      // figure.
      if (k != 1) {
        set(cr, hex(0xe8c0a0));
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, rx - 2, -14);
        cairo_line_to(cr, rx - 4, -22);
        cairo_move_to(cr, rx + 2, -14);
        cairo_line_to(cr, rx + 4, -22);
        cairo_stroke(cr);
      }
    }
    if (k == 1) {
      // The brakeman standing, in his cap.
      set(cr, hex(0x1a2440));
      rect(cr, 7, -24, 4, 12);
      cairo_fill(cr);
      set(cr, hex(0xe8c0a0));
      cairo_arc(cr, 9, -26, 2.2, 0, 2 * kPi);
      cairo_fill(cr);
    }
    // The car body: a rounded tub with a lit top rim.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -12);
    cairo_line_to(cr, 10, -12);
    cairo_curve_to(cr, 11.5, -8, 11.5, -5, 9, -3.5);
    cairo_line_to(cr, -9, -3.5);
    cairo_curve_to(cr, -11.5, -5, -11.5, -8, -10, -12);
    cairo_close_path(cr);
    vgrad(cr, -12, -3.5, lighter(kCars[k], 0.25), darker(kCars[k], 0.35));
    cairo_fill(cr);
    set(cr, hex(0xf0d890));
    rect(cr, -10, -12.5, 20, 1.4);
    cairo_fill(cr);
    set(cr, hex(0xf0d890), 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, -7, -8);
    cairo_line_to(cr, 7, -8);
    cairo_stroke(cr);
    // Undoes the shift and rotation. Without it the next car would be placed relative to this one,
    // and the lamps would land off the track.
    cairo_restore(cr);
  }
  // Lamps along the track.
  for (double x = 526; x < 970; x += 11) {
    glow(cr, x, track_y(x) - 3, 5, hex(0xfff0b0), 0.9);
    set(cr, hex(0xfffbe8));
    cairo_arc(cr, x, track_y(x) - 3, 1.2, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // Bushes and a lamp-lit path at the coaster's foot.
  for (double bx = 530; bx < 980; bx += 46) bush(s, bx + s.rng.sym(8), ground + 2, 50, 26, hex(0x1e3a28));
  // The pagoda-like tower with its upturned roofs and lights.
  double px = 330;
  for (int tier = 0; tier < 5; ++tier) {
    // Tiers rise by 52 and narrow by 18, from 120 down to 48. Each roof ends 58 above its tier's
    // foot, so the next wall, drawn later, covers its top 6 and no gap shows.
    double by = 440 - tier * 52, w = 120 - tier * 18;
    set(cr, lit(s, hex(0xc83028)));
    rect(cr, px - w * 0.35, by - 40, w * 0.7, 40);
    cairo_fill(cr);
    window_grid(s, px - w * 0.35, by - 38, w * 0.7, 34, 3, 1, hex(0xe0b040), hex(0x302020), 0.9);
    RGB roof = hex(0x2a7a5a);
    set(cr, lit(s, roof));
    cairo_new_path(cr);
    cairo_move_to(cr, px - w * 0.65, by - 36);
    cairo_curve_to(cr, px - w * 0.5, by - 40, px - w * 0.3, by - 48, px - w * 0.2, by - 58);
    cairo_line_to(cr, px + w * 0.2, by - 58);
    cairo_curve_to(cr, px + w * 0.3, by - 48, px + w * 0.5, by - 40, px + w * 0.65, by - 36);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double lx = px - w * 0.6; lx <= px + w * 0.6; lx += 8) {
      glow(cr, lx, by - 36, 5, hex(0xfff0a0), 0.9);
    }
  }
  // The foot comes to y = 182, a little below the top roof's upper edge at 174, so the spire grows
  // out of the roof.
  spire(s, px, 440 - 5 * 52 + 2, 14, 40, hex(0xd8b040));
  // The pantomime stage with its peacock curtain.
  double sx = 40, sw = 200, sb = 450;
  set(cr, lit(s, hex(0xd8c090)));
  rect(cr, sx, sb - 150, sw, 150);
  cairo_fill(cr);
  set(cr, lit(s, hex(0x2a6a6a)));
  cairo_new_path(cr);
  cairo_move_to(cr, sx - 10, sb - 150);
  cairo_curve_to(cr, sx + sw * 0.3, sb - 190, sx + sw * 0.7, sb - 190, sx + sw + 10, sb - 150);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_save(cr);
  // The feathers reach 120 from their centre, further than the stage opening, so the clip trims
  // them to it. The save is needed because a cairo clip can only be narrowed, not widened again.
  rect(cr, sx + 30, sb - 130, sw - 60, 110);
  cairo_clip(cr);
  set(cr, hex(0x1a3a5a));
  cairo_paint(cr);
  for (int i = 0; i < 15; ++i) {
    // Fifteen feathers fan over the upper half circle, from pi on the left through straight up at
    // i = 7 to 2 pi on the right. They are about 0.22 radians apart and 0.2 wide, so slivers of
    // the dark backdrop show between them.
    double a = kPi + kPi * i / 14.0;
    double cx = sx + sw / 2, cy = sb - 20;
    RGB c = i % 2 ? hex(0x2a9a7a) : hex(0x3a60b0);
    set(cr, c);
    poly(cr, {cx, cy, cx + std::cos(a - 0.1) * 120, cy + std::sin(a - 0.1) * 120, cx + std::cos(a + 0.1) * 120,
              cy + std::sin(a + 0.1) * 120});
    cairo_fill(cr);
    set(cr, hex(0xe8c040));
    cairo_arc(cr, cx + std::cos(a) * 90, cy + std::sin(a) * 90, 5, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // Lifts the clip; otherwise the garlands and the lake would show only inside the stage opening.
  cairo_restore(cr);
  // Garlands of coloured lanterns strung across the garden.
  static const RGB kLamps[] = {hex(0xff4040), hex(0xffd040), hex(0x40c0ff), hex(0x60ff80), hex(0xff80ff)};
  for (int g = 0; g < 3; ++g) {
    double y0 = 40 + g * 52, x0 = -20, x1 = 980, span = 200 + g * 40;
    // The height of the wire at x. Within each span t runs from 0 to 1, and 4t(1 - t) is a
    // parabola that peaks at 1, so the wire hangs 50 lower mid-span. For g = 1 it goes from 108 at
    // the ends to 158 in the middle.
    auto gy = [&](double x) {
      double t = std::fmod(x - x0, span) / span;
      return y0 + 50 * 4 * t * (1 - t) + g * 16;
    };
    set(cr, hex(0x1a1a28), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_new_path(cr);
    for (double x = x0; x < x1; x += 3) {
      // With samples 3 apart, one falls in the first 3 units of each span. It starts a new piece
      // of line there, so each span is drawn as its own curve.
      if (std::fmod(x - x0, span) < 3) cairo_move_to(cr, x, gy(x));
      else cairo_line_to(cr, x, gy(x));
    }
    cairo_stroke(cr);
    for (double x = x0 + 6; x < x1; x += 14) {
      RGB c = kLamps[int((x + g * 14) / 14) % 5];
      double y = gy(x);
      glow(cr, x, y + 4, 11, c, 0.55);
      set(cr, lighter(c, 0.5));
      ellipse(cr, x, y + 4, 2.6, 3.4);
      cairo_fill(cr);
    }
  }
  // The lake in front mirrors the lights.
  rect(cr, 0, 450, kWidth, 190);
  vgrad(cr, 450, kHeight, hex(0x2a2a50), hex(0x12142a));
  cairo_fill(cr);
  // Has to follow everything that should shine in the lake. The ripples and the row of shore
  // lights come later and so are not mirrored.
  reflect(s, 452, kHeight, 5, hex(0x14183a), 0.35);
  ripples(s, {0, 455, kWidth, kHeight}, hex(0xffd890), 700);
  for (double x = 0; x < kWidth; x += 16) glow(cr, x, 452, 6, kLamps[int(x / 16) % 5], 0.8);
}

void paint_rundetaarn(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 200, 80);
  sky(s, m, 500);
  clouds(s, m, 6, 40, 200, 180);
  // Old town houses either side of the street.
  static const RGB kWalls[] = {hex(0xe8d8a8), hex(0xd88a5a), hex(0xf0e8d8), hex(0xb8c8a8),
                               hex(0xe8b070)};
  double x = -30;
  int i = 0;
  // The last house may run as far as 390. The round tower, painted later from 335 to 545, hides
  // that uneven end.
  while (x < 300) {
    double w = s.rng.range(70, 90);
    townhouse(s, x, 560, w, s.rng.range(200, 250), kWalls[i % 5], hex(0xa84a30), i % 2 ? Gable::Eaves : Gable::Curved, 4);
    x += w;
    ++i;
  }
  // Only x starts again. i carries on from the left row, so colours and gables continue from its
  // count instead of repeating the same opening.
  x = 680;
  while (x < kWidth) {
    double w = s.rng.range(70, 90);
    townhouse(s, x, 560, w, s.rng.range(190, 240), kWalls[(i + 2) % 5], hex(0xa84a30), i % 2 ? Gable::Pointed : Gable::Eaves, 4);
    x += w;
    ++i;
  }
  // The church behind, the round tower in front of its west end.
  RGB brick = hex(0xb4583c);
  // The clip keeps the brickwork inside the church wall. The wall begins at 540, 5 behind the
  // tower's right side, so the two meet without a gap.
  cairo_save(cr);
  rect(cr, 540, 300, 150, 260);
  cairo_clip(cr);
  brick_wall(s, {540, 300, 690, 560}, darker(brick, 0.1), 10, 4);
  cairo_restore(cr);
  roof_tiles(s, {540, 250, 690, 300}, hex(0x4a5a58), 6);
  for (int k = 0; k < 2; ++k) {
    set(cr, hex(0x2a3038));
    rect(cr, 585 + k * 50, 340, 20, 90);
    cairo_fill(cr);
    cairo_arc(cr, 595 + k * 50, 340, 10, kPi, 2 * kPi);
    cairo_fill(cr);
  }
  double cx = 440, w = 210, base = 560, h = 430;
  round_tower(s, cx, base, w, h, brick, true);
  // Sandstone bands, windows winding up the spiral ramp.
  for (int k = 0; k < 5; ++k) {
    // Window rows climb by 78 from 500 to 188, and the right window of a pair sits 30 higher than
    // the left, which suggests the rising ramp inside.
    double wy = base - 60 - k * 78;
    for (double off : {-50.0, 20.0}) {
      set(cr, hex(0xe8dcc0));
      // The sandstone surround is 3 larger than the window on all sides: 30 by 46 around 24 by 40.
      // Its raise for the right side must match the one in the window call.
      rect(cr, cx + off - 3, wy - 3 - (off > 0 ? 30 : 0), 30, 46);
      cairo_fill(cr);
      window(s, cx + off, wy - (off > 0 ? 30 : 0), 24, 40, hex(0xe8e4dc), hex(0x3a4a5a), false);
    }
  }
  door(s, cx - 22, base, 44, 60, hex(0x4a3a2a));
  set(cr, hex(0xe8dcc0));
  rect(cr, cx - w / 2 - 4, base - h - 8, w + 8, 10);
  cairo_fill(cr);
  // Railing of the platform and the observatory dome.
  set(cr, hex(0x2a2c30));
  cairo_set_line_width(cr, 1.5);
  // The tower's width of 210 is exactly 30 steps of 7, so the last post stands right at the edge.
  // A width that 7 doesn't divide would leave the railing's end open.
  for (double rx = cx - w / 2; rx <= cx + w / 2; rx += 7) {
    cairo_move_to(cr, rx, base - h - 8);
    cairo_line_to(cr, rx, base - h - 26);
  }
  cairo_move_to(cr, cx - w / 2, base - h - 26);
  cairo_line_to(cr, cx + w / 2, base - h - 26);
  cairo_stroke(cr);
  set(cr, hex(0xe8e4dc));
  // Drawn after the railing, so it hides the posts behind it. It ends at y = 122, the upper edge
  // of the sandstone cornice, and the dome sits on its top at 90.
  rect(cr, cx - 30, base - h - 40, 60, 32);
  cairo_fill(cr);
  dome(s, cx, base - h - 40, 34, 36, hex(0x7a8a8a), false);
  flag(s, cx + 60, base - h - 80, 72, 30, 3, false);
  // The street with people.
  cobbles(s, {0, 560, kWidth, kHeight}, hex(0x9a9084));
  for (int p = 0; p < 12; ++p) {
    static const RGB kCoats[] = {hex(0x2a3a5a), hex(0xc84030), hex(0x3a6a4a), hex(0xe0a030)};
    // Kept in a variable because it sets both place and size: someone at 575 is 39 tall, at 630
    // they are 72, so people lower in the picture look nearer.
    double y = s.rng.range(575, 630);
    person(s, s.rng.range(20, 940), y, 30 + (y - 560) * 0.6, kCoats[s.rng.below(4)], hex(0x2a2a30));
  }
}

void paint_amalienborg(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Morning, 150, 90);
  sky(s, m, 420);
  clouds(s, m, 5, 40, 150, 160);
  // Frederiksstaden's roofs beyond the square, pale with distance.
  static const RGB kFar[] = {hex(0xe8d8b8), hex(0xd8c0a0), hex(0xe0d0c0), hex(0xc8b8a0)};
  // The step equals the house width, so the row has no gaps. Heights come from noise1 at x, not
  // from s.rng, so changing them leaves the other random draws alone.
  for (double x = 150; x < 820; x += 46) {
    townhouse(s, x, 424, 46, 52 + 10 * noise1(44, x * 0.05), distant(s, kFar[int(x / 46) % 4], 0.4),
              distant(s, hex(0x6a5048), 0.4), Gable::Eaves, 3);
  }
  haze_band(s, 400, 30, 0.35);
  // The marble church dome closing the axis.
  RGB copper = hex(0x6aa590), stone = hex(0xe0d8c8);
  // The church is centred on x = 480, as are its dome, the statue and the fan of paths. Moving one
  // of them breaks the axis of the view.
  palace(s, 400, 420, 160, 90, stone, hex(0x5a6a70), 2, false, 14);
  set(cr, lit(s, stone));
  rect(cr, 420, 230, 120, 110);
  cairo_fill(cr);
  for (int k = 0; k < 6; ++k) {
    set(cr, shaded(s, stone));
    rect(cr, 428 + k * 19, 240, 6, 96);
    cairo_fill(cr);
  }
  // The dome starts at 236, 6 below the top of the drum at 230, so no sky shows at the joint.
  dome(s, 480, 236, 86, 110, copper, true);
  // Rococo palaces on either side of the square: the far pair, then the near.
  RGB wall = hex(0xd8cbb4);
  // The far pair is tinted with distance and goes first, because each near palace overlaps its far
  // neighbour by 70. Both pairs mirror each other about x = 480.
  palace(s, 250, 428, 150, 92, distant(s, wall, 0.2), distant(s, hex(0x4a5a60), 0.2), 3, true, 26);
  palace(s, 560, 428, 150, 92, distant(s, wall, 0.2), distant(s, hex(0x4a5a60), 0.2), 3, true, 26);
  palace(s, -40, 440, 360, 160, wall, hex(0x4a5a60), 3, true, 46);
  palace(s, 640, 440, 360, 160, wall, hex(0x4a5a60), 3, true, 46);
  // The cobbled octagon with its pattern of paths.
  cobbles(s, {0, 440, kWidth, kHeight}, hex(0xb0a898));
  set(cr, hex(0xd8d0c0), 0.8);
  cairo_set_line_width(cr, 6);
  // Five paths fan out from the statue, with the angle measured from straight toward the viewer.
  // Reaching 700 sideways but only 260 downward flattens the circle as the ground would look: a =
  // 0.45 ends near (784, 704).
  for (double a = -0.9; a <= 0.9; a += 0.45) {
    cairo_move_to(cr, 480, 470);
    cairo_line_to(cr, 480 + std::sin(a) * 700, 470 + std::cos(a) * 260);
  }
  cairo_stroke(cr);
  // The statue's long morning shadow across the cobbles.
  ground_shadow(cr, 560, 528, 130, 12, 0.35);
  horse_statue(s, 480, 520, 230, hex(0x4a6a5a));
  crowd(s, {120, 455, 360, 540}, 6, 16, 30);
  crowd(s, {600, 455, 780, 530}, 4, 16, 28);
  lamp_post(s, 170, 600, 110, false);
  // Bollards with hanging chains along the near edge of the square.
  for (int k = 0; k < 9; ++k) {
    double bx = 30 + k * 112, by = 636;
    // Nine bollards need eight chains. Each runs from this bollard's right side, bx + 6, to the
    // next one's left side, bx + 106, since the spacing is 112.
    if (k < 8) {
      set(cr, hex(0x2a2e34), 0.9);
      cairo_set_line_width(cr, 2.5);
      cairo_move_to(cr, bx + 6, by - 34);
      cairo_curve_to(cr, bx + 40, by - 16, bx + 72, by - 16, bx + 106, by - 34);
      cairo_stroke(cr);
    }
    ground_shadow(cr, bx - s.light.dir * 14, by, 18, 4, 0.35);
    set(cr, shaded(s, hex(0x3a3e44)));
    rect(cr, bx - 6, by - 40, 12, 40);
    cairo_fill(cr);
    set(cr, lit(s, hex(0x6a6e74)));
    rect(cr, bx - 6, by - 40, 4, 40);
    // The arc starts at the strip's upper left corner, (bx - 6, by - 40), so strip and round cap
    // fill as one shape.
    cairo_arc(cr, bx, by - 40, 6, kPi, 2 * kPi);
    cairo_fill(cr);
  }
  // A guard in his bearskin cap by the sentry box.
  double gx = 800;
  set(cr, lit(s, hex(0xb8a070)));
  rect(cr, gx + 20, 470, 50, 120);
  cairo_fill(cr);
  set(cr, shaded(s, hex(0x6a5030)));
  rect(cr, gx + 30, 490, 30, 100);
  cairo_fill(cr);
  set(cr, lit(s, hex(0x8a7050)));
  poly(cr, {gx + 14, 472, gx + 45, 445, gx + 76, 472});
  cairo_fill(cr);
  guard(s, gx - 10, 596, 120);
  person(s, 260, 560, 40, hex(0xc84030), hex(0x2a2a30));
  person(s, 300, 570, 42, hex(0x2a4a7a), hex(0x2a2a30));
  person(s, 620, 548, 36, hex(0xe0a030), hex(0x2a2a30));
}

void paint_elefantporten(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 780, 100);
  sky(s, m, 470);
  clouds(s, m, 4, 40, 140, 160);
  // Brewery buildings of red brick on either side.
  RGB brick = hex(0xb0503a), granite = hex(0xa8a49a);
  // One pass for the left building and one for the right. The space between, 320 to 640, is left
  // for the gate.
  for (int side = 0; side < 2; ++side) {
    double x0 = side ? 640 : 0, x1 = side ? kWidth : 320;
    cairo_save(cr);
    rect(cr, x0, 260, x1 - x0, 300);
    cairo_clip(cr);
    brick_wall(s, {x0, 260, x1, 560}, brick, 12, 5);
    cairo_restore(cr);
    // One column of windows for each full 50 of width, rounded down: the left building, 320 wide,
    // gets 6.
    window_grid(s, x0 + 10, 290, x1 - x0 - 20, 220, int((x1 - x0) / 50), 4, hex(0xe8dcc0), hex(0x2a3a4a), 0.1);
    roof_tiles(s, {x0, 236, x1, 262}, hex(0x5a4a48), 6);
  }
  // The gate tower: brick shaft, granite bands, a pointed copper roof.
  double cx = 480;
  cairo_save(cr);
  rect(cr, 360, 120, 240, 260);
  cairo_clip(cr);
  brick_wall(s, {360, 120, 600, 380}, brick, 12, 5);
  cairo_restore(cr);
  set(cr, lit(s, granite));
  rect(cr, 270, 370, 420, 22);
  rect(cr, 356, 240, 248, 10);
  rect(cr, 356, 120, 248, 12);
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {
    set(cr, hex(0x2a2830));
    // Each opening is a rectangle 44 wide topped by a half circle of radius 22 around its middle,
    // 414 for the first. The spacing of 66 leaves 22 of brick between openings.
    rect(cr, 392 + k * 66, 150, 44, 70);
    cairo_fill(cr);
    cairo_arc(cr, 414 + k * 66, 150, 22, kPi, 2 * kPi);
    cairo_fill(cr);
  }
  window_grid(s, 380, 260, 200, 90, 4, 1, hex(0xe8dcc0), hex(0x2a3a4a), 0);
  spire(s, cx, 120, 250, 90, hex(0x5a9a80));
  // The gate passage and the four granite elephants carrying the tower.
  cairo_save(cr);
  rect(cr, 318, 390, 324, 152);
  cairo_clip(cr);
  brick_wall(s, {318, 390, 642, 542}, darker(brick, 0.25), 12, 5);
  cairo_restore(cr);
  set(cr, hex(0x20181a));
  // The dark opening is centred on 480, and the warm patch drawn next is inset by 20 each side, so
  // it reads as light from beyond the passage.
  rect(cr, 400, 392, 160, 168);
  cairo_fill(cr);
  set(cr, hex(0xd8a860), 0.4);
  rect(cr, 420, 500, 120, 60);
  cairo_fill(cr);
  // Two pairs on their plinths, one pair each side of the passage: in each
  // pair one looks out along the street, the other toward the gateway.
  set(cr, lit(s, granite));
  rect(cr, 270, 540, 200, 22);
  rect(cr, 490, 540, 200, 22);
  cairo_fill(cr);
  set(cr, shaded(s, granite));
  rect(cr, 270, 556, 200, 6);
  rect(cr, 490, 556, 200, 6);
  cairo_fill(cr);
  ground_shadow(cr, 370, 542, 100, 7, 0.4);
  ground_shadow(cr, 590, 542, 100, 7, 0.4);
  // Places mirror about x = 480: the inner elephants 65 out, the outer ones 128. The inner pair is
  // smaller and darker and goes first, so the outer pair stands in front. The last argument is
  // swapped between the sides to turn the animals round.
  elephant(s, 415, 540, 96, darker(granite, 0.12), true);
  elephant(s, 545, 540, 96, darker(granite, 0.12), false);
  elephant(s, 352, 542, 112, lighter(granite, 0.04), false);
  elephant(s, 608, 542, 112, lighter(granite, 0.04), true);
  // Laid after the gate so the paving covers the plinths' lowest 2 units, which reach down to 562.
  cobbles(s, {0, 560, kWidth, kHeight}, hex(0x8a8078));
  person(s, 200, 610, 60, hex(0x3a4a6a), hex(0x2a2a30));
  person(s, 760, 620, 64, hex(0xc84030), hex(0x2a2a30));
}

void paint_rosenborg(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 820, 90);
  sky(s, m, 440);
  clouds(s, m, 5, 40, 170, 180);
  treeline(s, 11, -20, 980, 440, 120, hex(0x4a7a3a), 40);
  // The castle: red brick, sandstone bands, copper spires, a tall stair tower.
  RGB brick = hex(0xb04a34), sand = hex(0xe6dcc4), copper = hex(0x5f9e8a);
  double x0 = 300, x1 = 660, base = 430;
  // Goes before the castle body, so the wall and roof hide its lower part and it seems to rise
  // from behind them. The corner towers further down are drawn after the body and stand in front.
  tower(s, 600, base, 50, 250, brick, true);
  bulb_spire(s, 600, base - 250, 44, 150, copper);
  cairo_save(cr);
  rect(cr, x0, base - 170, x1 - x0, 170);
  cairo_clip(cr);
  brick_wall(s, {x0, base - 170, x1, base}, brick, 9, 4);
  cairo_restore(cr);
  for (double y = base - 170; y < base; y += 42) {
    set(cr, lit(s, sand));
    rect(cr, x0, y, x1 - x0, 5);
    cairo_fill(cr);
  }
  window_grid(s, x0 + 8, base - 160, x1 - x0 - 16, 150, 9, 3, sand, hex(0x2a3a4a), 0);
  // Dutch gables with curls along the roof.
  roof_tiles(s, {x0, base - 210, x1, base - 170}, copper, 6);
  // Four gables, at 320, 400, 480 and 560, each 50 wide with 30 of roof between. The limit of x1 -
  // 40 keeps a fifth from starting at 640 and running past the wall.
  for (double gx = x0 + 20; gx < x1 - 40; gx += 80) {
    set(cr, lit(s, brick));
    cairo_new_path(cr);
    cairo_move_to(cr, gx, base - 170);
    cairo_line_to(cr, gx, base - 200);
    // The outline is symmetrical about gx + 25, so a point at gx + d on the left has its partner
    // at gx + 50 - d on the right. Change them in pairs.
    cairo_curve_to(cr, gx + 8, base - 205, gx + 6, base - 220, gx + 16, base - 222);
    cairo_line_to(cr, gx + 16, base - 238);
    cairo_line_to(cr, gx + 34, base - 238);
    cairo_line_to(cr, gx + 34, base - 222);
    cairo_curve_to(cr, gx + 44, base - 220, gx + 42, base - 205, gx + 50, base - 200);
    cairo_line_to(cr, gx + 50, base - 170);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, lit(s, sand));
    rect(cr, gx, base - 202, 50, 3);
    rect(cr, gx + 16, base - 226, 18, 3);
    cairo_fill(cr);
    window(s, gx + 19, base - 220, 12, 16, sand, hex(0x2a3a4a), false);
  }
  tower(s, x0 + 10, base, 36, 200, brick, true);
  spire(s, x0 + 10, base - 200, 40, 80, copper);
  tower(s, x1 - 12, base, 32, 190, brick, true);
  bulb_spire(s, x1 - 12, base - 190, 34, 90, copper);
  // The garden: lawn, clipped hedges, paths and flower beds.
  hills(s, 33, 450, 6, 300, hex(0x7aa850), hex(0x4a8034));
  set(cr, hex(0xd8c8a0));
  // The path widens from 40 at the castle to 280 at the bottom edge, centred on 480, to give
  // depth.
  poly(cr, {460, 446, 500, 446, 620, kHeight, 340, kHeight});
  cairo_fill(cr);
  // Clipped box hedges: a lit top, a shaded front and leafy texture.
  auto hedge = [&](double x0, double x1, double y, double h) {
    RGB leaf = hex(0x3a6a30);
    ground_shadow(cr, (x0 + x1) / 2 - s.light.dir * 20, y + 2, (x1 - x0) * 0.55, h * 0.3, 0.3);
    // The clip holds both the gradient paint and the leaf dabs within the box, which keeps the
    // hedge's edges straight. The shadow is drawn before it because it has to spread outside.
    cairo_save(cr);
    rect(cr, x0, y - h, x1 - x0, h);
    cairo_clip(cr);
    vgrad(cr, y - h, y, lit(s, lighter(leaf, 0.15)), shaded(s, darker(leaf, 0.2)));
    cairo_paint(cr);
    set(cr, lit(s, lighter(leaf, 0.3)), 0.8);
    rect(cr, x0, y - h, x1 - x0, h * 0.3);
    cairo_fill(cr);
    // The number of dabs follows the area, one for every 12 square units, so hedges of different
    // size look equally leafy: 290 by 16 gives 386.
    dabs(s, {x0, y - h, x1, y}, leaf, 0.1, int((x1 - x0) * h / 12), 1.2, 3, 0.6);
    cairo_restore(cr);
  };
  for (int k = 0; k < 2; ++k) {
    double y = 500 + k * 60;
    // The second row is nearer: 60 lower, longer, and 22 high instead of 16. Its inner ends are
    // 260 apart rather than 200, which makes room for the widening path.
    hedge(90 - k * 60, 380 - k * 30, y, 16 + k * 6);
    hedge(580 + k * 30, 870 + k * 60, y, 16 + k * 6);
  }
  static const RGB kRoses[] = {hex(0xe04050), hex(0xf0a0b0), hex(0xf8f0f0), hex(0xe8c040)};
  flowers(s, {60, 560, 320, 630}, kRoses, 4, 160, 3);
  flowers(s, {640, 560, 900, 630}, kRoses, 4, 160, 3);
  // The crown on its cushion in the foreground.
  set(cr, hex(0x6a1020));
  // The darker, larger ellipse lies 8 below the bright one, and the rim left showing gives the
  // cushion its thickness.
  ellipse(cr, 800, 612, 90, 22);
  cairo_fill(cr);
  set(cr, hex(0xa01830));
  ellipse(cr, 800, 604, 84, 18);
  cairo_fill(cr);
  set(cr, hex(0xe0b040));
  // Tassels at 800 - 84 and 800 + 84, the tips of the upper ellipse. A change to the cushion's
  // width has to be carried over here.
  for (double tx : {716.0, 884.0}) {
    cairo_arc(cr, tx, 612, 5, 0, 2 * kPi);
    cairo_fill(cr);
  }
  crown(s, 800, 560, 120);
}

}  // namespace places
