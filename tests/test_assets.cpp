// Asset textures and drawing primitives, drawn by the software renderer onto
// a surface and read back. The embedded pictures are replaced by generated
// ones whose colours make each mistake visible.
#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/embedded.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>

#include "test_assets_support.h"

namespace {

constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr Rgba CELL0 = {200, 40, 40, 255};
constexpr Rgba LEFT = {255, 0, 0, 255};   // left half of cell 5
constexpr Rgba RIGHT = {0, 0, 255, 255};  // right half of cell 5
constexpr Rgba GREEN = {0, 255, 0, 255};
constexpr Rgba MAP_COLOUR = {40, 120, 200, 255};

std::vector<std::string> g_log;
Canvas* g_canvas = nullptr;
std::vector<unsigned char> g_sheet, g_logo, g_map, g_small, g_large;
const unsigned char GARBAGE[] = "this is not a picture at all";

void capture_log(void*, int, SDL_LogPriority, const char* message) { g_log.push_back(message); }

// One renderer for the whole program: load_assets runs once, as in the game.
class AssetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_LogSetOutputFunction(capture_log, nullptr);
        Picture sheet(2048, 1152);
        sheet.fill(0, 0, 384, 384, CELL0);
        sheet.fill(0, 384, 192, 384, LEFT);
        sheet.fill(192, 384, 192, 384, RIGHT);
        sheet.fill(384, 768, 64, 64, {255, 255, 255, 255});  // the glow dot
        g_sheet = encode_png(sheet);
        g_logo = encode_png(Picture(150, 40, GREEN));
        g_map = encode_jpg(Picture(64, 48, MAP_COLOUR));
        g_small = encode_png(Picture(8, 4, GREEN));
        g_large = encode_png(Picture(16, 4, GREEN));
        override_embedded("pictures/sprites.png", g_sheet.data(), g_sheet.size());
        override_embedded("pictures/title_logo.png", g_logo.data(), g_logo.size());
        override_embedded("pictures/mascot_piece.png", GARBAGE, sizeof GARBAGE);
        override_embedded("pictures/map.jpg", g_map.data(), g_map.size());
        override_embedded("text/glyphs_small.png", g_small.data(), g_small.size());
        override_embedded("text/glyphs_large.png", g_large.data(), g_large.size());
        g_canvas = new Canvas();
        load_assets(g_canvas->renderer);
    }
    void TearDown() override {
        delete g_canvas;
        clear_embedded_overrides();
        SDL_LogSetOutputFunction(nullptr, nullptr);
    }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new AssetsEnvironment);

struct TextureInfo {
    Uint32 format = 0;
    int access = -1, w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
};
TextureInfo info(SDL_Texture* t) {
    TextureInfo i;
    SDL_QueryTexture(t, &i.format, &i.access, &i.w, &i.h);
    SDL_GetTextureBlendMode(t, &i.blend);
    return i;
}

class Draw : public ::testing::Test {
protected:
    Canvas& c = *g_canvas;
    void SetUp() override { c.clear(BLACK); }
};

}  // namespace

TEST(LoadAssets, KeepsRendererAndMakesBlendedStaticRgbaTextures) {
    EXPECT_EQ(game_renderer(), g_canvas->renderer);
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    ASSERT_NE(quality, nullptr);
    EXPECT_STREQ(quality, "1");
    struct Case {
        SDL_Texture* texture;
        int w, h;
    } cases[] = {{glyph_row_texture(0, 0), 8, 4}, {glyph_row_texture(1, 0), 16, 4}, {map_texture(), 64, 48}};
    for (const Case& k : cases) {
        TextureInfo i = info(k.texture);
        ASSERT_NE(k.texture, nullptr);
        EXPECT_EQ(i.format, Uint32{SDL_PIXELFORMAT_ABGR8888});
        EXPECT_EQ(i.access, SDL_TEXTUREACCESS_STATIC);
        EXPECT_EQ(i.w, k.w);
        EXPECT_EQ(i.h, k.h);
        EXPECT_EQ(i.blend, SDL_BLENDMODE_BLEND);
    }
}

