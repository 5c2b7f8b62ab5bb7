// Bornholm: Gudhjem, Hammershus and Østerlars round church.
#include "scenes/scenes.h"

namespace places {

namespace {

// A smokehouse: low house with its tall white tapering chimneys.
void smokehouse(Scene& s, double x, double base, double k) {
  cairo_t* cr = s.cr;
  timber_house(s, x, base, 90 * k, 34 * k, hex(0xf2eee4), hex(0x5a3a2a), hex(0x9a4030), 26 * k);
  for (int i = 0; i < 3; ++i) {
    double cx = x + (20 + i * 26) * k;
    poly(cr, {cx - 8 * k, base - 56 * k, cx + 8 * k, base - 56 * k, cx + 5 * k, base - 110 * k, cx - 5 * k, base - 110 * k});
    hgrad(cr, cx - 8 * k, cx + 8 * k, lit(s, hex(0xf8f6f0)), shaded(s, hex(0xd8d4cc)));
    cairo_fill(cr);
    set(cr, hex(0x2a2a2a));
    rect(cr, cx - 5 * k, base - 112 * k, 10 * k, 3 * k);
    cairo_fill(cr);
    for (int p = 0; p < 6; ++p) {
      set(cr, hex(0xe8e8ec), 0.25);
      // Each puff drifts 6 k right and 9 k up and grows; where neighbours overlap, the 0.25 alpha
      // builds up.
      ellipse(cr, cx + p * 6 * k, base - 118 * k - p * 9 * k, (6 + p * 3) * k, (5 + p * 2) * k);
      cairo_fill(cr);
    }
  }
}

}  // namespace

// Paints back to front, so the order of calls is the depth order. House widths, gaps and gardens
// come from s.rng, and one draw more or less shifts the random choices after it. The 820 given to
// mood and glitter has to stay the same in both.
void paint_gudhjem(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Golden, 820, 110);
  sky(s, m, 300);
  clouds(s, m, 5, 40, 160, 180);
  sea(s, 300, kHeight, hex(0x5a8ab0), hex(0x2a5a80), 0.8);
  glitter(s, 820, 302, 460, 50, hex(0xfff0d0));
  // The hillside of grass and granite the town climbs, stepping down to the sea.
  RGB granite = hex(0x9a7a6a);
  double slope[] = {-10, 110, 200, 130, 420, 230, 620, 370, 700, 470, -10, 470};
  cairo_save(cr);
  poly_n(cr, slope, 6);
  vgrad(cr, 110, 470, hex(0x7a9a4a), hex(0x5a7a3a));
  // Preserving the path lets the same outline become the clip for the grass. A clip can only
  // shrink, so the restore is what frees later drawing from it.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {-10, 110, 700, 470}, hex(0x6a8a44), 1400, 8);
  cairo_restore(cr);
  // Terraces: a granite retaining wall under each row of houses, gardens
  // and trees between them.
  static const RGB kWalls[] = {hex(0xf0d870), hex(0xf2eee4), hex(0xd87a50), hex(0xe8c8a0),
                               hex(0xb8d0d8), hex(0xe8a860)};
  struct Row { double base, x0, x1; };
  // Rows run downhill so that nearer houses cover the wall behind. Each stops inside the slope's
  // edge at its height: at 248 the edge is near x = 446 and the row ends at 380.
  static const Row kRows[] = {{176, -10, 230}, {248, -10, 380}, {322, -10, 500}, {398, -10, 600}};
  int n = 0;
  for (const Row& r : kRows) {
    cairo_save(cr);
    rect(cr, r.x0, r.base, r.x1 - r.x0, 14);
    cairo_clip(cr);
    rubble_wall(s, {r.x0, r.base, r.x1, r.base + 14}, granite, 7);
    cairo_restore(cr);
    double x = r.x0 + 6;
    // A house can start just short of x1 - 70 and be up to 110 wide, passing x1 by nearly 40. In
    // the last row that reaches about 640, still inside the slope's edge at 642.
    while (x < r.x1 - 70) {
      double w = s.rng.range(70, 110);
      if (s.rng.chance(0.25)) {  // a garden with a tree and flowers
        tree(s, x + 26, r.base, s.rng.range(46, 64), hex(0x4a7a3a));
        static const RGB kBloom[] = {hex(0xe84060), hex(0xf4e8f0), hex(0xf0c040)};
        flowers(s, {x, r.base - 10, x + 50, r.base}, kBloom, 3, 30, 1.8);
        x += 56;
        continue;
      }
      ground_shadow(cr, x + w / 2 + 6, r.base, w * 0.55, 4, 0.35);
      // n counts houses only and carries on across rows, so the wall colours don't restart. Each
      // third house gets the dark roof, and as 3 divides 6 it goes only with wall colours 0 and 3.
      timber_house(s, x, r.base, w, 38, kWalls[n % 6], hex(0x4a3020),
                   n % 3 ? hex(0xa84430) : hex(0x3a3a40), 30);
      x += w + s.rng.range(4, 14);
      ++n;
    }
  }
  // The smokehouse by the harbour with its row of tall white chimneys.
  smokehouse(s, 540, 452, 1.3);
  // Granite shore below the town.
  double shore[] = {-10, 460, 300, 452, 420, 470, 480, 500, 420, 560, 300, 640, -10, 640};
  cliff_face(s, shore, 7, granite, 26);
  // The harbour pier of granite blocks.
  cairo_save(cr);
  poly(cr, {300, 462, 900, 462, 900, 490, 300, 490});
  poly(cr, {862, 462, 900, 462, 900, 600, 862, 600});
  cairo_clip(cr);
  // This rectangle also takes in the basin beside the arm, so the clip is what keeps the blocks
  // out of the water.
  rubble_wall(s, {300, 462, 900, 600}, hex(0xa89080), 10);
  cairo_restore(cr);
  set(cr, hex(0x1a2a3a), 0.35);
  rect(cr, 300, 490, 562, 6);
  cairo_fill(cr);
  for (double px = 340; px < 860; px += 70) {
    set(cr, hex(0x3a2a24));
    rect(cr, px, 454, 5, 9);
    cairo_fill(cr);
  }
  person(s, 600, 462, 14, hex(0x2a4a7a), hex(0x2a2a30));
  person(s, 640, 462, 13, hex(0xe8d8b0), hex(0x3a3a40));
  person(s, 760, 462, 14, hex(0xc84030), hex(0x2a2a30));
  // Boats in the basin, mirrored in the still water.
  RGB water = hex(0x2a5a80);
  struct Boat { double x, water, k; RGB hull; bool right; int kind; };
  // k changes meaning with kind: a scale for fishing_boat, where 0.8 gives a 96 pixel hull, but a
  // length in pixels for small_boat. Entries go from the farthest waterline to the nearest so that
  // nearer boats are painted over farther ones.
  static const Boat kBoats[] = {{560, 526, 70, hex(0xf2eee6), true, 1},
                                {420, 562, 0.8, hex(0x2a5a8a), true, 0},
                                {650, 594, 0.7, hex(0xc83a2a), false, 0}};
  for (const Boat& b : kBoats) {
    // The boat must be drawn into sp.scene, not s, because sprite_end works from the sprite, the
    // waterline and the water colour. Each begin needs its end in the same pass.
    Sprite sp = sprite_begin(s);
    if (b.kind == 0) fishing_boat(sp.scene, b.x, b.water, b.k, b.hull, b.right);
    else small_boat(sp.scene, b.x, b.water, b.k, b.hull);
    sprite_end(s, sp, b.water, 50, 0.75, water);
  }
  gull(s, 700, 200, 22, 0.7);
  gull(s, 740, 230, 16, 0.4);
  gull(s, 860, 440, 14, 0.3);
}

