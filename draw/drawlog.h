// The drawing log of the headless modes: with TAVLIO_TEGNLOG naming a file,
// every saved picture's texts, sprites and filled boxes are written there as
// rectangles in Logical units (texts and sprites by the ink of their
// letters and cells), for the lettering check (tools/check_lettering.py).
// Without the variable nothing is recorded and nothing is decoded. Only the
// test build (TAVLIO_TEST_SEAMS) keeps a log: in the game every operation
// below is an empty inline one, and the calls fold away.
#pragma once

#include <SDL.h>
#include <cstdint>

// Ink is where a pixel's alpha reaches this (the faint rim of the
// antialiased outline does not count).
constexpr int DRAWLOG_INK_ALPHA = 48;

// What a copied rectangle comes from.
enum DrawLogSource { LOG_PHRASES, LOG_GLYPHS_SMALL, LOG_GLYPHS_LARGE, LOG_SPRITES, LOG_MASCOT_PIECE };

#ifdef TAVLIO_TEST_SEAMS
// Whether the log is on (the variable is read once); nothing is recorded
// while it is off.
bool drawlog_on();
// Starts a new picture in the log, drawn in the language of that code; the
// headless modes call it before drawing each picture they save.
void drawlog_picture(const char* label, const char* language);
// Opens a text item: a phrase (number >= 0) or a glyph text (-1) asked for at
// anchor (x, y), the middle of its line. Nested items join the outermost.
void drawlog_begin_text(int phrase, float x, float y);
// Closes the item opened last; the outermost writes its ink box.
void drawlog_end_text();
// One copy from a source: the ink inside src, placed into dst (mirrored when
// flip is set, turned by angle degrees about its centre). Text copies join
// the open text item; sprite copies are written as sprites.
void drawlog_copy(int source, SDL_Rect src, SDL_FRect dst, bool flip, double angle);
// The phrase atlas (its encoded picture) the following LOG_PHRASES copies
// are taken from.
void drawlog_phrase_atlas(const unsigned char* bytes, unsigned size);
// Ink whose box is already known, in Logical units (x0, y0 to x1, y1):
// joins the open text item as a copy's ink would: for the laid-out
// player names, which are not copied from an atlas the log can read.
void drawlog_ink(float x0, float y0, float x1, float y1);
// A filled rectangle with its alpha.
void drawlog_box(int x, int y, int w, int h, int alpha);
#else
inline bool drawlog_on() { return false; }
inline void drawlog_picture(const char*, const char*) {}
inline void drawlog_begin_text(int, float, float) {}
inline void drawlog_end_text() {}
inline void drawlog_copy(int, SDL_Rect, SDL_FRect, bool, double) {}
inline void drawlog_phrase_atlas(const unsigned char*, unsigned) {}
inline void drawlog_ink(float, float, float, float) {}
inline void drawlog_box(int, int, int, int, int) {}
#endif
