// The window-title ticker and the X11 UTF-8 title properties.
#include "app/marquee.h"

#include "text/language.h"

#include <SDL_syswm.h>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr Uint32 SCROLL_MS = 170;
constexpr int TITLE_SIZE = 1600;

struct Marquee {
    char ticker[TITLE_SIZE];
    int length = 0;         // characters in the ticker
    int estimate = 0;       // width estimate of the whole ticker
    int offset = 0;
    Uint32 last_update = 0;
    int state = MARQUEE_UNSHOWN;   // since the ticker was built
    char doubled[3300];
    char title[TITLE_SIZE];
    void* x11 = nullptr;
};

Marquee g_marquee;

int char_width(const unsigned char* p, int len) {
    switch (len) {
    case 1: return 8;
    case 2: return (p[0] == 0xC0 || p[0] == 0xC1) ? 8 : 9;
    case 3: {
        int cp = (p[0] & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        return cp < 0x80 ? 8 : cp < 0x2E80 ? 9 : 16;
    }
    default: return 16;
    }
}

int count_characters(const char* text) {
    int n = 0;
    for (const char* p = text; *p; p += title_char_length(p)) n++;
    return n;
}

// X11 functions looked up at run time, so the game never links libX11.
typedef unsigned long (*InternAtomFn)(void*, const char*, int);
typedef int (*ChangePropertyFn)(void*, unsigned long, unsigned long, unsigned long, int, int,
                                const unsigned char*, int);
typedef int (*FlushFn)(void*);

}  // namespace

int title_char_length(const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    unsigned char b = p[0];
    if (b >= 0xC0 && b <= 0xDF && p[1]) return 2;
    if (b >= 0xE0 && b <= 0xEF && p[1] && p[2]) return 3;
    if (b >= 0xF0 && b <= 0xF7 && p[1] && p[2] && p[3]) return 4;
    return 1;
}

int title_width_estimate(const char* text) {
    int w = 0;
    for (const char* p = text; *p;) {
        int len = title_char_length(p);
        w += char_width((const unsigned char*)p, len);
        p += len;
    }
    return w;
}

void build_ticker_text() {
    const char* language_key = language_string(8);
    const char* name = language_string(3);
    char keys[200];
    const char* hole = std::strstr(language_key, "{1}");
    if (hole)
        std::snprintf(keys, sizeof keys, "%.*s%s%s", (int)(hole - language_key), language_key, name, hole + 3);
    else
        std::snprintf(keys, sizeof keys, "%s", language_key);
    std::snprintf(g_marquee.ticker, sizeof g_marquee.ticker, "%s – %s   •   %s   •   %s   •   %s", language_string(0),
                  language_string(2), language_string(5), language_string(7), keys);
    g_marquee.length = count_characters(g_marquee.ticker);
    g_marquee.estimate = title_width_estimate(g_marquee.ticker);
    g_marquee.offset = 0;
    g_marquee.last_update = 0;
    g_marquee.state = MARQUEE_UNSHOWN;
}

const char* marquee_compose(int window_width, bool forced, bool* changed) {
    int room = window_width - 170;
    *changed = true;
    if (g_marquee.estimate > room) {
        std::snprintf(g_marquee.doubled, sizeof g_marquee.doubled, "%s          %s", g_marquee.ticker, g_marquee.ticker);
        const char* p = g_marquee.doubled;
        for (int i = 0; i < g_marquee.offset && *p; ++i) p += title_char_length(p);
        int copied = 0, estimate = 0;
        while (*p && copied < TITLE_SIZE - 5) {
            int len = title_char_length(p);
            estimate += char_width((const unsigned char*)p, len);
            if (estimate > room) break;
            std::memcpy(g_marquee.title + copied, p, len);
            copied += len;
            p += len;
        }
        g_marquee.title[copied] = 0;
        g_marquee.state = MARQUEE_SCROLLING;
        g_marquee.offset = g_marquee.offset < g_marquee.length + 9 ? g_marquee.offset + 1 : 0;
    } else {
        if (!forced && g_marquee.state == MARQUEE_STATIC) {
            *changed = false;
            return g_marquee.title;
        }
        g_marquee.state = MARQUEE_STATIC;
        g_marquee.offset = 0;
        std::snprintf(g_marquee.title, sizeof g_marquee.title, "%s", g_marquee.ticker);
    }
    return g_marquee.title;
}

void update_window_title(SDL_Window* window, bool forced) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) return;
    Uint32 now = SDL_GetTicks();
    if (!forced && now - g_marquee.last_update < SCROLL_MS) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    bool changed;
    const char* title = marquee_compose(w, forced, &changed);
    if (!changed) return;
    g_marquee.last_update = now;
    set_x11_title(window, title, language_string(0));
}

void set_x11_title(SDL_Window* window, const char* name, const char* icon_name) {
    SDL_SetWindowTitle(window, name);
    SDL_SysWMinfo info;
    std::memset(&info, 0, sizeof info);
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    void* display = info.info.x11.display;
    unsigned long xwindow = info.info.x11.window;
    if (!display) return;
    if (!g_marquee.x11) g_marquee.x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!g_marquee.x11) return;
    auto intern = (InternAtomFn)dlsym(g_marquee.x11, "XInternAtom");
    auto change = (ChangePropertyFn)dlsym(g_marquee.x11, "XChangeProperty");
    auto flush = (FlushFn)dlsym(g_marquee.x11, "XFlush");
    if (!intern || !change || !flush) return;
    if (!icon_name) icon_name = name;
    unsigned long utf8 = intern(display, "UTF8_STRING", 0);
    const char* atoms[4] = {"_NET_WM_NAME", "_NET_WM_ICON_NAME", "WM_NAME", "WM_ICON_NAME"};
    const char* values[4] = {name, icon_name, name, icon_name};
    for (int i = 0; i < 4; ++i)
        change(display, xwindow, intern(display, atoms[i], 0), utf8, 8, 0 /* PropModeReplace */,
               (const unsigned char*)values[i], (int)std::strlen(values[i]));
    flush(display);
#else
    (void)icon_name;
#endif
}

const char* ticker_text() { return g_marquee.ticker; }
int ticker_length() { return g_marquee.length; }
int marquee_state() { return g_marquee.state; }
int marquee_offset() { return g_marquee.offset; }
