// Greenland and the Faroe Islands: Ilulissat, Nuuk, Tasiilaq, Gásadalur,
// Tinganes and Saksun.
#include "scenes/scenes.h"

namespace places {

namespace {

// An iceberg standing in the water at `water`, with its mirror image below.
void berg(Scene& s, std::initializer_list<double> xy, double water, const Mood& m) {
  // The list holds flat x, y pairs, so ten numbers make five points and an odd last value would be
  // dropped. The pointer is good only during this call, because the list's backing array dies with
  // the caller's expression.
  const double* p = xy.begin();
  int n = int(xy.size() / 2);
  // The bounds start at opposite extremes so that the first point replaces them. y grows downwards
  // in cairo, so the top of the berg is its smallest y. An empty list would leave the extremes in
  // place and give a nonsense foot and reflection.
  double x0 = 1e9, x1 = -1e9, top = 1e9;
  for (int i = 0; i < n; ++i) {
    x0 = std::min(x0, p[2 * i]);
    x1 = std::max(x1, p[2 * i]);
    top = std::min(top, p[2 * i + 1]);
  }
  RGB lit_c = mix(hex(0xffffff), m.sun, 0.45);
  iceberg(s, p, n, lit_c, hex(0x7f9fd0));
  // Sea-worn foot in turquoise.
  cairo_t* cr = s.cr;
  set(cr, hex(0x5ab8c8), 0.6);
  // The foot is inset 4 at each end and stops at the waterline. The first far berg spans x 560 to
  // 720 at water 302, which gives a strip 152 wide from y 298 to 302.
  rect(cr, x0 + 4, water - 4, x1 - x0 - 8, 4);
  cairo_fill(cr);
  // Called last, so the body and its foot are already on the surface when the mirror image is
  // made. The image reaches 80% of the berg's height below the waterline, cut off at the canvas
  // bottom: water 372 and top 150 give 372 + 222 * 0.8 = 549.6, truncated to 549.
  reflect_part(s, int(water), int(std::min<double>(kHeight, water + (water - top) * 0.8)), int(x0) - 2,
               int(x1) + 2, 3, hex(0x2a3660), 0.45);
}

}  // namespace

// Paints from back to front, since cairo lays each shape over what is there: sky, water, bergs,
// light on the water, then the small ice and the gull. Draws from s.rng happen in code order, so
// adding or moving one changes the random shapes after it.
void paint_ilulissat(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::MidnightSun, 470, 262);
  // The x of 470 given to the mood is repeated by the glow and the glitter below, which keeps the
  // light in one column. Change them together. The 300 given to the sky is also where the water
  // rectangle starts.
  sky(s, m, 300);
  streaks(s, m, 14, 150, 280);
  // Calm water of the ice fjord.
  rect(cr, 0, 300, kWidth, 340);
  vgrad(cr, 300, kHeight, hex(0x8a7aa0), hex(0x1e2a52));
  cairo_fill(cr);
  glow(cr, 470, 304, 260, hex(0xffc890), 0.35);
  // Far bergs on the horizon, then larger ones nearer.
  berg(s, {560, 302, 590, 286, 640, 290, 676, 276, 720, 302}, 302, m);
  // The waterlines run 302, 304, 310, 318, 372, 420 and 470 in call order. Keep new bergs sorted
  // this way, or a far berg and its reflection will cover a nearer one.
  berg(s, {130, 304, 160, 282, 210, 288, 240, 300}, 304, m);
  berg(s, {740, 310, 770, 270, 800, 262, 830, 226, 870, 232, 890, 270, 930, 284, 950, 310}, 310, m);
  berg(s, {300, 318, 330, 290, 352, 296, 380, 280, 420, 318}, 318, m);
  // This outline starts at x -10, so the berg runs out of the picture on the left instead of
  // ending at its edge.
  berg(s, {-10, 372, 20, 240, 60, 200, 100, 214, 150, 150, 200, 168, 230, 230, 270, 250, 300, 300,
           330, 372}, 372, m);
  berg(s, {560, 420, 600, 340, 640, 330, 690, 356, 730, 352, 770, 420}, 420, m);
  berg(s, {380, 470, 400, 450, 450, 444, 480, 470}, 470, m);
  // Glitter and ripples go on after the bergs so that they also cross the reflections.
  glitter(s, 470, 304, kHeight, 80, hex(0xffe0a8));
  ripples(s, {0, 305, kWidth, kHeight}, hex(0xffd8b0), 900);
  // Small growlers of broken ice close by.
  for (int i = 0; i < 26; ++i) {
    double x = s.rng.range(0, kWidth), y = s.rng.range(480, 630);
    // Size grows with nearness: the factor is 0.96 at y 480 and 1.26 at y 630, so widths run from
    // about 10 to 50.
    double w = s.rng.range(10, 40) * (y / 500.0);
    set(cr, hex(0x2a3464), 0.5);
    // The dark patch goes down first and reaches 0.6 of the width to each side, while the ice
    // reaches only 0.5, so a rim of it shows around the growler.
    ellipse(cr, x, y + 2, w * 0.6, w * 0.1);
    cairo_fill(cr);
    double hgt = w * s.rng.range(0.12, 0.3);
    // The temporary list lives until the end of this whole call expression, so its pointer can be
    // passed directly. The count of 5 must match the ten numbers. The peak stands at 1.2 times
    // hgt, the right shoulder at 0.6.
    iceberg(s, std::initializer_list<double>{x - w / 2, y, x - w * 0.3, y - hgt, x + w * 0.1, y - hgt * 1.2,
                                             x + w * 0.4, y - hgt * 0.6, x + w / 2, y}.begin(), 5,
            mix(hex(0xffffff), m.sun, 0.4), hex(0x7f9fd0));
  }
  gull(s, 620, 170, 18, 0.6);
}

}  // namespace places

