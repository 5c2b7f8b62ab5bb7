// Pre-rendered interface phrases with placeholders, and the Language logos.
#pragma once

#include <cstdint>

#include "text/language.h"

// The interface phrases by what they say (the entries of the String tables).
enum Phrase : int {
    PHRASE_TITLE = 0,                     // the game's name
    PHRASE_GLORY_TO_UKRAINE = 1,
    PHRASE_INSPIRED_BY_DENMARK = 2,       // the title's subtitle
    PHRASE_LANGUAGE_NAME = 3,             // the language's own name
    PHRASE_PUZZLES_OF_THE_REALM = 4,      // what the game is
    PHRASE_HOW_TO_PLAY = 5,
    PHRASE_PUZZLE_KEYS = 6,               // picture, edges, hint, shuffle
    PHRASE_WINDOW_KEYS = 7,               // pause, full screen, music
    PHRASE_LANGUAGE_KEY = 8,              // "L: language – {1}"
    PHRASE_CLICK_TO_BEGIN = 9,
    PHRASE_CREDITS = 10,
    PHRASE_PLACES_DONE = 11,              // "{1} of {2} places done"
    PHRASE_CLICK_A_PLACE = 12,
    PHRASE_HOW_MANY_PIECES = 13,
    PHRASE_PIECES = 14,
    PHRASE_CANCEL = 15,
    PHRASE_MAP = 16,                      // the toolbar's labels, 16-20 in its order
    PHRASE_PICTURE = 17,
    PHRASE_EDGES = 18,
    PHRASE_HINT = 19,
    PHRASE_SHUFFLE = 20,
    PHRASE_PIECES_IN_PLACE = 21,          // "{1} of {2} pieces in place"
    PHRASE_TIME = 22,
    PHRASE_PUZZLE_COMPLETE = 23,
    PHRASE_TIME_TAKEN = 24,               // "Time: {1}"
    PHRASE_NEW_BEST_TIME = 25,
    PHRASE_BACK_TO_MAP = 26,
    PHRASE_TYPE_YOUR_NAME = 27,           // "You made the list at no. {1}! ..."
    PHRASE_BEST_TIMES = 28,               // "Best times – {1} pieces"
    PHRASE_NO_TIMES_YET = 29,
    PHRASE_PAUSED = 30,
    PHRASE_PRESS_P_TO_GO_ON = 31,
    PHRASE_START_AFRESH = 32,
    PHRASE_CLICK_AGAIN_TO_THROW_AWAY = 33,
    PHRASE_UNFINISHED = 34,
    PHRASE_NOT_SAVED_DISK_FULL = 35,      // "{1} was not saved: ..."
    PHRASE_NOT_SAVED_NO_PERMISSION = 36,
    PHRASE_NOT_SAVED_FILE_ERROR = 37,
    PHRASE_NOT_SAVED_YET_ANOTHER_SAVING = 38,
    PHRASE_KEPT_IN_MEMORY = 39,
    PHRASE_SORT_KEY = 40,                 // "S: sort the pieces"
    PHRASE_YOUR_PICTURES = 41,
    PHRASE_DROP_A_PICTURE = 42,
    PHRASE_READING_PICTURE = 43,
    PHRASE_NOT_A_PICTURE = 44,
    PHRASE_PICTURE_TOO_LARGE = 45,
    PHRASE_FILE_UNREADABLE = 46,
    PHRASE_REMOVE_PICTURE = 47,
    PHRASE_CLICK_AGAIN_TO_REMOVE = 48,
    PHRASE_NO_ROOM_FOR_PICTURES = 49,
    PHRASE_PICTURE_NOT_SAVED = 50,
    PHRASE_YOUR_PICTURE = 51,             // "Your picture {1}"
    PHRASE_PICTURES_KEPT = 52,            // "{1} of {2} pictures kept"
};
static_assert(PHRASE_PICTURES_KEPT == PHRASES - 1, "a name for every phrase");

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
// Lets go of the textures of the phrase pieces drawn so far; each is made
// again from its packed pixels when next drawn. The loop calls it when the
// screen changes, as each screen draws phrases of its own.
void forget_phrase_pieces();
// Draws the Language logo at height h; returns its width. x <= -1000 only measures.
int draw_language_logo(int x, int y, int h);
// n in decimal in the next of 16 rotating buffers.
const char* format_number(int n);
// A reference to phrase n (byte 1 then n) in the next buffer.
const char* phrase_ref_arg(int n);

