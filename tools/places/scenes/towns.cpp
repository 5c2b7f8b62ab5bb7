// Funen and Jutland towns and countryside: Odense, Egeskov, Ærøskøbing,
// Den Gamle By, Jelling, Ribe, Dybbøl, the farm, Billund and Marselisborg.
#include "scenes/scenes.h"

namespace places {

void paint_odense(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Morning, 160, 100);
  sky(s, m, 420);
  clouds(s, m, 5, 40, 170, 180);
  // Neighbouring houses along the lane, the yellow corner house in front.
  static const RGB kWalls[] = {hex(0xd8a070), hex(0xf0e8d8), hex(0xc8d0b0), hex(0xe8b8a0)};
  // The side houses stand at 470 and the yellow one at 500, painted later. It starts at x 200 and
  // so covers the last 10 units of the left house, which ends at 210. The tree is painted in
  // between, so the yellow house's right end stands in front of it.
  timber_house(s, -20, 470, 230, 90, kWalls[0], hex(0x4a3020), hex(0xa84a30), 70);
  timber_house(s, 700, 470, 280, 96, kWalls[1], hex(0x4a3020), hex(0xa84a30), 74);
  tree(s, 660, 470, 180, hex(0x4a7a3a));
  timber_house(s, 200, 500, 470, 130, hex(0xf2cc50), hex(0x8a6a3a), hex(0xb04a30), 100);
  cobbles(s, {0, 500, kWidth, kHeight}, hex(0x9a9084));
  // A tin soldier standing guard and a swan from the tale.
  tin_soldier(s, 150, 600, 110);
  set(cr, hex(0x4a6a8a));
  // A pond 280 wide centred on x 780. The ripples' box uses the same span, 640 to 920, so the pond
  // and its ripples must be moved together.
  ellipse(cr, 780, 600, 140, 22);
  cairo_fill(cr);
  ripples(s, {640, 582, 920, 620}, hex(0xe0f0ff), 60);
  swan(s, 780, 598, 2.2);
  static const RGB kHolly[] = {hex(0xe04070), hex(0xf0a0c0), hex(0xf8f0e0)};
  // Stalks first, then blossoms over them, along the front of the yellow house.
  tufts(s, {210, 490, 660, 502}, hex(0x4a7a3a), 30, 30);
  flowers(s, {210, 440, 660, 495}, kHolly, 3, 60, 4);
  person(s, 430, 560, 60, hex(0x3a2a2a), hex(0x2a2a30));
  set(cr, hex(0x1a1a1c));
  // The top hat is two rectangles centred on x 430, placed by hand for the person of height 60
  // standing at 560. It does not follow if the figure is moved or resized.
  rect(cr, 422, 490, 16, 12);
  rect(cr, 418, 501, 24, 2);
  cairo_fill(cr);
}

void paint_egeskov(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 760, 90);
  sky(s, m, 380);
  clouds(s, m, 6, 40, 170, 190);
  treeline(s, 14, -20, 980, 380, 110, hex(0x4a7a3a), 36);
  // The red water castle: two houses side by side, spired towers, gables.
  RGB brick = hex(0xb04a36), roof = hex(0x3a3a40), copper = hex(0x5a5a60);
  // The waterline. Walls, towers and spires are measured up from it and the moat starts at it, so
  // changing this one value moves the castle and its water surface together.
  double base = 400;
  // Two wings side by side, each 150 wide, at x 330 and 480. Each one sets and drops its own
  // clips, so the window grid between them is drawn unclipped.
  for (int wing = 0; wing < 2; ++wing) {
    double x0 = 330 + wing * 150;
    cairo_save(cr);
    rect(cr, x0, base - 130, 150, 130);
    cairo_clip(cr);
    brick_wall(s, {x0, base - 130, x0 + 150, base}, brick, 8, 3.5);
    cairo_restore(cr);
    window_grid(s, x0 + 6, base - 124, 138, 118, 6, 3, hex(0xf0ece4), hex(0x2a3a4a), 0);
    cairo_save(cr);
    // The tiles are laid over the whole box of the gable, and this triangle, 80 high and 2 wider
    // than the wall at each side, cuts them to shape.
    poly(cr, {x0 - 2, base - 130, x0 + 75, base - 210, x0 + 152, base - 130});
    cairo_clip(cr);
    roof_tiles(s, {x0 - 2, base - 210, x0 + 152, base - 130}, roof, 6);
    cairo_restore(cr);
  }
  // The corner towers stand 12 outside the wall ends at 330 and 630 and are painted after the
  // wings to cover those corners. Each spire starts at base - 180, the height of its tower.
  for (double tx : {318.0, 642.0}) {
    round_tower(s, tx, base, 46, 180, brick, true);
    spire(s, tx, base - 180, 52, 110, copper);
  }
  // The middle tower starts 100 above the water and is 60 high, so its spire begins at base - 160.
  // It covers the joint between the wings at x 480.
  round_tower(s, 480, base - 100, 30, 60, brick, true);
  spire(s, 480, base - 160, 32, 80, copper);
  // The moat mirrors it.
  rect(cr, 0, base, kWidth, 240);
  vgrad(cr, base, kHeight, hex(0x4a6a70), hex(0x24404a));
  cairo_fill(cr);
  // The mirror image needs the finished castle above and the water colour already laid below. The
  // banks and the swan come later and so stay out of it.
  reflect(s, int(base), kHeight, 4, hex(0x2a4a50), 0.35);
  ripples(s, {0, base + 2, kWidth, kHeight}, hex(0xe8f0f0), 600);
  set(cr, hex(0x6a9a48));
  poly(cr, {0, 560, 240, 590, 260, kHeight, 0, kHeight});
  // The right bank mirrors the left about x 480: 240 becomes 720 and 260 becomes 700.
  poly(cr, {960, 560, 720, 590, 700, kHeight, 960, kHeight});
  cairo_fill(cr);
  tufts(s, {0, 570, 250, 640}, hex(0x5a8a3a), 40, 26);
  tufts(s, {710, 570, 960, 640}, hex(0x5a8a3a), 40, 26);
  swan(s, 560, 560, 1.4);
}

