// Embedded pictures as textures, and the drawing primitives every screen uses.
#pragma once

#include <SDL.h>
#include <cstdint>

// Packed colour: red bits 0-7, green 8-15, blue 16-23, alpha 24-31.
constexpr uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (r & 255u) | (g & 255u) << 8 | (b & 255u) << 16 | (a & 255u) << 24;
}

constexpr int SPRITE_CELLS = 13;

// Decodes PNG or JPEG bytes into a blended RGBA texture; null on failure
// (logged). Used here and by the phrase atlases and logos.
SDL_Texture* load_embedded_image(const unsigned char* bytes, int length);

// Decodes PNG or JPEG bytes as load_embedded_image does but hands over the
// pixels, to be freed with free(): RGBA, or for a grey-and-alpha PNG its two
// channels, grey then alpha (*channels tells which: 4 or 2); null on failure
// (logged).
unsigned char* decode_embedded_pixels(const unsigned char* bytes, int length, int* w, int* h, int* channels);

// A static blended RGBA texture of grey-and-alpha pixels (two bytes each,
// pitch 2 x width): each (g, a) becomes (g, g, g, a).
SDL_Texture* texture_from_grey_alpha(const unsigned char* pixels, int width, int height);

// Starts decoding PNG or JPEG bytes on a thread of their own, so that the
// next load_embedded_image of the same bytes finds them decoded (the first
// screen's phrase atlas while the window opens); one picture at a time.
void prefetch_embedded_image(const unsigned char* bytes, int length);

// Starts decoding the start-up pictures (sprite sheet, logo, mascot picture,
// glyph atlases) on threads of their own before the renderer exists; the
// next load_assets takes them. Without it load_assets starts them itself.
void begin_decoding_assets();

// Gives the window the embedded application icon, for window lists and task
// bars that do not look the desktop entry up. False when the icon does not
// decode or the surface cannot be made; the window then keeps its default.
bool set_window_icon(SDL_Window* window);

// Makes every asset texture on the renderer. Called once at start-up;
// a missing or broken picture leaves its texture out (it draws nothing).
void load_assets(SDL_Renderer* renderer);

// A static blended RGBA texture from a caller-owned buffer (pitch 4 x width).
SDL_Texture* texture_from_pixels(const unsigned char* pixels, int width, int height);

// The map texture, decoded on first use.
SDL_Texture* map_texture();

// Height in atlas pixels of one row of glyph cells (small, large atlas).
constexpr int GLYPH_CELL_HEIGHT[2] = {56, 94};

// The texture of one row of cells of a glyph atlas (small or large): atlas
// pixel rows row x GLYPH_CELL_HEIGHT[large] onward, made the first time the
// row is asked for, since most text needs only the rows of one script; null
// when the atlas is missing or has no such row.
SDL_Texture* glyph_row_texture(int large, int row);

// Lets go of the glyph rows' textures; each is made again from its packed
// pixels when next drawn. The loop calls it when the screen or the language
// changes, as another screen or script draws other rows.
void forget_glyph_rows();

// Every drawing operation below draws on the renderer of load_assets, in
// Logical screen units; the screens and the text module call them.

// Blended filled rectangle; leaves the renderer in that blend mode and colour.
void fill_rect(int x, int y, int w, int h, uint32_t colour);
// The full-width dark band with a gold line along its top and bottom edges.
void draw_panel(int y, int h);
// The title logo at height h, centred on cx, keeping its proportions.
void draw_title_logo(int cx, int y, int h);
// The mascot-with-piece picture, like draw_title_logo.
void draw_mascot_with_piece(int cx, int y, int h);
// An additive glow dot tinted by colour, a centred square of side size.
void draw_glow(uint32_t colour, float x, float y, float size);
// Sprite cell 0-12 as a centred square; only alpha's low 8 bits count;
// mirrored turns the walking cells to face left.
void draw_sprite(int cell, bool mirrored, int alpha, float x, float y, float size);
// As draw_sprite, turned clockwise by angle degrees about its centre.
void draw_sprite_rotated(int cell, int alpha, float x, float y, float size, float angle);
// The segment as a filled band of the given full width.
void draw_thick_line(uint32_t colour, float x0, float y0, float x1, float y1, float width);
