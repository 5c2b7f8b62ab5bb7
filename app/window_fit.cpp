// Full-screen switches that come out at the window's real size, also where
// no window manager carries them out.
#include "app/window_fit.h"

#include <SDL_syswm.h>
#include <cstring>
#include <dlfcn.h>

namespace {

// A window manager has had this many frames to carry out a switch before
// the window is looked at; it is looked at until SETTLE_FRAMES.
constexpr int WAIT_FRAMES = 12;
constexpr int SETTLE_FRAMES = 40;
constexpr int MIN_W = 500, MIN_H = 368;

using GetGeometryFn = int (*)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*,
                              unsigned*);
using MoveResizeFn = int (*)(void*, unsigned long, int, int, unsigned, unsigned);
using FlushFn = int (*)(void*);

struct WindowFit {
    void* x11 = nullptr;            // libX11, loaded on first need
    bool tried = false;
    int frames = SETTLE_FRAMES;     // frames since the last switch
    bool on = false;                // the last switch went to full screen
    bool placed = false;            // the window was placed over the display by hand
    SDL_Rect windowed = {0, 0, 0, 0};   // size and place before full screen
};

WindowFit g_fit;

bool x11_handles(SDL_Window* window, void** display, unsigned long* xwindow) {
    SDL_SysWMinfo info;
    std::memset(&info, 0, sizeof info);
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    if (!g_fit.tried) {
        g_fit.tried = true;
        g_fit.x11 = dlopen("libX11.so.6", RTLD_LAZY);
    }
    return *display && g_fit.x11;
#else
    (void)display;
    (void)xwindow;
    return false;
#endif
}

// Puts the window over the display at SDL's size for it.
void place_over_display(SDL_Window* window) {
    void* display;
    unsigned long xwindow;
    if (!x11_handles(window, &display, &xwindow)) return;
    auto move_resize = (MoveResizeFn)dlsym(g_fit.x11, "XMoveResizeWindow");
    auto flush = (FlushFn)dlsym(g_fit.x11, "XFlush");
    SDL_Rect bounds;
    if (!move_resize || !flush || SDL_GetDisplayBounds(SDL_max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0)
        return;
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    move_resize(display, xwindow, bounds.x, bounds.y, (unsigned)w, (unsigned)h);
    flush(display);
}

}  // namespace

bool x11_window_size(SDL_Window* window, int* w, int* h) {
    void* display;
    unsigned long xwindow;
    if (!x11_handles(window, &display, &xwindow)) return false;
    auto geometry = (GetGeometryFn)dlsym(g_fit.x11, "XGetGeometry");
    if (!geometry) return false;
    unsigned long root;
    int x, y;
    unsigned gw, gh, border, depth;
    if (!geometry(display, xwindow, &root, &x, &y, &gw, &gh, &border, &depth)) return false;
    *w = (int)gw;
    *h = (int)gh;
    return true;
}

void set_window_limits(SDL_Window* window) { SDL_SetWindowMinimumSize(window, MIN_W, MIN_H); }

void switch_fullscreen(SDL_Window* window, bool on) {
    if (!window) return;
    if (on && !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) {
        SDL_GetWindowPosition(window, &g_fit.windowed.x, &g_fit.windowed.y);
        SDL_GetWindowSize(window, &g_fit.windowed.w, &g_fit.windowed.h);
    }
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    g_fit.on = on;
    g_fit.frames = 0;
}

bool settle_window(SDL_Window* window) {
    if (g_fit.frames >= SETTLE_FRAMES) return false;
    if (++g_fit.frames < WAIT_FRAMES) return false;
    int real_w, real_h, w, h;
    if (!x11_window_size(window, &real_w, &real_h)) return false;
    SDL_GetWindowSize(window, &w, &h);
    if (g_fit.on) {
        if (real_w == w && real_h == h) return false;
        place_over_display(window);
        g_fit.placed = true;
        return true;
    }
    const bool wrong = real_w != w || real_h != h;
    if (!wrong && !g_fit.placed) return false;
    if (g_fit.windowed.w > 0 && g_fit.windowed.h > 0) {
        // SDL's size for the window is not the real one: set the windowed
        // size, which the window takes and SDL then reports.
        SDL_SetWindowSize(window, g_fit.windowed.w, g_fit.windowed.h);
        SDL_SetWindowPosition(window, g_fit.windowed.x, g_fit.windowed.y);
    } else {
        SDL_SetWindowSize(window, real_w, real_h);
    }
    g_fit.placed = false;
    g_fit.frames = SETTLE_FRAMES;
    return true;
}