void paint_aeroeskoebing(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 800, 90);
  sky(s, m, 330);
  clouds(s, m, 5, 40, 140, 170);
  // A row of low half-timbered houses in many colours.
  static const RGB kWalls[] = {hex(0xf0d060), hex(0x8ab0d0), hex(0xe88a70), hex(0xa8c890), hex(0xf2eee4),
                               hex(0xe0a0b8), hex(0xf0b050)};
  // Seven wall and four timber colours share no common factor, so in the front row a pairing comes
  // back only after 28 houses. The far row uses just the first timber colour.
  static const RGB kTimber[] = {hex(0x3a2a20), hex(0x2a4a3a), hex(0x6a2a20), hex(0x2a3a5a)};
  // Far along the lane the roofs of the next street and the church tower.
  for (double fx = -10; fx < kWidth; fx += 70)
    timber_house(s, fx, 420, 70, 34, distant(s, kWalls[int(fx / 70 + 3) % 7], 0.3),
                 distant(s, kTimber[0], 0.3), distant(s, hex(0xb04a30), 0.25), 36);
  haze_band(s, 400, 24, 0.2);
  treeline(s, 151, -20, 980, 430, 40, hex(0x4a7a3a), 40);
  double x = -20;
  int i = 0;
  // The row has no gaps because x advances by exactly the width just drawn. That width is kept in
  // w since drawing it twice would give two different numbers. The last house may run past the
  // right edge.
  while (x < kWidth) {
    double w = s.rng.range(120, 180);
    timber_house(s, x, 470, w, s.rng.range(90, 120), kWalls[i % 7], kTimber[i % 4],
                 i % 3 == 1 ? hex(0x8a3a28) : hex(0xb04a30), s.rng.range(80, 110));
    x += w;
    ++i;
  }
  // Hollyhocks against the walls.
  static const RGB kHolly[] = {hex(0xe03060), hex(0xf090b0), hex(0xf8f0e0), hex(0xa02040)};
  for (double hx = 20; hx < kWidth; hx += s.rng.range(50, 110)) {
    // The height drives the rest of the plant. With h 100 the blossoms fill y 372 to 442, the
    // upper 70% of the stalk, and number 16. Leaves are dabbed over the lowest 32 units.
    double h = s.rng.range(80, 130);
    set(cr, hex(0x3a6a30));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, hx, 472);
    cairo_line_to(cr, hx + s.rng.sym(4), 472 - h);
    cairo_stroke(cr);
    flowers(s, {hx - 6, 472 - h, hx + 6, 472 - h * 0.3}, kHolly, 4, int(h / 6), 5);
    dabs(s, {hx - 12, 440, hx + 12, 472}, hex(0x3a7a30), 0.08, 12, 3, 6, 0.9);
  }
  // The street is laid after the hollyhocks, starting at their foot line of 472.
  cobbles(s, {0, 472, kWidth, kHeight}, hex(0xa09484));
  // A flagstone pavement along the houses and the gutter beside it.
  set(cr, hex(0xc8bca8), 0.85);
  rect(cr, 0, 472, kWidth, 14);
  cairo_fill(cr);
  set(cr, hex(0x5a5048), 0.5);
  // Joints 1 wide split the pavement into slabs of 28.
  for (double fx = 0; fx < kWidth; fx += 28) {
    rect(cr, fx, 472, 1, 14);
    cairo_fill(cr);
  }
  // The gutter uses the half-transparent brown still set from the joints.
  rect(cr, 0, 486, kWidth, 3);
  cairo_fill(cr);
  lamp_post(s, 420, 520, 110, false);
  crowd(s, {80, 496, 900, 560}, 5, 44, 60);
  person(s, 600, 600, 80, hex(0x3a5a8a), hex(0x2a2a30));
  // Hollyhocks and a cat in the near corner.
  for (double hx : {860.0, 900.0, 936.0}) {
    // Taller plants rooted at 650, close to the viewer. Here the blossoms take the upper 65%: a
    // height of 175 puts them from y 475 to about 589, 25 in number.
    double h = s.rng.range(150, 200);
    set(cr, hex(0x3a6a30));
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, hx, 650);
    cairo_line_to(cr, hx + s.rng.sym(6), 650 - h);
    cairo_stroke(cr);
    flowers(s, {hx - 9, 650 - h, hx + 9, 650 - h * 0.35}, kHolly, 4, int(h / 7), 7);
    dabs(s, {hx - 20, 600, hx + 20, 645}, hex(0x3a7a30), 0.08, 20, 4, 9, 0.9);
  }
  set(cr, hex(0x2a2a2a));
  cairo_set_line_width(cr, 2);
  // Two rings of radius 16 and a bent line between their centres make a simple bicycle. Each ring
  // is stroked by itself, because cairo_arc would otherwise draw a line from the end of the first
  // ring to the start of the second.
  cairo_arc(cr, 260, 590, 16, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_arc(cr, 310, 590, 16, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_move_to(cr, 260, 590);
  cairo_line_to(cr, 285, 566);
  cairo_line_to(cr, 310, 590);
  cairo_stroke(cr);
}

void paint_gamle_by(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 180, 90);
  sky(s, m, 330);
  clouds(s, m, 5, 40, 160, 180);
  // Gardens and meadow behind the old town, under the trees.
  hills(s, 161, 346, 4, 300, hex(0x7aa050), hex(0x5a8a3e), 470);
  treeline(s, 16, -20, 980, 350, 100, hex(0x4a7a3a), 36);
  // Tall merchant houses with gables, and the water mill by its stream.
  townhouse(s, 20, 450, 130, 190, hex(0xf0e0b0), hex(0xa84a30), Gable::Stepped, 3);
  // The three houses on the left share their edges, 20 to 150, 150 to 320 and 320 to 430, so a
  // changed width opens a gap or an overlap.
  timber_house(s, 150, 450, 170, 150, hex(0xe8b890), hex(0x3a2a20), hex(0xa84a30), 90);
  townhouse(s, 320, 450, 110, 170, hex(0xd87a58), hex(0xa84a30), Gable::Pointed, 3);
  timber_house(s, 560, 440, 240, 90, hex(0xf2eee4), hex(0x3a2a20), hex(0xa89060), 120);
  // The mill wheel.
  double wx = 820, wy = 440, r = 70;
  set(cr, hex(0x4a3020));
  cairo_set_line_width(cr, 6);
  cairo_arc(cr, wx, wy, r, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  // Twelve spokes 30 degrees apart. Since y grows downwards, k = 3 points straight down and puts
  // its paddle at 820, 510. Spokes and paddles differ in colour, so each spoke is stroked at once
  // and the dark brown is set again at the end of every pass.
  for (int k = 0; k < 12; ++k) {
    double a = k * kPi / 6;
    cairo_move_to(cr, wx, wy);
    cairo_line_to(cr, wx + std::cos(a) * r, wy + std::sin(a) * r);
    cairo_stroke(cr);
    set(cr, lit(s, hex(0x6a4a30)));
    rect(cr, wx + std::cos(a) * r - 6, wy + std::sin(a) * r - 6, 12, 12);
    cairo_fill(cr);
    set(cr, hex(0x4a3020));
  }
  // Stream and mill race.
  rect(cr, 440, 460, 520, 60);
  // The stream is painted over the wheel and hides the part below y 460, so the wheel seems to dip
  // into the water.
  vgrad(cr, 460, 520, hex(0x4a7a8a), hex(0x2a5060));
  cairo_fill(cr);
  // Mirrors only the strip the stream covers, x 440 to 960, before the fall and the ripples are
  // added on top.
  reflect_part(s, 460, 520, 440, 960, 3, hex(0x2a5060), 0.5);
  waterfall(s, 760, 470, 515, 40);
  ripples(s, {440, 462, 960, 520}, hex(0xe0f0f0), 200);
  // Two pieces of paving form an L around the stream: the left part down to 520, then the full
  // width below it.
  cobbles(s, {0, 450, 440, 520}, hex(0x9a9084));
  cobbles(s, {0, 520, kWidth, kHeight}, hex(0x9a9084));
  // Reeds and bushes along the mill stream's near bank.
  tufts(s, {450, 512, 950, 522}, hex(0x6a8a40), 30, 18);
  bush(s, 470, 524, 50, 26, hex(0x4a7a3a));
  bush(s, 930, 526, 56, 28, hex(0x4a7a3a));
  lamp_post(s, 420, 560, 100, false);
  crowd(s, {40, 470, 420, 520}, 5, 26, 38);
  person(s, 200, 580, 60, hex(0x6a3a2a), hex(0x2a2a30));
  person(s, 260, 590, 62, hex(0x2a4a6a), hex(0x2a2a30));
  // A wooden hand cart with spoked wheels and its shafts on the ground.
  ground_shadow(cr, 600, 604, 70, 8, 0.35);
  set(cr, lit(s, hex(0x8a6a44)));
  // The cart is built by hand from fixed numbers: a box from 548 to 648, a line between boards
  // every 14 units and a rail that sticks out 4 at each end.
  rect(cr, 548, 562, 100, 22);
  cairo_fill(cr);
  set(cr, hex(0x5a4028));
  for (double bx = 556; bx < 648; bx += 14) {
    rect(cr, bx, 562, 2, 22);
    cairo_fill(cr);
  }
  rect(cr, 544, 558, 108, 4);
  cairo_fill(cr);
  cairo_set_line_width(cr, 4);
  // The shaft falls from the cart's front end to y 602, near the foot of the wheels at 605, and
  // keeps the colour of the boards.
  cairo_move_to(cr, 648, 580);
  cairo_line_to(cr, 720, 602);
  cairo_stroke(cr);
  for (double cx : {572.0, 628.0}) {
    set(cr, hex(0x3a2a20));
    cairo_set_line_width(cr, 3.5);
    cairo_arc(cr, cx, 590, 15, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    // Each move back to the hub starts a new piece of the path, so the six spokes can share one
    // stroke. They stop at 14, inside the rim's radius of 15.
    for (int k = 0; k < 6; ++k) {
      double a = k * kPi / 3;
      cairo_move_to(cr, cx, 590);
      cairo_line_to(cr, cx + std::cos(a) * 14, 590 + std::sin(a) * 14);
    }
    cairo_stroke(cr);
  }
  crowd(s, {700, 540, 940, 600}, 3, 44, 56);
}

void paint_jelling(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Overcast, 600, 100);
  sky(s, m, 400);
  clouds(s, m, 7, 40, 200, 220);
  // The burial mound, the white church, the stones in front.
  cairo_save(cr);
  cairo_new_path(cr);
  // A curve reaches only three quarters of the way to its control points: they lie 130 above the
  // foot, so the mound peaks at 430 - 97.5 = 332.5. The gradient starts at 300, so even the crest
  // has a quarter of the darker tone.
  cairo_move_to(cr, 520, 430);
  cairo_curve_to(cr, 600, 300, 860, 300, 990, 430);
  cairo_close_path(cr);
  vgrad(cr, 300, 430, hex(0x7aa050), hex(0x4a7434));
  cairo_fill_preserve(cr);
  // Holds the grass, scattered over the box, inside the mound.
  cairo_clip(cr);
  grass(s, {520, 300, 990, 430}, hex(0x7aa050), 600, 7);
  cairo_restore(cr);
  // The town beyond, pale with distance, and the second mound's trees.
  treeline(s, 171, -20, 520, 404, 26, distant(s, hex(0x4a6a3a), 0.35), 18);
  haze_band(s, 404, 14, 0.25);
  // The near ground is painted after the mound, the distant trees and the haze, so that it covers
  // their lower edges. The church and the two single trees then stand on it.
  hills(s, 17, 430, 6, 300, hex(0x78a050), hex(0x4a7434));
  tree(s, 40, 446, 110, hex(0x4a7a3a));
  tree(s, 470, 444, 96, hex(0x527e3c));
  church(s, 150, 440, 1.5, hex(0xf4f2ea), hex(0xa8483a), true);
  set(cr, lit(s, hex(0xf0eee6)));
  rect(cr, 0, 470, kWidth, 10);
  cairo_fill(cr);
  set(cr, hex(0xa8a498));
  // The darker line overlaps the wall's last 2 units and goes 1 below it, as a shaded foot.
  rect(cr, 0, 478, kWidth, 3);
  cairo_fill(cr);
  // A gravel path curving past the stones.
  cairo_save(cr);
  cairo_new_path(cr);
  // One side runs down to x 180, the other comes back up from 420, so the path widens from 40 at
  // the wall to 240 at the bottom. The 4 units beyond kHeight keep its lower edge out of the
  // picture.
  cairo_move_to(cr, 560, 482);
  cairo_curve_to(cr, 520, 540, 300, 600, 180, kHeight + 4);
  cairo_line_to(cr, 420, kHeight + 4);
  cairo_curve_to(cr, 520, 600, 600, 540, 600, 482);
  cairo_close_path(cr);
  set(cr, hex(0xc8bca4));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  dabs(s, {160, 480, 620, kHeight}, hex(0xb0a488), 0.08, 900, 0.8, 2, 0.7);
  cairo_restore(cr);
  rune_stone(s, 440, 600, 220, 250);
  rune_stone(s, 720, 590, 110, 120);
  crowd(s, {560, 490, 900, 520}, 3, 24, 30);
  person(s, 600, 600, 70, hex(0x3a5a8a), hex(0x2a2a30));
  // Tufts stay in the two lower corners, which leaves the stones and the path between x 180 and
  // 780 clear.
  tufts(s, {0, 600, 180, kHeight}, hex(0x6a8a40), 30, 22);
  tufts(s, {780, 600, kWidth, kHeight}, hex(0x6a8a40), 30, 22);
  static const RGB kMeadow[] = {hex(0xf8f4f0), hex(0xf0d050), hex(0xd8a0c8)};
  flowers(s, {0, 560, kWidth, kHeight}, kMeadow, 3, 120, 2.2);
}

void paint_ribe(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Dusk, 700, 300);
  sky(s, m, 350);
  streaks(s, m, 10, 200, 330);
  // The cathedral over the old roofs against the dusk: the great square
  // west tower of brick, the smaller tower beside it, the nave and aisle of
  // grey-yellow tufa under lead, the crossing dome and the round east apse.
  RGB brick = hex(0x9a5a46), tufa = hex(0xb0a486), lead = hex(0x5a6068), dark = hex(0x2a2630);
  // Draws one masonry block. A Box holds two corners while rect wants a size, hence the
  // subtractions: 470, 262, 548, 352 becomes 78 by 90. The clip trims bricks or rubble at the
  // edges and is dropped before returning, so blocks can be painted in any order.
  auto wall = [&](Box b, RGB c, bool is_brick) {
    cairo_save(cr);
    rect(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    cairo_clip(cr);
    if (is_brick) brick_wall(s, b, c, 8, 3.5);
    else rubble_wall(s, b, c, 7);
    cairo_restore(cr);
  };
  // Here y is the top of the arch and h the full height. The head is a half circle of radius w /
  // 2, so the straight part starts that much lower: w 9 and h 26 leave 21.5. Angles from pi to 2
  // pi are the upper half because y grows downwards.
  auto arch_window = [&](double x, double y, double w, double h, bool glow_in) {
    set(cr, dark);
    rect(cr, x, y + w / 2, w, h - w / 2);
    cairo_fill(cr);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
    cairo_fill(cr);
    // The glow fills only the straight part, 1 unit in from its sides, so a dark frame and a dark
    // arch head remain.
    if (glow_in) {
      set(cr, hex(0xe8a050), 0.55);
      rect(cr, x + 1, y + w / 2 + 1, w - 2, h - w / 2 - 2);
      cairo_fill(cr);
    }
  };
  // Common foot of all the masonry. The church is painted from back to front: apse, nave, aisle,
  // transept, then the towers, each covering part of what came before.
  double base = 352;
  // East apse behind the nave's end.
  wall({470, 262, 548, base}, tufa, false);
  set(cr, lead);
  poly(cr, {466, 264, 552, 264, 532, 236, 486, 236});
  cairo_fill(cr);
  for (double wx : {484.0, 504.0, 524.0}) arch_window(wx, 284, 9, 26, true);
  // Nave and clerestory.
  wall({300, 236, 480, base}, tufa, false);
  set(cr, lead);
  // The roof starts 2 below the wall top and sticks out 6 at each end, so no sky shows between
  // lead and stone.
  poly(cr, {294, 238, 486, 238, 470, 200, 310, 200});
  cairo_fill(cr);
  set(cr, lighter(lead, 0.3), 0.6);
  rect(cr, 310, 200, 160, 2);
  cairo_fill(cr);
  // Windows stand 26 apart from x 318. The remainder by 3 lights the first and the fourth, at 318
  // and 396, and leaves the other four dark.
  for (double wx = 318; wx < 470; wx += 26) arch_window(wx, 246, 9, 22, int(wx) % 3 == 0);
  // The lower aisle along the front with its lean-to roof.
  wall({300, 290, 480, base}, darker(tufa, 0.05), false);
  set(cr, darker(lead, 0.1));
  poly(cr, {296, 292, 484, 292, 484, 278, 296, 278});
  cairo_fill(cr);
  for (double wx = 312; wx < 470; wx += 24) arch_window(wx, 302, 8, 20, int(wx) % 2 == 0);
  door(s, 388, base, 16, 28, hex(0x3a2a22));
  // The transept gable and the crossing dome on its drum.
  wall({420, 214, 462, base}, tufa, false);
  set(cr, lead);
  // The gable is centred on x 441, the middle of the transept wall from 420 to 462, and hangs 4
  // over each side.
  poly(cr, {416, 216, 466, 216, 441, 190});
  cairo_fill(cr);
  arch_window(434, 236, 14, 34, true);
  // The drum spans 396 to 436, so its middle is the dome's x of 416. The dome starts 2 below the
  // drum's top to close the joint.
  wall({396, 170, 436, 200}, tufa, false);
  dome(s, 416, 172, 22, 26, hex(0x5a7a70), true);
  // The smaller south-west tower with its pyramid roof.
  wall({262, 196, 306, base}, brick, true);
  set(cr, lead);
  // This tower begins at x 262, 4 inside the great tower's right edge at 266. The great tower is
  // painted later and covers the overlap.
  poly(cr, {258, 198, 310, 198, 284, 156});
  cairo_fill(cr);
  arch_window(276, 214, 8, 18, false);
  // The great square west tower: blind arcades, paired bell openings and a
  // flat top behind its parapet.
  wall({168, 92, 266, base}, brick, true);
  set(cr, {0, 0, 0}, 0.25);
  // Darkens the right 30 units of the tower over its full height, which gives the flat wall a
  // shaded side. The arcades and windows come after it and are not dimmed.
  rect(cr, 236, 92, 30, base - 92);
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) {
    // Four arcades 14 wide and 22 apart. Their round heads rise 7 above y 170, to 163, just under
    // the band drawn at 160.
    double ax = 176 + k * 22;
    set(cr, darker(brick, 0.3), 0.7);
    rect(cr, ax, 170, 14, 90);
    cairo_fill(cr);
    cairo_arc(cr, ax + 7, 170, 7, kPi, 2 * kPi);
    cairo_fill(cr);
  }
  for (double bx : {184.0, 226.0}) {
    arch_window(bx, 108, 9, 30, false);
    arch_window(bx + 12, 108, 9, 30, false);
  }
  arch_window(200, 290, 20, 50, false);
  set(cr, lit(s, lighter(brick, 0.15)));
  // The parapet sticks out 4 on both sides. The loop after it sets nine blocks 7 wide with gaps of
  // 5 on its top edge, in the same colour.
  rect(cr, 164, 86, 106, 8);
  cairo_fill(cr);
  for (double cx = 166; cx < 268; cx += 12) {
    rect(cr, cx, 78, 7, 8);
    cairo_fill(cr);
  }
  set(cr, lighter(brick, 0.2), 0.8);
  // Bands above and below the arcades, which span y 163 to 260.
  for (double y : {160.0, 266.0}) {
    rect(cr, 168, y, 98, 3);
    cairo_fill(cr);
  }
  double x = -10;
  int i = 0;
  static const RGB kWalls[] = {hex(0xe8d0a0), hex(0xd89070), hex(0xf0e8d8)};
  // The old town covers the foot of the church, since it stands at 370, in front of the masonry's
  // 352. A last house starting just short of 600 can reach almost to 690.
  while (x < 600) {
    double w = s.rng.range(60, 90);
    timber_house(s, x, 370, w, 40, kWalls[i % 3], hex(0x3a2a20), hex(0x9a4a3a), 40, true);
    x += w;
    ++i;
  }
  // The river and the tidal flats at the town's foot mirror the roofs and
  // the cathedral; the salt marsh with its reeds lies in front.
  rect(cr, 0, 372, kWidth, 268);
  vgrad(cr, 372, kHeight, hex(0xb08a90), hex(0x4a3a50));
  cairo_fill(cr);
  set(cr, hex(0x4a4a3a));
  // A strip of bank along the houses, over the top of the water at 372, so the roofs do not rise
  // straight from the river.
  rect(cr, 0, 368, 600, 6);
  cairo_fill(cr);
  set(cr, distant(s, hex(0x4a5a40), 0.4));
  poly(cr, {600, 374, 700, 366, 980, 364, 980, 374});
  cairo_fill(cr);
  // Everything above y 374 that should be mirrored has to be painted by now. The mud banks, the
  // ripples and the marsh follow so that they lie on the mirror image.
  reflect(s, 374, 560, 5, hex(0x5a4a60), 0.4);
  // Mud banks and channels on the flats.
  for (int k = 0; k < 6; ++k) {
    // Six banks about 18 apart, each one unit thicker than the one before, from 3 to 8, so they
    // grow towards the viewer.
    double y = 430 + k * 18 + s.rng.sym(5);
    set(cr, hex(0x5a4a48), 0.45);
    ellipse(cr, s.rng.range(0, kWidth), y, s.rng.range(100, 260), 3 + k);
    cairo_fill(cr);
  }
  ripples(s, {0, 376, kWidth, 560}, hex(0xffc8a0), 500);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 540);
  // The edge stays between 520 and 560, as a curve never leaves the span of its points. The end of
  // the reflection at 560 is therefore hidden behind the marsh.
  cairo_curve_to(cr, 240, 520, 520, 560, 980, 530);
  cairo_line_to(cr, 980, kHeight);
  cairo_line_to(cr, -10, kHeight);
  cairo_close_path(cr);
  vgrad(cr, 520, kHeight, hex(0x7a7a50), hex(0x3a3a30));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {0, 520, kWidth, kHeight}, hex(0x7a7a50), 900, 8);
  static const RGB kLavender[] = {hex(0xb088c8), hex(0x9a78b8), hex(0xe0c8a0)};
  flowers(s, {0, 560, kWidth, kHeight}, kLavender, 3, 260, 1.8);
  cairo_restore(cr);
  // Drawn after the clip is dropped, so the reeds can stand up above the marsh edge against the
  // water.
  tufts(s, {0, 520, kWidth, 560}, hex(0xb09a60), 260, 22);
  // The birds go on last, in front of the finished sky.
  flock(s, 640, 170, 240, 70, 2600, hex(0x16101c));
  flock(s, 820, 230, 100, 30, 700, hex(0x16101c));
}

