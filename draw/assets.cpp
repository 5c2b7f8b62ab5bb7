// Embedded pictures as textures on the game's one renderer, and the drawing
// primitives the screens share. All drawing is in Logical screen units.
#include "draw/assets.h"

#include "draw/draw_list.h"
#include "draw/drawlog.h"
#include "draw/embedded.h"
#include "draw/packed_pixels.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The one place stb_image's decoder is compiled; only PNG and JPEG are used.
// Start-up time is mostly spent in it (inflating and unfiltering the PNG
// sheets), and with GCC it runs about a quarter faster built with -O3.
// Its buffers come from the C allocator, so a decoded picture can be handed
// on as it is and freed with free() by whoever receives it.
// With TAVLIO_SYSTEM_STB the decoder is the system's libstb instead, whose
// buffers come from the C allocator as well.
#ifndef TAVLIO_SYSTEM_STB
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#endif
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("O3")
#endif
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

namespace {

struct CellRect {
    int16_t x, y, w, h;
};

// Source rectangles of the sprite cells on the 2048 x 1152 sheet.
constexpr CellRect SPRITE_CELL_RECTS[SPRITE_CELLS] = {
    {0, 0, 384, 384},      // 0 standing, eyes open
    {384, 0, 384, 384},    // 1 standing, eyes closed
    {768, 0, 384, 384},    // 2 cheering, flippers half raised
    {1152, 0, 384, 384},   // 3 cheering, flippers high
    {1536, 0, 384, 384},   // 4 waving
    {0, 384, 384, 384},    // 5 walking (faces right), frame 1
    {384, 384, 384, 384},  // 6 walking, frame 2
    {768, 384, 384, 384},  // 7 walking, frame 3
    {1152, 384, 384, 384}, // 8 walking, frame 4
    {1536, 384, 384, 384}, // 9 crouching
    {0, 768, 384, 384},    // 10 jumping
    {384, 768, 64, 64},    // 11 glow dot (drawn from the additive sheet)
    {448, 768, 128, 128},  // 12 sparkle star
};
constexpr int GLOW_CELL = 11;

constexpr const char* SPRITES_FILE = "pictures/sprites.png";
constexpr const char* TITLE_LOGO_FILE = "pictures/title_logo.png";
constexpr const char* MASCOT_PIECE_FILE = "pictures/mascot_piece.png";
constexpr const char* MAP_FILE = "pictures/map.jpg";
constexpr const char* GLYPHS_SMALL_FILE = "text/glyphs_small.png";
constexpr const char* GLYPHS_LARGE_FILE = "text/glyphs_large.png";
// The 64-pixel application icon, the same picture as the installed one.
constexpr const char* WINDOW_ICON_FILE = "pictures/icon.png";

// A zero-length stand-in for a missing file, so the decoder always gets a
// real pointer and reports its own failure reason.
constexpr unsigned char NO_BYTES[1] = {0};

// Rows of glyph cells per atlas at most: 8 small and 12 large ones are used.
constexpr int MAX_GLYPH_ROWS = 16;

// A glyph atlas as decoded: each row of cells run-length packed on its own
// (the atlases are mostly clear pixels), made a texture when the row is
// first drawn and kept packed, so that the texture can go when the screen or
// the language changes and be made again when the row is next drawn.
struct PackedAtlas {
    unsigned char* rows[MAX_GLYPH_ROWS];   // packed pixels; null when absent
    int w, h, row_h;                       // atlas pixels; row_h of a full row
};

struct AssetState {
    SDL_Texture* sheet = nullptr;           // sprite sheet: blended, additive for glow dots
    SDL_Texture* title_logo = nullptr;
    SDL_Texture* mascot_piece = nullptr;
    SDL_Texture* glyph_rows[2][MAX_GLYPH_ROWS] = {};   // small, large; made when first drawn
    PackedAtlas glyphs[2] = {};
    bool glyphs_taken[2] = {};              // the decoding of each atlas was waited for
    SDL_Texture* white = nullptr;           // 2 x 2 opaque white, for geometry
    SDL_Texture* map = nullptr;
    bool map_decoded = false;               // decoded once, even when it fails
};

AssetState g_assets;

struct DecodedImage {
    unsigned char* pixels;  // from the decoder; stbi_image_free
    int w, h;
    int channels;           // 4 (RGBA), or 2 (grey and alpha) where asked for
};

// Decodes picture bytes to RGBA whatever their own channels, or, with
// keep_grey, a grey-and-alpha PNG (the phrase atlases) to its own two
// channels, half the memory until it is widened into its texture. On failure
// logs the decoder's reason and gives no pixels. A null pointer stands for a
// file that is not embedded.
DecodedImage decode_image(const unsigned char* bytes, int length, bool keep_grey = false) {
    if (!bytes || length < 0) {
        bytes = NO_BYTES;
        length = 0;
    }
    int w = 0, h = 0, channels = 0, wanted = 4;
    if (keep_grey && stbi_info_from_memory(bytes, length, &w, &h, &channels) && channels == 2) wanted = 2;
    unsigned char* pixels = stbi_load_from_memory(bytes, length, &w, &h, &channels, wanted);
    if (!pixels) SDL_Log("Kunne ikke læse indlejret billede: %s", stbi_failure_reason());
    release_embedded_pages(bytes, (unsigned)length);
    return {pixels, w, h, wanted};
}

SDL_Texture* load_embedded_file(const char* name) {
    EmbeddedFile f = find_embedded(name);
    return load_embedded_image(f.data, static_cast<int>(f.size));
}

SDL_Color colour_of(uint32_t c) {
    return {static_cast<Uint8>(c & 255), static_cast<Uint8>((c >> 8) & 255),
            static_cast<Uint8>((c >> 16) & 255), static_cast<Uint8>(c >> 24)};
}

SDL_FRect centred_square(float x, float y, float size) {
    return {x - size / 2, y - size / 2, size, size};
}

// Copies a picture at height h, its width following its own proportions,
// centred on cx. A missing texture draws nothing.
void draw_proportional(SDL_Texture* texture, int cx, int y, int h) {
    if (!texture) return;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || th <= 0) return;
    int w = h * tw / th;
    SDL_Rect dst = {cx - w / 2, y, w, h};
    render_copy(texture, nullptr, &dst);
}

