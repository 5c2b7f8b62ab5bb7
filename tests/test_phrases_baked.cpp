// The baked Phrase atlases, layout tables and Language logos as embedded in
// the game: every language with a String table has them, and every table
// entry points at a real piece of the stated geometry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "draw/embedded.h"
#include "text/language.h"
#include "text/phrases.h"
#include "text/string_hash.h"

namespace {

const char* const kCodes[LANGUAGES] = {"da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es",
                                       "pt", "pt_BR", "pl", "cs", "hu", "ro", "el", "tr", "uk", "he", "ar",
                                       "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};
constexpr uint16_t NONE = 0xFFFF;

struct Png {
    uint32_t width = 0, height = 0;
    int depth = 0, colour_type = -1;
};

Png png_header(const EmbeddedFile& f) {
    Png p;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!f.data || f.size < 26 || std::memcmp(f.data, sig, 8) != 0 || std::memcmp(f.data + 12, "IHDR", 4) != 0)
        return p;
    auto be32 = [&](int at) {
        return (uint32_t)f.data[at] << 24 | (uint32_t)f.data[at + 1] << 16 | (uint32_t)f.data[at + 2] << 8 |
               f.data[at + 3];
    };
    p.width = be32(16);
    p.height = be32(20);
    p.depth = f.data[24];
    p.colour_type = f.data[25];
    return p;
}

struct Layout {
    bool ok = false;
    std::vector<uint16_t> index;
    std::vector<PieceRect> rects;
    std::vector<int16_t> lists;
};

// The layout file as the baker writes it: header, PHRASE_SLOTS index pairs,
// rectangles, lists, and nothing after them.
Layout read_layout(const EmbeddedFile& f) {
    constexpr uint32_t HEADER = 24;
    Layout l;
    if (!f.data || f.size < HEADER || std::memcmp(f.data, "TVPL", 4) != 0) return l;
    uint32_t r, n, pairs;
    std::memcpy(&r, f.data + 4, 4);
    std::memcpy(&n, f.data + 8, 4);
    std::memcpy(&pairs, f.data + 12, 4);
    if (pairs != PHRASE_SLOTS) return l;
    uint32_t rects_at = HEADER + pairs * 4;
    if (f.size != rects_at + r * 10 + n * 2) return l;
    l.index.resize(pairs * 2);
    std::memcpy(l.index.data(), f.data + HEADER, pairs * 4);
    l.rects.resize(r);
    std::memcpy(l.rects.data(), f.data + rects_at, r * 10);
    l.lists.resize(n);
    std::memcpy(l.lists.data(), f.data + rects_at + r * 10, n * 2);
    l.ok = true;
    return l;
}

// The placeholders {1}-{4} of each phrase, read from the String table source.
bool read_placeholders(const std::string& code, std::set<int> (&found)[PHRASES]) {
    std::ifstream in(std::string(TAVLIO_SOURCE_DIR) + "/text/strings/" + code + ".inc");
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        int phrase = -1, used = 0;
        if (std::sscanf(line.c_str(), " /* %d */%n", &phrase, &used) != 1 || phrase < 0 || phrase >= PHRASES)
            continue;
        for (int k = 1; k <= 4; ++k)
            if (line.find("{" + std::to_string(k) + "}", used) != std::string::npos) found[phrase].insert(k);
    }
    return true;
}

