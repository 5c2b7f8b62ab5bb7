// The lettering of the phrase pieces: the face, sizes and outlines of the
// glyph atlases, so glyph text inside a phrase matches the pieces around it.
#pragma once

#include "text/text_style.h"

// Pixel sizes (em) of normal and large pieces, at twice the Logical size.
constexpr double NORMAL_TEXT_PX = text_style::kSmallPixelSize;
constexpr double LARGE_TEXT_PX = text_style::kLargePixelSize;
// Outline width in pixels outside the letters.
constexpr double NORMAL_OUTLINE_PX = text_style::kSmallOutline;
constexpr double LARGE_OUTLINE_PX = text_style::kLargeOutline;