namespace places {

namespace {

// A green Faroese slope: steep grass over dark basalt ledges.
void basalt_slope(Scene& s, std::initializer_list<double> xy, RGB grass_c) {
  // Fills the outline with a gradient, turns the same outline into a clip, then draws ledges and
  // grass across the whole bounding box and lets the clip trim them to the slope.
  cairo_t* cr = s.cr;
  const double* p = xy.begin();
  int n = int(xy.size() / 2);
  // The bounding box drives the gradient, the ledge rows and the amount of grass, so a taller
  // outline gets more ledges and a larger one more grass.
  double miny = 1e9, maxy = -1e9, minx = 1e9, maxx = -1e9;
  for (int i = 0; i < n; ++i) {
    minx = std::min(minx, p[2 * i]);
    maxx = std::max(maxx, p[2 * i]);
    miny = std::min(miny, p[2 * i + 1]);
    maxy = std::max(maxy, p[2 * i + 1]);
  }
  cairo_save(cr);
  poly_n(cr, p, n);
  vgrad(cr, miny, maxy, lit(s, grass_c), darker(grass_c, 0.3));
  // The fill must preserve the path, because the clip on the next line is made from it. A plain
  // cairo_fill would clear the path and leave an empty clip that hides the ledges and grass.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // One draw per slope gives its ledges their own wave pattern, shared by the whole loop through
  // the seed.
  uint32_t seed = uint32_t(s.rng.next());
  // Ledges start 30 below the top and lie 24 to 40 apart. A slope from y 280 to 362 gets its first
  // at 310 and then one or two more.
  for (double y = miny + 30; y < maxy; y += s.rng.range(24, 40)) {
    cairo_new_path(cr);
    cairo_move_to(cr, minx, y);
    // Neighbouring points differ by only 0.12 in the noise argument, so the line bends gently, and
    // adding y makes each ledge read another stretch of noise. A noise value of 0.75 shifts the
    // point 4 down.
    for (double x = minx; x <= maxx; x += 12) cairo_line_to(cr, x, y + (noise1(seed, x * 0.01 + y) - 0.5) * 16);
    set(cr, hex(0x3a3a38), 0.45);
    cairo_set_line_width(cr, s.rng.range(2, 5));
    cairo_stroke(cr);
  }
  // The amount follows the bounding box, at one per 60 square units: 420 wide and 82 high gives
  // 574. What falls outside the outline is clipped away, so a thin diagonal slope shows fewer.
  grass(s, {minx, miny, maxx, maxy}, grass_c, int((maxx - minx) * (maxy - miny) / 60), 7);
  // Drops the clip. Without it the rest of the scene would be confined to this slope.
  cairo_restore(cr);
}

}  // namespace

void paint_nuuk(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Winter, 760, 120);
  sky(s, m, 360);
  clouds(s, m, 4, 40, 160, 170);
  // Sermitsiaq, the horn-shaped mountain across the fjord.
  static const double kMountain[] = {380, 372, 470, 300, 540, 250, 590, 200, 620, 150, 650, 110, 672, 96,
                                     690, 130, 720, 200, 780, 250, 860, 300, 980, 340, 980, 372};
  // The point counts passed here and for the ridge must equal half the array lengths, 13 and 5.
  // Both outlines end at y 372, and the sea painted next from 370 hides their straight feet.
  mountain(s, kMountain, 13, hex(0x6a6a78), hex(0xf4f6fa), 240);
  static const double kRidge[] = {-10, 372, 100, 330, 200, 320, 300, 340, 400, 372};
  mountain(s, kRidge, 5, hex(0x7a7a88), hex(0xf4f6fa), 340);
  sea(s, 370, 470, hex(0x5a7aa0), hex(0x2a4a70), 0.6);
  // Coloured wooden houses on the rocks.
  cairo_save(cr);
  // The upper edge of the land lies between y 430 and 470, so it overlaps the sea, which ends at
  // 470, and leaves no gap. The same path becomes the clip that keeps rocks and snow on the land.
  poly(cr, {-10, 470, 200, 440, 500, 450, 980, 430, 980, kHeight, -10, kHeight});
  set(cr, hex(0x6a6a70));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  for (int k = 0; k < 40; ++k) rock(s, s.rng.range(0, kWidth), s.rng.range(450, 660), s.rng.range(40, 120), s.rng.range(20, 50), hex(0x7a767a));
  dabs(s, {0, 430, kWidth, kHeight}, hex(0xf4f6fa), 0.03, 300, 2, 6, 0.8);
  cairo_restore(cr);
  static const RGB kHouses[] = {hex(0xc8302a), hex(0x2a5aa8), hex(0xf0c030), hex(0x2a8a5a), hex(0xf0f0ea)};
  // One hand-placed house: its position, the y it stands on and its width. The other measures are
  // derived from w, so a house of width 70 gets 38.5 and 28 and all keep the same proportions.
  struct Spot { double x, base, w; };
  static const Spot kSpots[] = {{40, 500, 70}, {160, 480, 60}, {270, 520, 80}, {420, 490, 60},
                                {560, 530, 70}, {680, 480, 66}, {800, 510, 72}, {120, 600, 84}, {620, 620, 90}};
  int i = 0;
  // Table order is paint order, so the two lowest houses, at 600 and 620, come last and stand in
  // front. Five colours cycle over nine houses: the sixth is red again.
  for (const Spot& h : kSpots) {
    house(s, h.x, h.base, h.w, h.w * 0.55, kHouses[i % 5], hex(0x2a2a30), h.w * 0.4, true);
    ++i;
  }
}

