// Shared between the glyph baker's atlas and contact-sheet parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int GLYPH_COUNT = 791;

// The glyph table as the game reads it: code points, then per size (0 small,
// 1 large) the cell corner in the atlas and the advance in Logical units.
struct GlyphTable {
    int32_t code_points[GLYPH_COUNT];
    int16_t x[2][GLYPH_COUNT];
    int16_t y[2][GLYPH_COUNT];
    int16_t advance[2][GLYPH_COUNT];
};

// Writes straight-alpha RGBA pixels as a non-interlaced PNG without time stamps.
bool write_png(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

// Draws the review sheets into dir: both atlases with glyph-text samples
// (glyphs.png) and every language's String table as plain text (strings.png).
bool draw_contact_sheet(const std::string& dir, const GlyphTable& table,
                        const std::vector<uint8_t>& small_atlas,
                        const std::vector<uint8_t>& large_atlas);
