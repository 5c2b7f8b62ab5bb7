// Which of SDL's renderers draws the window. Where OpenGL would only be a
// software rasteriser (no graphics driver: a virtual X server, a remote
// session, a driverless virtual machine), SDL's own software renderer on the
// window's surface is used instead: it draws the same pictures with a
// fraction of the work, shows only the parts of the window that changed and
// does not load a shader compiler.
#pragma once

#include <SDL.h>

// Whether an OpenGL renderer string (GL_RENDERER) names a software
// rasteriser: llvmpipe, softpipe, swrast, Mesa's "Software Rasterizer".
bool software_rasteriser_name(const char* gl_renderer);

// Whether the X server offers no direct rendering at all (none of DRI3,
// DRI2 and NVIDIA's GLX), so that OpenGL on it would be rasterised in
// software. False where it cannot tell (no libX11, no X display, Wayland).
bool display_without_direct_rendering();

// Makes the window's renderer: the one SDL_RENDER_DRIVER asks for (the
// software one on the window's own surface), else the
// software renderer when `software` is set, else the accelerated one with
// vertical sync, replaced by the software renderer when it turns out to be
// a software rasteriser. Null when none can be made.
SDL_Renderer* make_window_renderer(SDL_Window* window, bool software);
