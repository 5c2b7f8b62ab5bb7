// The Language table: 32 languages in their fixed order with codes, writing
// directions, String tables and the baked Phrase atlases, logos and layout
// tables; the current language and its choice at start-up from the requested
// code, the preferred locales and the locale environment.
#include "text/language.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/embedded.h"

namespace {

constexpr int STRINGS = PHRASE_SLOTS;   // the phrases and a closing null
constexpr int ENGLISH = 5;
constexpr int ENV_BUFFER = 128;

// The String tables, one file per language.
const char* const kStrings_en[STRINGS] = {
#include "text/strings/en.inc"
    nullptr};
const char* const kStrings_da[STRINGS] = {
#include "text/strings/da.inc"
    nullptr};
const char* const kStrings_sv[STRINGS] = {
#include "text/strings/sv.inc"
    nullptr};
const char* const kStrings_nb[STRINGS] = {
#include "text/strings/nb.inc"
    nullptr};
const char* const kStrings_fi[STRINGS] = {
#include "text/strings/fi.inc"
    nullptr};
const char* const kStrings_is[STRINGS] = {
#include "text/strings/is.inc"
    nullptr};
const char* const kStrings_de[STRINGS] = {
#include "text/strings/de.inc"
    nullptr};
const char* const kStrings_nl[STRINGS] = {
#include "text/strings/nl.inc"
    nullptr};
const char* const kStrings_fr[STRINGS] = {
#include "text/strings/fr.inc"
    nullptr};
const char* const kStrings_it[STRINGS] = {
#include "text/strings/it.inc"
    nullptr};
const char* const kStrings_es[STRINGS] = {
#include "text/strings/es.inc"
    nullptr};
const char* const kStrings_pt[STRINGS] = {
#include "text/strings/pt.inc"
    nullptr};
const char* const kStrings_pt_BR[STRINGS] = {
#include "text/strings/pt_BR.inc"
    nullptr};
const char* const kStrings_pl[STRINGS] = {
#include "text/strings/pl.inc"
    nullptr};
const char* const kStrings_cs[STRINGS] = {
#include "text/strings/cs.inc"
    nullptr};
const char* const kStrings_hu[STRINGS] = {
#include "text/strings/hu.inc"
    nullptr};
const char* const kStrings_ro[STRINGS] = {
#include "text/strings/ro.inc"
    nullptr};
const char* const kStrings_el[STRINGS] = {
#include "text/strings/el.inc"
    nullptr};
const char* const kStrings_tr[STRINGS] = {
#include "text/strings/tr.inc"
    nullptr};
const char* const kStrings_uk[STRINGS] = {
#include "text/strings/uk.inc"
    nullptr};
const char* const kStrings_he[STRINGS] = {
#include "text/strings/he.inc"
    nullptr};
const char* const kStrings_ar[STRINGS] = {
#include "text/strings/ar.inc"
    nullptr};
const char* const kStrings_fa[STRINGS] = {
#include "text/strings/fa.inc"
    nullptr};
const char* const kStrings_ur[STRINGS] = {
#include "text/strings/ur.inc"
    nullptr};
const char* const kStrings_hi[STRINGS] = {
#include "text/strings/hi.inc"
    nullptr};
const char* const kStrings_bn[STRINGS] = {
#include "text/strings/bn.inc"
    nullptr};
const char* const kStrings_th[STRINGS] = {
#include "text/strings/th.inc"
    nullptr};
const char* const kStrings_vi[STRINGS] = {
#include "text/strings/vi.inc"
    nullptr};
const char* const kStrings_id[STRINGS] = {
#include "text/strings/id.inc"
    nullptr};
const char* const kStrings_ko[STRINGS] = {
#include "text/strings/ko.inc"
    nullptr};
const char* const kStrings_ja[STRINGS] = {
#include "text/strings/ja.inc"
    nullptr};
const char* const kStrings_zh[STRINGS] = {
#include "text/strings/zh.inc"
    nullptr};

struct LanguageEntry {
    const char* code;
    int32_t right_to_left;
    const char* const* strings;
};

// Index order is fixed: the usage line, the language key and find_language
// all follow it.
constexpr LanguageEntry kLanguages[LANGUAGES] = {
    {"da", 0, kStrings_da},
    {"sv", 0, kStrings_sv},
    {"nb", 0, kStrings_nb},
    {"fi", 0, kStrings_fi},
    {"is", 0, kStrings_is},
    {"en", 0, kStrings_en},
    {"de", 0, kStrings_de},
    {"nl", 0, kStrings_nl},
    {"fr", 0, kStrings_fr},
    {"it", 0, kStrings_it},
    {"es", 0, kStrings_es},
    {"pt", 0, kStrings_pt},
    {"pt_BR", 0, kStrings_pt_BR},
    {"pl", 0, kStrings_pl},
    {"cs", 0, kStrings_cs},
    {"hu", 0, kStrings_hu},
    {"ro", 0, kStrings_ro},
    {"el", 0, kStrings_el},
    {"tr", 0, kStrings_tr},
    {"uk", 0, kStrings_uk},
    {"he", 1, kStrings_he},
    {"ar", 1, kStrings_ar},
    {"fa", 1, kStrings_fa},
    {"ur", 1, kStrings_ur},
    {"hi", 0, kStrings_hi},
    {"bn", 0, kStrings_bn},
    {"th", 0, kStrings_th},
    {"vi", 0, kStrings_vi},
    {"id", 0, kStrings_id},
    {"ko", 0, kStrings_ko},
    {"ja", 0, kStrings_ja},
    {"zh", 0, kStrings_zh}
};

// Locale aliases for two-letter codes, tested in this order.
struct Alias { const char* from; const char* to; };
constexpr Alias kAliases[] = {
    {"no", "nb"}, {"nn", "nb"}, {"kl", "da"}, {"fo", "da"},
    {"ru", "uk"}, {"iw", "he"}, {"in", "id"},
};

// Layout tables of a baked language ("layout_C.bin", see language.h).
constexpr uint32_t LAYOUT_HEADER = 24;
constexpr uint16_t NO_LIST = 0xFFFF;

struct LanguageState {
    bool built = false;
    Language records[LANGUAGES] = {};
    // Each language's phrase index, padded with "no list" for the phrases
    // its layout file does not have.
    uint16_t phrase_index[LANGUAGES][PHRASE_SLOTS * 2] = {};
    uint64_t strings_hash[LANGUAGES] = {};
    int current = ENGLISH;
    int russian = 0;
};
LanguageState g_language;

uint32_t read_u32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}