void paint_dybboel(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 800, 90);
  sky(s, m, 430);
  clouds(s, m, 7, 40, 220, 200);
  hills(s, 19, 440, 20, 300, hex(0x7aa850), hex(0x4a7a34));
  // The mill on its hill.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 120, 520);
  // The control points lie 120 above the foot, so the crest is at 520 - 90 = 430, near x 475. The
  // sides then spread to the lower corners.
  cairo_curve_to(cr, 300, 400, 640, 400, 860, 520);
  cairo_line_to(cr, 960, kHeight);
  cairo_line_to(cr, 0, kHeight);
  cairo_close_path(cr);
  vgrad(cr, 420, kHeight, hex(0x86b058), hex(0x4a7a34));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {0, 420, kWidth, kHeight}, hex(0x7aa850), 1500, 9);
  cairo_restore(cr);
  set(cr, lit(s, hex(0x7a6a58)));
  // The platform runs from 380 to 600 at the top, centred on the windmill's x of 490. Move both
  // together.
  poly(cr, {380, 446, 600, 446, 610, 470, 370, 470});
  cairo_fill(cr);
  windmill(s, 490, 450, 170, 240, hex(0xf6f4ee), 0.45);
  flag(s, 700, 250, 200, 70, 5, false);
  // The old redoubt walls and a cannon.
  set(cr, hex(0x3a3a3a));
  cairo_set_line_width(cr, 8);
  // The cannon is one thick line for the barrel, rising 12 over a length of 50, with a ring for
  // its wheel painted over the rear end.
  cairo_move_to(cr, 250, 560);
  cairo_line_to(cr, 300, 548);
  cairo_stroke(cr);
  set(cr, hex(0x5a3a2a));
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, 260, 566, 12, 0, 2 * kPi);
  cairo_stroke(cr);
  static const RGB kF[] = {hex(0xf0e060), hex(0xf8f8f0), hex(0xe04040)};
  flowers(s, {0, 560, kWidth, kHeight}, kF, 3, 200, 2.5);
}

