// Stand-in phrases: nothing drawn, zero widths.
#include "text/phrases.h"

#include <cstdio>

namespace {
char g_args[16][128];
int g_arg = 0;
}

int draw_phrase(int, int, int, int, int, uint32_t, const char*, const char*, const char*, const char*) { return 0; }
int draw_phrase_fit(int, int, int, int, int, uint32_t, int, const char*, const char*, const char*, const char*) { return 0; }
int draw_phrase_scaled(int, int, int, int, uint32_t, int, float) { return 0; }
int draw_language_logo(int, int, int) { return 0; }
const char* format_number(int n) {
    g_arg = (g_arg + 1) % 16;
    std::snprintf(g_args[g_arg], 128, "%d", n);
    return g_args[g_arg];
}
const char* phrase_ref_arg(int n) {
    g_arg = (g_arg + 1) % 16;
    std::snprintf(g_args[g_arg], 128, "\x01%d", n);
    return g_args[g_arg];
}
int layout_phrase(int, int, const char* const*, int, PhraseItem*, float* width, float* piece_scale) {
    *width = 0;
    *piece_scale = 1;
    return 0;
}
