// North Zealand and the chalk coasts: Kronborg, Frederiksborg, Roskilde,
// Stevns Klint, Møns Klint, Kalundborg, Fredensborg and the royal yacht.
#include "scenes/scenes.h"

namespace places {

// Cairo keeps no depth, so the picture is built from far to near: sky, strait, ramparts, castle,
// moat, meadow. A shape hides whatever was painted before it at the same spot, so moving a call
// changes what stands in front.
void paint_kronborg(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 780, 90);
  sky(s, m, 352);
  clouds(s, m, 6, 50, 170, 190);
  // The far Swedish coast and the strait.
  hills(s, 21, 346, 8, 160, distant(s, hex(0x6a8aa0), 0.4), distant(s, hex(0x7a9ab0), 0.5), 356);
  sea(s, 354, 590, hex(0x5a8fb8), hex(0x2d5f88), 0.8);
  glitter(s, 780, 356, 500, 60, hex(0xfff6e0));
  // Green ramparts with their moat.
  RGB grass_c = hex(0x6f9a48);
  cairo_save(cr);
  poly(cr, {150, 470, 240, 432, 760, 428, 860, 470, 820, 500, 190, 502});
  vgrad(cr, 428, 502, lit(s, grass_c), darker(grass_c, 0.25));
  // The preserving fill keeps the outline alive for the clip on the next line. A plain fill would
  // clear the path, the clip would then be empty and no grass would show.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {150, 428, 860, 502}, grass_c, 1400, 6);
  cairo_restore(cr);
  // The stone-faced bastions rising out of the water.
  cairo_save(cr);
  // The first four points retrace the lower edge of the rampart, so stone starts exactly where
  // grass ends. The other four form the outer waterline, up to 12 units out to each side and 24
  // units down.
  poly(cr, {150, 470, 190, 502, 820, 500, 860, 470, 872, 486, 830, 522, 178, 524, 138, 486});
  cairo_clip(cr);
  // The wall rectangle is larger than the bastion outline on every side, and the clip trims it to
  // shape. If the outline grows past 130 to 880 or 468 to 526, bare patches appear.
  rubble_wall(s, {130, 468, 880, 526}, hex(0xa89c86), 6);
  cairo_restore(cr);
  set(cr, lighter(hex(0xa89c86), 0.3), 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 138, 486);
  cairo_line_to(cr, 190, 502);
  cairo_line_to(cr, 820, 500);
  cairo_line_to(cr, 872, 486);
  cairo_stroke(cr);
  // The castle: long sandstone wing, copper roof, towers with spires.
  RGB sand = hex(0xd8cbb0), copper = hex(0x5f9e8a);
  // A spire's y is its tower's base minus the tower's height, here 440 - 140 = 300. Change one and
  // the other must follow. This pair comes before the long wing so that the wing covers the lower
  // part of the tower.
  bulb_spire(s, 610, 300, 40, 170, copper);
  tower(s, 610, 440, 46, 140, sand, false);
  palace(s, 300, 440, 400, 92, sand, copper, 3, false, 42);
  // Four curved dormers stand on the wall top, at 440 - 92 = 348. Each narrows from 34 units wide
  // at the foot to 10 at y 318, and the window is centred on that narrow part.
  for (double gx : {360.0, 450.0, 540.0, 630.0}) {
    cairo_save(cr);
    set(cr, lit(s, sand));
    cairo_move_to(cr, gx, 348);
    cairo_curve_to(cr, gx + 4, 330, gx + 10, 328, gx + 12, 318);
    cairo_line_to(cr, gx + 22, 318);
    cairo_curve_to(cr, gx + 24, 328, gx + 30, 330, gx + 34, 348);
    cairo_close_path(cr);
    cairo_fill(cr);
    window(s, gx + 12, 326, 10, 14, hex(0xf0ece4), hex(0x3a4a5c), false);
    cairo_restore(cr);
  }
  tower(s, 318, 440, 50, 130, sand, false);
  bulb_spire(s, 318, 310, 44, 120, copper);
  tower(s, 690, 440, 44, 118, sand, false);
  spire(s, 690, 322, 40, 70, copper);
  // This tower has its base at 350 rather than 440, level with the wall top, so it seems to rise
  // from the roof.
  tower(s, 470, 350, 24, 40, sand, false);
  bulb_spire(s, 470, 310, 26, 80, copper);
  // The moat in front, the castle mirrored in it.
  reflect_part(s, 524, 590, 130, 880, 4, hex(0x2a5068), 0.55);
  ripples(s, {130, 524, 880, 590}, hex(0xd8e8f0), 260);
  // Foreground meadow with a path and visitors.
  hills(s, 44, 566, 10, 200, hex(0x86a852), hex(0x4a7434));
  set(cr, hex(0xcdb894), 0.9);
  cairo_new_path(cr);
  cairo_move_to(cr, 420, 562);
  // The left edge swings out to x 300 while the right edge returns to 450, so the path widens from
  // 30 units at y 562 to 120 at the bottom of the picture.
  cairo_curve_to(cr, 400, 590, 330, 610, 300, kHeight);
  cairo_line_to(cr, 420, kHeight);
  cairo_curve_to(cr, 430, 610, 450, 585, 450, 562);
  cairo_close_path(cr);
  cairo_fill(cr);
  person(s, 410, 600, 26, hex(0xc84030), hex(0x2a2a34));
  person(s, 430, 590, 24, hex(0x2a4a7a), hex(0x2a2a34));
  small_boat(s, 880, 420, 60, hex(0xf0eee6));
  set(cr, hex(0xf8f8f4));
  poly(cr, {900, 418, 900, 384, 918, 416});
  cairo_fill(cr);
  gull(s, 200, 200, 20, 0.7);
}

