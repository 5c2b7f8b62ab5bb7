// Contact sheet of the baked phrases: every phrase of every language drawn
// by the game itself (draw_phrase, glyph text, draw_language_logo) onto an
// SDL software renderer at two pixels per Logical unit, the atlas's own
// resolution, with sample arguments. For looking at, not shipped.
//
//   phrase_contact OUTPUT_DIR
//
// writes OUTPUT_DIR/contact_C.png for every language C whose baked files are
// embedded in the game, and OUTPUT_DIR/contact_logos.png with all logos.
// Run it after re-baking and rebuilding, so the game embeds the new files.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bake_common.h"
#include "draw/assets.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/phrases.h"

namespace {

constexpr float PX = 2.0f;                 // sheet pixels per Logical unit
constexpr int SHEET_UNITS = 1040;
constexpr int LEFT = 40;                   // phrases start here, numbers left of it
constexpr int NORMAL_ROW = 40, LARGE_ROW = 62;
constexpr int LOGO_UNITS = 104;            // the logo's own 208 pixels
constexpr uint32_t WHITE = rgba(255, 255, 255, 255);
constexpr uint32_t LABEL = rgba(150, 170, 200, 255);

struct Row { int phrase, large; };

std::vector<Row> rows() {
    std::vector<Row> r;
    for (int p = 1; p < PHRASES; ++p) r.push_back({p, 0});
    for (int p : {PHRASE_CLICK_TO_BEGIN, PHRASE_PUZZLE_COMPLETE, PHRASE_PAUSED, PHRASE_MAP, PHRASE_LANGUAGE_KEY})
        r.push_back({p, 1});
    return r;
}

// Sample arguments, the way the screens fill the Danish placeholders.
void sample_args(int phrase, const char** args) {
    for (int i = 0; i < MAX_PHRASE_ARGS; ++i) args[i] = nullptr;
    switch (phrase) {
    case PHRASE_LANGUAGE_KEY: args[0] = phrase_ref_arg(PHRASE_LANGUAGE_NAME); break;
    case PHRASE_PLACES_DONE: args[0] = format_number(17); args[1] = format_number(50); break;
    case PHRASE_PIECES_IN_PLACE: args[0] = format_number(42); args[1] = format_number(96); break;
    case PHRASE_TIME_TAKEN: args[0] = "3:07"; break;
    case PHRASE_TYPE_YOUR_NAME: args[0] = format_number(2); break;
    case PHRASE_BEST_TIMES: args[0] = format_number(48); break;
    default: break;
    }
}

// One software renderer for every sheet, as the game has one renderer for
// its whole run; each sheet clears it and saves its own corner.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
Canvas g_canvas;

constexpr int CANVAS_W = 2000, CANVAS_H = 1700;   // in units

bool make_canvas() {
    g_canvas.surface = SDL_CreateRGBSurfaceWithFormat(0, (int)(CANVAS_W * PX), (int)(CANVAS_H * PX), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (!g_canvas.surface) return false;
    g_canvas.renderer = SDL_CreateSoftwareRenderer(g_canvas.surface);
    if (!g_canvas.renderer) return false;
    load_assets(g_canvas.renderer);
    SDL_RenderSetScale(g_canvas.renderer, PX, PX);
    return true;
}

void clear_canvas() {
    SDL_SetRenderDrawColor(g_canvas.renderer, 12, 22, 44, 255);
    SDL_RenderClear(g_canvas.renderer);
}

// Saves the top-left w x h units of the canvas.
bool save_canvas(int w_units, int h_units, const std::string& path) {
    SDL_RenderPresent(g_canvas.renderer);
    int w = std::min((int)(w_units * PX), g_canvas.surface->w), h = std::min((int)(h_units * PX), g_canvas.surface->h);
    std::vector<uint8_t> pixels((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[(size_t)y * w * 4], (const uint8_t*)g_canvas.surface->pixels + (size_t)y * g_canvas.surface->pitch,
                    (size_t)w * 4);
    return write_png(path, pixels.data(), w, h, 4);
}

bool contact_sheet(int language, const std::string& out) {
    std::vector<Row> list = rows();
    int height = 16 + LOGO_UNITS + 40;
    for (const Row& r : list) height += r.large ? LARGE_ROW : NORMAL_ROW;
    clear_canvas();
    set_language(language);
    int y = 8;
    for (const Row& r : list) {
        int base = y + (r.large ? 35 : 20);
        fill_rect(LEFT, base, SHEET_UNITS - LEFT - 4, 1, rgba(40, 62, 92, 255));   // the baseline
        char number[16];
        std::snprintf(number, sizeof number, "%d%s", r.phrase, r.large ? "L" : "");
        draw_text_scaled(number, 0, 0, LABEL, 4, (float)y + (r.large ? 15 : 0), 0.7f);
        const char* a[MAX_PHRASE_ARGS];
        sample_args(r.phrase, a);
        int w = draw_phrase(r.phrase, LEFT, y, r.large, 0, WHITE, a[0], a[1], a[2], a[3]);
        fill_rect(LEFT + w, base + 3, 1, 6, rgba(230, 100, 80, 255));   // the returned width
        y += r.large ? LARGE_ROW : NORMAL_ROW;
    }
    char caption[64];
    int logo_w = draw_language_logo(-1000, 0, LOGO_UNITS);
    std::snprintf(caption, sizeof caption, "%s  logo %d x %d", language_code(language), (int)(logo_w * PX),
                  (int)(LOGO_UNITS * PX));
    draw_text_scaled(caption, 0, 0, LABEL, 4, (float)y + 8, 0.7f);
    fill_rect(LEFT - 1, y + 29, logo_w + 2, LOGO_UNITS + 2, rgba(40, 62, 92, 255));
    fill_rect(LEFT, y + 30, logo_w, LOGO_UNITS, rgba(12, 22, 44, 255));
    draw_language_logo(LEFT, y + 30, LOGO_UNITS);
    return save_canvas(SHEET_UNITS, height, out + "/contact_" + language_code(language) + ".png");
}

// Every logo at the title screen's height of 92 units, four to a row.
bool logo_sheet(const std::string& out) {
    constexpr int COLS = 4, CELL_W = 500, CELL_H = 120;
    clear_canvas();
    for (int i = 0; i < LANGUAGES; ++i) {
        set_language(i);
        int x = (i % COLS) * CELL_W + 10, y = (i / COLS) * CELL_H + 6;
        draw_text_scaled(language_code(i), 0, 0, LABEL, (float)x, (float)y, 0.7f);
        int w = draw_language_logo(-1000, 0, 92);
        int h = w > CELL_W - 40 ? 92 * (CELL_W - 40) / w : 92;
        draw_language_logo(x + 30, y + 20, h);
    }
    return save_canvas(COLS * CELL_W, (LANGUAGES + COLS - 1) / COLS * CELL_H, out + "/contact_logos.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: phrase_contact OUTPUT_DIR\n");
        return 2;
    }
    std::string out = argv[1];
    if (!make_canvas()) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    int sheets = 0;
    bool ok = true;
    for (int i = 0; i < LANGUAGES; ++i) {
        if (!language_record(i).phrase_atlas) continue;
        if (contact_sheet(i, out)) ++sheets;
        else ok = false;
    }
    ok = logo_sheet(out) && ok;
    std::printf("%d contact sheets in %s\n", sheets, out.c_str());
    return ok ? 0 : 1;
}
