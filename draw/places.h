// The Place catalogue, place pictures and the three-slot picture cache.
#pragma once

#include <SDL.h>

struct Place {
    const char* name;        // Danish name, UTF-8
    float map_x, map_y;      // where the place lies on the map picture
    float marker_x, marker_y;  // where its marker is drawn and hovered
};

constexpr int PLACES = 50;

// The map's picture frame of the player's own pictures: where it hangs and
// where Pibo walks for them. Own pictures (place numbers OWN_PLACE_BASE and
// up, draw/own_pictures.h) are not normalised by the operations below.
constexpr float OWN_FRAME_X = 946.0f;
constexpr float OWN_FRAME_Y = 628.0f;

// Entry of the catalogue for a place (normalised first).
const Place& place_info(int place);

// n mod 50 into 0-49 (-1 gives 49, 50 gives 0).
int normalise_place(int n);

// The place picture as a fresh 960 x 640 RGBA buffer (caller frees with
// free()), or null when it does not decode or has another size.
unsigned char* decode_place_picture(int place);

// Slot 0-2 now holding the place, filled if needed, marked used.
int picture_cache_slot(int place);
// The full-size and the 60 x 40 reduced texture of the place (cached).
SDL_Texture* place_picture_texture(int place);
SDL_Texture* place_reduced_texture(int place);

// The 60 x 40 reduced picture of a 960 x 640 RGBA buffer, into out
// (60 * 40 * 4 bytes).
void make_reduced_picture(const unsigned char* picture, unsigned char* out);

constexpr int PICTURE_CACHE_SLOTS = 3;

// What the picture cache holds right now.
struct PictureCacheView {
    int place[PICTURE_CACHE_SLOTS];             // -1 while empty
    int stamp[PICTURE_CACHE_SLOTS];             // last use, 0 while empty
    SDL_Texture* full[PICTURE_CACHE_SLOTS];     // null when the picture is missing
    SDL_Texture* reduced[PICTURE_CACHE_SLOTS];
    int use_counter;
    int refills;                                // slots filled since the start
};
PictureCacheView picture_cache_view();

// Empties the slot holding the place, if one does: its picture changed or
// went away (an own picture removed, its slot taken by a new one).
void forget_cached_picture(int place);

// Destroys the cache's textures and empties it, as at start (tests only; the
// game never empties the cache).
void reset_picture_cache();