// The coast runs on a slant from (230, 334) at the left to about (960, 540) at the right.
// Shallows, cliff clip, beach and foam each repeat that line in their own numbers, so a change to
// the slope has to be made in all of them.
void paint_moens_klint(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Morning, 180, 90);
  sky(s, m, 330);
  clouds(s, m, 6, 40, 160, 180);
  sea(s, 330, kHeight, hex(0x5aa8c0), hex(0x22a8a8), 0.6);
  // Milky turquoise shallows along the shore.
  cairo_save(cr);
  // The upper edge lies inside the beach strip painted later: 336 falls between 334 and 338 at the
  // left, and 548 between 540 and 556 at the right. That hides the seam between water and shore.
  poly(cr, {230, 336, 960, 548, 960, kHeight, 600, kHeight});
  vgrad(cr, 336, kHeight, hex(0x8fe0d8), hex(0x40c0c0), 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
  // Beech forest along the top, then the cliff face.
  static const double kTop[] = {230, 334, 300, 300, 340, 296, 380, 270, 430, 262, 470, 236,
                                520, 226, 560, 208, 600, 200, 640, 176, 690, 168, 740, 150,
                                790, 146, 830, 122, 880, 118, 930, 104, 970, 100};
  // This is the number of x,y pairs in kTop, not of values. The loops read up to index 2 * 16 + 1
  // = 33, so it must change together with the table.
  int ntop = 17;
  RGB beech = hex(0x5f8f3a);
  cairo_new_path(cr);
  cairo_move_to(cr, 230, 334);
  // The way out lifts each cliff point by 30 + 3i, so the forest grows deeper to the right: 33
  // units at i = 1 and 78 at i = 16.
  for (int i = 1; i < ntop; ++i) cairo_line_to(cr, kTop[2 * i], kTop[2 * i + 1] - 30 - i * 3);
  // The way back follows the cliff edge from right to left, 4 units below it, so the chalk painted
  // later overlaps the forest and leaves no gap.
  for (int i = ntop - 1; i >= 0; --i) cairo_line_to(cr, kTop[2 * i], kTop[2 * i + 1] + 4);
  cairo_close_path(cr);
  set(cr, darker(beech, 0.35));
  cairo_fill(cr);
  // Each stretch between two cliff points gets three trees, with feet between 8 units below the
  // edge and 16 above it. The draws advance s.rng, so another tree count also shifts later values
  // taken from it in this scene.
  for (int i = 0; i < ntop - 1; ++i) {
    double x = kTop[2 * i], y = kTop[2 * i + 1];
    for (int k = 0; k < 3; ++k)
      tree(s, x + s.rng.range(0, 50), y + 8 - s.rng.range(0, 24), s.rng.range(36, 64), beech);
  }
  cairo_save(cr);
  // The clip's lower edge follows the slanted shore. The cliff itself is asked to reach down to
  // 560, below the clip's lowest point of 540, so the clip decides where the chalk ends.
  poly(cr, {0, 0, 970, 0, 970, 540, 230, 334, 0, 334});
  cairo_clip(cr);
  chalk_cliff(s, kTop, ntop, 560, hex(0xf4f2ea), true);
  cairo_restore(cr);
  // Pebble beach and breaking waves along the foot.
  set(cr, hex(0xcfc8b4));
  poly(cr, {230, 334, 960, 540, 960, 556, 230, 338});
  cairo_fill(cr);
  dabs(s, {400, 380, 960, 556}, hex(0xb0a890), 0.15, 500, 1, 2.5, 0.6);
  for (int k = 0; k < 3; ++k) {
    double off = 8 + k * 14;
    cairo_save(cr);
    cairo_translate(cr, 0, off);
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  // Foam lines following the shore (drawn slanted with a transform).
  cairo_save(cr);
  // Cairo applies the last transform to points first, so these three calls turn the drawing about
  // (230, 340). Without the two shifts it would swing about the canvas origin and the foam would
  // leave the shore.
  cairo_translate(cr, 230, 340);
  // The angle comes from the beach's lower edge: 218 down over 730 across gives about 0.29
  // radians, or 16.6 degrees. With y pointing down, a positive angle tilts the right end downward.
  cairo_rotate(cr, std::atan2(556 - 338, 960 - 230));
  cairo_translate(cr, -230, -340);
  // Lengths run along the tilted shore, so x 1020 lands near 985 on the canvas, still past the
  // beach's end at 960.
  foam(s, 230, 1020, 346, 2.5, 5);
  foam(s, 300, 1020, 366, 2, 6);
  cairo_restore(cr);
  gull(s, 140, 220, 22, 0.8);
  gull(s, 180, 250, 15, 0.4);
  small_boat(s, 90, 430, 60, hex(0xf2f0ea));
  set(cr, hex(0xf8f6f0));
  poly(cr, {110, 428, 110, 380, 138, 426});
  cairo_fill(cr);
}

}  // namespace places

