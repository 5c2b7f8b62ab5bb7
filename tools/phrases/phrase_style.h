// The lettering of the phrase pieces: the same face, size and outline as the
// glyph atlases, so glyph text inside a phrase matches the pieces around it.
#pragma once

// Pixel sizes (em) of normal and large pieces, at twice the Logical size.
constexpr double NORMAL_TEXT_PX = 40.0;
constexpr double LARGE_TEXT_PX = 75.5;
// Outline width in pixels outside the letters.
constexpr double NORMAL_OUTLINE_PX = 3.0;
constexpr double LARGE_OUTLINE_PX = 5.0;
