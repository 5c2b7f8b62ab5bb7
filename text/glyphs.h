// Free text (names, numbers, times) drawn glyph by glyph from two atlases.
#pragma once

#include <cstdint>

constexpr int GLYPHS = 791;
constexpr int GLYPH_FALLBACK = 31;   // entry of '?'

// Decodes one character at text; writes its code point, returns bytes used.
int decode_utf8(const char* text, int* code_point);
// Glyph table entry of a code point, GLYPH_FALLBACK when missing.
int glyph_index(int code_point);
// Advance of a glyph entry in Logical units at scale 1.
int glyph_advance(int entry, int large);

int measure_text(const char* text, int large);
int draw_text_scaled(const char* text, int large, int align, uint32_t colour,
                     float x, float y, float scale);
int draw_text(const char* text, int x, int y, int large, int align, uint32_t colour);