void paint_tasiilaq(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Winter, 220, 120);
  sky(s, m, 330);
  clouds(s, m, 4, 40, 150, 160);
  static const double kPeaks[] = {-10, 340, 60, 220, 120, 160, 170, 200, 240, 120, 300, 180, 380, 250,
                                  460, 200, 540, 100, 600, 170, 680, 210, 760, 140, 840, 90, 900, 170,
                                  980, 200, 980, 340};
  // The 16 points end at y 340, and the ice painted from 330 covers the straight foot of the
  // range.
  mountain(s, kPeaks, 16, distant(s, hex(0x6a6672), 0.3), hex(0xf6f8fc), 240);
  haze_band(s, 326, 18, 0.35);
  // The bay filled with sea ice, leads of dark water between the floes.
  rect(cr, 0, 330, kWidth, 140);
  vgrad(cr, 330, 470, hex(0xdfe8f2), hex(0xc8d8e8));
  cairo_fill(cr);
  for (int k = 0; k < 30; ++k) {
    double y = s.rng.range(335, 465), x = s.rng.range(0, kWidth);
    set(cr, hex(0x3a5070), 0.7);
    // Leads widen and thicken towards the viewer: the width factor goes from 0.84 at y 335 to 1.16
    // at 465, and the thickness term from 1.6 to 4.2.
    ellipse(cr, x, y, s.rng.range(20, 80) * (y / 400), 1.5 + (y - 330) * 0.02);
    cairo_fill(cr);
  }
  brush(s, {0, 330, kWidth, 470}, 1200, 20, 3, 0, 0.2, 0.04, 0.6);
  // The village on snowy slopes in front.
  cairo_save(cr);
  poly(cr, {-10, 480, 300, 450, 700, 470, 980, 440, 980, kHeight, -10, kHeight});
  vgrad(cr, 440, kHeight, hex(0xf4f6fa), hex(0xc8d4e4));
  cairo_fill_preserve(cr);
  // The clip keeps the rocks and the snow strokes, which are scattered over a plain rectangle, off
  // the sea ice.
  cairo_clip(cr);
  for (int k = 0; k < 30; ++k) rock(s, s.rng.range(0, kWidth), s.rng.range(470, 660), s.rng.range(30, 80), s.rng.range(10, 30), hex(0x6a6870));
  brush(s, {0, 440, kWidth, kHeight}, 1500, 18, 3, 0, 0.3, 0.04, 0.6);
  cairo_restore(cr);
  static const RGB kHouses[] = {hex(0xc8302a), hex(0x2a5aa8), hex(0xf0c030), hex(0x2a8a5a), hex(0x8a3a8a)};
  int i = 0;
  // Steps of 90 to 140 against a width of 56 keep neighbours at least 34 apart, so the random,
  // unsorted base heights cause no wrong overlaps. Stopping 60 short of the edge leaves room for
  // the last house.
  for (double x = 20; x < kWidth - 60; x += s.rng.range(90, 140)) {
    double base = 500 + s.rng.range(0, 110);
    house(s, x, base, 56, 32, kHouses[i % 5], hex(0x2a2a30), 24, true);
    ++i;
  }
  crowd(s, {60, 560, 900, 630}, 4, 30, 40);
}

