// Sprites turned in the game's own code against the software renderer's
// own turn of the same sprite, blended over the same background: the same
// pixels at every angle, sprite size and position that the table holds.
#include "draw/sprite_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tests/sprite_turn_reference.h"

namespace {

// A sprite of w x h pixels like a cell of the sprite sheet: a soft-edged
// disc of changing colour with clear corners, and a clear margin.
std::vector<uint32_t> sprite(int w, int h) {
    std::vector<uint32_t> px((size_t)w * h, 0);
    const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) * 0.42f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d > r + 1.5f) continue;
            const int a = d < r - 1.5f ? 255 : (int)(255 * (r + 1.5f - d) / 3.0f);
            const uint32_t red = (uint32_t)(x * 255 / w), green = (uint32_t)(y * 255 / h), blue = (uint32_t)((x ^ y) & 255);
            px[(size_t)y * w + x] = (uint32_t)a << 24 | red << 16 | green << 8 | blue;
        }
    return px;
}

std::vector<uint32_t> pixels_of(const SDL_Surface* s) {
    std::vector<uint32_t> out((size_t)s->w * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[(size_t)y * s->w], (const char*)s->pixels + (size_t)y * s->pitch, (size_t)s->w * 4);
    return out;
}

struct TurnCase {
    int w, h;
    float x, y;     // destination corner, fractions of a pixel included
    double angle;
};

constexpr TurnCase TURN_CASES[] = {
    {150, 150, 861.3f, 569.7f, -9.0},      // the mascot leaning all the way, cut by the edge
    {150, 150, 300.0f, 200.0f, -4.3559999},
    {150, 150, 300.5f, 200.25f, -0.012},   // the smallest lean
    {150, 150, 10.0f, 10.0f, 6.0},
    {97, 61, 120.9f, 80.1f, 33.3},
    {97, 61, 120.0f, 80.0f, 91.0},
    {64, 64, 40.0f, 300.0f, -135.5},
    {230, 230, 0.0f, 0.0f, 179.5},
};

class TurnedSprites : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedSprites, SameAsTheRenderersTurn) {
    const TurnCase& t = GetParam();
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* ren = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(ren);
    const std::vector<uint32_t> src = sprite(t.w, t.h);
    SDL_Texture* tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.w, t.h);
    SDL_UpdateTexture(tex, nullptr, src.data(), t.w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const SDL_FRect dst = {t.x, t.y, (float)t.w, (float)t.h};

    SDL_SetRenderDrawColor(ren, 30, 60, 90, 255);
    SDL_RenderClear(ren);
    SDL_RenderCopyExF(ren, tex, nullptr, &dst, t.angle, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(ren);
    const std::vector<uint32_t> theirs = pixels_of(screen);

    TurnBox box;
    ASSERT_TRUE(turn_box(t.w, t.h, t.angle, {t.w / 2.0f, t.h / 2.0f}, &box));
    std::vector<uint32_t> turned((size_t)box.w * box.h, 0xdeadbeef);
    turn_pixels(src.data(), t.w, t.h, t.w, t.angle, {t.w / 2.0f, t.h / 2.0f}, box, turned.data(), box.w);
    SDL_Texture* own = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
    SDL_UpdateTexture(own, nullptr, turned.data(), box.w * 4);
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ren, 30, 60, 90, 255);
    SDL_RenderClear(ren);
    const SDL_Rect at = {(int)t.x + box.x, (int)t.y + box.y, box.w, box.h};
    SDL_RenderCopy(ren, own, nullptr, &at);
    SDL_RenderFlush(ren);
    const std::vector<uint32_t> mine = pixels_of(screen);

    for (size_t i = 0; i < mine.size(); ++i)
        if (mine[i] != theirs[i]) {
            ADD_FAILURE() << "pixel (" << i % 1000 << ", " << i / 1000 << ") is " << std::hex << mine[i]
                          << " turned by the game, " << theirs[i] << " by the renderer";
            break;
        }
    SDL_DestroyTexture(own);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(screen);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedSprites, ::testing::ValuesIn(TURN_CASES));

