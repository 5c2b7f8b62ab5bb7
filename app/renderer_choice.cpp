// The choice of the window's renderer: accelerated, or software where
// OpenGL has no graphics driver behind it.
#include "app/renderer_choice.h"

#include <cstring>
#include <dlfcn.h>
#include <initializer_list>

namespace {

using OpenDisplayFn = void* (*)(const char*);
using CloseDisplayFn = int (*)(void*);
using QueryExtensionFn = int (*)(void*, const char*, int*, int*, int*);
using GetStringFn = const unsigned char* (*)(unsigned int);
constexpr unsigned int GL_RENDERER_NAME = 0x1F01;   // GL_RENDERER

SDL_Renderer* software_renderer(SDL_Window* window) {
    // The window's surface is written to the X server directly, not through
    // an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return SDL_CreateRenderer(window, i, 0);
    }
    return nullptr;
}

// The GL_RENDERER string of an OpenGL renderer's context, or null.
const char* gl_renderer_name(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return nullptr;
    auto get_string = (GetStringFn)SDL_GL_GetProcAddress("glGetString");
    return get_string ? (const char*)get_string(GL_RENDERER_NAME) : nullptr;
}

}  // namespace

bool software_rasteriser_name(const char* name) {
    if (!name) return false;
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, word)) return true;
    return false;
}

bool display_without_direct_rendering() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0) return false;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x11) return false;
    auto open_display = (OpenDisplayFn)dlsym(x11, "XOpenDisplay");
    auto close_display = (CloseDisplayFn)dlsym(x11, "XCloseDisplay");
    auto query = (QueryExtensionFn)dlsym(x11, "XQueryExtension");
    bool none = false;
    if (open_display && close_display && query) {
        if (void* display = open_display(nullptr)) {
            int opcode, event, error;
            none = true;
            for (const char* name : {"DRI3", "DRI2", "NV-GLX"})
                if (query(display, name, &opcode, &event, &error)) none = false;
            close_display(display);
        }
    }
    dlclose(x11);
    return none;
}

SDL_Renderer* make_window_renderer(SDL_Window* window, bool software) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // The software renderer asked for by name draws onto the window's
    // surface as the game's own choice of it does, not through an OpenGL
    // texture that is uploaded and drawn whole for every frame, unless the
    // framebuffer hint says otherwise.
    if (driver && SDL_strcasecmp(driver, "software") == 0 && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (driver && *driver) {
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        return r ? r : SDL_CreateRenderer(window, -1, 0);
    }
    if (software)
        if (SDL_Renderer* r = software_renderer(window)) return r;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r && software_rasteriser_name(gl_renderer_name(r))) {
        SDL_DestroyRenderer(r);
        r = software_renderer(window);
    }
    return r ? r : SDL_CreateRenderer(window, -1, 0);
}