TEST(LoadAssets, PictureThatDoesNotDecodeIsLoggedAndLeftOut) {
    // The mascot picture was garbage: exactly one log line names the reason.
    int lines = 0;
    for (const std::string& line : g_log)
        if (line.rfind("Kunne ikke læse indlejret billede: ", 0) == 0) ++lines;
    EXPECT_EQ(lines, 1);

    g_log.clear();
    EXPECT_EQ(load_embedded_image(GARBAGE, sizeof GARBAGE), nullptr);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], std::string("Kunne ikke læse indlejret billede: ") + stbi_failure_reason());
    // A file that is not embedded at all behaves the same and does not crash.
    EXPECT_EQ(load_embedded_image(nullptr, 0), nullptr);
    EXPECT_EQ(g_log.size(), 2u);
}

TEST(MapTexture, DecodedOnceAndKept) {
    g_log.clear();
    SDL_Texture* first = map_texture();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(map_texture(), first);
    EXPECT_TRUE(g_log.empty());
}

// The glyph rows let go when the screen changes come back from their packed
// pixels on the next use, drawing the same pixels; each stays until
// forgotten again, and forgetting twice does no harm.
TEST_F(Draw, ForgottenTexturesComeBackAlike) {
    const SDL_Rect dst = {0, 0, 200, 100};
    auto drawn = [&](SDL_Texture* t) {
        c.clear(BLACK);
        SDL_RenderCopy(c.renderer, t, nullptr, &dst);
        std::vector<Rgba> px;
        for (int y = 0; y < dst.h; ++y)
            for (int x = 0; x < dst.w; ++x) px.push_back(c.at(x, y));
        return px;
    };
    for (int large : {0, 1}) {
        SDL_Texture* first = glyph_row_texture(large, 0);
        ASSERT_NE(first, nullptr) << "large " << large;
        const std::vector<Rgba> before = drawn(first);
        EXPECT_FALSE(c.all(BLACK)) << "large " << large;
        forget_glyph_rows();
        forget_glyph_rows();
        SDL_Texture* again = glyph_row_texture(large, 0);
        ASSERT_NE(again, nullptr) << "large " << large;
        EXPECT_EQ(glyph_row_texture(large, 0), again) << "large " << large;
        const std::vector<Rgba> after = drawn(again);
        EXPECT_TRUE(before == after) << "large " << large;
    }
}

TEST_F(Draw, ThreeChannelJpegBecomesOpaque) {
    // Drawn over a fully transparent canvas, only an opaque texture leaves
    // alpha 255 behind.
    c.clear({0, 0, 0, 0});
    SDL_Rect dst = {10, 10, 64, 48};
    SDL_RenderCopy(c.renderer, map_texture(), nullptr, &dst);
    EXPECT_TRUE(near(c.at(40, 30), MAP_COLOUR, 4)) << c.at(40, 30);
}

TEST_F(Draw, PanelBandAndLines) {
    struct Case {
        int y, h;
    } cases[] = {{200, 50}, {100, 2}, {0, 736}};
    // Blends as the renderer does: src x a + dst x (255 - a), over 255.
    auto over = [](Rgba src, int a, Rgba dst) {
        auto m = [a](int s, int d) { return uint8_t((s * a + d * (255 - a)) / 255); };
        return Rgba{m(src.r, dst.r), m(src.g, dst.g), m(src.b, dst.b), 255};
    };
    const Rgba band = over({12, 22, 44, 0}, 215, BLACK);
    const Rgba line = over({230, 190, 110, 0}, 220, band);
    const Rgba line_twice = over({230, 190, 110, 0}, 220, line);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "panel y " << k.y << " h " << k.h);
        c.clear(BLACK);
        draw_panel(k.y, k.h);
        for (int x : {0, 500, 999}) {
            if (k.y > 0) {
                EXPECT_EQ(c.at(x, k.y - 1).r, 0) << "above the panel";
            }
            if (k.y + k.h < 736) {
                EXPECT_EQ(c.at(x, k.y + k.h).r, 0) << "below the panel";
            }
            if (k.h == 2) {
                // Top and bottom lines fall on the same two rows.
                EXPECT_TRUE(near(c.at(x, k.y), line_twice, 3)) << c.at(x, k.y);
                EXPECT_TRUE(near(c.at(x, k.y + 1), line_twice, 3)) << c.at(x, k.y + 1);
                continue;
            }
            for (int y : {k.y, k.y + 1, k.y + k.h - 2, k.y + k.h - 1})
                EXPECT_TRUE(near(c.at(x, y), line, 3)) << "row " << y << " " << c.at(x, y);
            for (int y : {k.y + 2, k.y + k.h / 2, k.y + k.h - 3})
                EXPECT_TRUE(near(c.at(x, y), band, 3)) << "row " << y << " " << c.at(x, y);
        }
    }
}