// Quarter turns the renderer makes another way: the game leaves them to it.
TEST(TurnedSprites, QuarterTurnsAreLeftToTheRenderer) {
    TurnBox box;
    for (double angle : {0.0, 90.0, -180.0, 270.0, 360.0}) EXPECT_FALSE(turn_box(150, 150, angle, {75, 75}, &box)) << angle;
    EXPECT_TRUE(turn_box(150, 150, 0.5, {75, 75}, &box));
}

// Sprite contents that catch different faults: noise with clear holes and
// channels at both ends (the blend's signed steps), a disc with wide clear
// margins (the stretch of each row), one opaque pixel at the far corner
// (the edges of the opaque area) and nothing at all.
enum class Content { NOISE, DISC, CORNER, CLEAR };

// A w x h sprite of that content in rows of pitch pixels; the pixels past w
// in each row are junk that must never be read.
std::vector<uint32_t> test_sprite(Content content, int w, int h, int pitch, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> px((size_t)pitch * h, 0x5a5a5a5a);
    const uint32_t ends[] = {0x00000000, 0xff000000, 0x00ff00ff, 0xffffffff, 0x00000001, 0x80808080};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[(size_t)y * pitch + x];
            const unsigned roll = random() % 8;
            switch (content) {
            case Content::NOISE:
                p = roll < 2 ? 0 : roll < 4 ? ends[random() % 6] : (uint32_t)random();
                break;
            case Content::DISC: {
                const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
                p = d < std::min(w, h) * 0.3 ? (uint32_t)random() | 0xff000000u : 0;
                break;
            }
            case Content::CORNER:
                p = x == w - 1 && y == h - 1 ? 0xff102030u : 0;
                break;
            case Content::CLEAR:
                p = 0;
                break;
            }
        }
    return px;
}

struct SpriteSize {
    int w, h;
};

constexpr SpriteSize SPRITE_SIZES[] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 7}, {17, 9}, {64, 64}, {150, 150}};

constexpr double ANGLES[] = {
    0.001,    -0.001,   0.012,   -0.5,    4.3559999, -9.0,     33.3,     45.0,     -45.0,    89.999,
    90.0001,  -89.9999, 120.25,  -135.5,  179.9999,  -179.5,   180.0001, 269.999,  -270.001, 359.99,
    1000.7,   -3601.3,
};

// The exact same pixels as the plain walk, every one of out written and
// nothing past each row's box.w touched, for every sprite, angle and
// centre, with and without the opaque area, in the box the renderer uses
// and in boxes reaching well past it: in each way of blending this
// processor has.
class TurnedInLanes : public ::testing::TestWithParam<TurnLanes> {
  protected:
    void SetUp() override {
        widest_ = turn_lanes();
        if (!set_turn_lanes(GetParam())) GTEST_SKIP() << "not on this processor";
    }
    void TearDown() override { set_turn_lanes(widest_); }
    TurnLanes widest_ = TurnLanes::PLAIN;
};

