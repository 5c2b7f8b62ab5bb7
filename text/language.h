// The 32 interface languages, the current language and the start-up choice.
#pragma once

#include <cstdint>

constexpr int LANGUAGES = 32;
constexpr int PHRASES = 53;   // phrases 0-52; string 53 is null
// String-table entries and phrase-index pairs per language: one per phrase
// and a closing null entry (pair (0, 0)).
constexpr int PHRASE_SLOTS = PHRASES + 1;

struct PieceRect { int16_t x, y, w, h, baseline; };

struct Language {
    const char* code;             // "da", ..., "pt_BR"
    int32_t right_to_left;        // 1 for he, ar, fa, ur
    const unsigned char* phrase_atlas;  // PNG bytes of the Phrase atlas
    uint32_t phrase_atlas_size;
    const unsigned char* logo;          // PNG bytes of the Language logo
    uint32_t logo_size;
    const int16_t* piece_lists;         // zero-terminated piece lists
    const uint16_t* phrase_index;       // PHRASE_SLOTS pairs (normal, large); 0xFFFF none
    const PieceRect* piece_rects;
    uint32_t piece_count;               // entries of piece_rects
    const char* const* strings;         // PHRASE_SLOTS entries, the last null
};

// Baked files of a language with code C, embedded from assets/text/:
//   "phrases_C.png"  the Phrase atlas (8-bit grey plus alpha)
//   "logo_C.png"     the Language logo (RGBA, 208 pixels high)
//   "layout_C.bin"   the three layout tables, little-endian:
//       bytes 0-3   "TVPL"
//       bytes 4-7   uint32 number of piece rectangles R
//       bytes 8-11  uint32 number of int16 entries L in the piece lists
//       bytes 12-15 uint32 number of phrase-index pairs P
//       bytes 16-23 uint64 string_table_hash of the String table baked
//                   (text/string_hash.h, over PHRASES entries)
//       then        uint16 phrase_index[P][2]
//       then        int16 piece_rects[R][5] (x, y, w, h, baseline)
//       then        int16 piece_lists[L]
// A file with fewer than PHRASE_SLOTS pairs leaves the phrases it lacks
// without lists (they draw nothing); pairs beyond PHRASE_SLOTS are ignored.
// The record of language index (0-31). The atlas, logo and layout fields are
// null when that language's baked files are not embedded.
const Language& language_record(int index);

const char* language_code(int index);
int current_language();
void set_language(int index);
int russian_locale();
int find_language(const char* text);
void choose_language(const char* requested);
// The language of one of the platform's preferred locales, or -1: pt with
// the country BR is Brazilian Portuguese, otherwise as find_language on the
// language.
int preferred_locale_language(const char* language, const char* country);
const char* language_title();
// String entry (0 to PHRASES - 1) of the current language.
const char* language_string(int entry);
// The String-table hash recorded in language index's layout file, or 0 when
// none is embedded: a String table edited without a re-bake differs.
uint64_t baked_strings_hash(int index);
