// The Place catalogue, the decoding of place pictures, the reduced picture
// and the three-slot picture cache.
#include "draw/assets.h"
#include "draw/embedded.h"
#include "draw/places.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "test_assets_support.h"

namespace {

constexpr Rgba SKY = {90, 160, 230, 255};
constexpr Rgba FIELD = {30, 140, 40, 255};

Canvas* g_canvas = nullptr;
std::vector<unsigned char> g_good, g_wrong_width, g_wrong_height;
const unsigned char GARBAGE[] = "\xff\xd8 not really a jpeg";

// Every place gets a small generated picture (left half sky, right half
// field), except four that are broken in different ways.
constexpr int GOOD_PLACE = 3, GARBAGE_PLACE = 4, WRONG_WIDTH_PLACE = 5, WRONG_HEIGHT_PLACE = 6,
              ABSENT_PLACE = 7;
constexpr int BROKEN_PLACES[] = {GARBAGE_PLACE, WRONG_WIDTH_PLACE, WRONG_HEIGHT_PLACE, ABSENT_PLACE};

class PlacesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Picture good(960, 640, SKY);
        good.fill(480, 0, 480, 640, FIELD);
        g_good = encode_png(good);
        g_wrong_width = encode_png(Picture(961, 640, SKY));
        g_wrong_height = encode_png(Picture(960, 641, SKY));
        static char names[PLACES][16];
        for (int p = 0; p < PLACES; ++p) {
            std::snprintf(names[p], sizeof names[p], "places/%02d.jpg", p);
            override_embedded(names[p], g_good.data(), g_good.size());
        }
        override_embedded(names[GARBAGE_PLACE], GARBAGE, sizeof GARBAGE);
        override_embedded(names[WRONG_WIDTH_PLACE], g_wrong_width.data(), g_wrong_width.size());
        override_embedded(names[WRONG_HEIGHT_PLACE], g_wrong_height.data(), g_wrong_height.size());
        override_embedded(names[ABSENT_PLACE], nullptr, 0);
        g_canvas = new Canvas();
        load_assets(g_canvas->renderer);
    }
    void TearDown() override {
        reset_picture_cache();
        delete g_canvas;
        clear_embedded_overrides();
    }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new PlacesEnvironment);

}  // namespace

TEST(PlaceCatalogue, NamesAreStoredAsUtf8) {
    struct Case {
        int place;
        const char* name;
    } cases[] = {
        {0, "Nyhavn"},
        {3, "Rundet\xc3\xa5rn"},
        {15, "\xc3\x86r\xc3\xb8sk\xc3\xb8""bing"},
        {36, "G\xc3\xa1sadalur og M\xc3\xbalafossur"},
        {37, "Tinganes i T\xc3\xb3rshavn"},
        {49, "Marselisborg Slot"},
    };
    for (const Case& k : cases) EXPECT_STREQ(place_info(k.place).name, k.name) << "place " << k.place;
}

TEST(PlaceCatalogue, EveryPlaceLiesOnTheMap) {
    for (int p = 0; p < PLACES; ++p) {
        const Place& e = place_info(p);
        SCOPED_TRACE(e.name);
        EXPECT_GT(std::strlen(e.name), 0u);
        for (float x : {e.map_x, e.marker_x}) EXPECT_TRUE(x > 0 && x < 1000) << x;
        for (float y : {e.map_y, e.marker_y}) EXPECT_TRUE(y > 0 && y < 736) << y;
    }
    EXPECT_EQ(place_info(21).marker_x, 359.1f);
    EXPECT_EQ(place_info(21).marker_y, 104.6f);
}

TEST(PlaceCatalogue, PlaceNumbersWrapAround) {
    struct Case {
        int n, place;
    } cases[] = {{0, 0}, {49, 49}, {50, 0}, {-1, 49}, {-50, 0}, {-51, 49}, {123, 23}, {INT_MIN, 2}, {INT_MAX, 47}};
    for (const Case& k : cases) {
        EXPECT_EQ(normalise_place(k.n), k.place) << k.n;
        EXPECT_EQ(&place_info(k.n), &place_info(k.place)) << k.n;
    }
}

