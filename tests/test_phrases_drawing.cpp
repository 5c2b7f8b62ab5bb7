// Phrases and logos drawn by the game onto a software renderer from the
// embedded atlases, one unit per pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "draw/assets.h"
#include "text/language.h"
#include "text/glyphs.h"
#include "text/phrases.h"

namespace {

constexpr int W = 1000, H = 736;

struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// One renderer for the whole program, as in the game.
Canvas& canvas() {
    static Canvas c = [] {
        Canvas k;
        k.surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        k.renderer = SDL_CreateSoftwareRenderer(k.surface);
        load_assets(k.renderer);
        return k;
    }();
    return c;
}

void clear() {
    SDL_SetRenderDrawColor(canvas().renderer, 0, 0, 0, 255);
    SDL_RenderClear(canvas().renderer);
}

struct Box {
    int x0 = W, y0 = H, x1 = -1, y1 = -1;   // inclusive pixel bounds of what was drawn
    int lit = 0;                             // pixels brighter than the outline
    bool empty() const { return x1 < 0; }
};

Box drawn() {
    SDL_RenderPresent(canvas().renderer);
    Box b;
    const SDL_Surface* s = canvas().surface;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = (const uint8_t*)s->pixels + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + 4 * x;
            if (p[0] | p[1] | p[2]) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
            if (p[0] > 128) ++b.lit;
        }
    }
    return b;
}

// Channel totals of the drawn pixels.
void channel_sums(long* sums) {
    SDL_RenderPresent(canvas().renderer);
    const SDL_Surface* s = canvas().surface;
    sums[0] = sums[1] = sums[2] = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            for (int c = 0; c < 3; ++c) sums[c] += ((const uint8_t*)s->pixels)[y * s->pitch + 4 * x + c];
}

class PhraseDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(canvas().renderer, nullptr);
        ASSERT_NE(language_record(0).phrase_atlas, nullptr) << "Danish atlas not embedded";
        set_language(0);
        clear();
    }
};

TEST_F(PhraseDrawingTest, PieceLandsWhereItsRectangleSays) {
    // Danish phrase 16 is one piece: its copy goes to (x - 4, y - 2) at half size.
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 0;
    ASSERT_EQ(layout_phrase(16, 0, nullptr, 0, items, &width, &ps), 1);
    const PieceRect& r = language_record(0).piece_rects[items[0].piece];
    EXPECT_EQ(draw_phrase(16, 300, 200, 0, 0, rgba(255, 255, 255, 255)), (int)((r.w - 16) * 0.5f));
    Box b = drawn();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x0, 300 - 4);
    EXPECT_LE(b.x1, 300 - 4 + (r.w + 1) / 2);
    EXPECT_GE(b.y0, 200 - 2);
    EXPECT_LE(b.y1, 200 - 2 + r.h / 2);
    EXPECT_GT(b.lit, 50);
}

TEST_F(PhraseDrawingTest, ColourTintsTheLettersOnly) {
    draw_phrase(23, 500, 300, 1, 1, rgba(255, 0, 0, 255));
    long sums[3];
    channel_sums(sums);
    EXPECT_GT(sums[0], 10000);
    EXPECT_EQ(sums[1], 0);
    EXPECT_EQ(sums[2], 0);
}

TEST_F(PhraseDrawingTest, NothingPastTheLastPhrase) {
    EXPECT_EQ(draw_phrase(PHRASES, 500, 300, 0, 1, rgba(255, 255, 255, 255)), 0);
    EXPECT_EQ(draw_phrase_scaled(PHRASES, 500, 300, 1, rgba(255, 255, 255, 255), 0, 1.0f), 0);
    EXPECT_TRUE(drawn().empty());
    // The title has no normal list: nothing drawn, width 0.
    EXPECT_EQ(draw_phrase(0, 500, 300, 0, 1, rgba(255, 255, 255, 255)), 0);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(PhraseDrawingTest, LanguageChangeSwitchesTheAtlas) {
    int english = find_language("en");
    ASSERT_GE(english, 0);
    ASSERT_NE(language_record(english).phrase_atlas, nullptr);
    int da = draw_phrase(3, 100, 100, 0, 0, rgba(255, 255, 255, 255));   // "Dansk"
    Box first = drawn();
    set_language(english);
    clear();
    int en = draw_phrase(3, 100, 100, 0, 0, rgba(255, 255, 255, 255));   // "English"
    Box second = drawn();
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 0;
    layout_phrase(3, 0, nullptr, 0, items, &width, &ps);
    EXPECT_EQ(en, (int)width);
    EXPECT_NE(da, en);
    // The drawn extent follows the new language's piece.
    EXPECT_NEAR(second.x1 - second.x0, en, 8);
    EXPECT_NEAR(first.x1 - first.x0, da, 8);
}

TEST_F(PhraseDrawingTest, LogoMeasuresWithoutDrawingAtMinus1000) {
    int w = draw_language_logo(-1000, 10, 92);
    EXPECT_GE(w, 535 * 92 / 208);
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(draw_language_logo(-999, 10, 92), w);   // drawn, mostly off the left edge
    EXPECT_EQ(draw_language_logo(20, 10, 92), w);
    Box b = drawn();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x0, 20);
    EXPECT_LE(b.x1, 20 + w);
    EXPECT_GE(b.y0, 10);
    EXPECT_LE(b.y1, 10 + 92);
    // Height 208 is the logo's own size.
    EXPECT_EQ(draw_language_logo(-1000, 0, 208) * 92 / 208, w);
}

