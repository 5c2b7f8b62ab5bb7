// Shared by the phrase baker and its contact sheet: the per-language
// lettering styles, the private font configuration, and PNG writing.
#pragma once

#include <pango/pangocairo.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr int BAKE_LANGUAGES = 32;

// How one language's phrases and logo are lettered.
struct LetterStyle {
    const char* code;          // language code as in the Language table
    int right_to_left;         // 1 for he, ar, fa, ur
    const char* pango_lang;    // language tag handed to Pango (shaping, locl)
    const char* families;      // phrase families, the script's face first
    const char* logo_families; // logo families
    double size_factor;        // size of its own script relative to the glyph atlases
    double script_drop;        // how far its own script may sit below the
                               // line's baseline, in pixels of a normal piece
    double tall_lines;         // when > 0, the size of its own script in the
                               // lines that grow to their words' height
                               // (the title panel's) instead of shrinking
};

// The 32 languages in Language-table order.
extern const LetterStyle kLetterStyles[BAKE_LANGUAGES];

// Which font files a font map may use.
enum class FontSet { phrases, logos };

// A Pango font map that sees exactly the listed Noto files and nothing of the
// system's font configuration. Null when a file is missing (reported).
PangoFontMap* make_font_map(FontSet set);

// A context on that map for one language: its language tag, unhinted
// outlines and unrounded glyph positions, so the output is the same on
// every machine with the same packages.
PangoContext* make_context(PangoFontMap* map, const char* pango_lang);

// True when the text holds a right-to-left letter (Hebrew or Arabic script).
bool has_rtl_letters(const std::string& text);

// Writes 8-bit grey plus alpha (channels 2) or RGBA (channels 4) pixels as a
// PNG at compression level 9, without time stamps. Returns false on failure.
bool write_png(const std::string& path, const uint8_t* pixels, int width, int height, int channels);

// Reads a whole file; empty when it cannot be read.
std::vector<uint8_t> read_file(const std::string& path);
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);
