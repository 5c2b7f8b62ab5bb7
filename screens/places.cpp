// The Place catalogue, the decoding of place pictures and the cache of the
// three most recently used places as textures.
#include "screens/places.h"

#include "screens/assets.h"
#include "screens/embedded.h"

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
    {"Nyhavn", 610.1f, 491.4f, 654.1f, 511.4f},
    {"Den Lille Havfrue", 611.1f, 488.9f, 645.1f, 458.9f},
    {"Tivoli", 607.6f, 492.6f, 615.6f, 538.6f},
    {"Rundetårn", 608.5f, 491.2f, 594.5f, 451.2f},
    {"Amalienborg", 610.4f, 490.7f, 664.4f, 488.7f},
    {"Kronborg", 613.5f, 420.1f, 613.5f, 420.1f},
    {"Frederiksborg Slot", 577.5f, 440.7f, 577.5f, 440.7f},
    {"Roskilde Domkirke", 553.4f, 498.8f, 553.4f, 498.8f},
    {"Stevns Klint", 594.3f, 568.4f, 594.3f, 568.4f},
    {"Møns Klint", 605.2f, 633.4f, 621.2f, 637.4f},
    {"Gudhjem", 874.9f, 584.5f, 880.9f, 570.5f},
    {"Hammershus", 851.1f, 572.6f, 841.1f, 562.6f},
    {"Østerlars Rundkirke", 873.6f, 595.0f, 883.6f, 609.0f},
    {"H.C. Andersens Odense", 365.2f, 547.5f, 365.2f, 547.5f},
    {"Egeskov Slot", 376.6f, 591.5f, 376.6f, 591.5f},
    {"Ærøskøbing", 368.6f, 648.9f, 368.6f, 648.9f},
    {"Den Gamle By i Aarhus", 343.5f, 396.2f, 343.5f, 396.2f},
    {"Jellingstenene", 257.6f, 476.3f, 257.6f, 476.3f},
    {"Ribe og Vadehavet", 184.4f, 561.4f, 184.4f, 561.4f},
    {"Dybbøl Mølle", 293.8f, 645.7f, 293.8f, 645.7f},
    {"Rubjerg Knude Fyr", 297.1f, 139.9f, 297.1f, 139.9f},
    {"Råbjerg Mile", 367.1f, 98.6f, 359.1f, 104.6f},
    {"Grenen ved Skagen", 393.9f, 81.3f, 399.9f, 75.3f},
    {"Lindholm Høje", 312.3f, 213.7f, 296.3f, 201.7f},
    {"Vestkysten", 113.6f, 427.8f, 119.6f, 427.8f},
    {"Øresundsbroen", 637.9f, 512.3f, 663.9f, 542.3f},
    {"Storebæltsbroen", 433.3f, 559.0f, 433.3f, 559.0f},
    {"Den gamle Lillebæltsbro", 292.6f, 523.3f, 292.6f, 523.3f},
    {"Farøbroerne", 541.1f, 636.6f, 525.1f, 640.6f},
    {"Limfjordstunnelen", 317.4f, 217.1f, 333.4f, 227.1f},
    {"Guldborgsundtunnelen", 525.6f, 668.4f, 525.6f, 668.4f},
    {"Dronning Alexandrines Bro", 566.7f, 631.6f, 568.7f, 615.6f},
    {"Vejlefjordbroen", 277.6f, 487.5f, 277.6f, 487.5f},
    {"Ilulissat Isfjord", 827.0f, 254.5f, 827.0f, 254.5f},
    {"Nuuk", 821.4f, 306.6f, 821.4f, 306.6f},
    {"Tasiilaq", 867.2f, 291.6f, 867.2f, 291.6f},
    {"Gásadalur og Múlafossur", 878.4f, 437.3f, 872.4f, 437.3f},
    {"Tinganes i Tórshavn", 906.7f, 446.5f, 914.7f, 452.5f},
    {"Saksun", 889.1f, 424.5f, 893.1f, 418.5f},
    {"Havvindmøllerne ved Horns Rev", 88.6f, 521.3f, 88.6f, 521.3f},
    {"Containerhavnen i Aarhus", 348.8f, 398.0f, 370.8f, 406.0f},
    {"Fiskerihavnen i Thyborøn", 123.1f, 288.6f, 123.1f, 288.6f},
    {"Gården med kornmark og køer", 244.3f, 368.2f, 244.3f, 368.2f},
    {"Kalundborg", 443.3f, 491.4f, 443.3f, 491.4f},
    {"Byggeklodser i Billund", 223.2f, 481.5f, 223.2f, 481.5f},
    {"Elefantporten", 603.4f, 494.2f, 563.4f, 520.2f},
    {"Kongeskibet Dannebrog", 629.0f, 459.6f, 629.0f, 459.6f},
    {"Rosenborg Slot og kronjuvelerne", 608.6f, 490.3f, 562.6f, 476.3f},
    {"Fredensborg Slot", 588.9f, 432.8f, 598.9f, 426.8f},
    {"Marselisborg Slot", 344.9f, 402.0f, 328.9f, 420.0f},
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

const Place& place_info(int place) { return PLACE_TABLE[normalise_place(place)]; }

int normalise_place(int n) {
    int r = n % PLACES;
    return r < 0 ? r + PLACES : r;
}

unsigned char* decode_place_picture(int place) {
    char name[16];
    std::snprintf(name, sizeof name, "places/%02d.jpg", normalise_place(place));
    EmbeddedFile f = find_embedded(name);
    if (!f.data) return nullptr;
    int w = 0, h = 0, channels = 0;
    unsigned char* decoded =
        stbi_load_from_memory(f.data, static_cast<int>(f.size), &w, &h, &channels, 4);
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
    place = normalise_place(place);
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

void reset_picture_cache() {
    for (CacheSlot& s : g_places.slots) {
        if (s.full) SDL_DestroyTexture(s.full);
        if (s.reduced) SDL_DestroyTexture(s.reduced);
        s = CacheSlot{};
    }
    g_places.use_counter = 0;
    g_places.refills = 0;
}
