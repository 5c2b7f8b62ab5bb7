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
// Code point of a glyph entry (0-790).
int glyph_code_point(int entry);
// Top-left corner of a glyph entry's cell in the small or large atlas.
void glyph_cell(int entry, int large, int* x, int* y);

// Width of text in Logical units at scale 1: 5 + the sum of (advance - 5).
int measure_text(const char* text, int large);
// Draws text with its cells' top at y, aligned at x (0 left, 1 centre,
// 2 right), tinted with a packed colour; returns the width times scale.
int draw_text_scaled(const char* text, int large, int align, uint32_t colour,
                     float x, float y, float scale);
// draw_text_scaled at integer coordinates and scale 1.
int draw_text(const char* text, int x, int y, int large, int align, uint32_t colour);