// The low sun is at x = 140, so the tints on cliff and tower run from warm on the left to dark on
// the right. Moving it means changing those gradients as well as mood and glitter.
void paint_hammershus(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Evening, 140, 200);
  sky(s, m, 380);
  streaks(s, m, 12, 100, 350);
  sea(s, 380, kHeight, hex(0x8a8ab0), hex(0x2a3a60), 0.8);
  glitter(s, 140, 382, 640, 70, hex(0xffd8a0));
  // A lower headland far off along the coast.
  set(cr, distant(s, hex(0x5a5a6a), 0.6));
  poly(cr, {0, 382, 40, 366, 120, 360, 190, 372, 230, 382});
  cairo_fill(cr);
  // The granite headland: cliff faces dropping to the sea, grass on top.
  RGB rockc = hex(0x8a746a);
  double cliff[] = {250, 640, 262, 590, 300, 520, 318, 470, 350, 420, 392, 372, 430, 352,
                    520, 346, 640, 340, 760, 346, 860, 366, 980, 366, 980, 640};
  cliff_face(s, cliff, 13, rockc, 38);
  // Evening light: the face glows near the sun side and sinks into shadow
  // toward the foot and the far side.
  cairo_save(cr);
  poly_n(cr, cliff, 13);
  cairo_clip(cr);
  // The gradient runs diagonally, and cairo extends its end colours beyond both ends. cairo_paint
  // covers the whole clip, so without the clip the tint would spread over sea and sky.
  cairo_pattern_t* sh = cairo_pattern_create_linear(260, 340, 900, 640);
  cairo_pattern_add_color_stop_rgba(sh, 0, 1, 0.75, 0.45, 0.18);
  cairo_pattern_add_color_stop_rgba(sh, 0.5, 0.2, 0.1, 0.2, 0.1);
  cairo_pattern_add_color_stop_rgba(sh, 1, 0.08, 0.05, 0.16, 0.5);
  cairo_set_source(cr, sh);
  cairo_paint(cr);
  cairo_pattern_destroy(sh);
  cairo_restore(cr);
  // The green top with its edge of turf hanging over the rock.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 386, 380);
  cairo_curve_to(cr, 410, 356, 470, 340, 560, 336);
  cairo_curve_to(cr, 700, 330, 820, 340, 880, 356);
  cairo_line_to(cr, 980, 356);
  cairo_line_to(cr, 980, 378);
  cairo_curve_to(cr, 900, 376, 860, 368, 800, 362);
  // Walks right to left to finish the turf outline with 34 ragged points. The edge sinks as it
  // goes: y is 356 to 366 at x = 800 and about 368 to 378 at x = 404.
  for (double x = 800; x > 392; x -= 12) cairo_line_to(cr, x, 356 + (800 - x) * 0.03 + s.rng.range(0, 10));
  cairo_close_path(cr);
  vgrad(cr, 330, 380, hex(0x8aaa52), hex(0x4a6a30));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {380, 326, 980, 382}, hex(0x7a9a4a), 700, 6);
  cairo_restore(cr);
  // Sea birds on the ledges.
  for (int k = 0; k < 14; ++k) {
    // Separate declarators draw x first, then y. As arguments of one call the two draws could
    // happen in either order, and the layout could vary by compiler.
    double bx = s.rng.range(330, 620), by = s.rng.range(420, 600);
    set(cr, hex(0xf2f0ea));
    ellipse(cr, bx, by, 2.4, 1.6);
    cairo_fill(cr);
  }
  // The ruin: curtain walls of rough granite with brick patches and the
  // great tower with its window holes.
  RGB stone = hex(0xb4a494), brick = hex(0xa0503a);
  // Clips to a broken battlement outline, then lays stones and a tint inside it. Each 14 pixel
  // step is 8 at a random height and 6 at a notch 6 lower. The last step may pass x1: from 490 to
  // 600 it ends at 602. top must be the smaller y.
  auto wall = [&](double x0, double x1, double top, double base) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, base);
    for (double x = x0; x < x1; x += 14) {
      double t = top + s.rng.range(0, 12);
      cairo_line_to(cr, x, t);
      cairo_line_to(cr, x + 8, t);
      cairo_line_to(cr, x + 8, t + 6);
      cairo_line_to(cr, x + 14, t + 6);
    }
    cairo_line_to(cr, x1, base);
    cairo_close_path(cr);
    cairo_clip(cr);
    rubble_wall(s, {x0, top - 2, x1, base}, stone, 9);
    rect(cr, x0, top, x1 - x0, base - top);
    vgrad(cr, top, base, hex(0xffffff), hex(0x201820), 0.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, base);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.6, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.15, 0.3);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  };
  ground_shadow(cr, 660, 344, 260, 12, 0.45);
  wall(430, 880, 268, 346);
  wall(490, 600, 150, 340);
  double tx = 640, tw = 120;
  cairo_save(cr);
  poly(cr, {tx, 340, tx, 110, tx + 30, 100, tx + 40, 120, tx + 70, 96, tx + 90, 112, tx + tw, 108, tx + tw, 340});
  cairo_clip(cr);
  rubble_wall(s, {tx, 90, tx + tw, 340}, stone, 11);
  rect(cr, tx, 90, tw, 250);
  hgrad(cr, tx, tx + tw, hex(0xffd0a0), hex(0x201830), 0.0);
  cairo_pattern_t* g = cairo_pattern_create_linear(tx, 0, tx + tw, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.8, 0.55, 0.22);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.12, 0.08, 0.2, 0.4);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Laid after the tint, so the brick keeps its own colour, but inside the clip, so the broken top
  // still cuts it.
  brick_wall(s, {tx, 100, tx + 36, 150}, brick, 8, 4);
  cairo_restore(cr);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) {
      double wx = tx + 24 + c * 50, wy = 150 + r * 55;
      set(cr, lighter(stone, 0.3));
      rect(cr, wx - 3, wy - 3, 24, 36);
      cairo_fill(cr);
      // With y pointing down, kPi to 2 * kPi passes over the top. Radius 12 against 9 for the
      // opening leaves a pale rim.
      cairo_arc(cr, wx + 9, wy - 3, 12, kPi, 2 * kPi);
      cairo_fill(cr);
      set(cr, hex(0x2a2228));
      rect(cr, wx, wy, 18, 30);
      cairo_fill(cr);
      cairo_arc(cr, wx + 9, wy, 9, kPi, 2 * kPi);
      cairo_fill(cr);
    }
  set(cr, hex(0xffd8a0), 0.55);
  // Falls inside the upper right window, x 714 to 732 and y 150 to 180, so it has to follow the
  // loop that darkens the openings.
  rect(cr, tx + 74, 160, 10, 20);
  cairo_fill(cr);
  // Visitors walking up to the ruin, bushes along the path.
  for (double bx : {420.0, 455.0, 900.0, 940.0}) bush(s, bx, 352, 34, 20, hex(0x4a6a30));
  person(s, 450, 350, 14, hex(0xc84030), hex(0x2a2a30));
  person(s, 470, 348, 13, hex(0x2a4a7a), hex(0x2a2a30));
  person(s, 900, 358, 14, hex(0xe8d8b0), hex(0x3a3a40));
  foam(s, 200, 980, 600, 3, 12);
  gull(s, 300, 250, 22, 0.7);
}

