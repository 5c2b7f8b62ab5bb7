// The scene library: skies, water, land, buildings, structures, vessels and
// figures that the place scenes are composed from. Positions are picture
// pixels; `base` is the ground line a thing stands on.
#pragma once

#include "paint.h"

namespace places {

// ---- sky.cpp -------------------------------------------------------------

enum class Time { Day, Morning, Evening, Dusk, Night, Overcast, MidnightSun, Winter, Golden };

struct Mood {
  RGB top, mid, horizon;
  RGB sun;
  double sun_x, sun_y, sun_r;
  bool show_sun;
  bool moon;
  RGB cloud_lit, cloud_shade;
  int stars;
  Light light;
};

Mood mood(Time t, double sun_x = 700, double sun_y = 120);
// Gradient sky down to the horizon with its sun or moon and brushed texture.
void sky(Scene& s, const Mood& m, double horizon);
// Cumulus clouds: count of them scattered between heights y0 and y1.
void clouds(Scene& s, const Mood& m, int count, double y0, double y1, double size);
void cloud(Scene& s, const Mood& m, double x, double y, double w, double h);
// Long flat streaks of cloud (evening and overcast skies).
void streaks(Scene& s, const Mood& m, int count, double y0, double y1);

// ---- sea.cpp -------------------------------------------------------------

// Open water between the horizon y0 and y1: gradient, waves growing nearer.
void sea(Scene& s, double y0, double y1, RGB far, RGB near, double wave);
// The band of glitter the sun or moon throws on the water.
void glitter(Scene& s, double x, double y0, double y1, double width, RGB c);
// A breaking wave line of foam along y (with small vertical wobble).
void foam(Scene& s, double x0, double x1, double y, double thickness, double wobble);
// Ripple strokes on water that already holds a reflection.
void ripples(Scene& s, Box b, RGB light, int count);

// ---- land.cpp ------------------------------------------------------------

// Builds a path: a noisy ridge from x=-10 to x=970 closed down to bottom.
void ridge_path(cairo_t* cr, uint32_t seed, double base, double amp, double wavelength,
                double bottom);
double ridge_y(uint32_t seed, double x, double base, double amp, double wavelength);
// Rolling land under a noisy ridge, shaded top to bottom, grass-textured.
void hills(Scene& s, uint32_t seed, double base, double amp, double wavelength, RGB top, RGB bottom,
           double bottom_y = kHeight);
// Grass texture for a box already painted (and clipped by the caller).
void grass(Scene& s, Box b, RGB base, int count, double len);
void tree(Scene& s, double x, double base, double h, RGB leaf);
void conifer(Scene& s, double x, double base, double h, RGB leaf);
void treeline(Scene& s, uint32_t seed, double x0, double x1, double base, double h, RGB leaf,
              double spacing);
void bush(Scene& s, double x, double base, double w, double h, RGB leaf);
void rock(Scene& s, double cx, double base, double w, double h, RGB c);
// A mountain as a polygon of points (x,y pairs), rock with snow above snow_y.
void mountain(Scene& s, const double* xy, int points, RGB rock_c, RGB snow, double snow_y);
// Tall grass blades (marram, reeds).
void tufts(Scene& s, Box b, RGB c, int count, double h);
void flowers(Scene& s, Box b, const RGB* colours, int ncolours, int count, double r);
// Cobbled paving in a box, stones shrinking toward the top (distance).
void cobbles(Scene& s, Box b, RGB c);
// Sand with wind ripples.
void sand(Scene& s, Box b, RGB light_c, RGB dark_c, double ripple_gap);
// Layered chalk cliff face between a top edge and a foot line.
void chalk_cliff(Scene& s, const double* top, int ntop, double foot_y, RGB chalk,
                 bool flint_bands);
// A rock cliff inside the polygon: blocky facets lit on the light side,
// dark joints between them, ledges and lichen.
void cliff_face(Scene& s, const double* xy, int points, RGB c, double block);
void iceberg(Scene& s, const double* xy, int points, RGB lit_c, RGB shade_c);
void waterfall(Scene& s, double x, double top, double bottom, double width);

// ---- buildings.cpp -------------------------------------------------------

enum class Gable { Pointed, Stepped, Curved, Eaves, Flat };

void window(Scene& s, double x, double y, double w, double h, RGB frame, RGB glass, bool lit);
void window_grid(Scene& s, double x, double y, double w, double h, int cols, int rows,
                 RGB frame, RGB glass, double lit_chance);
void door(Scene& s, double x, double base, double w, double h, RGB c);
void brick_wall(Scene& s, Box b, RGB c, double brick_w, double brick_h);
// Rough stone masonry: courses of irregular stones in mortar.
void rubble_wall(Scene& s, Box b, RGB c, double stone);
void roof_tiles(Scene& s, Box b, RGB c, double row_h);
// A tall gabled town house: facade from x to x+w, eaves at base-h.
void townhouse(Scene& s, double x, double base, double w, double h, RGB wall, RGB roof,
               Gable g, int floors, bool lit_windows = false);
// A low house with half-timbered walls and its roof eave toward us.
void timber_house(Scene& s, double x, double base, double w, double h, RGB infill,
                  RGB timber, RGB roof, double roof_h, bool lit_windows = false);
// A simple house with pitched roof seen slightly from the side (wood or plaster).
void house(Scene& s, double x, double base, double w, double h, RGB wall, RGB roof,
           double roof_h, bool clapboard, bool lit_windows = false);
// A tall pointed spire (copper), from the top of a tower at (cx, base).
void spire(Scene& s, double cx, double base, double w, double h, RGB c);
// A Renaissance spire: bulbs, lanterns and a needle.
void bulb_spire(Scene& s, double cx, double base, double w, double h, RGB c);
// A dome with ribs and a lantern, resting on (cx, base).
void dome(Scene& s, double cx, double base, double r, double h, RGB c, bool lantern);
// A plain tower with walls from base up h, flat top.
void tower(Scene& s, double cx, double base, double w, double h, RGB wall, bool brick);
// A round tower (cylinder shading).
void round_tower(Scene& s, double cx, double base, double w, double h, RGB wall, bool brick);
// A Danish village church: nave with red roof, tower with stepped gables.
void church(Scene& s, double x, double base, double scale, RGB wall, RGB roof, bool west_left);
// A palace wing with rows of windows, a hipped roof and an optional pediment.
void palace(Scene& s, double x, double base, double w, double h, RGB wall, RGB roof, int floors,
            bool pediment, double roof_h);
// A house with a grass roof (Faroe Islands).
void turf_house(Scene& s, double x, double base, double w, double h, RGB wall, RGB turf);
void flag(Scene& s, double x, double top, double pole_h, double fw, double wave, bool pennant);

// ---- structures.cpp ------------------------------------------------------

void lighthouse(Scene& s, double cx, double base, double w, double h, RGB body, RGB band,
                bool lamp_on);
void windmill(Scene& s, double cx, double base, double w, double h, RGB body, double sail_angle);
void turbine(Scene& s, double cx, double base, double h, double angle, double haze);
// Cable-stayed bridge: deck from x0 to x1 at deck_y, pylons at the given x.
void cable_bridge(Scene& s, double x0, double x1, double deck_y, const double* pylon_x,
                  int npylons, double pylon_h, RGB c, bool h_pylons);
void suspension_bridge(Scene& s, double x0, double x1, double deck_y, double p0, double p1,
                       double pylon_h, RGB c);
void truss_bridge(Scene& s, double x0, double x1, double deck_y, double truss_h, int spans,
                  RGB c);
// Arch bridge; its piers stand down to foot_y (the water line at the bridge).
void arch_bridge(Scene& s, double x0, double x1, double deck_y, double a0, double a1,
                 double arch_h, RGB c, double foot_y = kHeight);
void beam_bridge(Scene& s, double x0, double x1, double deck_y, double ground_y_left,
                 double ground_y_right, int piers, RGB c, double sag);
void train(Scene& s, double x, double y, double car_w, double car_h, int cars, RGB c);
void car(Scene& s, double x, double y, double w, RGB c);
void crane(Scene& s, double x, double base, double h, double boom, RGB c);
void container(Scene& s, double x, double y, double w, double h, RGB c);
void container_stack(Scene& s, double x, double base, int cols, int rows, double cw, double ch,
                     uint32_t seed);

// ---- vessels.cpp ---------------------------------------------------------

void sailing_ship(Scene& s, double x, double water, double scale, RGB hull, bool sails_set);
void fishing_boat(Scene& s, double x, double water, double scale, RGB hull, bool right);
void container_ship(Scene& s, double x, double water, double len, uint32_t seed);
void royal_yacht(Scene& s, double x, double water, double len);
void small_boat(Scene& s, double x, double water, double len, RGB c);

// ---- figures.cpp ---------------------------------------------------------

void person(Scene& s, double x, double base, double h, RGB coat, RGB legs);
void guard(Scene& s, double x, double base, double h);
void cow(Scene& s, double x, double base, double size, bool facing_right);
// People scattered over a square in box b, smaller toward its far edge
// (h_far at b.y0, h_near at b.y1), sorted far to near.
void crowd(Scene& s, Box b, int count, double h_far, double h_near);
// A street lamp: post, arm and lantern; lit lanterns glow.
void lamp_post(Scene& s, double x, double base, double h, bool lit_lamp);
void gull(Scene& s, double x, double y, double span, double flap);
void swan(Scene& s, double x, double water, double size);
void flock(Scene& s, double cx, double cy, double rx, double ry, int count, RGB c);
void mermaid(Scene& s, double x, double base, double h);
void horse_statue(Scene& s, double cx, double base, double h, RGB bronze);
void elephant(Scene& s, double cx, double base, double h, RGB stone, bool facing_right);
void tin_soldier(Scene& s, double x, double base, double h);
void crown(Scene& s, double cx, double cy, double w);
void rune_stone(Scene& s, double cx, double base, double w, double h);

}  // namespace places