// The headless modes make their own software renderer: textures made on an
// earlier renderer must not be used on it.
TEST_F(PhraseDrawingTest, NewRendererGetsItsOwnTextures) {
    draw_phrase(16, 100, 100, 0, 0, rgba(255, 255, 255, 255));
    draw_language_logo(0, 200, 92);
    ASSERT_FALSE(drawn().empty());
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(other);
    load_assets(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    draw_phrase(16, 100, 100, 0, 0, rgba(255, 255, 255, 255));
    int text = 0, logo = 0;
    SDL_RenderPresent(renderer);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t* p = (const uint8_t*)other->pixels + y * other->pitch + 4 * x;
            if (p[0] > 128) ++(y < 150 ? text : logo);
        }
    EXPECT_GT(text, 50);
    draw_language_logo(0, 200, 92);
    SDL_RenderPresent(renderer);
    for (int y = 200; y < H; ++y)
        for (int x = 0; x < W; ++x) logo += ((const uint8_t*)other->pixels)[y * other->pitch + 4 * x] > 128;
    EXPECT_GT(logo, 500);
    load_assets(canvas().renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(other);
    clear();
    draw_phrase(16, 100, 100, 0, 0, rgba(255, 255, 255, 255));
    EXPECT_FALSE(drawn().empty());
}

// Every phrase, drawn from the atlas a piece at a time, gives exactly the
// pixels of copies from one texture of the whole atlas: in a few scripts,
// both directions, both sizes, shrunk and not.
TEST_F(PhraseDrawingTest, PiecesDrawAsFromTheWholeAtlas) {
    const uint32_t colour = rgba(255, 226, 120, 235);
    const char* const args[MAX_PHRASE_ARGS] = {"12", "Ærø", nullptr, nullptr};
    std::vector<uint8_t> pieces((size_t)W * H * 4);
    for (const char* code : {"da", "he", "ja", "de"}) {
        const int lang = find_language(code);
        ASSERT_GE(lang, 0) << code;
        set_language(lang);
        const Language& rec = language_record(lang);
        SDL_Texture* whole = load_embedded_image(rec.phrase_atlas, (int)rec.phrase_atlas_size);
        ASSERT_NE(whole, nullptr) << code;
        SDL_SetTextureColorMod(whole, 255, 226, 120);
        SDL_SetTextureAlphaMod(whole, 235);
        const PhraseTables t = phrase_tables(lang);
        for (int phrase = 0; phrase < PHRASES; ++phrase)
            for (int large = 0; large < 2; ++large)
                for (int max_width : {0, 300}) {
                    clear();
                    draw_phrase_fit(phrase, 500, 300, large, 1, colour, max_width, args[0], args[1]);
                    SDL_RenderPresent(canvas().renderer);
                    std::memcpy(pieces.data(), canvas().surface->pixels, pieces.size());
                    clear();
                    PhraseCopy copies[MAX_PHRASE_COPIES];
                    int n = 0;
                    plan_phrase_fit(t, phrase_tables(0), phrase, 500, 300, large, 1, max_width, args, copies,
                                    MAX_PHRASE_COPIES, &n);
                    for (int i = 0; i < n; ++i) {
                        const PhraseCopy& c = copies[i];
                        if (c.piece < 0) {
                            draw_text_scaled(c.text, c.large, 0, colour, c.x, c.y, c.scale);
                            continue;
                        }
                        const PieceRect& r = t.piece_rects[c.piece];
                        const SDL_Rect src = {r.x, r.y, r.w, r.h};
                        const SDL_FRect dst = {c.x, c.y, c.w, c.h};
                        SDL_RenderCopyF(canvas().renderer, whole, &src, &dst);
                    }
                    SDL_RenderPresent(canvas().renderer);
                    ASSERT_EQ(std::memcmp(pieces.data(), canvas().surface->pixels, pieces.size()), 0)
                        << code << " phrase " << phrase << " large " << large << " max width " << max_width;
                }
        SDL_DestroyTexture(whole);
    }
    set_language(0);
}

// The textures of phrase pieces and glyph rows, let go when the screen
// changes, are made again from their packed pixels: every phrase draws the
// same after the letting go as before, in scripts of one row and of many.
TEST_F(PhraseDrawingTest, ForgottenPiecesAndRowsDrawTheSame) {
    const uint32_t colour = rgba(250, 240, 200, 255);
    const char* const args[MAX_PHRASE_ARGS] = {"12", "Ærø", nullptr, nullptr};
    std::vector<uint8_t> before((size_t)W * H * 4);
    for (const char* code : {"da", "ja", "ar"}) {
        const int lang = find_language(code);
        ASSERT_GE(lang, 0) << code;
        set_language(lang);
        for (int phrase = 1; phrase < PHRASES; ++phrase)
            for (int large = 0; large < 2; ++large) {
                clear();
                draw_phrase_fit(phrase, 500, 300, large, 1, colour, 0, args[0], args[1]);
                SDL_RenderPresent(canvas().renderer);
                std::memcpy(before.data(), canvas().surface->pixels, before.size());
                forget_phrase_pieces();
                forget_glyph_rows();
                clear();
                draw_phrase_fit(phrase, 500, 300, large, 1, colour, 0, args[0], args[1]);
                SDL_RenderPresent(canvas().renderer);
                ASSERT_EQ(std::memcmp(before.data(), canvas().surface->pixels, before.size()), 0)
                    << code << " phrase " << phrase << " large " << large;
            }
    }
    set_language(0);
}

}  // namespace