namespace places {

void paint_frederiksborg(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 160, 100);
  sky(s, m, 360);
  clouds(s, m, 5, 40, 160, 180);
  treeline(s, 61, -20, 980, 360, 70, hex(0x4a7038), 34);
  // The red-brick castle across the lake, copper spires and gables.
  RGB brick = hex(0xa8402e), sand = hex(0xe8dcc0), copper = hex(0x5f9e8a);
  // The shared waterline: wings and towers stand on it and the lake starts at it. The garden
  // further down uses fixed y values and doesn't follow when this changes.
  double base = 372;
  // The central tower goes first, so the middle wing and its roof cover it up to y 218. Its top is
  // at 172, which leaves 46 units and the spire in view.
  tower(s, 500, base, 48, 200, brick, true);
  bulb_spire(s, 500, base - 200, 44, 140, copper);
  for (int wing = 0; wing < 3; ++wing) {
    // The wings span 250 to 400, 420 to 580 and 600 to 750. The middle one is both wider and 20
    // units taller.
    double x0 = wing == 0 ? 250 : (wing == 1 ? 420 : 600), x1 = x0 + (wing == 1 ? 160 : 150);
    double h = wing == 1 ? 120 : 100;
    cairo_save(cr);
    rect(cr, x0, base - h, x1 - x0, h);
    cairo_clip(cr);
    brick_wall(s, {x0, base - h, x1, base}, brick, 8, 3.5);
    cairo_restore(cr);
    for (double y = base - h; y < base; y += 32) {
      set(cr, lit(s, sand));
      rect(cr, x0, y, x1 - x0, 3);
      cairo_fill(cr);
    }
    // The column count is the wing's width divided by 20 and cut to a whole number: 160 gives 8,
    // and 150 gives 7. The windows come after the sandstone bands and so lie over them.
    window_grid(s, x0 + 6, base - h + 8, x1 - x0 - 12, h - 14, int((x1 - x0) / 20), 3, sand, hex(0x2a3a4a), 0);
    roof_tiles(s, {x0, base - h - 34, x1, base - h}, copper, 5);
    // The bound keeps a 30-unit gable inside its wing. From x0 = 250 the gables start at 260, 308
    // and 356; the next, at 404, is past the limit of 370.
    for (double gx = x0 + 10; gx < x1 - 30; gx += 48) {
      set(cr, lit(s, brick));
      // The outline rises 44 units above the eaves while the roof is 34 high, so the gable tops
      // break the roof line by 10.
      poly(cr, {gx, base - h, gx, base - h - 24, gx + 8, base - h - 28, gx + 10, base - h - 44, gx + 20, base - h - 44,
                gx + 22, base - h - 28, gx + 30, base - h - 24, gx + 30, base - h});
      cairo_fill(cr);
      set(cr, lit(s, sand));
      rect(cr, gx, base - h - 26, 30, 2);
      cairo_fill(cr);
    }
  }
  tower(s, 255, base, 30, 150, brick, true);
  spire(s, 255, base - 150, 32, 80, copper);
  tower(s, 745, base, 30, 150, brick, true);
  spire(s, 745, base - 150, 32, 80, copper);
  tower(s, 425, base, 24, 150, brick, true);
  bulb_spire(s, 425, base - 150, 26, 70, copper);
  // The lake mirrors the castle.
  rect(cr, 0, base, kWidth, 110);
  vgrad(cr, base, base + 110, hex(0x4a6a80), hex(0x2a4a60));
  cairo_fill(cr);
  // The mirror image goes over the flat lake colour once castle and towers are finished, and
  // before the ripples that must lie on top of it.
  reflect(s, int(base), int(base) + 110, 4, hex(0x2a4a60), 0.4);
  ripples(s, {0, base + 2, kWidth, base + 110}, hex(0xf0e0c0), 400);
  // The baroque garden: terraces, clipped cones and box hedge patterns.
  hills(s, 62, 492, 4, 400, hex(0x7aa850), hex(0x4a8034));
  set(cr, hex(0xdcc8a0));
  poly(cr, {440, 488, 520, 488, 640, kHeight, 320, kHeight});
  cairo_fill(cr);
  dabs(s, {330, 490, 630, kHeight}, hex(0xc8b48c), 0.08, 600, 1, 2, 0.6);
  for (int row = 0; row < 3; ++row) {
    double y = 510 + row * 40;
    for (int side = -1; side <= 1; side += 2) {
      for (int k = 0; k < 4; ++k) {
        // Cones are mirrored about the garden's axis at x 480. Nearer rows start 30 units further
        // out and grow 10 taller, which gives depth: the first cone on the right is at 570 in the
        // back row and at 630 in the front row.
        double x = 480 + side * (90 + k * 90 + row * 30);
        double ch = 30 + row * 10;
        conifer(s, x, y, ch, hex(0x2f6a30));
      }
      double bx = 480 + side * 260;
      set(cr, hex(0x3a7a34));
      cairo_set_line_width(cr, 4 + row);
      // Drops any path left over from earlier drawing, since the stroke would otherwise draw it
      // along with the hedge.
      cairo_new_path(cr);
      ellipse(cr, bx, y + 14, 80 + row * 20, 8 + row * 2);
      cairo_stroke(cr);
    }
  }
  static const RGB kBeds[] = {hex(0xe04050), hex(0xf0d050), hex(0xf8f0f0)};
  flowers(s, {0, 600, 300, 640}, kBeds, 3, 120, 3);
  flowers(s, {660, 600, 960, 640}, kBeds, 3, 120, 3);
}