void draw_cell(int cell, int alpha, float x, float y, float size, double angle,
               SDL_RendererFlip flip, bool white_colour) {
    if (cell < 0 || cell >= SPRITE_CELLS) return;
    SDL_Texture* sheet = g_assets.sheet;
    SDL_SetTextureAlphaMod(sheet, static_cast<Uint8>(alpha & 255));
    if (white_colour) SDL_SetTextureColorMod(sheet, 255, 255, 255);
    const CellRect& c = SPRITE_CELL_RECTS[cell];
    SDL_Rect src = {c.x, c.y, c.w, c.h};
    SDL_FRect dst = centred_square(x, y, size);
    render_copy_ex(sheet, &src, &dst, angle, flip);
    if (drawlog_on()) drawlog_copy(LOG_SPRITES, src, dst, flip != SDL_FLIP_NONE, angle);
}

// A picture decoded ahead, beside the start-up, for the first frame.
struct Prefetch {
    const unsigned char* bytes;
    int length;
    DecodedImage image;
    SDL_Thread* thread;
};
Prefetch g_prefetch;

int decode_prefetch(void* data) {
    Prefetch* p = static_cast<Prefetch*>(data);
    p->image = decode_image(p->bytes, p->length, true);
    return 0;
}

// The picture decoded ahead, when it is these bytes; else decoded now.
DecodedImage decode_or_take(const unsigned char* bytes, int length) {
    if (!bytes || bytes != g_prefetch.bytes || length != g_prefetch.length) return decode_image(bytes, length, true);
    SDL_WaitThread(g_prefetch.thread, nullptr);
    DecodedImage image = g_prefetch.image;
    g_prefetch = Prefetch{};
    return image;
}

// Rows widened at a time from grey and alpha to RGBA on their way into a
// texture.
constexpr int WIDENED_ROWS = 32;

}  // namespace