TEST_F(Draw, FillRectLeavesBlendModeAndColour) {
    fill_rect(10, 20, 30, 40, rgba(1, 2, 3, 4));
    SDL_BlendMode mode;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawBlendMode(c.renderer, &mode);
    SDL_GetRenderDrawColor(c.renderer, &r, &g, &b, &a);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_EQ((Rgba{r, g, b, a}), (Rgba{1, 2, 3, 4})) << Rgba{r, g, b, a};
}

TEST_F(Draw, ThickLines) {
    constexpr Rgba RED = {255, 0, 0, 255};
    struct Case {
        const char* what;
        float x0, y0, x1, y1, width;
        std::vector<std::pair<int, int>> inside, outside;
    } cases[] = {
        {"horizontal", 100, 100, 300, 100, 10, {{200, 100}, {200, 96}, {200, 103}, {101, 100}, {298, 100}},
         {{200, 93}, {200, 107}, {97, 100}, {303, 100}}},
        {"vertical, drawn upward", 500, 300, 500, 100, 6, {{500, 200}, {498, 200}, {501, 200}},
         {{504, 200}, {495, 200}, {500, 97}, {500, 303}}},
        {"diagonal", 600, 400, 700, 500, 8, {{650, 450}, {652, 448}}, {{660, 440}, {640, 460}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.clear(BLACK);
        draw_thick_line(rgba(255, 0, 0, 255), k.x0, k.y0, k.x1, k.y1, k.width);
        for (auto [x, y] : k.inside) EXPECT_TRUE(near(c.at(x, y), RED, 2)) << x << "," << y << " " << c.at(x, y);
        for (auto [x, y] : k.outside) EXPECT_EQ(c.at(x, y).r, 0) << x << "," << y;
    }
}

TEST_F(Draw, ThickLineBlendsByItsAlpha) {
    draw_thick_line(rgba(200, 100, 0, 128), 100, 100, 300, 100, 10);
    EXPECT_TRUE(near(c.at(200, 100), (Rgba{100, 50, 0, 255}), 2)) << c.at(200, 100);
}

TEST_F(Draw, ZeroLengthThickLineDrawsNothing) {
    draw_thick_line(rgba(255, 255, 255, 255), 300, 300, 300, 300, 40);
    EXPECT_TRUE(c.all(BLACK));
}

TEST_F(Draw, SpriteAlphaUsesLowEightBits) {
    struct Case {
        int alpha;
        int effective;
    } cases[] = {{255, 255}, {0x1FF, 255}, {0x100, 0}, {0x180, 128}, {-1, 255}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << k.alpha);
        // Over grey, so that a blended copy tells itself from an additive one.
        c.clear({100, 100, 100, 255});
        draw_sprite(0, false, k.alpha, 500, 368, 384);
        auto scaled = [&](int v) { return uint8_t((v * k.effective + 100 * (255 - k.effective)) / 255); };
        Rgba want = {scaled(CELL0.r), scaled(CELL0.g), scaled(CELL0.b), 255};
        EXPECT_TRUE(near(c.at(500, 368), want, 2)) << c.at(500, 368);
    }
}

TEST_F(Draw, SpriteIsCentredAndScaledToItsSquare) {
    draw_sprite(0, false, 255, 300, 200, 100);  // square 250..349 x 150..249
    EXPECT_TRUE(near(c.at(252, 152), CELL0, 2)) << c.at(252, 152);
    EXPECT_TRUE(near(c.at(347, 247), CELL0, 2)) << c.at(347, 247);
    EXPECT_EQ(c.at(247, 200).r, 0);
    EXPECT_EQ(c.at(352, 200).r, 0);
    EXPECT_EQ(c.at(300, 147).r, 0);
    EXPECT_EQ(c.at(300, 252).r, 0);
}

TEST_F(Draw, MirroredSpriteFacesTheOtherWay) {
    // Cell 5 at (500, 368), size 384, covers 308..691.
    struct Case {
        bool mirrored;
        Rgba left, right;
    } cases[] = {{false, LEFT, RIGHT}, {true, RIGHT, LEFT}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mirrored ? "mirrored" : "plain");
        c.clear(BLACK);
        draw_sprite(5, k.mirrored, 255, 500, 368, 384);
        EXPECT_TRUE(near(c.at(400, 368), k.left, 2)) << c.at(400, 368);
        EXPECT_TRUE(near(c.at(600, 368), k.right, 2)) << c.at(600, 368);
    }
}