void paint_roskilde(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Overcast, 500, 100);
  sky(s, m, 440);
  clouds(s, m, 7, 40, 200, 220);
  // The brick cathedral: long nave, copper roof, twin spires at the west end.
  RGB brick = hex(0xa8503a), copper = hex(0x5a9a86);
  double base = 440;
  cairo_save(cr);
  rect(cr, 330, base - 150, 520, 150);
  cairo_clip(cr);
  brick_wall(s, {330, base - 150, 850, base}, brick, 9, 4);
  cairo_restore(cr);
  // The steep copper roof, hipped toward the east end, with a ridge line.
  cairo_save(cr);
  // The eaves lie at base - 148, two units below the top of the brick, so no sky shows between
  // wall and roof. The dark strip drawn afterwards covers that joint.
  poly(cr, {326, base - 148, 856, base - 148, 836, base - 214, 330, base - 222});
  cairo_clip(cr);
  roof_tiles(s, {326, base - 222, 856, base - 148}, copper, 7);
  cairo_restore(cr);
  set(cr, darker(brick, 0.35), 0.5);
  rect(cr, 326, base - 150, 530, 3);
  cairo_fill(cr);
  for (double x = 360; x < 840; x += 40) {
    // Tall pointed windows with buttresses between them.
    set(cr, hex(0x2a3040));
    rect(cr, x, base - 130, 14, 80);
    cairo_fill(cr);
    // Two curves meet at x + 7, 14 units above the window's square head, and form the pointed
    // arch.
    cairo_move_to(cr, x, base - 130);
    cairo_curve_to(cr, x, base - 138, x + 5, base - 142, x + 7, base - 144);
    cairo_curve_to(cr, x + 9, base - 142, x + 14, base - 138, x + 14, base - 130);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, hex(0x6a7a90), 0.35);
    rect(cr, x + 6, base - 140, 1.5, 90);
    rect(cr, x, base - 100, 14, 1.5);
    cairo_fill(cr);
    double bx = x + 27;
    if (bx < 845) {
      set(cr, shaded(s, brick));
      poly(cr, {bx - 4, base, bx + 4, base, bx + 3, base - 120, bx - 3, base - 120});
      cairo_fill(cr);
      set(cr, lit(s, lighter(brick, 0.1)));
      // The bright strip covers the half of the buttress facing the light: right of its centre
      // when dir is positive, otherwise left.
      rect(cr, bx + (s.light.dir > 0 ? 0 : -3), base - 120, 3, 120);
      cairo_fill(cr);
    }
  }
  for (double tx : {250.0, 330.0}) {
    tower(s, tx, base, 70, 260, brick, true);
    spire(s, tx, base - 260, 70, 170, copper);
  }
  set(cr, lit(s, brick));
  rect(cr, 250, base - 230, 80, 230);
  cairo_fill(cr);
  cairo_save(cr);
  // The fill above has cleared the path, so the rectangle is built again before it can serve as a
  // clip.
  rect(cr, 250, base - 230, 80, 230);
  cairo_clip(cr);
  brick_wall(s, {250, base - 230, 330, base}, brick, 9, 4);
  cairo_restore(cr);
  set(cr, hex(0x2a3040));
  rect(cr, 272, base - 200, 36, 100);
  cairo_fill(cr);
  // With y pointing down, the sweep from pi to 2 pi passes over the top. The radius of 18 is half
  // the opening's width of 36, so the arch meets both sides.
  cairo_arc(cr, 290, base - 200, 18, kPi, 2 * kPi);
  cairo_fill(cr);
  tower(s, 860, base, 30, 120, brick, true);
  spire(s, 860, base - 120, 28, 60, copper);
  // The old town: a far row of roofs hiding the cathedral's foot, then a
  // nearer row around the square.
  static const RGB kWalls[] = {hex(0xe8d8a8), hex(0xd8a070), hex(0xf0e8d8), hex(0xc8d0b0), hex(0xe8c080)};
  static const RGB kRoofs[] = {hex(0xa84a30), hex(0x8a3a2a), hex(0x5a5a62), hex(0xb85a38)};
  double x = -20;
  int i = 0;
  // The row starts left of the picture and runs until x passes the right edge, so houses of random
  // width leave no gap at either side. The width is drawn first because it also sets where the
  // next house begins.
  while (x < kWidth) {
    double w = s.rng.range(40, 62);
    townhouse(s, x, 478, w, s.rng.range(44, 62), distant(s, kWalls[(i + 2) % 5], 0.18),
              distant(s, kRoofs[i % 4], 0.15), i % 3 == 1 ? Gable::Stepped : Gable::Eaves, 2);
    x += w;
    ++i;
  }
  haze_band(s, 470, 26, 0.22);
  treeline(s, 71, -20, 980, 500, 44, hex(0x4a7a3a), 34);
  x = -30;
  i = 0;
  while (x < kWidth) {
    double w = s.rng.range(66, 96);
    // The colour indexes are shifted against those of the far row, and the base at 545 is where
    // the cobbles begin.
    townhouse(s, x, 545, w, s.rng.range(70, 96), kWalls[i % 5], kRoofs[(i + 1) % 4],
              i % 3 == 0 ? Gable::Pointed : (i % 3 == 1 ? Gable::Eaves : Gable::Stepped), 2);
    x += w;
    ++i;
  }
  // The square: cobbles, lamps, plane trees at the edges and people.
  cobbles(s, {0, 545, kWidth, kHeight}, hex(0x9a9084));
  set(cr, hex(0x000000), 0.12);
  rect(cr, 0, 545, kWidth, 5);
  cairo_fill(cr);
  lamp_post(s, 250, 600, 90, false);
  lamp_post(s, 720, 600, 90, false);
  crowd(s, {120, 556, 860, 625}, 14, 22, 42);
  tree(s, 40, 650, 230, hex(0x4a7a3a));
  tree(s, 925, 655, 240, hex(0x527e3c));
  static const RGB kBloom[] = {hex(0xd84040), hex(0xf0e0f0), hex(0xf0c040)};
  for (double bx : {150.0, 420.0, 560.0, 820.0}) {
    set(cr, hex(0x7a6a5a));
    rect(cr, bx - 22, 616, 44, 16);
    cairo_fill(cr);
    set(cr, hex(0xa89884));
    rect(cr, bx - 22, 616, 44, 3);
    cairo_fill(cr);
    bush(s, bx, 618, 40, 18, hex(0x4a7a3a));
    flowers(s, {bx - 16, 604, bx + 16, 614}, kBloom, 3, 10, 2);
  }
}