void prefetch_embedded_image(const unsigned char* bytes, int length) {
    if (!bytes || g_prefetch.thread) return;
    g_prefetch = Prefetch{bytes, length, {}, nullptr};
    g_prefetch.thread = SDL_CreateThread(decode_prefetch, "prefetch", &g_prefetch);
    if (!g_prefetch.thread) g_prefetch = Prefetch{};
}

// Each pixel is widened as the decoder itself would widen it.
SDL_Texture* texture_from_grey_alpha(const unsigned char* pixels, int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(game_renderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    unsigned char* band = static_cast<unsigned char*>(std::malloc((size_t)w * WIDENED_ROWS * 4));
    for (int y0 = 0; band && y0 < h; y0 += WIDENED_ROWS) {
        const int rows = h - y0 < WIDENED_ROWS ? h - y0 : WIDENED_ROWS;
        const unsigned char* in = pixels + (size_t)y0 * w * 2;
        for (size_t i = 0, n = (size_t)w * rows; i < n; ++i) {
            band[4 * i] = band[4 * i + 1] = band[4 * i + 2] = in[2 * i];
            band[4 * i + 3] = in[2 * i + 1];
        }
        SDL_Rect rect = {0, y0, w, rows};
        SDL_UpdateTexture(texture, &rect, band, 4 * w);
    }
    std::free(band);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    canvas_texture_made(texture);   // as texture_from_pixels
    return texture;
}

unsigned char* decode_embedded_pixels(const unsigned char* bytes, int length, int* w, int* h, int* channels) {
    DecodedImage image = decode_or_take(bytes, length);
    *w = image.w, *h = image.h, *channels = image.channels;
    return image.pixels;
}

SDL_Texture* load_embedded_image(const unsigned char* bytes, int length) {
    DecodedImage image = decode_or_take(bytes, length);
    if (!image.pixels) return nullptr;
    SDL_Texture* texture = image.channels == 2 ? texture_from_grey_alpha(image.pixels, image.w, image.h)
                                               : texture_from_pixels(image.pixels, image.w, image.h);
    stbi_image_free(image.pixels);
    return texture;
}

bool set_window_icon(SDL_Window* window) {
    if (!window) return false;
    EmbeddedFile file = find_embedded(WINDOW_ICON_FILE);
    DecodedImage icon = decode_image(file.data, static_cast<int>(file.size));
    if (!icon.pixels) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels, icon.w, icon.h, 32, 4 * icon.w,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (surface) {
        // SDL copies the pixels into the window system's property at once.
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(icon.pixels);
    return surface != nullptr;
}

namespace {

// The start-up pictures are independent, so each is decoded on a thread of
// its own (the decoder keeps no shared state); the textures are made on the
// main thread. The sheet, the logo and the mascot picture are waited for by
// load_assets. The glyph atlases, the largest pictures, are drawn by no
// title screen: each is waited for the first time text is drawn with it.
enum { DECODE_SHEET, DECODE_LOGO, DECODE_MASCOT, DECODE_GLYPHS_SMALL, DECODE_GLYPHS_LARGE, DECODINGS };
constexpr const char* DECODED_FILES[DECODINGS] = {SPRITES_FILE, TITLE_LOGO_FILE, MASCOT_PIECE_FILE,
                                                  GLYPHS_SMALL_FILE, GLYPHS_LARGE_FILE};
struct Decoding {
    EmbeddedFile source;   // data set while the decoding is pending
    DecodedImage image;    // the picture, or none once packed
    PackedAtlas packed;    // a glyph atlas, packed by the same thread
    SDL_Thread* thread;
};
Decoding g_decoding[DECODINGS];
bool g_decoding_begun = false;   // by begin_decoding_assets, for load_assets

// Pixel rows and pixels of row r of a packed atlas.
int row_height(const PackedAtlas& a, int r) {
    int left = a.h - r * a.row_h;
    return left < a.row_h ? left : a.row_h;
}

PackedAtlas pack_atlas(const DecodedImage& image, int row_h) {
    PackedAtlas a = {};
    a.w = image.w, a.h = image.h, a.row_h = row_h;
    const size_t stride = (size_t)image.w * 4;
    for (int r = 0; r < MAX_GLYPH_ROWS && r * row_h < image.h; ++r)
        a.rows[r] = pack_pixels(image.pixels + (size_t)r * row_h * stride, image.w, row_height(a, r), stride, 4);
    return a;
}

void free_packed(PackedAtlas& a) {
    for (unsigned char*& row : a.rows) {
        std::free(row);
        row = nullptr;
    }
}

int run_decoding(void* data) {
    Decoding* d = static_cast<Decoding*>(data);
    d->image = decode_image(d->source.data, static_cast<int>(d->source.size));
    const int glyphs = d - &g_decoding[DECODE_GLYPHS_SMALL];
    if ((glyphs == 0 || glyphs == 1) && d->image.pixels) {
        d->packed = pack_atlas(d->image, GLYPH_CELL_HEIGHT[glyphs]);
        stbi_image_free(d->image.pixels);
        d->image = DecodedImage{};
    }
    return 0;
}

void start_decoding(int i) {
    Decoding& d = g_decoding[i];
    d.source = find_embedded(DECODED_FILES[i]);
    if (!d.source.data) d.source.data = NO_BYTES, d.source.size = 0;   // logs its failure
    d.thread = SDL_CreateThread(run_decoding, "decode", &d);
}

// A decoding, waited for (or done here, when its thread could not be
// started); nothing when none is pending. The caller frees what it holds.
Decoding finish_decoding(int i) {
    Decoding& d = g_decoding[i];
    if (!d.source.data) return Decoding{};
    if (d.thread) SDL_WaitThread(d.thread, nullptr);
    else run_decoding(&d);
    Decoding done = d;
    d = Decoding{};
    return done;
}

void drop_decoding(int i) {
    Decoding d = finish_decoding(i);
    stbi_image_free(d.image.pixels);
    free_packed(d.packed);
}

// Makes row r of glyph atlas s a texture from its packed pixels.
void make_glyph_row(int s, int r) {
    PackedAtlas& a = g_assets.glyphs[s];
    if (!a.rows[r] || !game_renderer()) return;
    const int h = row_height(a, r);
    unsigned char* px = static_cast<unsigned char*>(std::calloc((size_t)a.w * h, 4));
    if (px) {
        unpack_pixels(a.rows[r], a.w, h, 4, px);
        g_assets.glyph_rows[s][r] = texture_from_pixels(px, a.w, h);
        std::free(px);
    }
}

}  // namespace

void begin_decoding_assets() {
    for (int i = 0; i < DECODINGS; ++i)
        if (!g_decoding[i].source.data) start_decoding(i);
    g_decoding_begun = true;
}

void load_assets(SDL_Renderer* renderer) {
    // A fresh start: nothing of an earlier renderer is kept, and the
    // pictures are decoded anew unless start-up has begun that already.
    if (!g_decoding_begun) {
        for (int i = 0; i < DECODINGS; ++i) drop_decoding(i);
        begin_decoding_assets();
    }
    g_decoding_begun = false;
    for (PackedAtlas& a : g_assets.glyphs) free_packed(a);
    g_assets = AssetState{};
    set_game_renderer(renderer);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The sheet is one texture: copies set the blend mode each one needs.
    SDL_Texture** slots[] = {&g_assets.sheet, &g_assets.title_logo, &g_assets.mascot_piece};
    for (int i = DECODE_SHEET; i <= DECODE_MASCOT; ++i) {
        DecodedImage image = finish_decoding(i).image;
        if (!image.pixels) continue;
        *slots[i] = texture_from_pixels(image.pixels, image.w, image.h);
        stbi_image_free(image.pixels);
    }
    const unsigned char white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255};
    g_assets.white = texture_from_pixels(white, 2, 2);
}

SDL_Texture* texture_from_pixels(const unsigned char* pixels, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(game_renderer(), SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels, 4 * width);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A new texture may sit where a freed one was, which the kept canvas
    // cannot tell apart: then the next frame is drawn in full.
    canvas_texture_made(texture);
    return texture;
}

SDL_Texture* map_texture() {
    if (!g_assets.map_decoded && game_renderer()) {
        g_assets.map_decoded = true;
        g_assets.map = load_embedded_file(MAP_FILE);
    }
    return g_assets.map;
}

SDL_Texture* glyph_row_texture(int large, int row) {
    const int s = large ? 1 : 0;
    if (!g_assets.glyphs_taken[s]) {
        g_assets.glyphs_taken[s] = true;
        g_assets.glyphs[s] = finish_decoding(DECODE_GLYPHS_SMALL + s).packed;
    }
    if (row < 0 || row >= MAX_GLYPH_ROWS) return nullptr;
    if (!g_assets.glyph_rows[s][row]) make_glyph_row(s, row);
    return g_assets.glyph_rows[s][row];
}

void forget_glyph_rows() {
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < MAX_GLYPH_ROWS; ++r) {
            SDL_Texture*& row = g_assets.glyph_rows[s][r];
            if (!row || !g_assets.glyphs[s].rows[r]) continue;
            SDL_DestroyTexture(row);
            row = nullptr;
        }
}

