// Sprites turned in the game's own code against the software renderer's
// own turn of the same sprite, blended over the same background: the same
// pixels at every angle, sprite size and position that the table holds.
#include "draw/sprite_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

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

}  // namespace