TEST_P(TurnedInLanes, SameAsThePlainWalk) {
    const Content contents[] = {Content::NOISE, Content::DISC, Content::CORNER, Content::CLEAR};
    constexpr uint32_t UNTOUCHED = 0xdeadbeef;
    for (const SpriteSize size : SPRITE_SIZES)
        for (const Content content : contents) {
            const int pitch = size.w + (size.w % 3);
            const std::vector<uint32_t> src = test_sprite(content, size.w, size.h, pitch, (unsigned)(size.w * 31 + size.h));
            const SDL_Rect tight = sprite_opaque_area(src.data(), size.w, size.h, pitch);
            const SDL_Rect loose = {-3, -2, size.w + 9, size.h + 4};
            const SDL_Rect* areas[] = {nullptr, &tight, &loose};
            const SDL_FPoint centres[] = {{size.w / 2.0f, size.h / 2.0f},
                                          {0.0f, 0.0f},
                                          {size.w * 0.3f + 0.37f, size.h * 0.8f - 0.11f},
                                          {-4.5f, size.h + 3.25f}};
            for (const double angle : ANGLES)
                for (const SDL_FPoint centre : centres) {
                    TurnBox fitted;
                    ASSERT_TRUE(turn_box(size.w, size.h, angle, centre, &fitted));
                    const TurnBox boxes[] = {fitted, {fitted.x - 5, fitted.y + 2, fitted.w + 11, fitted.h + 3}};
                    for (const TurnBox& box : boxes) {
                        const int out_pitch = box.w + 2;
                        std::vector<uint32_t> expected((size_t)out_pitch * box.h, UNTOUCHED);
                        reference::turn_pixels(src.data(), size.w, size.h, pitch, angle, centre, box, expected.data(),
                                               out_pitch);
                        for (const SDL_Rect* area : areas) {
                            std::vector<uint32_t> turned((size_t)out_pitch * box.h, UNTOUCHED);
                            turn_pixels(src.data(), size.w, size.h, pitch, angle, centre, box, turned.data(), out_pitch,
                                        area);
                            if (turned == expected) continue;
                            size_t i = 0;
                            while (turned[i] == expected[i]) ++i;
                            FAIL() << size.w << " x " << size.h << " sprite (content " << (int)content << ") by " << angle
                                   << " about (" << centre.x << ", " << centre.y << "), box " << box.w << " x " << box.h
                                   << (area ? area == &tight ? ", tight area" : ", loose area" : "") << ": pixel ("
                                   << i % out_pitch << ", " << i / out_pitch << ") is " << std::hex << turned[i]
                                   << ", the plain walk gives " << expected[i];
                        }
                    }
                }
        }
}

INSTANTIATE_TEST_SUITE_P(Lanes, TurnedInLanes, ::testing::Values(TurnLanes::PLAIN, TurnLanes::SSE2, TurnLanes::AVX2));

// The opaque area of small sprites: any bit set counts (a clear alpha with
// colour is still a pixel the blend carries), pixels past the width in a
// row do not, and an all-clear sprite has none.
TEST(TurnedSprites, OpaqueAreaHoldsEveryPixelThatIsNotClear) {
    struct AreaCase {
        int w, h;
        std::vector<int> set;   // indices (y * w + x) of pixels not clear
        SDL_Rect area;
    };
    const AreaCase cases[] = {
        {4, 3, {}, {0, 0, 0, 0}},
        {1, 1, {0}, {0, 0, 1, 1}},
        {4, 3, {11}, {3, 2, 1, 1}},
        {4, 3, {1, 8}, {0, 0, 2, 3}},
        {5, 4, {7, 13}, {2, 1, 2, 2}},
        {13, 2, {25}, {12, 1, 1, 1}},
        {13, 3, {18, 9, 30}, {4, 0, 6, 3}},
        {19, 19, {}, {0, 0, 0, 0}},
        {19, 4, {19 + 7, 57 + 11, 38 + 8}, {7, 1, 5, 3}},
    };
    for (const AreaCase& c : cases) {
        const int pitch = c.w + 2;
        std::vector<uint32_t> px((size_t)pitch * c.h, 0);
        for (int y = 0; y < c.h; ++y) px[(size_t)y * pitch + c.w] = 0xffffffff;   // past the width
        for (const int i : c.set) px[(size_t)(i / c.w) * pitch + i % c.w] = 0x00000100;
        const SDL_Rect area = sprite_opaque_area(px.data(), c.w, c.h, pitch);
        EXPECT_TRUE(area.x == c.area.x && area.y == c.area.y && area.w == c.area.w && area.h == c.area.h)
            << c.w << " x " << c.h << " with " << c.set.size() << " set: " << area.x << ", " << area.y << ", "
            << area.w << " x " << area.h;
    }
}

}  // namespace