void paint_gasadalur(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Overcast, 600, 100);
  sky(s, m, 360);
  clouds(s, m, 7, 40, 220, 220);
  sea(s, 360, kHeight, hex(0x6a8aa0), hex(0x1e3a58), 1.0);
  // The island of Mykines across the water, the green cliffs and valley.
  basalt_slope(s, {560, 362, 640, 300, 760, 280, 900, 300, 980, 330, 980, 362}, distant(s, hex(0x5a8a48), 0.4));
  basalt_slope(s, {-10, 120, 120, 100, 260, 150, 360, 240, 480, 300, 520, 340, 500, 400, 440, 500, -10, 500},
               hex(0x5a9a48));
  // The basalt cliff down to the sea in layered steps, the waterfall
  // leaping off its edge into the surf at its foot.
  static const double kCliff[] = {-10, 418, 420, 418, 470, 400, 510, 470, 530, 540, 548, 604, -10, 604};
  // The same seven points serve as the cliff and, just below, as the clip for its ledges, so both
  // always follow one shape.
  cliff_face(s, kCliff, 7, hex(0x5a5a56), 22);
  cairo_save(cr);
  poly_n(cr, kCliff, 7);
  cairo_clip(cr);
  // The step is drawn anew after each ledge, 26 to 36 apart, which gives five to seven ledges
  // between 440 and 604.
  for (double y = 440; y < 604; y += 26 + s.rng.range(0, 10)) {
    // Green ledges where grass holds on the basalt layers.
    set(cr, hex(0x4a7a3a), 0.55);
    cairo_move_to(cr, -10, y);
    // Only the upper edge is jittered; the lower one is straight at y + 3. The band runs past the
    // cliff to x 560 and the clip cuts it at the rock's slanting edge.
    for (double x = -10; x < 560; x += 20) cairo_line_to(cr, x, y + s.rng.sym(2));
    cairo_line_to(cr, 560, y + 3);
    cairo_line_to(cr, -10, y + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  set(cr, hex(0x5a9a48));
  // This lip of grass reaches y 420, 2 below the cliff's level top edge, and so hides the seam
  // between slope and rock.
  poly(cr, {-10, 420, 420, 420, 470, 400, 470, 392, -10, 400});
  cairo_fill(cr);
  // Starts at 410, inside the grass lip, and ends at 602 near the cliff foot at 604. It must
  // follow the lip, or the grass would cover its upper end.
  waterfall(s, 360, 410, 602, 16);
  foam(s, -10, 560, 600, 2.6, 6);
  foam(s, 540, 960, 612, 2.2, 8);
  // The turf-roofed village on the slope above.
  turf_house(s, 80, 390, 70, 36, hex(0x2a2a2e), hex(0x5a8a38));
  turf_house(s, 190, 380, 60, 32, hex(0xf0f0ea), hex(0x5a8a38));
  turf_house(s, 120, 330, 56, 30, hex(0xa8302a), hex(0x5a8a38));
  church(s, 250, 350, 0.5, hex(0xf4f2ea), hex(0x2a2a30), true);
  for (int k = 0; k < 6; ++k) {
    set(cr, hex(0xf0f0ea));
    // Six pale dots step 25 right and 8 down, from 300, 270 to 425, 310, which keeps them on the
    // grass below the falling edge of the slope.
    ellipse(cr, 300 + k * 25, 270 + k * 8, 5, 3);
    cairo_fill(cr);
  }
  for (int k = 0; k < 5; ++k) gull(s, s.rng.range(500, 900), s.rng.range(100, 300), s.rng.range(14, 24), 0.6);
}

void paint_tinganes(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Morning, 760, 120);
  sky(s, m, 300);
  clouds(s, m, 6, 40, 200, 190);
  basalt_slope(s, {-10, 300, 200, 250, 480, 230, 760, 250, 980, 280, 980, 320, -10, 320}, distant(s, hex(0x5a8a48), 0.3));
  // Tórshavn climbing the slope behind the harbour: rows of small bright
  // houses in the haze and the white church tower.
  static const RGB kTown[] = {hex(0xf0ece4), hex(0xc83a30), hex(0xe8c040), hex(0x3a6a9a),
                              hex(0x2a2a2e), hex(0x6aa0b8), hex(0xe8e0d0)};
  for (int row = 0; row < 4; ++row) {
    // Rows stand at 262, 276, 290 and 304, far to near, so each lower row overlaps the one behind
    // it.
    double y = 262 + row * 14;
    for (double x = -10 + s.rng.range(0, 20); x < kWidth; x += s.rng.range(16, 30)) {
      // Leaves out houses that would stand above the hill. The limit is 250 at x 480 and rises
      // 0.07 per unit to either side, so the row at 262 survives only about 171 units each way.
      // The skip still runs the loop's step, so x moves on.
      if (y < 250 + std::fabs(x - 480) * 0.07) continue;
      // Haze falls from 0.45 in the far row to 0.21 in the near one. The 7 must match the length
      // of kTown.
      RGB c = distant(s, kTown[s.rng.below(7)], 0.45 - row * 0.08);
      double w = s.rng.range(9, 15), h = s.rng.range(6, 9);
      set(cr, c);
      rect(cr, x, y - h, w, h);
      cairo_fill(cr);
      set(cr, distant(s, s.rng.chance(0.5) ? hex(0x2a2a30) : hex(0x7a3a30), 0.4 - row * 0.08));
      poly(cr, {x - 1, y - h, x + w / 2, y - h - 5, x + w + 1, y - h});
      cairo_fill(cr);
    }
  }
  set(cr, distant(s, hex(0xf4f2ea), 0.3));
  rect(cr, 606, 236, 12, 44);
  cairo_fill(cr);
  set(cr, distant(s, hex(0x3a3a40), 0.3));
  poly(cr, {604, 236, 612, 218, 620, 236});
  cairo_fill(cr);
  // The harbour around the point.
  sea(s, 318, kHeight, hex(0x6a8aa8), hex(0x1e3a58), 0.7);
  // Quay and moored boats along the far side of the harbour.
  set(cr, distant(s, hex(0x7a7874), 0.3));
  rect(cr, 0, 330, kWidth, 6);
  cairo_fill(cr);
  // The x position also picks the look: the two boats left of 300 are blue, the two right of 500
  // are cream and get the opposite last flag.
  for (double bx : {60.0, 250.0, 700.0, 830.0}) {
    // The boat is drawn into the sprite's own scene, not into s, and is put into the picture by
    // the matching sprite_end. Both calls carry the same waterline, 346, and must change together.
    Sprite sp = sprite_begin(s);
    fishing_boat(sp.scene, bx, 346, 0.45, bx < 300 ? hex(0x2a5a8a) : hex(0xe8e4da), bx > 500);
    sprite_end(s, sp, 346, 20, 0.6, hex(0x3a5a78));
  }
  // The rocky point of dark basalt with its red wooden buildings.
  double point[] = {80, 510, 100, 470, 200, 424, 460, 414, 720, 410, 860, 460, 880, 500, 880, 512};
  cliff_face(s, point, 8, hex(0x5a5856), 18);
  cairo_save(cr);
  // The rock outline is used again as a clip, so the grass cap and its tufts cannot spill over the
  // harbour.
  poly_n(cr, point, 8);
  cairo_clip(cr);
  set(cr, hex(0x6a9a48), 0.9);
  poly(cr, {180, 432, 460, 420, 720, 416, 820, 446, 700, 436, 460, 432, 200, 440});
  cairo_fill(cr);
  tufts(s, {160, 420, 840, 450}, hex(0x7aa050), 80, 7);
  cairo_restore(cr);
  // Left edges and widths, paired by index. The gaps between houses are 12 to 20 units, so a
  // changed width needs the next x checked.
  static const double kX[] = {170, 272, 384, 500, 600, 716};
  static const double kW[] = {90, 100, 96, 88, 104, 70};
  for (int i = 0; i < 6; ++i) {
    bool white = i == 2;
    double base = 436 - (i % 2) * 6;
    // The shadow is laid before its house, which then covers most of it. Its centre sits 8 right
    // of the house's middle.
    ground_shadow(cr, kX[i] + kW[i] / 2 + 8, base, kW[i] * 0.55, 5, 0.4);
    turf_house(s, kX[i], base, kW[i], i == 5 ? 44 : 60, white ? hex(0xf0ece4) : hex(0xa8302a), hex(0x5a8a38));
  }
  // The Faroese flag over the point.
  set(cr, hex(0xe8e4dc));
  rect(cr, 460, 300, 3, 110);
  cairo_fill(cr);
  // Three layers build the flag: a white field, a blue cross 10 wide and a red cross 6 wide inside
  // it, which leaves 2 of blue on each side. The pole ends at x 463, where the field begins.
  double fx = 463, fy = 302, fw = 44, fh = 30;
  set(cr, hex(0xf8f8f4));
  rect(cr, fx, fy, fw, fh);
  cairo_fill(cr);
  set(cr, hex(0x2a5aa8));
  rect(cr, fx + 11, fy, 10, fh);
  rect(cr, fx, fy + 10, fw, 10);
  cairo_fill(cr);
  set(cr, hex(0xd82a2a));
  rect(cr, fx + 13, fy, 6, fh);
  rect(cr, fx, fy + 12, fw, 6);
  cairo_fill(cr);
  person(s, 330, 440, 12, hex(0x2a4a7a), hex(0x2a2a30));
  person(s, 560, 436, 12, hex(0xc84030), hex(0x2a2a30));
  // Mirrors the point only after its houses, flag and people are painted, and before the near
  // boats, which bring their own reflections as sprites.
  reflect_part(s, 508, kHeight, 80, 880, 4, hex(0x1e3a58), 0.5);
  ripples(s, {60, 510, 900, kHeight}, hex(0xc8dcf0), 500);
  {
    Sprite sp = sprite_begin(s);
    small_boat(sp.scene, 30, 420, 60, hex(0xf0ece4));
    sprite_end(s, sp, 420, 24, 0.7, hex(0x2a4a68));
  }
  {
    Sprite sp = sprite_begin(s);
    fishing_boat(sp.scene, 660, 590, 0.85, hex(0x2a5a8a), false);
    sprite_end(s, sp, 590, 50, 0.7, hex(0x1e3a58));
  }
  gull(s, 400, 160, 20, 0.7);
  gull(s, 440, 180, 14, 0.4);
}

