// The pictures compiled into the game: every one that is present decodes, at
// the size its drawing code expects. Places must be baseline JPEGs with three
// components.
#include "draw/assets.h"
#include "draw/embedded.h"
#include "draw/places.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Expected {
    std::string name;
    int w, h;
};

std::vector<Expected> expected_pictures() {
    std::vector<Expected> list = {
        {"pictures/sprites.png", 2048, 1152},  {"pictures/title_logo.png", 1085, 360},
        {"pictures/mascot_piece.png", 228, 300}, {"pictures/map.jpg", 1000, 736},
        {"text/glyphs_small.png", 4096, 448},   {"text/glyphs_large.png", 4096, 1128},
        {"pictures/icon.png", 64, 64},
    };
    for (int p = 0; p < PLACES; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "places/%02d.jpg", p);
        list.push_back({name, 960, 640});
    }
    return list;
}

// The start-of-frame marker of a JPEG: 0xC0 for baseline, 0xC2 progressive,
// -1 when the segments do not lead to one.
int jpeg_frame_marker(const unsigned char* b, unsigned n) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return -1;
    unsigned i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return -1;
        unsigned char m = b[i + 1];
        if (m == 0xFF) { ++i; continue; }
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) return m;
        if (m == 0xD9 || m == 0xDA) return -1;
        i += 2 + (unsigned(b[i + 2]) << 8 | b[i + 3]);
    }
    return -1;
}

}  // namespace

TEST(EmbeddedPictures, DecodeAtTheirSizes) {
    int present = 0;
    for (const Expected& e : expected_pictures()) {
        EmbeddedFile f = find_embedded(e.name.c_str());
        if (!f.data) continue;
        ++present;
        SCOPED_TRACE(e.name);
        int w = 0, h = 0, comp = 0;
        ASSERT_TRUE(stbi_info_from_memory(f.data, int(f.size), &w, &h, &comp)) << stbi_failure_reason();
        EXPECT_EQ(w, e.w);
        EXPECT_EQ(h, e.h);
        unsigned char* px = stbi_load_from_memory(f.data, int(f.size), &w, &h, &comp, 4);
        EXPECT_NE(px, nullptr) << stbi_failure_reason();
        stbi_image_free(px);
        if (e.name.rfind("places/", 0) == 0) {
            EXPECT_EQ(comp, 3);
            EXPECT_EQ(jpeg_frame_marker(f.data, f.size), 0xC0) << "not a baseline JPEG";
        }
    }
    std::printf("%d of %zu pictures are embedded\n", present, expected_pictures().size());
    if (present == 0) GTEST_SKIP() << "no pictures embedded yet";
}

TEST(EmbeddedPictures, EveryPlaceThatIsPresentDecodesForThePuzzle) {
    for (int p = 0; p < PLACES; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "places/%02d.jpg", p);
        if (!find_embedded(name).data) continue;
        unsigned char* px = decode_place_picture(p);
        EXPECT_NE(px, nullptr) << name;
        std::free(px);
    }
}