void paint_gaarden(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 760, 110);
  sky(s, m, 330);
  clouds(s, m, 6, 40, 170, 190);
  hills(s, 42, 330, 10, 300, distant(s, hex(0x7a9a50), 0.3), hex(0x6a8a44), 380);
  treeline(s, 43, 0, 320, 350, 70, hex(0x4a7a3a), 30);
  // The red farm buildings around their yard.
  RGB red = hex(0xa8342a);
  // The buildings come before the field so that the grain can rise in front of them. At x 800 the
  // field's upper edge is exactly 390, the base of the right-hand house.
  house(s, 360, 380, 90, 60, red, hex(0x3a3a40), 46, true);
  timber_house(s, 520, 380, 260, 60, hex(0xf2eee4), hex(0x3a2a20), hex(0x9a3a2a), 50);
  house(s, 800, 390, 80, 50, red, hex(0x3a3a40), 40, true);
  // The golden grain field and the pasture with cows.
  cairo_save(cr);
  // The lower edge, from 0, 520 to 960, 470, is also the upper edge of the pasture and the line of
  // the fence. All three must change together.
  poly(cr, {0, 380, 960, 392, 960, 470, 0, 520});
  vgrad(cr, 380, 520, hex(0xe8c060), hex(0xc89030));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  tufts(s, {0, 380, 960, 520}, hex(0xe0b050), 900, 12);
  cairo_restore(cr);
  cairo_save(cr);
  poly(cr, {0, 520, 960, 470, 960, kHeight, 0, kHeight});
  vgrad(cr, 470, kHeight, hex(0x7aa850), hex(0x4a7a34));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {0, 470, kWidth, kHeight}, hex(0x7aa850), 1400, 9);
  cairo_restore(cr);
  set(cr, hex(0x8a7050));
  cairo_set_line_width(cr, 2);
  for (double fx = 0; fx < kWidth; fx += 40) {
    // Follows the border between grain and pasture, which falls 50 in y over 960: at x 480 the
    // post stands at 495.
    double fy = 520 - fx * 50 / 960;
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx, fy - 20);
  }
  // The rail runs 14 above the border. Posts and rail collect in one path, and the single stroke
  // below draws them all.
  cairo_move_to(cr, 0, 506);
  cairo_line_to(cr, 960, 456);
  cairo_stroke(cr);
  // Scale follows depth: 2.6 at y 600, 2.4 at 590, 2.0 at 560 and 1.5 at 520. A cow placed
  // elsewhere needs a scale between its neighbours.
  cow(s, 200, 590, 2.4, true);
  cow(s, 480, 560, 2.0, false);
  cow(s, 700, 600, 2.6, true);
  cow(s, 820, 520, 1.5, false);
}