TEST(BakedPhrases, EveryLanguageWithStringsIsBakedConsistently) {
    int baked = 0;
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        std::set<int> placeholders[PHRASES];
        if (!read_placeholders(code, placeholders)) continue;
        ++baked;
        std::string c = code;
        EmbeddedFile atlas_file = find_embedded(("text/phrases_" + c + ".png").c_str());
        EmbeddedFile logo_file = find_embedded(("text/logo_" + c + ".png").c_str());
        Layout l = read_layout(find_embedded(("text/layout_" + c + ".bin").c_str()));
        ASSERT_TRUE(l.ok) << "layout table missing or malformed";
        Png atlas = png_header(atlas_file), logo = png_header(logo_file);
        EXPECT_EQ(atlas.colour_type, 4);   // grey plus alpha
        EXPECT_EQ(atlas.depth, 8);
        EXPECT_EQ(logo.colour_type, 6);    // RGBA
        EXPECT_EQ(logo.depth, 8);
        EXPECT_EQ(logo.height, 208u);
        EXPECT_GE(logo.width, 535u);
        EXPECT_LE(logo.width, 1816u);

        for (size_t i = 0; i < l.rects.size(); ++i) {
            const PieceRect& r = l.rects[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= (int)atlas.width && r.y + r.h <= (int)atlas.height)
                << "piece " << i << " lies outside the atlas";
            for (size_t j = 0; j < i; ++j) {
                const PieceRect& o = l.rects[j];
                bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart) << "pieces " << j << " and " << i << " overlap";
            }
        }

        EXPECT_EQ(l.index[PHRASES * 2], 0);
        EXPECT_EQ(l.index[PHRASES * 2 + 1], 0);
        for (int phrase = 0; phrase < PHRASES; ++phrase) {
            SCOPED_TRACE(phrase);
            bool wants_large = phrase == PHRASE_TITLE || phrase == PHRASE_CLICK_TO_BEGIN || phrase == PHRASE_PUZZLE_COMPLETE ||
                              phrase == PHRASE_PAUSED || phrase == PHRASE_YOUR_PICTURES || phrase == PHRASE_YOUR_PICTURE;
            EXPECT_EQ(l.index[phrase * 2] != NONE, phrase != 0);
            EXPECT_EQ(l.index[phrase * 2 + 1] != NONE, wants_large);
            for (int large = 0; large < 2; ++large) {
                uint16_t start = l.index[phrase * 2 + large];
                if (start == NONE) continue;
                ASSERT_LT(start, l.lists.size());
                std::set<int> seen;
                int n = 0;
                for (; start + (size_t)n < l.lists.size() && l.lists[start + n] != 0; ++n) {
                    int k = l.lists[start + n];
                    if (k < 0) {
                        seen.insert(-k);
                        continue;
                    }
                    ASSERT_LE(k, (int)l.rects.size()) << "entry " << n << " names no piece";
                    const PieceRect& r = l.rects[k - 1];
                    if (phrase == 0) {
                        EXPECT_TRUE(r.w == 1 && r.h == 1) << "the title's piece is the 1 x 1 dummy";
                    } else {
                        // Urdu's lines with room for a taller line (the
                        // title panel's 4-7, the place panel's question 13
                        // and the pause hint 31) grow to the height of their
                        // Nastaliq words: the usual rows and more; the kept
                        // heading 34 takes 8 pixels more above.
                        const bool growing =
                            (phrase >= 4 && phrase <= 7) || phrase == 13 || phrase == 31 || phrase == 34;
                        if (c == "ur" && !large && growing) {
                            EXPECT_GE(r.baseline, 44);
                            EXPECT_GE(r.h - r.baseline, 24);
                        } else {
                            EXPECT_EQ(r.h, large ? 116 : 68);
                            EXPECT_EQ(r.baseline, large ? 80 : 44);
                        }
                        EXPECT_GE(r.w, 16);
                    }
                }
                ASSERT_LT(start + (size_t)n, l.lists.size()) << "list runs off the table";
                EXPECT_LE(n, 16);
                EXPECT_GE(n, 1);
                if (phrase > 0) {
                    EXPECT_EQ(seen, placeholders[phrase]) << "placeholders differ from the strings";
                }
            }
        }
    }
    EXPECT_GE(baked, 2);
}

// A translator who edits a String table must re-bake: the atlas still holds
// the old lettering. The baker records a hash of the table it lettered.
TEST(BakedPhrases, AtlasesWereBakedFromTheseStringTables) {
    for (int i = 0; i < LANGUAGES; ++i) {
        const Language& rec = language_record(i);
        uint64_t compiled = string_table_hash(rec.strings, PHRASES);
        EXPECT_EQ(baked_strings_hash(i), compiled)
            << "text/strings/" << rec.code << ".inc differs from what its Phrase atlas was baked from; "
            << "re-bake with `cmake --build build --target assets` and commit assets/text/";
    }
}

// The fingerprint itself: every byte of every entry, and entry boundaries,
// change it.
TEST(BakedPhrases, StringHashSeesEveryByteAndBoundary) {
    const char* const a[] = {"ab", "c"};
    const char* const b[] = {"a", "bc"};
    const char* const c[] = {"ab", "d"};
    const char* const d[] = {"ab", nullptr};
    const char* const e[] = {"ab", ""};
    uint64_t ha = string_table_hash(a, 2);
    for (const char* const* other : {b, c, d, e}) EXPECT_NE(string_table_hash(other, 2), ha);
    EXPECT_EQ(string_table_hash(a, 1), string_table_hash(c, 1));
    // FNV-1a 64 of "a" and its NUL, as the baker and the game compute it.
    const char* const one[] = {"a"};
    EXPECT_EQ(string_table_hash(one, 1), 0x089be207b544f1e4ull);
}

}  // namespace
