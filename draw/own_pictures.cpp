// The catalogue of the player's own pictures: which stored copy sits in
// which slot, their decoding and their small pictures for the map.
#include "draw/own_pictures.h"

#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/picture_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int THUMB_W = 96;
constexpr int THUMB_H = 64;
constexpr int THUMB_BLOCK = PUZZLE_PICTURE_W / THUMB_W;   // 10 source pixels a side
constexpr int THUMBS_PER_FRAME = 2;

struct OwnPictures {
    char dir[1024];
    int number[OWN_PICTURES];             // 0: free slot
    SDL_Texture* thumbnail[OWN_PICTURES];
    SDL_Renderer* renderer;               // the one the thumbnails belong to
    bool thumbnail_failed[OWN_PICTURES];   // not tried again until the slot changes
    int thumbnails_this_frame;
};

OwnPictures g_own;

bool number_in_use(int n) {
    for (int s = 0; s < OWN_PICTURES; ++s)
        if (g_own.number[s] == n) return true;
    return false;
}

int first_free_slot() {
    for (int s = 0; s < OWN_PICTURES; ++s)
        if (!g_own.number[s]) return s;
    return -1;
}

// Calls found with the number of every stored copy in the directory that
// is a regular file, in the directory's order.
template <typename Found>
void scan(Found found) {
    if (!g_own.dir[0]) return;
    DIR* d = opendir(g_own.dir);
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const int n = own_picture_name_number(e->d_name);
        if (!n) continue;
        // Only a regular file counts (the name is 16 bytes, so it fits).
        char path[1100];
        struct stat st;
        const int len = std::snprintf(path, sizeof path, "%s/billede_%04d.jpg", g_own.dir, n);
        if (len > 0 && len < (int)sizeof path && lstat(path, &st) == 0 && S_ISREG(st.st_mode)) found(n);
    }
    closedir(d);
}

// Takes the stored copies not in a slot yet, lowest numbers first.
void take_new_files() {
    bool present[OWN_PICTURE_NUMBER_MAX + 1] = {};
    scan([&](int n) { present[n] = true; });
    for (int n = 1; n <= OWN_PICTURE_NUMBER_MAX; ++n) {
        if (!present[n] || number_in_use(n)) continue;
        const int s = first_free_slot();
        if (s < 0) return;
        g_own.number[s] = n;
        g_own.thumbnail_failed[s] = false;
    }
}

// Forgets the thumbnails of a renderer that is gone (its textures went
// with it): they are made again on the present one when next needed.
void follow_renderer() {
    SDL_Renderer* r = game_renderer();
    if (r == g_own.renderer) return;
    for (int s = 0; s < OWN_PICTURES; ++s) {
        g_own.thumbnail[s] = nullptr;
        g_own.thumbnail_failed[s] = false;
    }
    g_own.renderer = r;
}

void drop_thumbnail(int slot) {
    follow_renderer();
    if (g_own.thumbnail[slot]) SDL_DestroyTexture(g_own.thumbnail[slot]);
    g_own.thumbnail[slot] = nullptr;
    g_own.thumbnail_failed[slot] = false;
}

// The 96 x 64 small picture: each pixel the mean of a 10 x 10 block.
SDL_Texture* make_thumbnail(const unsigned char* rgba) {
    static unsigned char pixels[THUMB_W * THUMB_H * 4];
    for (int i = 0; i < THUMB_H; ++i)
        for (int j = 0; j < THUMB_W; ++j) {
            unsigned sum[3] = {0, 0, 0};
            for (int y = 0; y < THUMB_BLOCK; ++y) {
                const unsigned char* s = rgba + ((size_t)(i * THUMB_BLOCK + y) * PUZZLE_PICTURE_W + j * THUMB_BLOCK) * 4;
                for (int x = 0; x < THUMB_BLOCK; ++x, s += 4)
                    for (int c = 0; c < 3; ++c) sum[c] += s[c];
            }
            unsigned char* d = pixels + (i * THUMB_W + j) * 4;
            for (int c = 0; c < 3; ++c) d[c] = (unsigned char)(sum[c] / (THUMB_BLOCK * THUMB_BLOCK));
            d[3] = 255;
        }
    return texture_from_pixels(pixels, THUMB_W, THUMB_H);
}

}  // namespace

int own_picture_name_number(const char* name) {
    int n = 0, end = 0;
    if (std::strlen(name) != 16 || std::sscanf(name, "billede_%4d.jpg%n", &n, &end) != 1 || name[end] != 0) return 0;
    // Four digits exactly: "billede_ 12.jpg" and "billede_+012.jpg" are not ours.
    for (int i = 8; i < 12; ++i)
        if (name[i] < '0' || name[i] > '9') return 0;
    return n >= 1 && n <= OWN_PICTURE_NUMBER_MAX ? n : 0;
}