void paint_billund(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 200, 90);
  sky(s, m, 380);
  clouds(s, m, 6, 40, 180, 180);
  // A town built of giant bricks: each brick with its studs on top.
  static const RGB kBricks[] = {hex(0xd8202a), hex(0x1a5ac8), hex(0xf8c820), hex(0x2a9a40),
                                hex(0xf4f4f0), hex(0xf07a20), hex(0x202024)};
  // Draws one brick from its top left corner, 24 high and 20 wide per stud. The outline is moved
  // in by 0.5 so that its 1-unit line falls on whole units and stays sharp.
  auto brick = [&](double x, double y, int studs, RGB c) {
    double w = studs * 20, h = 24;
    rect(cr, x, y, w, h);
    vgrad(cr, y, y + h, lit(s, c), shaded(s, c));
    cairo_fill(cr);
    set(cr, darker(c, 0.4), 0.6);
    cairo_set_line_width(cr, 1);
    rect(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    // Studs rise 5 above the brick's top, into the space of the row above, and each gets a light
    // strip on its left.
    for (int k = 0; k < studs; ++k) {
      rect(cr, x + k * 20 + 4, y - 5, 12, 5);
      set(cr, lit(s, lighter(c, 0.1)));
      cairo_fill(cr);
      set(cr, lighter(c, 0.5), 0.6);
      rect(cr, x + k * 20 + 5, y - 5, 3, 5);
      cairo_fill(cr);
    }
  };
  // Stacks rows upwards from base. Each row painted covers the studs of the one below, so only the
  // top row's studs remain visible.
  auto building = [&](double x, double base, int cols, int rows, uint32_t seed) {
    // A generator of its own, seeded by the caller, keeps a building's bricks the same however
    // many numbers the rest of the scene has drawn.
    Rng r{seed};
    for (int row = 0; row < rows; ++row)
      for (int c = 0; c < cols;) {
        int studs = 2 + r.below(3);
        // Trims the last brick to the space left: with 8 columns and 7 filled it becomes a single
        // stud. At least one stud is always added, so the loop ends.
        if (c + studs > cols) studs = cols - c;
        RGB col = kBricks[r.below(7)];
        brick(x + c * 20 + (row % 2) * 0, base - (row + 1) * 24, studs, col);
        c += studs;
      }
    // Windows made of transparent bricks.
    for (int row = 1; row < rows - 1; row += 2)
      for (int c = 1; c < cols - 1; c += 3) {
        set(cr, hex(0x9ad0f0));
        // A window covers two columns less 2 on each side. Stopping the loops short keeps it
        // inside the wall and off the bottom and top rows.
        rect(cr, x + c * 20 + 2, base - (row + 1) * 24 + 4, 36, 18);
        cairo_fill(cr);
      }
  };
  hills(s, 44, 390, 6, 300, hex(0x3aa040), hex(0x2a8030));
  building(s.rng.chance(0.5) ? 40 : 40, 470, 8, 8, 1);
  building(230, 480, 6, 12, 2);
  building(380, 470, 10, 6, 3);
  building(600, 480, 6, 10, 4);
  building(740, 470, 9, 7, 5);
  // Roofs of sloped bricks.
  for (double rx : {40.0, 380.0, 740.0}) {
    set(cr, lit(s, hex(0xd8202a)));
    // Width and top repeat the sizes of the buildings at 40, 380 and 740. The one at 380 has 10
    // columns and 6 rows: 10 * 20 = 200 and 470 - 6 * 24 = 326. Change a building and its roof
    // numbers must follow.
    double w = rx == 380 ? 200 : (rx == 40 ? 160 : 180);
    double top = rx == 380 ? 326 : (rx == 40 ? 278 : 302);
    poly(cr, {rx - 6, top, rx + w / 2, top - 60, rx + w + 6, top});
    cairo_fill(cr);
    set(cr, {0, 0, 0}, 0.2);
    // Five shade lines mark the courses and shrink with the roof: with w 200 the line at k 10 is
    // about 167 long, and at k 60, the ridge, it would be 0.
    for (double k = 10; k < 60; k += 12) {
      rect(cr, rx + k * w / 120, top - k, w - k * w / 60, 2);
      cairo_fill(cr);
    }
  }
  // A green baseplate street with studs, and a brick figure.
  rect(cr, 0, 480, kWidth, 160);
  vgrad(cr, 480, kHeight, hex(0x3aa040), hex(0x2a7a30));
  cairo_fill(cr);
  for (double y = 490; y < kHeight; y += 22)
    for (double x = 10 + (int(y) % 2) * 0; x < kWidth; x += 22) {
      set(cr, hex(0x2a7a30), 0.8);
      // The dark ellipse sits 1 right and 2 below the light one and shows as the stud's shadow.
      ellipse(cr, x + 1, y + 2, 7, 4);
      cairo_fill(cr);
      set(cr, hex(0x58c060));
      ellipse(cr, x, y, 7, 4);
      cairo_fill(cr);
    }
  // The road is laid over the finished studs, which saves leaving them out row by row.
  rect(cr, 0, 540, kWidth, 50);
  set(cr, hex(0x5a5a60));
  cairo_fill(cr);
  for (double x = 20; x < kWidth; x += 80) {
    set(cr, hex(0xf0f0f0));
    rect(cr, x, 562, 40, 5);
    cairo_fill(cr);
  }
  car(s, 300, 578, 90, hex(0xd8202a));
  car(s, 620, 582, 80, hex(0x1a5ac8));
  // The point between the figure's feet; all its parts are measured from it. Legs take 20, the
  // body the next 26, and the head overlaps the body by 2.
  double fx = 520, fy = 520;
  set(cr, hex(0xf8c820));
  cairo_arc(cr, fx, fy - 58, 10, 0, 2 * kPi);
  cairo_fill(cr);
  set(cr, hex(0xd8202a));
  rect(cr, fx - 13, fy - 46, 26, 26);
  cairo_fill(cr);
  set(cr, hex(0x1a5ac8));
  rect(cr, fx - 12, fy - 20, 11, 20);
  rect(cr, fx + 1, fy - 20, 11, 20);
  cairo_fill(cr);
  set(cr, hex(0x202020));
  cairo_arc(cr, fx - 4, fy - 60, 1.5, 0, 2 * kPi);
  // cairo_arc links this eye to the first with a line, but that line encloses no area, so the fill
  // does not show it. Stroking the path would.
  cairo_arc(cr, fx + 4, fy - 60, 1.5, 0, 2 * kPi);
  cairo_fill(cr);
}

