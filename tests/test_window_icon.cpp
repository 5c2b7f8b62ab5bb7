// The window icon: the embedded application icon decodes and is handed to
// the window; a broken picture or a missing window leaves the default alone.
#include "draw/assets.h"
#include "draw/embedded.h"

#include <gtest/gtest.h>

namespace {

const unsigned char GARBAGE[] = "no picture here";

TEST(WindowIcon, SetFromTheEmbeddedPictureOrLeftAlone) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("icon", 0, 0, 100, 80, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();

    EXPECT_TRUE(set_window_icon(window));
    EXPECT_FALSE(set_window_icon(nullptr));
    override_embedded("pictures/icon.png", GARBAGE, sizeof GARBAGE);
    EXPECT_FALSE(set_window_icon(window));
    clear_embedded_overrides();
    EXPECT_TRUE(set_window_icon(window));

    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