void fill_rect(int x, int y, int w, int h, uint32_t colour) {
    if (!game_renderer()) return;
    render_fill(SDL_Rect{x, y, w, h}, colour);
    drawlog_box(x, y, w, h, (int)((colour >> 24) & 255));
}

void draw_panel(int y, int h) {
    fill_rect(0, y, 1000, h, rgba(12, 22, 44, 215));
    fill_rect(0, y, 1000, 2, rgba(230, 190, 110, 220));
    fill_rect(0, y + h - 2, 1000, 2, rgba(230, 190, 110, 220));
}

void draw_title_logo(int cx, int y, int h) { draw_proportional(g_assets.title_logo, cx, y, h); }

void draw_mascot_with_piece(int cx, int y, int h) {
    draw_proportional(g_assets.mascot_piece, cx, y, h);
    int tw = 0, th = 0;
    if (drawlog_on() && g_assets.mascot_piece &&
        SDL_QueryTexture(g_assets.mascot_piece, nullptr, nullptr, &tw, &th) == 0 && th > 0) {
        int w = h * tw / th;
        drawlog_copy(LOG_MASCOT_PIECE, {0, 0, tw, th}, {(float)(cx - w / 2), (float)y, (float)w, (float)h},
                     false, 0);
    }
}

void draw_glow(uint32_t colour, float x, float y, float size) {
    SDL_Texture* sheet = g_assets.sheet;
    SDL_Color c = colour_of(colour);
    SDL_SetTextureColorMod(sheet, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sheet, c.a);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_ADD);
    const CellRect& g = SPRITE_CELL_RECTS[GLOW_CELL];
    SDL_Rect src = {g.x, g.y, g.w, g.h};
    SDL_FRect dst = centred_square(x, y, size);
    render_copy_f(sheet, &src, &dst);
    // Back to the sprites' blending and white: draw_sprite_rotated keeps the
    // colour it finds.
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sheet, 255, 255, 255);
}

void draw_sprite(int cell, bool mirrored, int alpha, float x, float y, float size) {
    draw_cell(cell, alpha, x, y, size, 0.0, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, true);
}

void draw_sprite_rotated(int cell, int alpha, float x, float y, float size, float angle) {
    draw_cell(cell, alpha, x, y, size, angle, SDL_FLIP_NONE, false);
}

void draw_thick_line(uint32_t colour, float x0, float y0, float x1, float y1, float width) {
    float dx = x1 - x0, dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment gives a zero offset, hence nothing to fill.
    float divisor = std::fmax(0.01f, length);
    float nx = -dy / divisor * width * 0.5f;
    float ny = dx / divisor * width * 0.5f;
    SDL_Color c = colour_of(colour);
    const SDL_Vertex vertices[4] = {
        {{x0 + nx, y0 + ny}, c, {0, 0}},
        {{x0 - nx, y0 - ny}, c, {0, 0}},
        {{x1 - nx, y1 - ny}, c, {0, 0}},
        {{x1 + nx, y1 + ny}, c, {0, 0}},
    };
    render_quad(g_assets.white, vertices);
}