// No picture on the sprite sheet reaches the edge of its cell: a pose cut at
// its cell's border would show a straight edge, and under linear filtering
// the next cell's pixels would bleed in. Mascot cells keep 4 clear pixels at
// the left, top and right and 1 at the bottom (the feet reach 12 pixels
// below the ground line at row 370); the glow dot and the sparkle keep 1.
TEST(EmbeddedPictures, SpriteCellsKeepTheirBordersClear) {
    EmbeddedFile f = find_embedded("pictures/sprites.png");
    if (!f.data) GTEST_SKIP() << "no sprite sheet embedded";
    int w = 0, h = 0, comp = 0;
    unsigned char* px = stbi_load_from_memory(f.data, int(f.size), &w, &h, &comp, 4);
    ASSERT_NE(px, nullptr) << stbi_failure_reason();
    struct Cell { int x, y, w, h, side, bottom; };
    const Cell cells[SPRITE_CELLS] = {
        {0, 0, 384, 384, 4, 1},      {384, 0, 384, 384, 4, 1},   {768, 0, 384, 384, 4, 1},
        {1152, 0, 384, 384, 4, 1},   {1536, 0, 384, 384, 4, 1},  {0, 384, 384, 384, 4, 1},
        {384, 384, 384, 384, 4, 1},  {768, 384, 384, 384, 4, 1}, {1152, 384, 384, 384, 4, 1},
        {1536, 384, 384, 384, 4, 1}, {0, 768, 384, 384, 4, 1},   {384, 768, 64, 64, 1, 1},
        {448, 768, 128, 128, 1, 1},
    };
    for (int i = 0; i < SPRITE_CELLS; ++i) {
        const Cell& c = cells[i];
        SCOPED_TRACE(i);
        ASSERT_LE(c.x + c.w, w);
        ASSERT_LE(c.y + c.h, h);
        int inked = 0, on_border = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                unsigned char a = px[((size_t)(c.y + y) * w + c.x + x) * 4 + 3];
                if (!a) continue;
                ++inked;
                bool border = x < c.side || x >= c.w - c.side || y < c.side || y >= c.h - c.bottom;
                if (border && on_border++ == 0)
                    ADD_FAILURE() << "alpha " << int(a) << " at (" << x << ", " << y << ") of the cell";
            }
        EXPECT_EQ(on_border, 0) << "pixels on the cell's clear border";
        EXPECT_GT(inked, 0) << "the cell is empty";
    }
    stbi_image_free(px);
}

// A compiled-in picture whose pages were let go reads back byte for byte and
// decodes as before; bytes handed in as an override are never touched (they
// are the caller's memory, which dropping would zero).
TEST(EmbeddedPictures, ReleasedPagesComeBackAndOverridesStay) {
    const EmbeddedFile f = find_embedded("pictures/map.jpg");
    if (!f.data) GTEST_SKIP() << "the pictures are not built in";
    std::vector<unsigned char> before(f.data, f.data + f.size);
    release_embedded_pages(f.data, f.size);
    EXPECT_EQ(std::memcmp(before.data(), f.data, f.size), 0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(f.data, (int)f.size, &w, &h, &channels, 4);
    EXPECT_NE(pixels, nullptr);
    stbi_image_free(pixels);

    std::vector<unsigned char> mine(before);
    override_embedded("pictures/map.jpg", mine.data(), (unsigned)mine.size());
    const EmbeddedFile o = find_embedded("pictures/map.jpg");
    release_embedded_pages(o.data, o.size);
    clear_embedded_overrides();
    EXPECT_EQ(mine, before);
}

// Tests may replace every place picture at once, and a replacement past the
// table's room is refused, not dropped unsaid.
TEST(EmbeddedOverrides, EveryPlacePictureAndThenSomeAreAnswered) {
    static const unsigned char bytes[1] = {7};
    char names[MAX_EMBEDDED_OVERRIDES + 1][32];
    for (int i = 0; i <= MAX_EMBEDDED_OVERRIDES; ++i) {
        std::snprintf(names[i], sizeof names[i], i < PLACES ? "places/%02d.jpg" : "extra/%02d.png", i);
        EXPECT_EQ(override_embedded(names[i], bytes, 1), i < MAX_EMBEDDED_OVERRIDES) << names[i];
    }
    for (int i = 0; i < MAX_EMBEDDED_OVERRIDES; ++i) EXPECT_EQ(find_embedded(names[i]).data, bytes) << names[i];
    EXPECT_EQ(find_embedded(names[MAX_EMBEDDED_OVERRIDES]).data, nullptr);
    EXPECT_TRUE(override_embedded(names[3], nullptr, 0)) << "a name already replaced takes no more room";
    EXPECT_EQ(find_embedded(names[3]).data, nullptr);
    clear_embedded_overrides();
    EXPECT_NE(find_embedded(names[3]).data, bytes);
}
