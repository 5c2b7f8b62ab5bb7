// The lettering shared by the text bakers (glyph atlases, phrase atlases) and
// the game's own name text, so that glyph text set between phrase pieces and
// player names set at run time match the pieces around them.
// Everything is in atlas pixels, which are twice the size of Logical-screen
// units: normal text is shown from 36-pixel lettering at half size, large
// text from 68-pixel lettering (the ratio 68 / 36 = 17 / 9 is the factor by
// which a normal phrase is enlarged when it has no large piece).
#pragma once

#include <cstdint>

namespace text_style {

// DejaVu Sans Bold from Debian's fonts-dejavu-core. It covers every Latin,
// Greek and Cyrillic character of the glyph atlases; scripts it lacks
// (Hebrew, Arabic, Devanagari, Thai, CJK, ...) come from the Noto fonts
// through fontconfig when a baker sets text with Pango.
inline constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kFontFamily = "DejaVu Sans";  // Pango family, weight bold
inline constexpr int kFontWeightBold = 700;

// Font size in pixels per em (set with FT_Set_Pixel_Sizes or
// pango_font_description_set_absolute_size(size * PANGO_SCALE)).
inline constexpr int kSmallPixelSize = 36;
inline constexpr int kLargePixelSize = 68;

// Width of the dark outline around the lettering, in pixels (a round
// stroke of this radius outside the letter shapes).
inline constexpr double kSmallOutline = 3.0;
inline constexpr double kLargeOutline = 5.0;

// Letters are white so that colour modulation tints them; the outline is
// black so that it stays dark under any tint.
inline constexpr uint8_t kFillRGB[3] = {255, 255, 255};
inline constexpr uint8_t kOutlineRGB[3] = {0, 0, 0};

// Glyph-atlas cells: height and baseline row of a small and a large cell.
inline constexpr int kSmallCellHeight = 56;
inline constexpr int kSmallBaseline = 40;
inline constexpr int kLargeCellHeight = 94;
inline constexpr int kLargeBaseline = 70;

// Rendering is unhinted with grey antialiasing, at the exact outline
// coordinates: the same bytes on every machine with the same font.
inline constexpr bool kHinting = false;

}  // namespace text_style