void paint_stevns_klint(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Evening, 160, 240);
  sky(s, m, 300);
  streaks(s, m, 10, 120, 280);
  sea(s, 300, kHeight, hex(0x7a8ab0), hex(0x2a4a70), 0.7);
  glitter(s, 160, 302, 640, 70, hex(0xffd8a0));
  // The cliff face with its layers: white chalk, the thin grey clay, and
  // the yellowish limestone above.
  double top[] = {380, 230, 460, 226, 560, 216, 700, 206, 820, 196, 980, 190};
  cairo_save(cr);
  poly(cr, {380, 230, 980, 190, 980, 560, 380, 520});
  cairo_clip(cr);
  // The 6 counts the x,y pairs in top and must match that array. The lower limit of 560 reaches
  // the deepest point of the clip.
  chalk_cliff(s, top, 6, 560, hex(0xf0ecde), false);
  uint32_t seed = 88;
  // Painted in the order clay, chalk, limestone, at heights 320, 372 and 250, so the order is not
  // top to bottom.
  for (int layer = 0; layer < 3; ++layer) {
    double y0 = layer == 0 ? 320 : (layer == 1 ? 372 : 250);
    RGB c = layer == 0 ? hex(0x5a5650) : (layer == 1 ? hex(0xd8d0b8) : hex(0xe8d8a8));
    cairo_new_path(cr);
    cairo_move_to(cr, 380, y0 + 30);
    // Each band climbs 0.06 per unit to the right, 36 over the full width, close to the 40 units
    // the cliff top rises. Adding the layer to the seed gives each band its own noise.
    for (double x = 380; x <= 980; x += 10)
      cairo_line_to(cr, x, y0 - (x - 380) * 0.06 + (noise1(seed + layer, x * 0.02) - 0.5) * 6);
    set(cr, c, layer == 0 ? 0.9 : 0.5);
    cairo_set_line_width(cr, layer == 0 ? 4 : 16);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Grass on top, the old church at the very edge.
  set(cr, hex(0x5a7a3a));
  // The lower edge runs 2 units below the straight top of the cliff clip, so turf covers the cut
  // edge of the chalk.
  poly(cr, {380, 232, 980, 192, 980, 150, 560, 170, 380, 226});
  cairo_fill(cr);
  grass(s, {380, 150, 980, 230}, hex(0x6a8a44), 400, 6);
  church(s, 470, 214, 0.85, hex(0xf2efe6), hex(0xa8483a), false);
  tree(s, 760, 200, 70, hex(0x3a5a2a));
  tree(s, 820, 196, 60, hex(0x3a5a2a));
  // Fallen blocks and a beach at the foot.
  set(cr, hex(0xc8c0b0));
  // The upper edge repeats the lower edge of the cliff clip, from (380, 520) to (980, 560), so
  // beach and cliff meet without a gap.
  poly(cr, {380, 520, 980, 560, 980, 600, 330, 540});
  cairo_fill(cr);
  for (int k = 0; k < 14; ++k) rock(s, s.rng.range(400, 960), s.rng.range(540, 590), s.rng.range(14, 40), s.rng.range(8, 20), hex(0xe8e4d8));
  foam(s, 300, 980, 596, 2.2, 8);
  gull(s, 260, 180, 20, 0.7);
}

