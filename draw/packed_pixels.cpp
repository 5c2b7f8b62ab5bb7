// A packed row is a sequence of runs, each a 16-bit count and its pixels:
// with RUN_FLAG set, count & MAX_RUN equal pixels given once; without it,
// count differing pixels given one by one. Runs end at the end of each row.
#include "draw/packed_pixels.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned RUN_FLAG = 0x8000;
constexpr int MAX_RUN = 0x7FFF;

// Length of the run of pixels equal to the one at i, up to MAX_RUN and n.
int equal_run(const unsigned char* row, int i, int n, int bpp) {
    int j = i + 1;
    while (j < n && j - i < MAX_RUN && std::memcmp(row + (size_t)j * bpp, row + (size_t)i * bpp, bpp) == 0) ++j;
    return j - i;
}

// Packs one row of n pixels into out (null: only counts); returns the bytes.
size_t pack_row(const unsigned char* row, int n, int bpp, unsigned char* out) {
    size_t used = 0;
    auto put = [&](const void* bytes, size_t size) {
        if (out) std::memcpy(out + used, bytes, size);
        used += size;
    };
    for (int i = 0; i < n;) {
        const int run = equal_run(row, i, n, bpp);
        if (run >= 2) {
            const uint16_t count = static_cast<uint16_t>(run | RUN_FLAG);
            put(&count, 2);
            put(row + (size_t)i * bpp, bpp);
            i += run;
            continue;
        }
        int j = i + 1;
        while (j < n && j - i < MAX_RUN && equal_run(row, j, n, bpp) < 2) ++j;
        const uint16_t count = static_cast<uint16_t>(j - i);
        put(&count, 2);
        put(row + (size_t)i * bpp, (size_t)(j - i) * bpp);
        i = j;
    }
    return used;
}

}  // namespace

unsigned char* pack_pixels(const unsigned char* pixels, int w, int h, size_t stride, int bpp) {
    size_t size = 0;
    for (int y = 0; y < h; ++y) size += pack_row(pixels + y * stride, w, bpp, nullptr);
    unsigned char* packed = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (!packed) return nullptr;
    size_t at = 0;
    for (int y = 0; y < h; ++y) at += pack_row(pixels + y * stride, w, bpp, packed + at);
    return packed;
}

void unpack_pixels(const unsigned char* packed, int w, int h, int bpp, unsigned char* out) {
    for (int y = 0; y < h; ++y) {
        for (int i = 0; i < w;) {
            uint16_t count;
            std::memcpy(&count, packed, 2);
            packed += 2;
            const int k = count & MAX_RUN;
            if (k == 0 || k > w - i) return;   // not packed here: leave the rest as it is
            if (count & RUN_FLAG) {
                for (int e = i + k; i < e; ++i) std::memcpy(out + (size_t)i * bpp, packed, bpp);
                packed += bpp;
            } else {
                std::memcpy(out + (size_t)i * bpp, packed, (size_t)k * bpp);
                packed += (size_t)k * bpp;
                i += k;
            }
        }
        out += (size_t)w * bpp;
    }
}
