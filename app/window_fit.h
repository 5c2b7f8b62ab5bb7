// Keeping the window's real size and SDL's idea of it in agreement across
// full-screen switches. On an X server without a window manager nobody
// carries out a switch: SDL takes the display's size as the window's while
// the window keeps its own, so everything is drawn scaled for a size the
// window does not have, cropped, until the next resize.
#pragma once

#include <SDL.h>

// The least size the window may take: half the Logical screen, where text
// stays legible. Start-up sets it on the game's window.
void set_window_limits(SDL_Window* window);
// Switches the window to desktop full screen (on) or back to a window,
// remembering the windowed size and place, and watches the next frames.
void switch_fullscreen(SDL_Window* window, bool on);
// For a short while after a switch (once a window manager, if any, has had
// its turn): where the window did not take the size SDL gave it, it is
// made to, in full screen by placing it over the display, back in a window
// by giving it its windowed size again. Asked every frame; true when it
// changed the window.
bool settle_window(SDL_Window* window);
// The window's size as the X server has it; false when that is not known
// (another video driver, no X11 library).
bool x11_window_size(SDL_Window* window, int* w, int* h);
