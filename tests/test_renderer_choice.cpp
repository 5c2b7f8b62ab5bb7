// The choice of the window's renderer: which OpenGL renderer names are
// software rasterisers, and what is made on a display without OpenGL.
#include "app/renderer_choice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RendererChoice, SoftwareRasterisersByName) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        // Hardware drivers that name LLVM (their shader compiler) are not.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(software_rasteriser_name(c.name), c.software) << (c.name ? c.name : "null");
}

// On a display without OpenGL (SDL's dummy video driver) the window still
// gets a renderer: the software one on its surface, asked for or not, and
// the display is not taken for one without direct rendering (it cannot be
// asked).
TEST(RendererChoice, WindowWithoutOpenGLGetsTheSoftwareRenderer) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_FALSE(display_without_direct_rendering());
    for (bool software : {true, false}) {
        SDL_Window* window = SDL_CreateWindow("renderer", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = make_window_renderer(window, software);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
        EXPECT_STREQ(info.name, "software") << "software asked: " << software;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The software renderer asked for by name draws on the window's own surface,
// as the game's own choice of it does, unless the framebuffer hint was given.
TEST(RendererChoice, SoftwareByNameDrawsOnTheWindowSurface) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        const char* framebuffer;   // the hint as the player set it, or null
        const char* expected;
    };
    for (const Case& c : {Case{nullptr, "0"}, Case{"1", "1"}}) {
        SDL_ResetHints();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (c.framebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, c.framebuffer);
        SDL_Window* window = SDL_CreateWindow("renderer", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = make_window_renderer(window, false);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
        EXPECT_STREQ(info.name, "software");
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), c.expected);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_ResetHints();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
