// The drawing log of the headless modes (see drawlog.h).
#include "draw/drawlog.h"

#ifdef TAVLIO_TEST_SEAMS

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "draw/embedded.h"

namespace {

struct Image {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    bool tried = false;
};

struct LogState {
    bool checked = false;
    FILE* out = nullptr;
    Image phrases;                             // of the atlas below
    const unsigned char* phrase_atlas = nullptr;
    unsigned phrase_atlas_size = 0;
    Image glyphs[2];
    Image sprites, mascot;
    int depth = 0;
    int phrase = -1;
    float ax = 0, ay = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool inked = false;
};
LogState g_log;

Image& image_of(int source) {
    Image* img = nullptr;
    const unsigned char* bytes = nullptr;
    uint32_t size = 0;
    const char* name = nullptr;
    switch (source) {
    case LOG_PHRASES:
        img = &g_log.phrases;
        bytes = g_log.phrase_atlas;
        size = g_log.phrase_atlas_size;
        break;
    case LOG_GLYPHS_SMALL: img = &g_log.glyphs[0]; name = "text/glyphs_small.png"; break;
    case LOG_GLYPHS_LARGE: img = &g_log.glyphs[1]; name = "text/glyphs_large.png"; break;
    case LOG_SPRITES: img = &g_log.sprites; name = "pictures/sprites.png"; break;
    default: img = &g_log.mascot; name = "pictures/mascot_piece.png"; break;
    }
    if (!img->tried) {
        img->tried = true;
        if (name) {
            EmbeddedFile f = find_embedded(name);
            bytes = f.data;
            size = f.size;
        }
        int n = 0;
        if (bytes) img->pixels = stbi_load_from_memory(bytes, (int)size, &img->w, &img->h, &n, 4);
    }
    return *img;
}

// The ink box of src in the image's pixels; false when src holds no ink.
bool ink_box(const Image& img, SDL_Rect src, int* bx0, int* by0, int* bx1, int* by1) {
    if (!img.pixels) return false;
    int xa = std::max(src.x, 0), ya = std::max(src.y, 0);
    int xb = std::min(src.x + src.w, img.w), yb = std::min(src.y + src.h, img.h);
    int lx = xb, ly = yb, hx = xa - 1, hy = ya - 1;
    for (int y = ya; y < yb; ++y) {
        const unsigned char* row = img.pixels + ((size_t)y * img.w) * 4;
        for (int x = xa; x < xb; ++x) {
            if (row[x * 4 + 3] < DRAWLOG_INK_ALPHA) continue;
            lx = std::min(lx, x);
            hx = std::max(hx, x);
            ly = std::min(ly, y);
            hy = std::max(hy, y);
        }
    }
    if (hx < lx) return false;
    *bx0 = lx - src.x;
    *by0 = ly - src.y;
    *bx1 = hx + 1 - src.x;
    *by1 = hy + 1 - src.y;
    return true;
}

}  // namespace

bool drawlog_on() {
    if (!g_log.checked) {
        g_log.checked = true;
        if (const char* path = std::getenv("TAVLIO_TEGNLOG")) g_log.out = std::fopen(path, "w");
    }
    return g_log.out != nullptr;
}

void drawlog_picture(const char* label, const char* language) {
    if (!drawlog_on()) return;
    std::fprintf(g_log.out, "picture %s language %s\n", label, language);
    std::fflush(g_log.out);
}

void drawlog_begin_text(int phrase, float x, float y) {
    if (!drawlog_on()) return;
    if (g_log.depth++ > 0) return;
    g_log.phrase = phrase;
    g_log.ax = x;
    g_log.ay = y;
    g_log.inked = false;
}

void drawlog_end_text() {
    if (!drawlog_on() || g_log.depth == 0) return;
    if (--g_log.depth > 0) return;
    if (g_log.inked)
        std::fprintf(g_log.out, "text %d %.1f %.1f %.1f %.1f anchor %.1f %.1f\n", g_log.phrase, g_log.x0,
                     g_log.y0, g_log.x1, g_log.y1, g_log.ax, g_log.ay);
    std::fflush(g_log.out);
}

void drawlog_phrase_atlas(const unsigned char* bytes, unsigned size) {
    if (!drawlog_on() || bytes == g_log.phrase_atlas) return;
    stbi_image_free(g_log.phrases.pixels);
    g_log.phrases = Image{};
    g_log.phrase_atlas = bytes;
    g_log.phrase_atlas_size = size;
}

void drawlog_copy(int source, SDL_Rect src, SDL_FRect dst, bool flip, double angle) {
    if (!drawlog_on() || src.w <= 0 || src.h <= 0) return;
    int bx0, by0, bx1, by1;
    if (!ink_box(image_of(source), src, &bx0, &by0, &bx1, &by1)) return;
    float sx = dst.w / src.w, sy = dst.h / src.h;
    if (flip) {
        int t = bx0;
        bx0 = src.w - bx1;
        bx1 = src.w - t;
    }
    float x0 = dst.x + bx0 * sx, x1 = dst.x + bx1 * sx;
    float y0 = dst.y + by0 * sy, y1 = dst.y + by1 * sy;
    if (angle != 0) {
        // The box of the turned ink box, turned about the destination's centre.
        float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
        float c = (float)std::cos(angle * 3.14159265 / 180), s = (float)std::sin(angle * 3.14159265 / 180);
        float nx0 = 1e9f, ny0 = 1e9f, nx1 = -1e9f, ny1 = -1e9f;
        for (float px : {x0, x1})
            for (float py : {y0, y1}) {
                float rx = cx + (px - cx) * c - (py - cy) * s, ry = cy + (px - cx) * s + (py - cy) * c;
                nx0 = std::min(nx0, rx);
                nx1 = std::max(nx1, rx);
                ny0 = std::min(ny0, ry);
                ny1 = std::max(ny1, ry);
            }
        x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    }
    if (source == LOG_SPRITES || source == LOG_MASCOT_PIECE) {
        std::fprintf(g_log.out, "sprite %.1f %.1f %.1f %.1f\n", x0, y0, x1, y1);
        return;
    }
    drawlog_ink(x0, y0, x1, y1);
}

void drawlog_ink(float x0, float y0, float x1, float y1) {
    if (!drawlog_on() || g_log.depth == 0) return;
    if (!g_log.inked) {
        g_log.x0 = x0, g_log.y0 = y0, g_log.x1 = x1, g_log.y1 = y1;
        g_log.inked = true;
        return;
    }
    g_log.x0 = std::min(g_log.x0, x0);
    g_log.y0 = std::min(g_log.y0, y0);
    g_log.x1 = std::max(g_log.x1, x1);
    g_log.y1 = std::max(g_log.y1, y1);
}

void drawlog_box(int x, int y, int w, int h, int alpha) {
    if (!drawlog_on() || w <= 0 || h <= 0) return;
    std::fprintf(g_log.out, "box %d %d %d %d alpha %d\n", x, y, x + w, y + h, alpha);
}

#endif  // TAVLIO_TEST_SEAMS
