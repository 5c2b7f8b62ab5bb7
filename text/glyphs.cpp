// Stand-in glyph text: every character 12 units, nothing drawn.
#include "text/glyphs.h"

int decode_utf8(const char* text, int* code_point) { *code_point = (unsigned char)*text; return 1; }
int glyph_index(int) { return GLYPH_FALLBACK; }
int glyph_advance(int, int large) { return large ? 17 : 12; }
int measure_text(const char* text, int large) {
    int w = 5;
    for (const char* p = text; *p; ++p) w += glyph_advance(0, large) - 5;
    return w;
}
int draw_text_scaled(const char* text, int large, int, uint32_t, float, float, float scale) {
    return (int)(measure_text(text, large) * scale);
}
int draw_text(const char* text, int x, int y, int large, int align, uint32_t colour) {
    return draw_text_scaled(text, large, align, colour, (float)x, (float)y, 1.0f);
}