void paint_kalundborg(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 780, 90);
  sky(s, m, 460);
  clouds(s, m, 6, 40, 180, 180);
  // The fjord and the far shore behind the town, pale with distance.
  hills(s, 431, 452, 14, 260, distant(s, hex(0x6a9060), 0.55), distant(s, hex(0x6a9060), 0.5), 470);
  set(cr, distant(s, hex(0x4a80b0), 0.35));
  rect(cr, 0, 462, kWidth, 12);
  cairo_fill(cr);
  haze_band(s, 458, 16, 0.3);
  // The church with five towers: a square central one and four octagonal
  // towers with spires around it.
  RGB brick = hex(0xb0563c), copper = hex(0x6a8f80);
  double base = 470;
  // Paints one whole tower from its centre, width and height, with sizes in proportion. For width
  // 74 and height 210 the spire starts at y 260 and is about 78 wide and 130 tall.
  auto octa = [&](double cx, double w, double h) {
    round_tower(s, cx, base, w, h, brick, true);
    // Three faint upright lines, at the centre and 0.3 of the width to either side, make the round
    // tower read as flat-sided.
    for (double k : {-0.3, 0.0, 0.3}) {
      set(cr, {0, 0, 0}, 0.15);
      rect(cr, cx + k * w - 1, base - h, 2, h);
      cairo_fill(cr);
    }
    set(cr, hex(0x2a2c34));
    rect(cr, cx - w * 0.1, base - h * 0.85, w * 0.2, h * 0.14);
    cairo_fill(cr);
    spire(s, cx, base - h, w * 1.05, h * 0.62, copper);
  };
  // The outer pair comes first, then the church body, the inner pair and last the square central
  // tower, so each group overlaps the one behind it.
  octa(330, 74, 210);
  octa(630, 74, 210);
  cairo_save(cr);
  rect(cr, 360, base - 160, 240, 160);
  cairo_clip(cr);
  brick_wall(s, {360, base - 160, 600, base}, darker(brick, 0.08), 9, 4);
  cairo_restore(cr);
  octa(400, 84, 250);
  octa(560, 84, 250);
  tower(s, 480, base, 88, 300, brick, true);
  spire(s, 480, base - 300, 96, 110, copper);
  set(cr, hex(0x2a2c34));
  for (double wx : {455.0, 493.0}) {
    rect(cr, wx, base - 270, 14, 30);
    cairo_fill(cr);
  }
  door(s, 462, base, 36, 50, hex(0x4a3024));
  // The hill the church stands on, its churchyard wall and trees.
  hills(s, 43, 478, 8, 300, hex(0x7aa050), hex(0x4a7434), 600);
  cairo_save(cr);
  rect(cr, 0, 478, kWidth, 14);
  cairo_clip(cr);
  rubble_wall(s, {0, 478, kWidth, 492}, hex(0xd8d0c0), 6);
  cairo_restore(cr);
  treeline(s, 432, 150, 300, 488, 60, hex(0x4a7a3a), 30);
  treeline(s, 433, 660, 820, 488, 60, hex(0x4a7a3a), 30);
  // The old town below: a far row of roofs, then the lane up to the church
  // between half-timbered houses.
  static const RGB kWalls[] = {hex(0xe8d8a8), hex(0xf0e8d8), hex(0xd8a070), hex(0xe8c080)};
  static const RGB kRoofs[] = {hex(0xa84a30), hex(0x8a3a2a), hex(0xb85a38)};
  double x = -20;
  int i = 0;
  while (x < kWidth) {
    double w = s.rng.range(56, 80);
    // Houses that would touch the strip from 400 to 560 are left out to keep the lane open. For
    // example, x 350 with width 60 ends at 410 and is skipped. The colour index stays put, so the
    // colour cycle continues across the gap.
    if (x + w > 400 && x < 560) { x += w; continue; }
    timber_house(s, x, 528, w, s.rng.range(30, 38), distant(s, kWalls[i % 4], 0.15),
                 distant(s, hex(0x4a3020), 0.15), distant(s, kRoofs[i % 3], 0.12), 26);
    x += w + 4;
    ++i;
  }
  // The lane: cobbles narrowing up the hill.
  cairo_save(cr);
  // The lane widens from 80 units at the top to 560 at the bottom, which makes it seem to climb
  // away from the viewer.
  poly(cr, {440, 492, 520, 492, 760, kHeight, 200, kHeight});
  rect(cr, 0, 588, kWidth, kHeight - 588);
  cairo_clip(cr);
  cobbles(s, {0, 492, kWidth, kHeight}, hex(0x9a9084));
  cairo_restore(cr);
  x = -30;
  i = 0;
  while (x < kWidth) {
    double w = s.rng.range(96, 130);
    // On the left, a house that would pass x 330 is dropped and the row resumes at 650. That value
    // must stay at or above 640: a lower one could meet this test again and loop forever.
    if (x + w > 330 - (x > 480 ? -300 : 0) && x < 640) { x = 650; continue; }
    timber_house(s, x, 590, w, s.rng.range(54, 66), kWalls[(i + 1) % 4], hex(0x4a3020),
                 kRoofs[(i + 2) % 3], 46);
    x += w + 4;
    ++i;
  }
  lamp_post(s, 330, 612, 84, false);
  lamp_post(s, 640, 612, 84, false);
  crowd(s, {360, 520, 600, 560}, 5, 12, 20);
  crowd(s, {240, 596, 760, 632}, 8, 34, 46);
  tree(s, 30, 648, 210, hex(0x527e3c));
}