void paint_marselisborg(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 200, 90);
  sky(s, m, 380);
  clouds(s, m, 6, 40, 170, 190);
  treeline(s, 49, -20, 980, 390, 150, hex(0x3a6a30), 40);
  // The white manor.
  palace(s, 280, 400, 400, 120, hex(0xf4f2ec), hex(0x3a4048), 2, true, 50);
  for (double sx : {420.0, 540.0}) {
    set(cr, lit(s, hex(0xf4f2ec)));
    // Two chimneys at 420 and 540, both 60 from the manor's middle at x 480.
    rect(cr, sx - 6, 226, 12, 14);
    cairo_fill(cr);
  }
  // Terraced lawns, a gravel path and the rose garden.
  hills(s, 50, 420, 4, 400, hex(0x84b454), hex(0x4a8034));
  set(cr, hex(0xdcccaa));
  // The path is centred on the same x of 480 and widens from 80 to 160 towards the viewer.
  poly(cr, {440, 410, 520, 410, 560, kHeight, 400, kHeight});
  cairo_fill(cr);
  dabs(s, {400, 410, 560, kHeight}, hex(0xc8b48c), 0.08, 400, 1, 2, 0.6);
  static const RGB kRoses[] = {hex(0xd81840), hex(0xf070a0), hex(0xf8e8f0), hex(0xf0a040), hex(0xb01030)};
  for (int row = 0; row < 4; ++row) {
    // Rows 34 apart from y 500 to 602, painted downwards so that a nearer bed covers the one
    // behind.
    double y = 500 + row * 34;
    for (int side = -1; side <= 1; side += 2) {
      // The beds mirror each other about x 480. They leave 200 free in the middle, more than the
      // path's widest 160.
      double x0 = side < 0 ? 20 : 580, x1 = side < 0 ? 380 : 940;
      dabs(s, {x0, y - 10, x1, y + 8}, hex(0x2f5f2a), 0.06, 160, 4, 8, 0.95);
      // Blossoms follow the leaves so that they lie on top, and their box starts 2 higher so that
      // some stand above the green.
      flowers(s, {x0, y - 12, x1, y + 4}, kRoses, 5, 120, 3.5);
    }
  }
  person(s, 480, 470, 30, hex(0x3a4a6a), hex(0x2a2a30));
}

}  // namespace places
