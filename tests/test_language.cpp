// The Language table, the locale choice and the String tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "draw/embedded.h"
#include "text/language.h"

namespace {

const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The environment of one case: every locale variable the game or SDL reads
// is unset unless the case gives it a value.
struct Environment {
    const char* language = nullptr;
    const char* lc_all = nullptr;
    const char* lc_messages = nullptr;
    const char* lang = nullptr;
};

void apply(const Environment& env) {
    const char* values[] = {env.language, env.lc_all, env.lc_messages, env.lang};
    for (int i = 0; i < 4; ++i) {
        if (values[i]) setenv(kLocaleVariables[i], values[i], 1);
        else unsetenv(kLocaleVariables[i]);
    }
}

TEST(FindLanguage, CodesAndLocaleStrings) {
    struct Case { const char* text; int index; };
    const Case cases[] = {
        {"da_DK.UTF-8", 0}, {"EN", 5}, {"en", 5}, {"pt-br", 12}, {"pt_BR", 12},
        {"PT_br.UTF-8", 12}, {"pt_PT", 11}, {"pt", 11}, {"pt_B", 11}, {"pt.BR", 11},
        {"ptBR", -1}, {"eng", -1}, {"fil", -1}, {"zh_TW", 31}, {"zh_CN.UTF-8", 31},
        {"de_DE@euro", 6}, {"de.UTF-8", 6}, {"_de", -1}, {"-de", -1}, {"", -1},
        {nullptr, -1}, {"nn_NO.UTF-8", 2}, {"no", 2}, {"nb_NO", 2}, {"kl_GL", 0},
        {"fo_FO", 0}, {"iw_IL", 20}, {"in_ID", 28}, {"he", 20}, {"C", -1},
        {"POSIX", -1}, {"C.UTF-8", -1}, {"sv", 1}, {"uk_UA", 19}, {"ar_EG", 21},
        {"nno", -1}, {"rus", -1}, {"ja_JP", 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_language(c.text), c.index) << (c.text ? c.text : "(null)");
}

TEST(FindLanguage, RussianSelectsUkrainianAndRaisesTheFlag) {
    apply({});
    choose_language("da");
    ASSERT_EQ(russian_locale(), 0);
    EXPECT_EQ(find_language("ru_RU.UTF-8"), 19);
    EXPECT_EQ(russian_locale(), 1);
}

TEST(ChooseLanguage, RequestedCodeThenPreferredLocalesThenEnvironment) {
    const std::string long_lead(124, 'x');    // with ":de" the value is 127 bytes
    const std::string longer_lead(125, 'x');  // ":de" is cut to ":d"
    const std::string fits = long_lead + ":de";
    const std::string cut = longer_lead + ":de";
    struct Case {
        const char* name;
        const char* requested;
        Environment env;
        int index;
        int russian;
    };
    const Case cases[] = {
        {"requested pt_BR", "pt_BR", {}, 12, 0},
        {"requested PT", "PT", {}, 11, 0},
        {"unknown request falls to LANG", "xx", {.lang = "de_DE.UTF-8"}, 6, 0},
        {"LANGUAGE list", nullptr, {.language = "xx:sv:de"}, 1, 0},
        {"LANGUAGE empty pieces", nullptr, {.language = "::fi"}, 3, 0},
        {"nn alias", nullptr, {.lang = "nn_NO.UTF-8"}, 2, 0},
        {"kl alias", nullptr, {.lang = "kl_GL.UTF-8"}, 0, 0},
        {"fo alias", nullptr, {.lang = "fo_FO.UTF-8"}, 0, 0},
        {"iw alias", nullptr, {.lang = "iw_IL.UTF-8"}, 20, 0},
        {"in alias", nullptr, {.lang = "in_ID.UTF-8"}, 28, 0},
        {"Russian locale", nullptr, {.lang = "ru_RU.UTF-8"}, 19, 1},
        {"Russian locale, da requested", "da", {.lang = "ru_RU.UTF-8"}, 0, 1},
        {"Russian in LANGUAGE, da requested", "da", {.language = "ru:de"}, 0, 1},
        {"ru requested, no Russian locale", "ru", {.lang = "de_DE.UTF-8"}, 19, 0},
        {"ru requested, empty environment", "ru", {}, 19, 0},
        {"LANG C", nullptr, {.lang = "C"}, 5, 0},
        {"LANG POSIX", nullptr, {.lang = "POSIX"}, 5, 0},
        {"nothing set", nullptr, {}, 5, 0},
        {"zh_TW", nullptr, {.lang = "zh_TW.UTF-8"}, 31, 0},
        {"de_DE@euro", nullptr, {.lang = "de_DE@euro"}, 6, 0},
        {"leading separator", nullptr, {.lang = "_de"}, 5, 0},
        {"LC_ALL when the preferred locales name nothing", nullptr,
         {.lc_all = "sv_SE.UTF-8", .lang = "C"}, 1, 0},
        {"LC_MESSAGES", nullptr, {.lc_messages = "fi_FI.UTF-8", .lang = "C"}, 3, 0},
        {"LANGUAGE before LC_ALL before LC_MESSAGES", nullptr,
         {.language = "xx", .lc_all = "fr_FR", .lc_messages = "it_IT", .lang = "C"}, 8, 0},
        {"unmatched variable passes on", nullptr,
         {.language = "eng:fil", .lc_messages = "is_IS", .lang = "C"}, 4, 0},
        {"first 127 bytes take part", nullptr, {.lc_all = fits.c_str()}, 6, 0},
        {"byte 128 is cut off", nullptr,
         {.lc_all = cut.c_str(), .lc_messages = "fi_FI"}, 3, 0},
        // gettext's order: LANGUAGE's list beats LANG, except in the C locale.
        {"LANGUAGE beats LANG", nullptr, {.language = "da:en", .lang = "en_US.UTF-8"}, 0, 0},
        {"LC_ALL beats LANG", nullptr, {.lc_all = "de_DE.UTF-8", .lang = "en_US.UTF-8"}, 6, 0},
        {"LC_MESSAGES beats LANG", nullptr, {.lc_messages = "it_IT", .lang = "en_US.UTF-8"}, 9, 0},
        {"LANGUAGE ignored under LANG=C", nullptr, {.language = "da", .lang = "C"}, 5, 0},
        {"LANGUAGE ignored under LC_ALL=POSIX", nullptr, {.language = "sv", .lc_all = "POSIX"}, 5, 0},
        {"LANGUAGE ignored under C.UTF-8", nullptr, {.language = "sv", .lang = "C.UTF-8"}, 5, 0},
        {"C in LC_ALL rules over LANG's locale", nullptr,
         {.language = "sv", .lc_all = "C", .lang = "fi_FI"}, 3, 0},
        {"LANGUAGE kept when LC_ALL is set empty", nullptr,
         {.language = "sv", .lc_all = "", .lang = "de_DE"}, 1, 0},
        {"Brazilian LANG", nullptr, {.lang = "pt_BR.UTF-8"}, 12, 0},
        {"European LANG", nullptr, {.lang = "pt_PT.UTF-8"}, 11, 0},
    };
    for (const Case& c : cases) {
        apply(c.env);
        set_language(0);
        choose_language(c.requested);
        EXPECT_EQ(current_language(), c.index) << c.name;
        EXPECT_EQ(russian_locale(), c.russian) << c.name;
    }
    apply({});
}

TEST(ChooseLanguage, PreferredLocaleCountrySelectsBrazilianPortuguese) {
    struct Case { const char* language; const char* country; int index; };
    const Case cases[] = {
        {"pt", "BR", 12}, {"PT", "br", 12}, {"pt", "PT", 11}, {"pt", nullptr, 11}, {"pt", "BRA", 11},
        {"en", "BR", 5}, {"es", "BR", 10}, {"pt_BR", nullptr, 12}, {"xx", "BR", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preferred_locale_language(c.language, c.country), c.index)
            << c.language << " " << (c.country ? c.country : "(none)");
}

TEST(SetLanguage, OnlyValidIndicesChangeTheLanguage) {
    set_language(7);
    for (int bad : {32, -1, 1000, -32}) {
        set_language(bad);
        EXPECT_EQ(current_language(), 7) << bad;
    }
    set_language(31);
    EXPECT_EQ(current_language(), 31);
    set_language(0);
    EXPECT_EQ(current_language(), 0);
}

TEST(LanguageTable, CodesDirectionsAndTitle) {
    const char* const codes[LANGUAGES] = {"da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es",
                                          "pt", "pt_BR", "pl", "cs", "hu", "ro", "el", "tr", "uk", "he", "ar",
                                          "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};
    for (int i = 0; i < LANGUAGES; ++i) {
        const Language& r = language_record(i);
        EXPECT_STREQ(language_code(i), codes[i]);
        EXPECT_STREQ(r.code, codes[i]);
        EXPECT_EQ(r.right_to_left, i >= 20 && i <= 23 ? 1 : 0) << codes[i];
        EXPECT_EQ(find_language(codes[i]), i);
        set_language(i);
        EXPECT_EQ(language_title(), r.strings[0]);
        EXPECT_EQ(language_string(9), r.strings[9]);
    }
}

TEST(LanguageTable, BakedFilesFillTheRecord) {
    for (int i = 0; i < LANGUAGES; ++i) {
        const Language& r = language_record(i);
        const std::string code = r.code;
        const EmbeddedFile atlas = find_embedded(("text/phrases_" + code + ".png").c_str());
        const EmbeddedFile logo = find_embedded(("text/logo_" + code + ".png").c_str());
        const EmbeddedFile layout = find_embedded(("text/layout_" + code + ".bin").c_str());
        EXPECT_EQ(r.phrase_atlas, atlas.data) << code;
        EXPECT_EQ(r.phrase_atlas_size, atlas.size) << code;
        EXPECT_EQ(r.logo, logo.data) << code;
        EXPECT_EQ(r.logo_size, logo.size) << code;
        if (!layout.data) {
            EXPECT_EQ(r.phrase_index, nullptr) << code;
            EXPECT_EQ(r.piece_rects, nullptr) << code;
            EXPECT_EQ(r.piece_lists, nullptr) << code;
        } else if (r.phrase_index) {
            // The index is copied out of the file; rectangles and lists are
            // read in place behind it.
            uint32_t pairs = 0;
            std::memcpy(&pairs, layout.data + 12, 4);
            ASSERT_EQ(pairs, (uint32_t)PHRASE_SLOTS) << code;
            EXPECT_EQ(std::memcmp(r.phrase_index, layout.data + 24, PHRASE_SLOTS * 4), 0) << code;
            EXPECT_EQ((const void*)r.piece_rects, (const void*)(layout.data + 24 + PHRASE_SLOTS * 4)) << code;
        }
    }
}

// ---- String tables -------------------------------------------------------

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or
// code points above U+10FFFF.
bool valid_utf8(const char* s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        unsigned b = *p, cp, n;
        if (b < 0x80) { ++p; continue; }
        if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; n = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; n = 2; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; n = 3; }
        else return false;
        for (unsigned k = 1; k <= n; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (p[k] & 0x3F);
        }
        const unsigned min[] = {0, 0x80, 0x800, 0x10000};
        if (cp < min[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += n + 1;
    }
    return true;
}

// Every "{...}" in a text, as written.
std::set<std::string> placeholders(const char* s) {
    std::set<std::string> found;
    for (const char* p = std::strchr(s, '{'); p; p = std::strchr(p + 1, '{')) {
        const char* end = std::strchr(p, '}');
        found.insert(end ? std::string(p, end + 1) : std::string(p));
    }
    return found;
}

bool ascii_alnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The key name as a word of its own: not inside a longer ASCII word.
bool has_key(const char* text, const char* key) {
    const size_t n = std::strlen(key);
    for (const char* p = std::strstr(text, key); p; p = std::strstr(p + 1, key)) {
        const bool left = p == text || !ascii_alnum(p[-1]);
        const bool right = !ascii_alnum(p[n]);
        if (left && right) return true;
    }
    return false;
}

TEST(StringTables, EveryPresentTableKeepsTheInvariants) {
    const char* const names[LANGUAGES] = {
        "Dansk", "Svenska", "Norsk", "Suomi", "Íslenska", "English", "Deutsch", "Nederlands",
        "Français", "Italiano", "Español", "Português", "Português (Brasil)", "Polski", "Čeština",
        "Magyar", "Română", "Ελληνικά", "Türkçe", "Українська", "עברית", "العربية", "فارسی", "اردو",
        "हिन्दी", "বাংলা", "ไทย", "Tiếng Việt", "Bahasa Indonesia", "한국어", "日本語", "中文"};
    const char* const keys[][5] = {{"B", "K", "T", "R", nullptr}, {"P", "F11", "M", nullptr}, {"L", nullptr}};
    const char* const* danish = language_record(0).strings;
    for (int i = 0; i < LANGUAGES; ++i) {
        const char* code = language_code(i);
        const char* const* s = language_record(i).strings;
        for (int e = 0; e < PHRASES; ++e) {
            ASSERT_NE(s[e], nullptr) << code << " entry " << e;
            EXPECT_NE(s[e][0], '\0') << code << " entry " << e;
            EXPECT_TRUE(valid_utf8(s[e])) << code << " entry " << e;
            const std::set<std::string> own = placeholders(s[e]);
            for (const std::string& p : own)
                EXPECT_TRUE(p == "{1}" || p == "{2}") << code << " entry " << e << ": " << p;
            EXPECT_EQ(own, placeholders(danish[e])) << code << " entry " << e;
        }
        EXPECT_EQ(s[PHRASES], nullptr) << code;
        EXPECT_STREQ(s[1], danish[1]) << code;
        EXPECT_STREQ(s[3], names[i]) << code;
        for (int phrase = 6; phrase <= 8; ++phrase)
            for (const char* const* k = keys[phrase - 6]; *k; ++k)
                EXPECT_TRUE(has_key(s[phrase], *k)) << code << " phrase " << phrase << " lacks " << *k;
    }
}

}  // namespace