uint16_t read_u16(const unsigned char* p) { return (uint16_t)(p[0] | p[1] << 8); }

// Points the record's layout fields into the embedded layout file when it is
// present and its sizes add up; otherwise they stay null. The phrase index is
// copied into the language's padded table.
void attach_layout(int language, Language& r, EmbeddedFile f) {
    if (!f.data || f.size < LAYOUT_HEADER || std::memcmp(f.data, "TVPL", 4) != 0) return;
    uint32_t rects = read_u32(f.data + 4);
    uint32_t entries = read_u32(f.data + 8);
    uint32_t pairs = read_u32(f.data + 12);
    uint64_t index_end = LAYOUT_HEADER + (uint64_t)pairs * 4;
    uint64_t need = index_end + (uint64_t)rects * 10 + (uint64_t)entries * 2;
    if (need > f.size) return;
    uint16_t* index = g_language.phrase_index[language];
    for (int i = 0; i < PHRASE_SLOTS * 2; ++i)
        index[i] = (uint32_t)i < pairs * 2 ? read_u16(f.data + LAYOUT_HEADER + 2 * i) : NO_LIST;
    index[PHRASES * 2] = index[PHRASES * 2 + 1] = 0;
    g_language.strings_hash[language] = read_u32(f.data + 16) | (uint64_t)read_u32(f.data + 20) << 32;
    r.phrase_index = index;
    r.piece_rects = reinterpret_cast<const PieceRect*>(f.data + index_end);
    r.piece_count = rects;
    r.piece_lists = reinterpret_cast<const int16_t*>(f.data + index_end + rects * 10);
}

void build_records() {
    if (g_language.built) return;
    g_language.built = true;
    char name[64];
    for (int i = 0; i < LANGUAGES; ++i) {
        Language& r = g_language.records[i];
        const LanguageEntry& e = kLanguages[i];
        r.code = e.code;
        r.right_to_left = e.right_to_left;
        r.strings = e.strings;
        std::snprintf(name, sizeof name, "text/phrases_%s.png", e.code);
        EmbeddedFile atlas = find_embedded(name);
        r.phrase_atlas = atlas.data;
        r.phrase_atlas_size = atlas.size;
        std::snprintf(name, sizeof name, "text/logo_%s.png", e.code);
        EmbeddedFile logo = find_embedded(name);
        r.logo = logo.data;
        r.logo_size = logo.size;
        std::snprintf(name, sizeof name, "text/layout_%s.bin", e.code);
        attach_layout(i, r, find_embedded(name));
    }
}

bool is_separator(char c) { return c == '-' || c == '.' || c == '@' || c == '_'; }