void paint_dannebrog(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 220, 90);
  sky(s, m, 330);
  clouds(s, m, 7, 40, 220, 200);
  hills(s, 46, 324, 8, 200, distant(s, hex(0x6a9060), 0.5), distant(s, hex(0x6a9060), 0.55), 336);
  sea(s, 332, kHeight, hex(0x5a8ab8), hex(0x1e4a78), 1.0);
  glitter(s, 220, 336, 520, 60, hex(0xfff6e0));
  // The shadow goes down before the yacht so that the hull covers its upper part.
  ground_shadow(cr, 480, 482, 330, 16, 0.5);
  royal_yacht(s, 150, 476, 640);
  // Bow wave and wake.
  foam(s, 110, 260, 478, 3, 4);
  foam(s, 700, 900, 480, 2.5, 6);
  foam(s, 760, 960, 500, 2, 8);
  small_boat(s, 40, 560, 80, hex(0xf0ece4));
  gull(s, 420, 160, 26, 0.9);
  gull(s, 470, 190, 18, 0.5);
  gull(s, 760, 140, 20, 0.7);
}

void paint_fredensborg(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Morning, 170, 110);
  sky(s, m, 400);
  clouds(s, m, 6, 40, 180, 190);
  treeline(s, 48, -20, 980, 410, 150, hex(0x4a7a3a), 40);
  // The white palace with its central dome.
  RGB wall = hex(0xf2efe8), roof = hex(0x4a5058), copper = hex(0x5f9a88);
  // The dome is painted before the white block below it and the palace, so its foot disappears
  // behind them.
  dome(s, 480, 250, 70, 70, copper, true);
  set(cr, lit(s, wall));
  rect(cr, 420, 230, 120, 30);
  cairo_fill(cr);
  palace(s, 250, 410, 460, 140, wall, roof, 2, true, 40);
  // The side wings overlap the main block by 10 units at each end and stand 10 units lower, so
  // they read as nearer to the viewer.
  palace(s, 120, 420, 140, 90, wall, roof, 2, false, 30);
  palace(s, 700, 420, 140, 90, wall, roof, 2, false, 30);
  // The park: a wide lawn with the avenue and old trees.
  hills(s, 49, 440, 6, 400, hex(0x80b050), hex(0x4a8034));
  set(cr, hex(0xdcccaa));
  poly(cr, {455, 430, 505, 430, 600, kHeight, 360, kHeight});
  cairo_fill(cr);
  dabs(s, {360, 430, 600, kHeight}, hex(0xc8b48c), 0.08, 500, 1, 2, 0.6);
  // Pairs of trees mirror each other about x 480 and run from far to near: height grows from 80 to
  // 200 while they move outward, so nearer crowns overlap those behind.
  for (int k = 0; k < 4; ++k) {
    double y = 470 + k * 50, h = 80 + k * 40;
    tree(s, 330 - k * 70, y, h, hex(0x3a6a30));
    tree(s, 630 + k * 70, y, h, hex(0x3a6a30));
  }
  person(s, 470, 520, 26, hex(0x3a4a6a), hex(0x2a2a30));
  person(s, 492, 540, 28, hex(0xc84030), hex(0x2a2a30));
}

}  // namespace places