// A normal phrase without arguments in at most two lines, max_width wide:
// on one line when it fits, else broken where two of its pieces meet (the
// phrase baker cuts a heading so), the second line line_step lower, both
// shrunk alike when the longer is still too wide. Returns the lines drawn.
int draw_phrase_lines(int phrase, int x, int y, int align, uint32_t colour, int max_width, int line_step);
// How many lines draw_phrase_lines takes for the phrase at max_width.
int phrase_line_count(int phrase, int max_width);

// How far the current language's pieces of a phrase reach above and below
// the usual line (a script with a tall line has taller pieces), in units at
// scale 1; both 0 for the usual pieces.
void phrase_overhang(int phrase, int large, float* above, float* below);

// Lays a phrase out for the current language: items (up to 16), total width
// and piece scale. Returns the item count (0 when there is no list).
int layout_phrase(int phrase, int large, const char* const* args, int count,
                  PhraseItem* items, float* width, float* piece_scale);

// ---- The same arithmetic on explicit tables, so that freshly baked or
// hand-made tables lay out exactly as the embedded ones draw.

// The three layout tables of one language and its writing direction.
struct PhraseTables {
    const int16_t* piece_lists;     // zero-terminated lists; null: no phrases
    const uint16_t* phrase_index;   // PHRASE_SLOTS pairs (normal, large); 0xFFFF none
    const PieceRect* piece_rects;
    int right_to_left;
};

// One copy the drawing of a phrase makes: an atlas piece to a float
// rectangle, or a glyph text drawn with draw_text_scaled (left aligned).
struct PhraseCopy {
    int piece;                // piece index, or -1 for a glyph text
    const char* text;         // the glyph text, or null for a piece
    int large;                // glyph atlas size of the text
    float x, y, w, h;         // piece: destination rectangle; text: x, y
    float scale;              // text: the scale handed to draw_text_scaled
};

// A nested reference expands to at most one phrase's items.
constexpr int MAX_PHRASE_COPIES = MAX_PHRASE_ITEMS * MAX_PHRASE_ITEMS;

// The tables of language index (0-31) from its Language record.
PhraseTables phrase_tables(int language);

// layout_phrase on explicit tables.
int layout_phrase_in(const PhraseTables& tables, int phrase, int large,
                     const char* const* args, int count, PhraseItem* items,
                     float* width, float* piece_scale);

// How many arguments a phrase takes: the highest placeholder in the list
// chosen for that size or in the normal list of the Danish tables, at most 4.
int phrase_argument_count(const PhraseTables& tables, const PhraseTables& danish,
                          int phrase, int large);

// The copies that drawing the laid-out phrase with its top-left corner at
// (x, y) and scale s makes, in drawing order; returns how many (at most
// capacity, MAX_PHRASE_COPIES always suffice).
int plan_phrase(const PhraseTables& tables, int phrase, int large, const char* const* args,
                int count, float x, float y, float s, PhraseCopy* out, int capacity);

// Placement of draw_phrase_fit: width limit, alignment and vertical centring,
// then plan_phrase. args holds MAX_PHRASE_ARGS entries (null for missing).
// Returns the drawn width; *copies gets the number of copies written to out.
int plan_phrase_fit(const PhraseTables& tables, const PhraseTables& danish, int phrase,
                    float x, float y, int large, int align, int max_width,
                    const char* const* args, PhraseCopy* out, int capacity, int* copies);

// Placement of draw_phrase_lines: copies[0] gets the number of copies
// written to out, copies[1] the number of the first line's; *lines the
// lines (1 or 2). Returns the width of the longer line as drawn.
int plan_phrase_lines(const PhraseTables& tables, int phrase, float x, float y, int align, int max_width,
                      int line_step, PhraseCopy* out, int capacity, int* copies, int* lines);

// Placement of draw_phrase_scaled (normal size, no arguments, no vertical shift).
int plan_phrase_scaled(const PhraseTables& tables, int phrase, float x, float y, int align,
                       int max_width, float scale, PhraseCopy* out, int capacity, int* copies);