// The church is placed from cx, base, w and h, mostly as fractions, but some heights are plain
// pixels, so resizing it needs those checked too.
void paint_oesterlars(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 200, 90);
  sky(s, m, 440);
  clouds(s, m, 6, 40, 200, 180);
  treeline(s, 12, -20, 980, 450, 80, hex(0x4a7a3a), 36);
  hills(s, 120, 470, 12, 300, hex(0x84ac54), hex(0x4a7a34));
  // The white round church: a drum with buttresses and a dark cone roof.
  double cx = 480, base = 520, w = 300, h = 200;
  RGB white = hex(0xf4f2ea), roof = hex(0x3a3634);
  ground_shadow(cr, cx + 40, base + 6, w * 0.7, 20, 0.4);
  round_tower(s, cx, base, w, h, white, false);
  // Upper drum (the defence storey) and the cone roof.
  round_tower(s, cx, base - h, w * 0.8, 50, white, false);
  cairo_save(cr);
  // The eaves at y = 274 overlap the upper drum, whose top is at 270, and at 276 wide overhang its
  // 240 by 18 on each side.
  poly(cr, {cx - w * 0.46, base - h - 46, cx, base - h - 190, cx + w * 0.46, base - h - 46});
  cairo_clip(cr);
  roof_tiles(s, {cx - w * 0.5, base - h - 190, cx + w * 0.5, base - h - 40}, roof, 6);
  hgrad(cr, cx - w * 0.5, cx + w * 0.5, hex(0x000000), hex(0xffffff), 0.0);
  cairo_restore(cr);
  set(cr, hex(0xf0f0ea));
  rect(cr, cx - 1.5, base - h - 220, 3, 34);
  rect(cr, cx - 9, base - h - 210, 18, 3);
  cairo_fill(cr);
  // Massive sloping buttresses around the drum.
  for (double k : {-0.62, -0.25, 0.25, 0.62}) {
    double bx = cx + k * w * 0.8;
    // The outer pair is narrower, 25.6 against 30.6, as if turned away on the curve of the drum.
    double bw = 34 * (1 - std::fabs(k) * 0.4);
    poly(cr, {bx - bw / 2, base, bx - bw / 2 + 8, base - h * 0.95, bx + bw / 2 - 8, base - h * 0.95, bx + bw / 2, base});
    hgrad(cr, bx - bw / 2, bx + bw / 2, lit(s, white), shaded(s, white));
    cairo_fill(cr);
    set(cr, shaded(s, roof));
    poly(cr, {bx - bw / 2 + 6, base - h * 0.95, bx, base - h * 1.05, bx + bw / 2 - 6, base - h * 0.95});
    cairo_fill(cr);
  }
  for (double k : {-0.44, 0.0, 0.44}) {
    // Centres at 374, 480 and 586 fall between the buttresses at 331, 420, 540 and 629.
    double wx = cx + k * w * 0.8;
    set(cr, hex(0x2a2c34));
    rect(cr, wx - 5, base - h * 0.7, 10, 28);
    cairo_fill(cr);
    cairo_arc(cr, wx, base - h * 0.7, 5, kPi, 2 * kPi);
    cairo_fill(cr);
  }
  door(s, cx - 18, base, 36, 56, hex(0x5a3a2a));
  // Churchyard wall and graves.
  set(cr, lit(s, hex(0xe8e4d8)));
  rect(cr, 0, 560, kWidth, 14);
  cairo_fill(cr);
  set(cr, hex(0x8a8478));
  rect(cr, 0, 572, kWidth, 4);
  cairo_fill(cr);
  grass(s, {0, 576, kWidth, kHeight}, hex(0x6a9a44), 900, 8);
  for (int k = 0; k < 10; ++k) rock(s, 60 + k * 90 + s.rng.sym(20), 610, 18, 26, hex(0x9a9890));
  static const RGB kMeadow[] = {hex(0xf8f4f0), hex(0xf0d050), hex(0xd8a0c8), hex(0xe05040)};
  flowers(s, {0, 585, kWidth, kHeight}, kMeadow, 4, 140, 2.4);
  tufts(s, {0, 615, kWidth, kHeight}, hex(0x5a8a3a), 40, 20);
}

}  // namespace places