bool is_own_place(int place) { return place >= OWN_PLACE_BASE && place < OWN_PLACE_BASE + OWN_PICTURES; }

int own_slot(int place) { return is_own_place(place) ? place - OWN_PLACE_BASE : -1; }

void open_own_pictures(const char* dir) {
    for (int s = 0; s < OWN_PICTURES; ++s) {
        drop_thumbnail(s);
        g_own.number[s] = 0;
    }
    std::snprintf(g_own.dir, sizeof g_own.dir, "%s", dir ? dir : "");
    if (!g_own.dir[0]) return;
    take_new_files();
}

const char* own_pictures_dir() { return g_own.dir; }

void rescan_own_pictures() { take_new_files(); }

int own_picture_count() {
    int n = 0;
    for (int s = 0; s < OWN_PICTURES; ++s) n += g_own.number[s] != 0;
    return n;
}

int own_picture_number(int slot) { return slot >= 0 && slot < OWN_PICTURES ? g_own.number[slot] : 0; }

int own_slot_of_number(int number) {
    if (number <= 0) return -1;
    for (int s = 0; s < OWN_PICTURES; ++s)
        if (g_own.number[s] == number) return s;
    return -1;
}

int own_picture_ordinal(int slot) {
    if (!own_picture_number(slot)) return 0;
    int n = 0;
    for (int s = 0; s <= slot; ++s) n += g_own.number[s] != 0;
    return n;
}

bool own_picture_path(int number, char* out, size_t size) {
    if (!g_own.dir[0] || number <= 0) return false;
    const int n = std::snprintf(out, size, "%s/billede_%04d.jpg", g_own.dir, number);
    return n > 0 && (size_t)n < size;
}

bool reserve_own_picture(int* number, int* slot) {
    *slot = first_free_slot();
    if (*slot < 0 || !g_own.dir[0]) return false;
    // Above every number in the directory, also those of another copy's
    // pictures and of files this run has no slot for.
    int highest = 0;
    for (int s = 0; s < OWN_PICTURES; ++s)
        if (g_own.number[s] > highest) highest = g_own.number[s];
    scan([&](int n) { highest = n > highest ? n : highest; });
    if (highest >= OWN_PICTURE_NUMBER_MAX) {
        // Numbers run out only after thousands of pictures: take a free one.
        bool present[OWN_PICTURE_NUMBER_MAX + 1] = {};
        scan([&](int n) { present[n] = true; });
        for (int n = 1; n <= OWN_PICTURE_NUMBER_MAX; ++n)
            if (!present[n] && !number_in_use(n)) {
                *number = n;
                return true;
            }
        return false;
    }
    *number = highest + 1;
    return true;
}

void add_own_picture(int slot, int number, const unsigned char* rgba) {
    if (slot < 0 || slot >= OWN_PICTURES) return;
    drop_thumbnail(slot);
    g_own.number[slot] = number;
    if (rgba) g_own.thumbnail[slot] = make_thumbnail(rgba);
}

void remove_own_picture(int slot) {
    if (slot < 0 || slot >= OWN_PICTURES || !g_own.number[slot]) return;
    char path[1100];
    if (own_picture_path(g_own.number[slot], path, sizeof path)) unlink(path);
    drop_thumbnail(slot);
    g_own.number[slot] = 0;
}

unsigned char* decode_own_picture(int slot) {
    char path[1100];
    if (!own_picture_path(own_picture_number(slot), path, sizeof path)) return nullptr;
    unsigned char* data = nullptr;
    size_t size = 0;
    if (read_picture_file(path, &data, &size) != PICTURE_OK) return nullptr;
    unsigned char* picture = decode_puzzle_picture(data, size);
    std::free(data);
    return picture;
}

SDL_Texture* own_picture_thumbnail(int slot) {
    if (slot < 0 || slot >= OWN_PICTURES || !g_own.number[slot]) return nullptr;
    follow_renderer();
    if (g_own.thumbnail[slot] || g_own.thumbnail_failed[slot]) return g_own.thumbnail[slot];
    if (g_own.thumbnails_this_frame >= THUMBS_PER_FRAME) return nullptr;
    ++g_own.thumbnails_this_frame;
    unsigned char* picture = decode_own_picture(slot);
    if (!picture) {
        g_own.thumbnail_failed[slot] = true;
        return nullptr;
    }
    g_own.thumbnail[slot] = make_thumbnail(picture);
    std::free(picture);
    return g_own.thumbnail[slot];
}

void own_thumbnails_next_frame() { g_own.thumbnails_this_frame = 0; }
