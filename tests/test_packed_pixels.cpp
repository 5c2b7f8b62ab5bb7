// Run-length packing of atlas parts: whatever the pixels, unpacking gives
// them back exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "draw/packed_pixels.h"

namespace {

struct Pattern {
    const char* name;
    int w, h, bpp;
    int pad;                                 // bytes past each row's pixels in the source
    unsigned (*value)(int x, int y);         // the pixel's bytes, low byte first
};

unsigned clear(int, int) { return 0; }
unsigned alternating(int x, int) { return x % 2 ? 0xFF00FF00u : 0x00FF00FFu; }
unsigned pairs_and_singles(int x, int y) { return (x % 3 == 2) ? (unsigned)(x + y) : 7u; }
unsigned noise(int x, int y) { return (unsigned)(x * 2654435761u ^ y * 40503u) >> (x % 7); }
// Equal within a row, different from the row above: runs must not cross rows.
unsigned by_row(int, int y) { return (unsigned)y * 0x01010101u; }
// Differing only in the top byte, which a two-byte pixel does not hold.
unsigned high_bytes(int x, int) { return (unsigned)(x % 4) << 24; }

TEST(PackedPixels, UnpackingGivesBackEveryPixel) {
    const Pattern patterns[] = {
        {"one pixel", 1, 1, 4, 0, noise},
        {"clear row longer than a run", 70000, 1, 4, 0, clear},
        {"clear, two bytes", 40000, 2, 2, 6, clear},
        {"alternating", 1000, 3, 4, 0, alternating},
        {"alternating, longer than a run", 33000, 1, 4, 0, alternating},
        {"pairs and singles", 301, 5, 4, 12, pairs_and_singles},
        {"pairs and singles, two bytes", 301, 5, 2, 2, pairs_and_singles},
        {"noise", 257, 9, 4, 4, noise},
        {"noise, two bytes", 257, 9, 2, 0, noise},
        {"rows", 50, 20, 4, 0, by_row},
        {"high bytes, two bytes", 64, 2, 2, 0, high_bytes},
        {"empty", 0, 0, 4, 0, noise},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        const size_t stride = (size_t)p.w * p.bpp + p.pad;
        std::vector<unsigned char> source(stride * p.h + 1, 0xAB), expected((size_t)p.w * p.h * p.bpp + 1);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const unsigned v = p.value(x, y);
                std::memcpy(&source[y * stride + (size_t)x * p.bpp], &v, p.bpp);
                std::memcpy(&expected[((size_t)y * p.w + x) * p.bpp], &v, p.bpp);
            }
        unsigned char* packed = pack_pixels(source.data(), p.w, p.h, stride, p.bpp);
        ASSERT_NE(packed, nullptr);
        std::vector<unsigned char> out(expected.size(), 0xCD);
        unpack_pixels(packed, p.w, p.h, p.bpp, out.data());
        std::free(packed);
        EXPECT_EQ(out.back(), 0xCD) << "written past the last pixel";
        out.back() = expected.back() = 0;
        EXPECT_TRUE(out == expected);
    }
}

}  // namespace
