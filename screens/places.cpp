// Stand-in place catalogue: one unnamed place, no pictures.
#include "screens/places.h"

namespace {
const Place kPlace = {"", 500, 400, 500, 400};
}

const Place& place_info(int) { return kPlace; }
int normalise_place(int n) { int r = n % 50; return r < 0 ? r + 50 : r; }
unsigned char* decode_place_picture(int) { return nullptr; }
int picture_cache_slot(int) { return 0; }
SDL_Texture* place_picture_texture(int) { return nullptr; }
SDL_Texture* place_reduced_texture(int) { return nullptr; }
void make_reduced_picture(const unsigned char*, unsigned char*) {}
