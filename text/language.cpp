// Stand-in language table: Danish and English texts, the rest English.
#include "text/language.h"

namespace {
const char* const kDanish[32] = {
#include "text/strings/da.inc"
    nullptr};
const char* const kEnglish[32] = {
#include "text/strings/en.inc"
    nullptr};
const char* const kCodes[LANGUAGES] = {"da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es",
                                       "pt", "pt_BR", "pl", "cs", "hu", "ro", "el", "tr", "uk", "he", "ar",
                                       "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};
Language g_records[LANGUAGES];
int g_current = 5;

const Language& record(int i) {
    Language& r = g_records[i];
    if (!r.code) {
        r.code = kCodes[i];
        r.strings = i == 0 ? kDanish : kEnglish;
    }
    return r;
}
}  // namespace

const Language& language_record(int index) { return record(index); }
const char* language_code(int index) { return record(index).code; }
int current_language() { return g_current; }
void set_language(int index) { if ((unsigned)index < LANGUAGES) g_current = index; }
int russian_locale() { return 0; }
int find_language(const char*) { return -1; }
void choose_language(const char*) {}
const char* language_title() { return record(g_current).strings[0]; }
const char* language_string(int entry) { return record(g_current).strings[entry]; }