TEST_F(Draw, RotatedSpriteTurnsClockwise) {
    // Where the left (red) half of cell 5 ends up.
    struct Case {
        float angle;
        int x, y;
    } cases[] = {{0, 400, 368}, {90, 500, 268}, {180, 600, 368}, {270, 500, 468}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << k.angle);
        c.clear(BLACK);
        draw_sprite_rotated(5, 255, 500, 368, 384, k.angle);
        EXPECT_TRUE(near(c.at(k.x, k.y), LEFT, 2)) << c.at(k.x, k.y);
        EXPECT_TRUE(near(c.at(1000 - k.x, 736 - k.y), RIGHT, 2)) << c.at(1000 - k.x, 736 - k.y);
    }
}

TEST_F(Draw, GlowAddsTheModulatedGlowDot) {
    struct Case {
        uint32_t colour;
        Rgba want;
    } cases[] = {
        {rgba(255, 128, 0, 255), {255, 228, 100, 255}},
        {rgba(255, 128, 0, 128), {228, 164, 100, 255}},
        {rgba(0, 0, 0, 255), {100, 100, 100, 255}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.colour);
        c.clear({100, 100, 100, 255});
        draw_glow(k.colour, 500, 368, 64);
        EXPECT_TRUE(near(c.at(500, 368), k.want, 2)) << c.at(500, 368);
        EXPECT_TRUE(near(c.at(500, 320), (Rgba{100, 100, 100, 255}), 0)) << "outside the square";
    }
}

TEST_F(Draw, GlowLeavesTheSpriteColoursAlone) {
    draw_glow(rgba(0, 0, 255, 255), 100, 100, 64);
    draw_sprite(0, false, 255, 500, 368, 384);
    EXPECT_TRUE(near(c.at(500, 368), CELL0, 2)) << c.at(500, 368);
}

TEST_F(Draw, TitleLogoKeepsItsProportions) {
    // 150 x 40 logo at height 100: 375 wide, from 500 - 187 = 313 to 687.
    draw_title_logo(500, 100, 100);
    EXPECT_TRUE(near(c.at(313, 100), GREEN, 2)) << c.at(313, 100);
    EXPECT_TRUE(near(c.at(687, 199), GREEN, 2)) << c.at(687, 199);
    EXPECT_EQ(c.at(312, 150).g, 0);
    EXPECT_EQ(c.at(688, 150).g, 0);
    EXPECT_EQ(c.at(500, 99).g, 0);
    EXPECT_EQ(c.at(500, 200).g, 0);
}

TEST_F(Draw, MissingPicturesDrawNothing) {
    draw_mascot_with_piece(500, 100, 300);  // its bytes did not decode
    EXPECT_TRUE(c.all(BLACK));
}

TEST(TextureFromPixels, UploadsRowsWithoutPadding) {
    // 3 x 2 pixels, so a pitch other than 12 bytes shifts the second row.
    const unsigned char px[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                         9, 9, 9, 255, 80, 80, 80, 255, 200, 200, 200, 255};
    SDL_Texture* t = texture_from_pixels(px, 3, 2);
    ASSERT_NE(t, nullptr);
    TextureInfo i = info(t);
    EXPECT_EQ(i.blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(i.access, SDL_TEXTUREACCESS_STATIC);
    Canvas& c = *g_canvas;
    c.clear(BLACK);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_Rect dst = {0, 0, 3, 2};
    SDL_RenderCopy(c.renderer, t, nullptr, &dst);
    EXPECT_TRUE(near(c.at(2, 0), (Rgba{0, 0, 255, 255}), 0)) << c.at(2, 0);
    EXPECT_TRUE(near(c.at(0, 1), (Rgba{9, 9, 9, 255}), 0)) << c.at(0, 1);
    EXPECT_TRUE(near(c.at(1, 1), (Rgba{80, 80, 80, 255}), 0)) << c.at(1, 1);
    SDL_DestroyTexture(t);
}