TEST(PlacePicture, DecodesToFreshRgbaBuffer) {
    unsigned char* px = decode_place_picture(GOOD_PLACE + PLACES);
    ASSERT_NE(px, nullptr);
    auto at = [px](int x, int y) {
        const unsigned char* p = px + (size_t(y) * 960 + x) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), SKY);
    EXPECT_EQ(at(479, 639), SKY);
    EXPECT_EQ(at(480, 0), FIELD);
    EXPECT_EQ(at(959, 639), FIELD);
    std::free(px);
}

TEST(PlacePicture, BrokenPicturesGiveNone) {
    for (int place : BROKEN_PLACES)
        EXPECT_EQ(decode_place_picture(place), nullptr) << "place " << place;
}

TEST(ReducedPicture, AveragesEach16By16Block) {
    struct Case {
        const char* what;
        std::function<Rgba(int x, int y)> source;
        std::function<Rgba(int j, int i)> reduced;
    } cases[] = {
        {"solid red", [](int, int) { return Rgba{255, 0, 0, 255}; },
         [](int, int) { return Rgba{255, 0, 0, 255}; }},
        {"red half 0, half 255 by columns", [](int x, int) { return Rgba{uint8_t(x % 16 < 8 ? 0 : 255), 0, 0, 255}; },
         [](int, int) { return Rgba{127, 0, 0, 255}; }},
        {"green half 0, half 255 by rows", [](int, int y) { return Rgba{0, uint8_t(y % 16 < 8 ? 255 : 0), 0, 255}; },
         [](int, int) { return Rgba{0, 127, 0, 255}; }},
        {"one bright pixel per block is truncated away",
         [](int x, int y) { return Rgba{0, 0, uint8_t(x % 16 == 5 && y % 16 == 9 ? 255 : 0), 255}; },
         [](int, int) { return Rgba{0, 0, 0, 255}; }},
        {"each block its own colour; source alpha ignored",
         [](int x, int y) { return Rgba{uint8_t(x / 16 * 4), uint8_t(y / 16 * 6), uint8_t((x / 16 + y / 16) * 3), 0}; },
         [](int j, int i) { return Rgba{uint8_t(j * 4), uint8_t(i * 6), uint8_t((j + i) * 3), 255}; }},
    };
    std::vector<unsigned char> source(960 * 640 * 4), out(60 * 40 * 4);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 960; ++x) {
                Rgba c = k.source(x, y);
                std::memcpy(&source[(size_t(y) * 960 + x) * 4], &c, 4);
            }
        std::fill(out.begin(), out.end(), 0xAB);
        make_reduced_picture(source.data(), out.data());
        int wrong = 0;
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 60; ++j) {
                Rgba got;
                std::memcpy(&got, &out[(size_t(i) * 60 + j) * 4], 4);
                if (got != k.reduced(j, i) && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << j << "," << i << " is " << got << ", not " << k.reduced(j, i);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureCache, LeastRecentlyUsedSlotIsRefilled) {
    struct Step {
        int place, slot;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int place[3], stamp[3], refills;
    } cases[] = {
        {"empty slots fill in order", {{0, 0}, {1, 1}, {2, 2}}, {0, 1, 2}, {1, 2, 3}, 3},
        {"the oldest slot is refilled", {{0, 0}, {1, 1}, {2, 2}, {3, 0}}, {3, 1, 2}, {4, 2, 3}, 4},
        {"a renewed slot is kept", {{0, 0}, {1, 1}, {2, 2}, {0, 0}, {3, 1}}, {0, 3, 2}, {4, 5, 3}, 4},
        {"refills follow the use order", {{0, 0}, {1, 1}, {0, 0}, {2, 2}, {3, 1}, {4, 0}}, {4, 3, 2}, {6, 5, 4}, 5},
        {"-1 and 49 are one place", {{-1, 0}, {49, 0}}, {49, -1, -1}, {2, 0, 0}, 1},
        {"a hit only renews the stamp", {{5, 0}, {5, 0}, {55, 0}, {-45, 0}}, {5, -1, -1}, {4, 0, 0}, 1},
        {"a second place goes to the next empty slot", {{7, 0}, {7, 0}, {8, 1}}, {7, 8, -1}, {2, 3, 0}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset_picture_cache();
        for (const Step& s : k.steps) EXPECT_EQ(picture_cache_slot(s.place), s.slot) << "place " << s.place;
        PictureCacheView v = picture_cache_view();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(v.place[i], k.place[i]) << "slot " << i;
            EXPECT_EQ(v.stamp[i], k.stamp[i]) << "slot " << i;
        }
        EXPECT_EQ(v.use_counter, int(k.steps.size()));
        EXPECT_EQ(v.refills, k.refills);
    }
}

TEST(PictureCache, SlotHoldsFullAndReducedTextures) {
    reset_picture_cache();
    SDL_Texture* full = place_picture_texture(GOOD_PLACE);
    SDL_Texture* reduced = place_reduced_texture(GOOD_PLACE);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(picture_cache_view().refills, 1) << "the second texture came from the same slot";
    int w = 0, h = 0;
    SDL_BlendMode blend;
    SDL_QueryTexture(full, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);
    SDL_QueryTexture(reduced, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 40);
    SDL_GetTextureBlendMode(reduced, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);

    // The reduced texture, copied pixel for pixel, shows the two halves.
    Canvas& c = *g_canvas;
    c.clear({0, 0, 0, 255});
    SDL_SetTextureScaleMode(reduced, SDL_ScaleModeNearest);
    SDL_Rect dst = {0, 0, 60, 40};
    SDL_RenderCopy(c.renderer, reduced, nullptr, &dst);
    EXPECT_EQ(c.at(0, 0), SKY);
    EXPECT_EQ(c.at(29, 39), SKY);
    EXPECT_EQ(c.at(30, 0), FIELD);
    EXPECT_EQ(c.at(59, 39), FIELD);
    EXPECT_EQ(c.at(60, 0), (Rgba{0, 0, 0, 255}));
}

TEST(PictureCache, PictureThatDoesNotDecodeGivesEmptySlot) {
    reset_picture_cache();
    for (int place : BROKEN_PLACES) {
        SCOPED_TRACE(testing::Message() << "place " << place);
        EXPECT_EQ(place_picture_texture(place), nullptr);
        EXPECT_EQ(place_reduced_texture(place), nullptr);
    }
    PictureCacheView v = picture_cache_view();
    EXPECT_EQ(v.refills, 4);
    EXPECT_EQ(v.place[2], WRONG_HEIGHT_PLACE) << "kept as a place without pictures";
    EXPECT_EQ(picture_cache_slot(WRONG_HEIGHT_PLACE), 2);
    EXPECT_EQ(picture_cache_view().refills, 4) << "not decoded again while cached";
    // A good picture later takes the oldest slot and has its textures.
    EXPECT_EQ(picture_cache_slot(GOOD_PLACE), 1);
    EXPECT_NE(place_picture_texture(GOOD_PLACE), nullptr);
}

TEST(PictureCache, RefillReplacesTheSlotsTextures) {
    reset_picture_cache();
    for (int place : {GOOD_PLACE, 10, 11}) picture_cache_slot(place);
    ASSERT_NE(picture_cache_view().full[0], nullptr);
    // Place 12 takes slot 0; place 3's textures are gone and it comes back
    // as a new fill of the oldest remaining slot.
    EXPECT_EQ(picture_cache_slot(12), 0);
    PictureCacheView v = picture_cache_view();
    EXPECT_EQ(v.place[0], 12);
    EXPECT_NE(v.full[0], nullptr);
    EXPECT_NE(v.reduced[0], nullptr);
    EXPECT_EQ(picture_cache_slot(GOOD_PLACE), 1);
    EXPECT_EQ(picture_cache_view().refills, 5);
}