bool starts_with_ru(const char* s) { return s && s[0] == 'r' && s[1] == 'u'; }

// Tries every ':'-separated piece of an environment variable's value (its
// first 127 bytes); the first piece that names a language gives its index.
int language_from_env(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) return -1;
    char buffer[ENV_BUFFER];
    std::snprintf(buffer, sizeof buffer, "%s", value);
    char* piece = buffer;
    while (piece) {
        char* colon = std::strchr(piece, ':');
        if (colon) *colon = '\0';
        if (*piece) {
            int idx = find_language(piece);
            if (idx >= 0) return idx;
        }
        piece = colon ? colon + 1 : nullptr;
    }
    return -1;
}

// Whether a locale value is the plain C locale (C, POSIX, C.UTF-8 and the
// like), under which gettext ignores LANGUAGE.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

bool is_c_locale(const char* value) {
    return std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0 || std::strncmp(value, "C.", 2) == 0;
}

// The locale variables in gettext's order: LANGUAGE's list first, unless
// the locale (the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty) is the C locale; then LC_ALL, LC_MESSAGES and LANG. Tells
// through c_locale whether the locale is the C locale.
int language_from_environment(bool* c_locale) {
    const char* locale = nullptr;
    for (const char* v : kLocaleVariables) {
        const char* value = std::getenv(v);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    *c_locale = locale && is_c_locale(locale);
    if (!*c_locale) {
        int found = language_from_env("LANGUAGE");
        if (found >= 0) return found;
    }
    for (const char* v : kLocaleVariables) {
        int found = language_from_env(v);
        if (found >= 0) return found;
    }
    return -1;
}

}  // namespace

const Language& language_record(int index) {
    build_records();
    return g_language.records[index];
}

const char* language_code(int index) { return kLanguages[index].code; }

int current_language() { return g_language.current; }

void set_language(int index) {
    if ((unsigned)index < (unsigned)LANGUAGES) g_language.current = index;
}

int russian_locale() { return g_language.russian; }

int find_language(const char* text) {
    if (!text || !*text) return -1;
    char code[8] = {};
    int n = 0;
    while (n < 3 && text[n] && !is_separator(text[n])) {
        code[n] = (char)(text[n] | 0x20);
        ++n;
    }
    if (n == 2 && std::strcmp(code, "pt") == 0 && (text[2] == '_' || text[2] == '-') &&
        (text[3] | 0x20) == 'b' && (text[4] | 0x20) == 'r') {
        std::strcpy(code, "pt_BR");
    }
    if (n == 2) {
        for (const Alias& a : kAliases) {
            if (std::strcmp(code, a.from) == 0) {
                if (std::strcmp(a.from, "ru") == 0) g_language.russian = 1;
                std::strcpy(code, a.to);
                break;
            }
        }
    }
    for (int i = 0; i < LANGUAGES; ++i)
        if (std::strcmp(code, kLanguages[i].code) == 0) return i;
    return -1;
}

void choose_language(const char* requested) {
    int idx = find_language(requested);
    g_language.russian = 0;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (idx >= 0) {
        int russian = starts_with_ru(std::getenv("LANG")) || starts_with_ru(std::getenv("LANGUAGE"));
        for (const SDL_Locale* l = locales; l && l->language; ++l)
            if (starts_with_ru(l->language)) russian = 1;
        g_language.russian = russian;
        SDL_free(locales);
        g_language.current = idx;
        return;
    }
    // The environment first, in the order gettext reads it: SDL's own list
    // on Linux puts LANG before LANGUAGE and the LC_ variables.
    // In the C locale the preferred list is not asked either: on Linux SDL
    // builds it from LANGUAGE, which gettext ignores there.
    bool c_locale = false;
    int found = language_from_environment(&c_locale);
    for (const SDL_Locale* l = locales; found < 0 && !c_locale && l && l->language; ++l)
        found = preferred_locale_language(l->language, l->country);
    SDL_free(locales);
    g_language.current = found >= 0 ? found : find_language("en");
}

int preferred_locale_language(const char* language, const char* country) {
    // SDL gives "pt_BR.UTF-8" as language pt, country BR.
    if (language && country && (language[0] | 0x20) == 'p' && (language[1] | 0x20) == 't' && !language[2] &&
        (country[0] | 0x20) == 'b' && (country[1] | 0x20) == 'r' && !country[2])
        return find_language("pt_BR");
    return find_language(language);
}

const char* language_title() { return kLanguages[g_language.current].strings[0]; }

const char* language_string(int entry) { return kLanguages[g_language.current].strings[entry]; }

uint64_t baked_strings_hash(int index) {
    build_records();
    return g_language.strings_hash[index];
}
