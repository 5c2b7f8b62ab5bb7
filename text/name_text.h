// Player names in every script. A name whose characters all lie in the glyph
// atlases is measured and drawn by the glyph text, exactly as any free text;
// any other name is laid out at run time: split into runs of one script and
// one direction, put in visual order by the Unicode bidirectional algorithm
// (FriBidi), shaped with HarfBuzz and rasterised with FreeType from the font
// subsets embedded under assets/fonts/, white with the atlases' dark outline,
// at their size and on their baseline. A laid-out name is kept as a texture
// in a small cache keyed by text and size, made once and drawn by one copy.
#pragma once

#include <cstdint>

// Bytes of name text the results and settings files keep (plus the NUL).
constexpr int NAME_TEXT_BYTES = 15;
// Longest text that can be laid out (a name with an input-method
// composition); a longer one is laid out cut at a whole character.
constexpr int NAME_LAYOUT_BYTES = 127;
// Glyphs a layout can hold; shaping never gives more than a few per byte.
constexpr int NAME_LAYOUT_GLYPHS = 256;
// Laid-out texts kept as textures at a time (both sizes together).
constexpr int NAME_CACHE_SLOTS = 24;

// The embedded fonts, in the order a character's font is looked for.
enum NameFont { FONT_LATIN, FONT_ARABIC, FONT_HEBREW, FONT_DEVANAGARI, FONT_BENGALI, FONT_THAI,
                FONT_CJK, NAME_FONTS };

// One shaped glyph: its font and glyph number, the byte of the text its
// cluster starts at, and its pen position in 1/64 atlas pixels (x to the
// right from the start of the line, y up from the baseline).
struct NameGlyph {
    int font;
    unsigned glyph;
    int byte;
    int x, y;
};

// A laid-out text, in visual order from left to right.
struct NameLayout {
    int glyph_count;
    NameGlyph glyphs[NAME_LAYOUT_GLYPHS];
    int missing;        // characters no embedded font has, drawn as '?'
    int runs;           // runs of one font and one direction
    bool right_to_left; // the paragraph's direction (from its first strong letter)
    int advance;        // pen advance of the whole line, 1/64 atlas pixels
    int width;          // width in Logical units at scale 1, as measure_text counts
};

// Whether every character of text is one of the glyph atlases' characters
// (then the glyph text draws it; malformed UTF-8 never is).
bool text_in_atlas(const char* text);
// Bytes of the longest start of text of at most max_bytes that ends at a
// whole character and not between a letter and its combining marks.
int name_cut_length(const char* text, int max_bytes);
// Copies text into out (max_bytes + 1 bytes) cut by name_cut_length.
void cut_name(const char* text, int max_bytes, char* out);
// Bytes of text without an incomplete UTF-8 sequence at its end.
int name_whole_length(const char* text);

// Lays text out (fonts opened on first need); false when the fonts are
// missing, and the layout then holds nothing.
bool lay_out_name(const char* text, int large, NameLayout* out);

// Width of a name in Logical units at scale 1.
int measure_name(const char* name, int large);
// Whether a name reads from right to left (its first strong letter is
// Hebrew or Arabic, say); never for a name inside the atlases.
bool name_right_to_left(const char* name);
// Draws a name like draw_text_scaled (top of the cells at y, aligned at x)
// and returns its width times scale.
int draw_name_scaled(const char* name, int large, int align, uint32_t colour, float x, float y,
                     float scale);
// draw_name_scaled at integer coordinates and scale 1.
int draw_name(const char* name, int x, int y, int large, int align, uint32_t colour);
// Draws a name at scale 1, or scaled down about its line's middle to
// max_width when wider, as phrases are fitted; returns the drawn width.
int draw_name_fit(const char* name, int x, int y, int large, int align, uint32_t colour,
                  int max_width);

// Pixels of the texture a laid-out text is drawn from: straight-alpha RGBA,
// width x height, with the line's start at (origin_x, baseline) in pixels.
// Made afresh; the caller frees pixels with free_name_pixels.
struct NamePixels {
    unsigned char* pixels;
    int width, height;
    int origin_x, baseline;
};
bool render_name_pixels(const char* text, int large, NamePixels* out);
void free_name_pixels(NamePixels* p);

// Laid-out texts made since start (a measure of cache misses).
int name_layouts_made();
// Destroys the cached textures (the next draw makes them again); fonts stay
// open. The textures belong to the renderer: a new one needs new textures.
void clear_name_cache();
