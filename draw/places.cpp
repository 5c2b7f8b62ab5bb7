// The Place catalogue, the decoding of place pictures and the cache of the
// three most recently used places as textures.
#include "draw/places.h"

#include "draw/assets.h"
#include "draw/embedded.h"
#include "draw/own_pictures.h"

#include <cstdio>
#include <cstdlib>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

constexpr int PICTURE_W = 960;
constexpr int PICTURE_H = 640;
constexpr int REDUCED_W = 60;
constexpr int REDUCED_H = 40;
constexpr int BLOCK = 16;  // source pixels per reduced pixel, each way

constexpr Place PLACE_TABLE[PLACES] = {
#include "draw/place_table.inc"
};

struct CacheSlot {
    int place = -1;
    SDL_Texture* full = nullptr;
    SDL_Texture* reduced = nullptr;
    int stamp = 0;
};

struct PlaceState {
    CacheSlot slots[PICTURE_CACHE_SLOTS];
    int use_counter = 0;
    int refills = 0;
    unsigned char reduced_pixels[REDUCED_W * REDUCED_H * 4];
};

PlaceState g_places;

// The least recently used slot; ties go to the lower slot number.
int slot_to_refill() {
    const CacheSlot* s = g_places.slots;
    int chosen = s[1].stamp < s[0].stamp ? 1 : 0;
    if (s[2].stamp < s[chosen].stamp) chosen = 2;
    return chosen;
}

void refill_slot(CacheSlot& slot, int place) {
    if (slot.full) SDL_DestroyTexture(slot.full);
    if (slot.reduced) SDL_DestroyTexture(slot.reduced);
    slot.full = nullptr;
    slot.reduced = nullptr;
    // A picture that does not decode leaves the slot without textures, so
    // the place draws as nothing (and is not decoded again while cached).
    unsigned char* picture = decode_place_picture(place);
    if (picture) {
        slot.full = texture_from_pixels(picture, PICTURE_W, PICTURE_H);
        make_reduced_picture(picture, g_places.reduced_pixels);
        slot.reduced = texture_from_pixels(g_places.reduced_pixels, REDUCED_W, REDUCED_H);
        std::free(picture);
    }
    slot.place = place;
    ++g_places.refills;
}

}  // namespace

const Place& place_info(int place) {
    // Own pictures have no name of their own (the screens draw
    // PHRASE_YOUR_PICTURE for them) and all stand at the picture frame on the map.
    static const Place own = {"", OWN_FRAME_X, OWN_FRAME_Y, OWN_FRAME_X, OWN_FRAME_Y};
    return is_own_place(place) ? own : PLACE_TABLE[normalise_place(place)];
}

int normalise_place(int n) {
    int r = n % PLACES;
    return r < 0 ? r + PLACES : r;
}

unsigned char* decode_place_picture(int place) {
    if (is_own_place(place)) return decode_own_picture(own_slot(place));
    char name[16];
    std::snprintf(name, sizeof name, "places/%02d.jpg", normalise_place(place));
    EmbeddedFile f = find_embedded(name);
    if (!f.data) return nullptr;
    int w = 0, h = 0, channels = 0;
    unsigned char* decoded =
        stbi_load_from_memory(f.data, static_cast<int>(f.size), &w, &h, &channels, 4);
    release_embedded_pages(f.data, f.size);
    if (!decoded) return nullptr;
    // The decoder allocates with malloc (see assets.cpp), so its own buffer,
    // 960 x 640 x 4 bytes of RGBA (and one spare), is handed on as it is.
    if (w != PICTURE_W || h != PICTURE_H) {
        stbi_image_free(decoded);
        return nullptr;
    }
    return decoded;
}

int picture_cache_slot(int place) {
    if (!is_own_place(place)) place = normalise_place(place);
    int slot = -1;
    for (int i = 0; i < PICTURE_CACHE_SLOTS && slot < 0; ++i)
        if (g_places.slots[i].place == place) slot = i;
    if (slot < 0) {
        slot = slot_to_refill();
        refill_slot(g_places.slots[slot], place);
    }
    g_places.slots[slot].stamp = ++g_places.use_counter;
    return slot;
}

SDL_Texture* place_picture_texture(int place) {
    return g_places.slots[picture_cache_slot(place)].full;
}

SDL_Texture* place_reduced_texture(int place) {
    return g_places.slots[picture_cache_slot(place)].reduced;
}

void make_reduced_picture(const unsigned char* picture, unsigned char* out) {
    constexpr int ROW_BYTES = PICTURE_W * 4;
    for (int i = 0; i < REDUCED_H; ++i) {
        // Column sums of the 16 source rows of this band, per channel.
        unsigned sums[REDUCED_W][3] = {};
        for (int row = i * BLOCK; row < (i + 1) * BLOCK; ++row) {
            const unsigned char* p = picture + size_t(row) * ROW_BYTES;
            for (int j = 0; j < REDUCED_W; ++j) {
                unsigned r = 0, g = 0, b = 0;
                for (int k = 0; k < BLOCK; ++k, p += 4) {
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
                sums[j][0] += r;
                sums[j][1] += g;
                sums[j][2] += b;
            }
        }
        unsigned char* o = out + size_t(i) * REDUCED_W * 4;
        for (int j = 0; j < REDUCED_W; ++j, o += 4) {
            o[0] = static_cast<unsigned char>(sums[j][0] >> 8);
            o[1] = static_cast<unsigned char>(sums[j][1] >> 8);
            o[2] = static_cast<unsigned char>(sums[j][2] >> 8);
            o[3] = 255;
        }
    }
}

PictureCacheView picture_cache_view() {
    PictureCacheView v{};
    for (int i = 0; i < PICTURE_CACHE_SLOTS; ++i) {
        const CacheSlot& s = g_places.slots[i];
        v.place[i] = s.place;
        v.stamp[i] = s.stamp;
        v.full[i] = s.full;
        v.reduced[i] = s.reduced;
    }
    v.use_counter = g_places.use_counter;
    v.refills = g_places.refills;
    return v;
}

void forget_cached_picture(int place) {
    for (CacheSlot& s : g_places.slots) {
        if (s.place != place) continue;
        if (s.full) SDL_DestroyTexture(s.full);
        if (s.reduced) SDL_DestroyTexture(s.reduced);
        s = CacheSlot{};
    }
}

void reset_picture_cache() {
    for (CacheSlot& s : g_places.slots) {
        if (s.full) SDL_DestroyTexture(s.full);
        if (s.reduced) SDL_DestroyTexture(s.reduced);
        s = CacheSlot{};
    }
    g_places.use_counter = 0;
    g_places.refills = 0;
}