void paint_saksun(Scene& s) {
  cairo_t* cr = s.cr;
  Mood m = mood(Time::Day, 500, 80);
  sky(s, m, 300);
  clouds(s, m, 6, 40, 180, 200);
  // Steep green valley sides closing in on the lagoon.
  basalt_slope(s, {-10, 60, 120, 80, 300, 200, 420, 320, 460, 420, -10, 420}, hex(0x5a9a48));
  basalt_slope(s, {980, 40, 820, 90, 640, 220, 540, 330, 520, 420, 980, 420}, hex(0x5a9a48));
  // The tidal lagoon winding in from the sea between the slopes: open sea
  // in the gap, a sandy channel, then the round lagoon below the church.
  set(cr, hex(0x6a9ab8));
  // Reaches down to y 318 while the channel starts at 316, so the two waters overlap without a
  // gap.
  poly(cr, {420, 300, 560, 300, 548, 318, 430, 318});
  cairo_fill(cr);
  cairo_new_path(cr);
  // Runs down the left bank, round the lagoon and back up the right bank to the mouth. The first
  // four curves are repeated for the rim below, so a change here must be made there too.
  cairo_move_to(cr, 428, 316);
  cairo_curve_to(cr, 440, 330, 430, 346, 400, 362);
  cairo_curve_to(cr, 350, 384, 300, 400, 318, 420);
  cairo_curve_to(cr, 340, 438, 460, 446, 560, 438);
  cairo_curve_to(cr, 660, 430, 690, 410, 640, 390);
  cairo_curve_to(cr, 590, 372, 540, 362, 530, 342);
  cairo_curve_to(cr, 524, 330, 540, 322, 550, 316);
  cairo_close_path(cr);
  cairo_save(cr);
  vgrad(cr, 316, 446, hex(0x9ac8d8), hex(0x4a8aa8));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Sand flats showing at low tide, wet edges darker.
  struct Flat { double x, y, rx, ry; };
  static const Flat kFlats[] = {{486, 326, 34, 6}, {470, 352, 60, 9}, {560, 404, 70, 10},
                                {400, 410, 46, 7}};
  // The dark ellipse is larger and the light one is shifted 2 left and 1 up, so the wet edge is 6
  // wide on the right but only 2 on the left.
  for (const Flat& f : kFlats) {
    set(cr, hex(0xb8a880));
    ellipse(cr, f.x, f.y, f.rx + 4, f.ry + 2);
    cairo_fill(cr);
    set(cr, hex(0xe0d2aa));
    ellipse(cr, f.x - 2, f.y - 1, f.rx, f.ry);
    cairo_fill(cr);
  }
  ripples(s, {300, 316, 700, 446}, hex(0xe8f4f8), 260);
  glitter(s, 480, 318, 440, 40, hex(0xffffff));
  cairo_restore(cr);
  // A soft grassy rim around the water.
  cairo_new_path(cr);
  // Traces only the left bank and the near shore and is not closed, so no line crosses the mouth.
  // It comes after the restore because the water's clip would cut away the outer half of the
  // stroke.
  cairo_move_to(cr, 428, 316);
  cairo_curve_to(cr, 440, 330, 430, 346, 400, 362);
  cairo_curve_to(cr, 350, 384, 300, 400, 318, 420);
  cairo_curve_to(cr, 340, 438, 460, 446, 560, 438);
  cairo_curve_to(cr, 660, 430, 690, 410, 640, 390);
  set(cr, hex(0x8a8a60), 0.7);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 420);
  cairo_curve_to(cr, 200, 400, 300, 440, 420, 446);
  cairo_curve_to(cr, 560, 452, 700, 430, 980, 410);
  cairo_line_to(cr, 980, kHeight);
  cairo_line_to(cr, -10, kHeight);
  cairo_close_path(cr);
  vgrad(cr, 400, kHeight, hex(0x6aa850), hex(0x3a7a34));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  grass(s, {0, 400, kWidth, kHeight}, hex(0x6aa850), 1600, 9);
  static const RGB kMeadow[] = {hex(0xf4f0e0), hex(0xf0d040), hex(0xc89ad8)};
  flowers(s, {0, 560, kWidth, kHeight}, kMeadow, 3, 160, 2.2);
  cairo_restore(cr);
  // The little church with its grass roof, stone wall around the yard.
  church(s, 320, 470, 1.2, hex(0xf4f2ea), hex(0x5a8a38), true);
  tufts(s, {330, 380, 560, 420}, hex(0x6a9a40), 60, 8);
  set(cr, hex(0x6a6864));
  // Stones 12 wide are set 10 apart, so 42 of them overlap into one unbroken wall from x 220.
  for (double x = 220; x < 640; x += 10) {
    rock(s, x, 500, 12, 10, hex(0x7a7874));
  }
  turf_house(s, 700, 470, 80, 40, hex(0x2a2a2e), hex(0x5a8a38));
  for (int k = 0; k < 6; ++k) {
    double x = s.rng.range(100, 900), y = s.rng.range(540, 620);
    set(cr, hex(0xf0f0ea));
    ellipse(cr, x, y, 10, 6);
    cairo_fill(cr);
    set(cr, hex(0x2a2a2a));
    // The head is placed 9 right and 2 up from the body, so all six sheep face right.
    ellipse(cr, x + 9, y - 2, 3, 3);
    cairo_fill(cr);
  }
}

}  // namespace places
