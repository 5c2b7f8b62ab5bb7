// Pre-rendered interface phrases with placeholders, and the Language logos.
#pragma once

#include <cstdint>

struct PhraseItem {
    int piece;          // piece index, or -1
    const char* text;   // argument text, or null
    int phrase;         // referenced phrase, or -1
    float width;        // advance in Logical units at scale 1
};

constexpr int MAX_PHRASE_ITEMS = 16;
constexpr int MAX_PHRASE_ARGS = 4;

// Draws a phrase (maximum width 968); returns the drawn width.
int draw_phrase(int phrase, int x, int y, int large, int align, uint32_t colour,
                const char* a1 = nullptr, const char* a2 = nullptr,
                const char* a3 = nullptr, const char* a4 = nullptr);
// The same with an explicit maximum width (<= 0: none).
int draw_phrase_fit(int phrase, int x, int y, int large, int align, uint32_t colour,
                    int max_width, const char* a1 = nullptr, const char* a2 = nullptr,
                    const char* a3 = nullptr, const char* a4 = nullptr);
// A normal phrase without arguments at a scale.
int draw_phrase_scaled(int phrase, int x, int y, int align, uint32_t colour,
                       int max_width, float scale);
// Draws the Language logo at height h; returns its width. x <= -1000 only measures.
int draw_language_logo(int x, int y, int h);
// n in decimal in the next of 16 rotating buffers.
const char* format_number(int n);
// A reference to phrase n (byte 1 then n) in the next buffer.
const char* phrase_ref_arg(int n);

// Lays a phrase out for the current language: items (up to 16), total width
// and piece scale. Returns the item count (0 when there is no list).
int layout_phrase(int phrase, int large, const char* const* args, int count,
                  PhraseItem* items, float* width, float* piece_scale);
