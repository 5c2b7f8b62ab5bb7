// Player names outside the glyph atlases: script runs, visual order,
// shaping, rasterising, fitting, the cut at a whole character, and names
// inside the atlases drawn exactly as glyph text.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "draw/assets.h"
#include "draw/embedded.h"
#include "text/glyphs.h"
#include "text/name_text.h"

namespace {

bool fonts_baked() {
    for (const char* f : {"fonts/latin.ttf", "fonts/arabic.ttf", "fonts/hebrew.ttf", "fonts/devanagari.ttf",
                          "fonts/bengali.ttf", "fonts/thai.ttf", "fonts/cjk.otf"})
        if (!find_embedded(f).data) return false;
    return true;
}

#define NEED_FONTS() \
    if (!fonts_baked()) GTEST_SKIP() << "font subsets not baked (tools/fonts)"

NameLayout layout_of(const char* text, int large = 0) {
    NameLayout l;
    EXPECT_TRUE(lay_out_name(text, large, &l)) << text;
    return l;
}

// Bytes of the glyphs in visual order, left to right.
std::vector<int> visual_bytes(const NameLayout& l) {
    std::vector<int> b;
    for (int i = 0; i < l.glyph_count; ++i) b.push_back(l.glyphs[i].byte);
    return b;
}

TEST(NameLayout, EveryScriptTakesItsOwnFontWithNothingMissing) {
    NEED_FONTS();
    struct Case { const char* name; int font; bool rtl; };
    const Case cases[] = {
        {"山田花子", FONT_CJK, false},        {"王芳", FONT_CJK, false},
        {"김민준", FONT_CJK, false},          {"さくら", FONT_CJK, false},
        {"محمد", FONT_ARABIC, true},          {"فاطمه", FONT_ARABIC, true},
        {"عائشہ ٹیپو", FONT_ARABIC, true},     {"דנה", FONT_HEBREW, true},
        {"अर्जुन", FONT_DEVANAGARI, false},    {"সৌমিত্র", FONT_BENGALI, false},
        {"สมชาย", FONT_THAI, false},           {"Karen\xE2\x82\xAC", FONT_LATIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NameLayout l = layout_of(c.name);
        EXPECT_EQ(l.missing, 0);
        EXPECT_EQ(l.right_to_left, c.rtl);
        ASSERT_GT(l.glyph_count, 0);
        for (int i = 0; i < l.glyph_count; ++i) {
            EXPECT_NE(l.glyphs[i].glyph, 0u) << "glyph " << i << " is the font's missing glyph";
            if (l.glyphs[i].font != FONT_LATIN) {
                EXPECT_EQ(l.glyphs[i].font, c.font);
            }
        }
        EXPECT_FALSE(text_in_atlas(c.name));
        // Ink, white letters with a dark outline.
        NamePixels p;
        ASSERT_TRUE(render_name_pixels(c.name, 0, &p));
        int white = 0, dark = 0;
        for (int i = 0; i < p.width * p.height; ++i) {
            const unsigned char* px = p.pixels + i * 4;
            if (px[3] == 255 && px[0] == 255) ++white;
            if (px[3] == 255 && px[0] == 0) ++dark;
        }
        EXPECT_GT(white, 30);
        EXPECT_GT(dark, 30);
        free_name_pixels(&p);
    }
}

TEST(NameLayout, CharactersNoFontHasBecomeQuestionMarks) {
    NEED_FONTS();
    struct Case { const char* name; int missing; const char* shown; };
    const Case cases[] = {
        {"Anna\xF0\x9F\x98\x80", 1, "Anna?"},      // an emoji: one '?', not four
        {"\xE1\x8A\xA0\xE1\x89\xA0", 2, "??"},     // Ethiopic
        {"A\x80" "B", 1, "A?B"},                      // a stray continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NameLayout l = layout_of(c.name), q = layout_of(c.shown);
        EXPECT_EQ(l.missing, c.missing);
        ASSERT_EQ(l.glyph_count, q.glyph_count);
        for (int i = 0; i < l.glyph_count; ++i) EXPECT_EQ(l.glyphs[i].glyph, q.glyphs[i].glyph) << i;
    }
}

TEST(NameLayout, RightToLeftRunsInVisualOrderBesideDigitsAndLatin) {
    NEED_FONTS();
    // Hebrew alone: the last letter is drawn first (leftmost).
    EXPECT_EQ(visual_bytes(layout_of("דנה")), (std::vector<int>{4, 2, 0}));
    // A Hebrew paragraph with a number: the number sits left of the name and
    // keeps its own order.
    NameLayout l = layout_of("דנה 2024");
    EXPECT_TRUE(l.right_to_left);
    EXPECT_EQ(visual_bytes(l), (std::vector<int>{7, 8, 9, 10, 6, 4, 2, 0}));
    // A Latin paragraph with an Arabic word: Latin first, the word reversed.
    NameLayout m = layout_of("Ali علي");
    EXPECT_FALSE(m.right_to_left);
    ASSERT_EQ(m.glyph_count, 7);
    EXPECT_EQ(visual_bytes(m), (std::vector<int>{0, 1, 2, 3, 8, 6, 4}));
    EXPECT_EQ(m.runs, 2);
    // Glyphs advance from left to right whatever the direction.
    for (const NameLayout* x : {&l, &m})
        for (int i = 1; i < x->glyph_count; ++i) EXPECT_GE(x->glyphs[i].x, x->glyphs[i - 1].x);
}

// Glyph of a text laid out alone (its isolated form).
unsigned isolated_glyph(const char* letter) {
    NameLayout l = layout_of(letter);
    return l.glyph_count == 1 ? l.glyphs[0].glyph : 0;
}

TEST(NameLayout, ArabicLettersJoinAndComplexScriptsFormClusters) {
    NEED_FONTS();
    struct Join { const char* word; const char* letter; int byte; };
    // A letter inside a word takes another form than alone.
    const Join joins[] = {
        {"محمد", "م", 0},       // initial meem
        {"فاطمه", "ط", 4},      // medial tah (Persian)
        {"ٹیپو", "ی", 2},       // medial Farsi yeh (Urdu)
        {"ٹیپو", "پ", 4},       // medial peh
    };
    for (const Join& j : joins) {
        SCOPED_TRACE(j.word);
        NameLayout l = layout_of(j.word);
        const unsigned alone = isolated_glyph(j.letter);
        bool found = false;
        for (int i = 0; i < l.glyph_count; ++i)
            if (l.glyphs[i].byte == j.byte) {
                found = true;
                EXPECT_NE(l.glyphs[i].glyph, alone);
            }
        EXPECT_TRUE(found);
    }
    // Conjuncts: fewer glyphs than letters.
    for (const char* conjunct : {"क्ष", "त्र", "ক্ষ", "ন্ত"}) {
        NameLayout l = layout_of(conjunct);
        EXPECT_LT(l.glyph_count, 3) << conjunct;
        EXPECT_EQ(l.missing, 0);
    }
    // The vowel sign i is written before its consonant: the first glyph of
    // "कि" is not the consonant's glyph.
    NameLayout ki = layout_of("कि");
    ASSERT_EQ(ki.glyph_count, 2);
    EXPECT_NE(ki.glyphs[0].glyph, isolated_glyph("क"));
    // Thai: a tone mark over a tall consonant is moved or replaced, and one
    // over a vowel mark stacks above it.
    NameLayout low = layout_of("น่"), tall = layout_of("ป่");
    ASSERT_EQ(low.glyph_count, 2);
    ASSERT_EQ(tall.glyph_count, 2);
    const int low_dx = low.glyphs[1].x - low.glyphs[0].x, tall_dx = tall.glyphs[1].x - tall.glyphs[0].x;
    EXPECT_TRUE(low.glyphs[1].glyph != tall.glyphs[1].glyph || low_dx != tall_dx);
    NameLayout stacked = layout_of("กิ่");
    ASSERT_EQ(stacked.glyph_count, 3);
    EXPECT_TRUE(stacked.glyphs[2].y > stacked.glyphs[1].y || stacked.glyphs[2].glyph != low.glyphs[1].glyph);
}

TEST(NameLayout, WidthFollowsTheAdvanceAsGlyphTextDoes) {
    NEED_FONTS();
    // A Latin text outside the atlas (the euro sign) is as wide as the
    // atlas would make its letters, give or take the rounding per glyph.
    const int atlas = measure_text("Karen", 0);
    const int laid = measure_name("Karen\xE2\x82\xAC", 0);
    const int euro = measure_name("\xE2\x82\xAC", 0) - 5;
    EXPECT_NEAR(laid - euro, atlas, 3);
    for (int large = 0; large < 2; ++large) {
        NameLayout l = layout_of("山田花子", large);
        EXPECT_EQ(l.width, 5 + (l.advance + 127) / 128);
        EXPECT_EQ(measure_name("山田花子", large), l.width);
    }
    EXPECT_GT(measure_name("山田花子", 1), measure_name("山田花子", 0));
}

TEST(NameCut, WholeCharactersAndMarksWithTheirLetters) {
    struct Case { const char* text; int max; int length; };
    const Case cases[] = {
        {"Karen Blixen", 15, 12},
        {"WWWWWWWWWWWWWWWWWW", 15, 15},
        {"山田花子", 15, 12},
        {"山田花子桜花", 15, 15},           // five whole characters
        {"山田花子桜花", 14, 12},
        {"Ελένη Παπαδοπούλου", 15, 15},
        {"Ελένη Παπαδοπούλου", 14, 13},    // never inside a two-byte letter
        {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81", 5, 3},   // e + combining acute
        {"e\xCC\x81" "e\xCC\x81" "e\xCC\x81", 6, 6},
        {"abcdefghijklmne\xCC\x81", 15, 14},           // the e goes with its accent
        {"नमस्ते दुनिया", 15, 12},          // not between त and its vowel sign
        {"नमस्ते", 11, 6},                 // not between स and its virama
        {"a\xE2\x80\x8D" "b", 4, 1},       // not after a joiner
        {"", 15, 0},
        {"abc", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(name_cut_length(c.text, c.max), c.length) << c.text << " to " << c.max;
        char out[64];
        cut_name(c.text, c.max, out);
        EXPECT_EQ(std::string(out), std::string(c.text, c.length));
    }
}

TEST(NameCut, BrokenTailOfAStoredNameIsDropped) {
    struct Case { const char* text; int whole; };
    const Case cases[] = {
        {"Karen", 5}, {"山田花\xE5\xAD", 9}, {"山田花\xE5", 9}, {"Zo\xC3", 2}, {"Zo\xC3\xAB", 4},
        {"A\xF0\x9F\x98", 1}, {"A\xF0\x9F\x98\x80", 5}, {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(name_whole_length(c.text), c.whole) << c.text;
    // What is shown is the name without the tail: in the atlas again here.
    EXPECT_EQ(measure_name("Zo\xC3", 0), measure_text("Zo", 0));
}

TEST(NameText, AtlasCharactersOnlyAreGlyphText) {
    struct Case { const char* text; bool atlas; };
    const Case cases[] = {
        {"", true}, {"Karen", true}, {"Ærøskøbing?", true}, {"Ж ґ ệ", true}, {"\xE2\x80\x93", true},
        {"\xE2\x82\xAC", false}, {"\xC2\xA0", false}, {"\x7F", false}, {"Zo\xC3", false},
        {"山", false}, {"A\xF0\x9F\x98\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(text_in_atlas(c.text), c.atlas) << c.text;
}

// A software renderer drawing onto an RGBA surface of the Logical screen.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        load_assets(renderer);
        clear();
    }
    ~Canvas() {
        clear_name_cache();   // the textures go with the renderer
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 20, 30, 44, 255);
        SDL_RenderClear(renderer);
    }
    std::vector<unsigned char> pixels() {
        SDL_RenderFlush(renderer);
        const unsigned char* p = static_cast<const unsigned char*>(surface->pixels);
        return std::vector<unsigned char>(p, p + (size_t)surface->pitch * surface->h);
    }
    // Lit rows and columns inside x0..x1: {left, right, top, bottom}.
    void extent(int x0, int x1, int* box) {
        std::vector<unsigned char> px = pixels();
        box[0] = 1000, box[1] = -1, box[2] = 736, box[3] = -1;
        for (int y = 0; y < 736; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* q = &px[(size_t)y * surface->pitch + x * 4];
                if (q[0] > 128 && q[1] > 128) {
                    box[0] = std::min(box[0], x), box[1] = std::max(box[1], x);
                    box[2] = std::min(box[2], y), box[3] = std::max(box[3], y);
                }
            }
    }
};

TEST(DrawName, AtlasNamesDrawExactlyAsGlyphText) {
    Canvas c;
    if (!glyph_row_texture(0, 0)) GTEST_SKIP() << "no glyph atlas";
    for (const char* name : {"Karen", "Pibo", "Ærøskøbing", "WWWWWWWWWWWWWWW"}) {
        for (int large = 0; large < 2; ++large) {
            c.clear();
            const int a = draw_text(name, 500, 300, large, 1, rgba(255, 226, 120, 255));
            std::vector<unsigned char> glyph = c.pixels();
            c.clear();
            const int b = draw_name(name, 500, 300, large, 1, rgba(255, 226, 120, 255));
            EXPECT_EQ(a, b) << name;
            EXPECT_TRUE(glyph == c.pixels()) << name << " large " << large;
        }
    }
}

TEST(DrawName, LaidOutNamesShareTheAtlasSizeAndBaseline) {
    NEED_FONTS();
    Canvas c;
    if (!glyph_row_texture(0, 0)) GTEST_SKIP() << "no glyph atlas";
    for (int large = 0; large < 2; ++large) {
        // "Karen" from the atlas, and "Karen" before a Han character laid
        // out: the Latin letters cover the same rows and nearly the same
        // columns.
        int atlas[4], laid[4];
        c.clear();
        const int w = draw_text("Karen", 100, 300, large, 0, rgba(255, 255, 255, 255));
        c.extent(100, 100 + w, atlas);
        c.clear();
        draw_name("Karen桜", 100, 300, large, 0, rgba(255, 255, 255, 255));
        c.extent(100, 100 + w - 6, laid);
        EXPECT_NEAR(laid[0], atlas[0], 1) << "large " << large;
        EXPECT_NEAR(laid[2], atlas[2], 1) << "large " << large;
        EXPECT_NEAR(laid[3], atlas[3], 1) << "large " << large;
    }
}

TEST(DrawName, AlignedTintedAndFittedToTheBox) {
    NEED_FONTS();
    Canvas c;
    const char* name = "山田花子桜";
    const int w = measure_name(name, 0);
    int box[4];
    c.clear();
    EXPECT_EQ(draw_name(name, 800, 300, 0, 2, rgba(255, 226, 120, 255)), w);
    c.extent(0, 1000, box);
    EXPECT_NEAR(box[1], 800 - 3, 3);     // the right end at x, less the margin
    EXPECT_NEAR(box[0], 800 - w + 3, 3);
    c.clear();
    draw_name(name, 500, 300, 0, 1, rgba(255, 226, 120, 255));
    c.extent(0, 1000, box);
    EXPECT_NEAR((box[0] + box[1]) / 2, 500, 2);
    // Fitted: scaled down to the box, centred on the line's middle.
    for (int max : {w + 10, w, w / 2}) {
        c.clear();
        const int drawn = draw_name_fit(name, 100, 300, 0, 0, rgba(255, 255, 255, 255), max);
        EXPECT_LE(drawn, max);
        EXPECT_GE(drawn, std::min(w, max) - 1);
        c.extent(0, 1000, box);
        EXPECT_LE(box[1], 100 + max);
        EXPECT_NEAR((box[2] + box[3]) / 2.0, 300 + 14, 4) << max;
    }
}

TEST(DrawName, EachTextIsLaidOutOnceWhileItStaysInTheCache) {
    NEED_FONTS();
    Canvas c;
    const int before = name_layouts_made();
    for (int frame = 0; frame < 10; ++frame) {
        draw_name("김민준", 500, 300, 0, 1, rgba(255, 255, 255, 255));
        draw_name("김민준", 500, 300, 1, 1, rgba(255, 255, 255, 255));
        draw_name("Karen", 500, 300, 0, 1, rgba(255, 255, 255, 255));   // glyph text
    }
    EXPECT_EQ(name_layouts_made() - before, 2);
    // More texts than slots: the least recently drawn one goes, the others stay.
    char text[NAME_CACHE_SLOTS + 1][16];
    for (int i = 0; i <= NAME_CACHE_SLOTS; ++i) std::snprintf(text[i], 16, "桜%d", i);
    for (int i = 0; i < NAME_CACHE_SLOTS; ++i) draw_name(text[i], 0, 0, 0, 0, 0xFFFFFFFF);
    const int full = name_layouts_made();
    draw_name(text[NAME_CACHE_SLOTS], 0, 0, 0, 0, 0xFFFFFFFF);   // drops text[0]
    for (int i = 1; i <= NAME_CACHE_SLOTS; ++i) draw_name(text[i], 0, 0, 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(name_layouts_made() - full, 1);
    draw_name(text[0], 0, 0, 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(name_layouts_made() - full, 2);
}

}  // namespace
