// Stand-in map screen: a sea-coloured background; never starts a walk.
#include "screens/map.h"
#include "screens/assets.h"

namespace {
float g_mascot_x = 640, g_mascot_y = 470;
int g_place = -1, g_count = 0;
bool g_walking = false;
}

void draw_map_screen() { fill_rect(0, 0, 1000, 736, rgba(40, 90, 130, 255)); }
void map_pointer(int, int, int) {}
bool map_escape() { return false; }
bool map_tick() {
    if (!g_walking) return false;
    g_walking = false;
    return true;
}
void map_preselect(int place, int count) { g_place = place; g_count = count; g_walking = true; }
int map_chosen_place() { return g_place; }
int map_chosen_count() { return g_count; }
int places_done() { return 0; }
void map_show_entry(int, int, int) {}
float map_mascot_x() { return g_mascot_x; }
float map_mascot_y() { return g_mascot_y; }
void set_map_mascot_position(float x, float y) { g_mascot_x = x; g_mascot_y = y; }
