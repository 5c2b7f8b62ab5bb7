// Phrase layout and placement on small hand-made tables, so the arithmetic is
// checked independently of the baked atlases.
#include <gtest/gtest.h>

#include <cstring>

#include "text/glyphs.h"
#include "text/phrases.h"

namespace {

constexpr uint16_t NONE = 0xFFFF;

// A miniature language modelled on the Danish tables: the pieces keep the
// Danish rectangles of the worked examples.
const PieceRect kRects[] = {
    {0, 0, 1, 1, 0},              // 0: the title's dummy piece
    {329, 600, 145, 68, 44},      // 1: "Kortet"
    {1512, 462, 82, 68, 44},      // 2: " af "
    {1595, 462, 299, 68, 44},     // 3: " steder puslet"
    {0, 345, 1357, 116, 80},      // 4: phrase 9, large
    {0, 100, 301, 68, 44},        // 5: phrase 9, normal
    {0, 200, 2016, 68, 44},       // 6: a piece 1000 units wide
    {0, 300, 116, 68, 44},        // 7: "Dansk"
    {0, 400, 96, 68, 44},         // 8: "L: sprog – "
    {10, 500, 40, 68, 44},        // 9: a short piece, 12 units
};

// Lists: starts at 0 title, 2 phrase 16, 4 phrase 11, 9 phrase 9 normal,
// 11 phrase 9 large, 13 wide phrase, 15 phrase 3, 17 phrase 8,
// 20 a lone placeholder, 22 placeholder 3 and 5, 26 a lone {2}, 28 two
// pieces side by side.
const int16_t kLists[] = {
    1, 0,                // 0
    2, 0,                // 2
    -1, 3, -2, 4, 0,     // 4
    6, 0,                // 9
    5, 0,                // 11
    7, 0,                // 13
    8, 0,                // 15
    9, -1, 0,            // 17
    -1, 0,               // 20
    -3, 10, -5, 0,       // 22
    -2, 0,               // 26
    2, 4, 0,             // 28
};

// Phrase numbers of the table: 0 title, 3 name, 8 language key, 9 prompt,
// 11 places done, 16 map button, 20 wide, 24 lone placeholder, 25 {3} {5},
// 27 lone {2}, 34 a heading of two pieces ("Kortet", " steder puslet").
void fill_index(uint16_t* index) {
    for (int i = 0; i < PHRASE_SLOTS * 2; ++i) index[i] = NONE;
    auto set = [&](int phrase, uint16_t normal, uint16_t large) {
        index[phrase * 2] = normal;
        index[phrase * 2 + 1] = large;
    };
    set(0, NONE, 0);
    set(3, 15, NONE);
    set(8, 17, NONE);
    set(9, 9, 11);
    set(11, 4, NONE);
    set(16, 2, NONE);
    set(20, 13, NONE);
    set(24, 20, NONE);
    set(25, 22, NONE);
    set(27, 26, NONE);
    set(34, 28, NONE);
    index[PHRASES * 2] = index[PHRASES * 2 + 1] = 0;
}

struct Tables {
    uint16_t index[PHRASE_SLOTS * 2];
    uint16_t danish_index[PHRASE_SLOTS * 2];
    PhraseTables ltr, rtl, danish;
    Tables() {
        fill_index(index);
        fill_index(danish_index);
        danish_index[27 * 2] = 20;   // Danish phrase 27 is a lone {1}
        ltr = {kLists, index, kRects, 0};
        rtl = {kLists, index, kRects, 1};
        danish = {kLists, danish_index, kRects, 0};
    }
};

float text_width(const char* text, int large) {
    return (float)measure_text(text, large) - (large ? 6.0f : 4.0f);
}

TEST(PhraseLayout, ItemWidthsFromPiecesTextsAndReferences) {
    Tables t;
    const char* ref3 = phrase_ref_arg(3);
    const char* const args_11[] = {"3", "50"};
    const char* const args_8[] = {ref3};
    struct Case {
        const char* name;
        int phrase, large;
        const char* const* args;
        int count;
        float piece_scale;
        std::vector<float> widths;
        std::vector<int> pieces;    // -1 text, -2 - m reference to phrase m
    };
    const float big = 17.0f / 9.0f;
    const Case cases[] = {
        {"one piece", 16, 0, nullptr, 0, 1, {64.5f}, {1}},
        {"placeholders", 11, 0, args_11, 2, 1,
         {text_width("3", 0), 33, text_width("50", 0), 141.5f}, {-1, 2, -1, 3}},
        {"missing arguments", 11, 0, args_11, 0, 1, {1, 33, 1, 141.5f}, {-1, 2, -1, 3}},
        {"missing argument large", 24, 1, nullptr, 0, big, {-1}, {-1}},
        {"large list", 9, 1, nullptr, 0, 1, {670.5f}, {4}},
        {"normal list enlarged", 16, 1, nullptr, 0, big, {64.5f * big}, {1}},
        {"reference", 8, 0, args_8, 1, 1, {40, 50}, {8, -2 - 3}},
        {"no list", 0, 0, nullptr, 0, 1, {}, {}},
        {"title dummy", 0, 1, nullptr, 0, 1, {-7.5f}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhraseItem items[MAX_PHRASE_ITEMS];
        float width = -1, ps = -1;
        int n = layout_phrase_in(t.ltr, c.phrase, c.large, c.args, c.count, items, &width, &ps);
        ASSERT_EQ(n, (int)c.widths.size());
        EXPECT_FLOAT_EQ(ps, c.piece_scale);
        float sum = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(items[i].width, c.widths[i]) << "item " << i;
            int kind = items[i].piece >= 0 ? items[i].piece : items[i].phrase >= 0 ? -2 - items[i].phrase : -1;
            EXPECT_EQ(kind, c.pieces[i]) << "item " << i;
            sum += items[i].width;
        }
        EXPECT_FLOAT_EQ(width, sum);
    }
}

// The worked Danish example, with the glyph table's digits (18 units each).
TEST(PhraseLayout, DanishPlacesDoneExample) {
    ASSERT_EQ(measure_text("3", 0), 18);
    ASSERT_EQ(measure_text("50", 0), 31);
    Tables t;
    const char* const args[MAX_PHRASE_ARGS] = {"3", "50", nullptr, nullptr};
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n = 0;
    int w = plan_phrase_fit(t.ltr, t.danish, 11, 500, 100, 0, 1, 968, args, copies, MAX_PHRASE_COPIES, &n);
    EXPECT_EQ(w, 215);
    ASSERT_EQ(n, 4);
    EXPECT_FLOAT_EQ(copies[0].x, 392.25f - 3);     // text "3" starts 3 units left of its item
    EXPECT_FLOAT_EQ(copies[1].x, 392.25f + 14 - 4);
}

TEST(PhrasePlacement, CopiesLandOnTheLine) {
    Tables t;
    const char* const none[MAX_PHRASE_ARGS] = {};
    struct Case {
        const char* name;
        int phrase, large, align, max_width;
        float x, y;
        int drawn;
        float cx, cy, cw, ch;    // the first copy
    };
    const float big = 17.0f / 9.0f;
    const Case cases[] = {
        {"left", 16, 0, 0, 968, 100, 50, 64, 96, 48, 72.5f, 34},
        {"right", 16, 0, 2, 968, 100, 50, 64, 100 - 64.5f - 4, 48, 72.5f, 34},
        {"centre", 16, 0, 1, 968, 100, 50, 64, 100 - 32.25f - 4, 48, 72.5f, 34},
        {"large piece", 9, 1, 0, 968, 10, 50, 670, 6, 45, 678.5f, 58},
        {"enlarged", 16, 1, 0, 968, 0, 0, (int)(64.5f * big), -4 * big, 35 - 22 * big, 72.5f * big, 34 * big},
        {"shrunk to the maximum width", 20, 0, 0, 968, 0, 100, 968, -4 * 0.968f,
         100 + 0.032f * 9 + (20 - 22) * 0.968f, 1008 * 0.968f, 34 * 0.968f},
        {"shrunk large", 20, 1, 0, 968, 0, 100, 968, -4 * big * (968 / (1000 * big)),
         100 + (1 - 968 / (1000 * big)) * 17 + (35 - 22 * big) * (968 / (1000 * big)),
         1008 * big * (968 / (1000 * big)), 34 * big * (968 / (1000 * big))},
        {"no limit at 0", 20, 0, 0, 0, 0, 100, 1000, -4, 98, 1008, 34},
        {"no limit below 0", 20, 0, 0, -5, 0, 100, 1000, -4, 98, 1008, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhraseCopy copies[MAX_PHRASE_COPIES];
        int n = 0;
        int w = plan_phrase_fit(t.ltr, t.danish, c.phrase, c.x, c.y, c.large, c.align, c.max_width, none,
                                copies, MAX_PHRASE_COPIES, &n);
        EXPECT_EQ(w, c.drawn);
        ASSERT_EQ(n, 1);
        EXPECT_NEAR(copies[0].x, c.cx, 1e-3);
        EXPECT_NEAR(copies[0].y, c.cy, 1e-3);
        EXPECT_NEAR(copies[0].w, c.cw, 1e-3);
        EXPECT_NEAR(copies[0].h, c.ch, 1e-3);
    }
}

// A phrase too wide for its line breaks where two pieces meet, never at a
// placeholder; the lines are centred each on its own, and shrunk alike when
// the longer one is still too wide.
TEST(PhrasePlacement, HeadingTakesASecondLineRatherThanShrinking) {
    Tables t;
    struct Copy {
        float x, y, h;
    };
    struct Case {
        const char* name;
        int phrase, max_width;
        int lines, drawn;
        Copy first, second;   // the first copy of each line
    };
    // "Kortet" is 64.5 units wide, " steder puslet" 141.5; centred on 500,
    // each copy starts 4 units (its margin) left of its line, 2 above it.
    const float s = 100 / 141.5f;
    const Case cases[] = {
        {"fits one line", 34, 300, 1, 206, {500 - 103 - 4, 98, 34}, {}},
        {"no limit", 34, 0, 1, 206, {500 - 103 - 4, 98, 34}, {}},
        {"two lines", 34, 150, 2, 141, {500 - 32.25f - 4, 98, 34}, {500 - 70.75f - 4, 122, 34}},
        {"two lines, shrunk alike", 34, 100, 2, 100,
         {500 - 32.25f * s - 4 * s, 100 + (1 - s) * 9 - 2 * s, 34 * s},
         {500 - 50 - 4 * s, 124 + (1 - s) * 9 - 2 * s, 34 * s}},
        {"one piece shrinks", 16, 50, 1, 50, {500 - 25 - 4 * 50 / 64.5f, 100 + (1 - 50 / 64.5f) * 9 - 2 * 50 / 64.5f,
                                             34 * 50 / 64.5f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhraseCopy copies[MAX_PHRASE_COPIES];
        int n[2] = {-1, -1}, lines = 0;
        const int w = plan_phrase_lines(t.ltr, c.phrase, 500, 100, 1, c.max_width, 24, copies, MAX_PHRASE_COPIES, n,
                                        &lines);
        EXPECT_EQ(w, c.drawn);
        ASSERT_EQ(lines, c.lines);
        EXPECT_EQ(n[0], c.phrase == 34 ? 2 : 1);
        EXPECT_EQ(n[1], c.lines == 2 ? 1 : n[0]);
        EXPECT_NEAR(copies[0].x, c.first.x, 1e-3);
        EXPECT_NEAR(copies[0].y, c.first.y, 1e-3);
        EXPECT_NEAR(copies[0].h, c.first.h, 1e-3);
        if (c.lines == 2) {
            EXPECT_NEAR(copies[1].x, c.second.x, 1e-3);
            EXPECT_NEAR(copies[1].y, c.second.y, 1e-3);
            EXPECT_NEAR(copies[1].h, c.second.h, 1e-3);
        } else if (n[0] == 2) {
            EXPECT_NEAR(copies[1].x, c.first.x + 64.5f, 1e-3) << "side by side on one line";
            EXPECT_NEAR(copies[1].y, c.first.y, 1e-3);
        }
    }
    // Places done has pieces only between placeholders: it never breaks.
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n[2] = {}, lines = 0;
    plan_phrase_lines(t.ltr, 11, 500, 100, 1, 100, 24, copies, MAX_PHRASE_COPIES, n, &lines);
    EXPECT_EQ(lines, 1);
    // Right to left, each line is still one piece centred on its own.
    plan_phrase_lines(t.rtl, 34, 500, 100, 1, 150, 24, copies, MAX_PHRASE_COPIES, n, &lines);
    ASSERT_EQ(lines, 2);
    EXPECT_NEAR(copies[0].x, 500 - 32.25f - 4, 1e-3);
    EXPECT_NEAR(copies[1].x, 500 - 70.75f - 4, 1e-3);
}

TEST(PhrasePlacement, ScaledPhraseKeepsItsLine) {
    Tables t;
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n = 0;
    // 64.5 x 1.35 = 87.075, centred on 200, no vertical shift.
    EXPECT_EQ(plan_phrase_scaled(t.ltr, 16, 200, 140, 1, 0, 1.35f, copies, MAX_PHRASE_COPIES, &n), 87);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(copies[0].x, 200 - 87.075f * 0.5f - 4 * 1.35f, 1e-3);
    EXPECT_NEAR(copies[0].y, 140 + (20 - 22) * 1.35f, 1e-3);
    // The limit applies to the scaled width and replaces the scale.
    EXPECT_EQ(plan_phrase_scaled(t.ltr, 20, 0, 0, 0, 900, 1.35f, copies, MAX_PHRASE_COPIES, &n), 900);
    EXPECT_NEAR(copies[0].h, 34 * 0.9f, 1e-3);
    EXPECT_EQ(plan_phrase_scaled(t.ltr, PHRASES, 0, 0, 0, 900, 1.35f, copies, MAX_PHRASE_COPIES, &n), 0);
    EXPECT_EQ(n, 0);
}

TEST(PhrasePlacement, RightToLeftPenRunsFromTheRightEnd) {
    Tables t;
    const char* const args[MAX_PHRASE_ARGS] = {"3", "50", nullptr, nullptr};
    const float w3 = text_width("3", 0), w50 = text_width("50", 0);
    const float total = w3 + 33 + w50 + 141.5f;
    PhraseCopy ltr[MAX_PHRASE_COPIES], rtl[MAX_PHRASE_COPIES];
    int nl = 0, nr = 0;
    plan_phrase_fit(t.ltr, t.danish, 11, 0, 0, 0, 0, 0, args, ltr, MAX_PHRASE_COPIES, &nl);
    plan_phrase_fit(t.rtl, t.danish, 11, 0, 0, 0, 0, 0, args, rtl, MAX_PHRASE_COPIES, &nr);
    ASSERT_EQ(nl, 4);
    ASSERT_EQ(nr, 4);
    // Same list order, mirrored positions: item i starts where the items
    // after it end.
    EXPECT_STREQ(rtl[0].text, "3");
    EXPECT_NEAR(rtl[0].x, total - w3 - 3, 1e-3);
    EXPECT_EQ(rtl[1].piece, 2);
    EXPECT_NEAR(rtl[1].x, total - w3 - 33 - 4, 1e-3);
    EXPECT_STREQ(rtl[2].text, "50");
    EXPECT_NEAR(rtl[2].x, 141.5f - 3, 1e-3);
    EXPECT_EQ(rtl[3].piece, 3);
    EXPECT_NEAR(rtl[3].x, -4, 1e-3);
    EXPECT_NEAR(ltr[3].x, total - 141.5f - 4, 1e-3);
}

TEST(PhrasePlacement, ReferencedPhraseIsDrawnInPlace) {
    Tables t;
    const char* const args[MAX_PHRASE_ARGS] = {phrase_ref_arg(3), nullptr, nullptr, nullptr};
    for (int rtl = 0; rtl < 2; ++rtl) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        PhraseCopy copies[MAX_PHRASE_COPIES];
        int n = 0;
        int w = plan_phrase_fit(rtl ? t.rtl : t.ltr, t.danish, 8, 10, 0, 0, 0, 0, args, copies,
                                MAX_PHRASE_COPIES, &n);
        EXPECT_EQ(w, 90);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(copies[0].piece, 8);
        EXPECT_EQ(copies[1].piece, 7);
        EXPECT_NEAR(copies[0].x, rtl ? 10 + 50 - 4 : 10 - 4, 1e-3);
        EXPECT_NEAR(copies[1].x, rtl ? 10 - 4 : 10 + 40 - 4, 1e-3);
        EXPECT_NEAR(copies[1].y, 20 - 22, 1e-3);
    }
    // A large reference lays the named phrase out at the large size too.
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 0;
    ASSERT_EQ(layout_phrase_in(t.ltr, 8, 1, args, 1, items, &width, &ps), 2);
    EXPECT_FLOAT_EQ(items[1].width, 50 * 17.0f / 9.0f);
}

TEST(PhrasePlacement, GlyphTextArgumentsSitOnThePhraseLine) {
    Tables t;
    const char* const args[MAX_PHRASE_ARGS] = {"50", nullptr, nullptr, nullptr};
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n = 0;
    plan_phrase_fit(t.ltr, t.danish, 24, 100, 40, 1, 0, 0, args, copies, MAX_PHRASE_COPIES, &n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(copies[0].piece, -1);
    EXPECT_STREQ(copies[0].text, "50");
    EXPECT_EQ(copies[0].large, 1);
    EXPECT_NEAR(copies[0].x, 96, 1e-3);
    EXPECT_NEAR(copies[0].y, 40, 1e-3);
    EXPECT_NEAR(copies[0].scale, 1, 1e-6);
}

TEST(PhraseArguments, CountFollowsTheListsAndDanish) {
    Tables t;
    const char* const args[MAX_PHRASE_ARGS] = {"a", "b", "c", "d"};
    struct Case {
        const char* name;
        int phrase;
        int count;
    };
    const Case cases[] = {
        {"no placeholder", 16, 0},
        {"two placeholders", 11, 2},
        {"highest is 5, at most 4", 25, 4},
        {"Danish has {1}, this language only {2}", 27, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(phrase_argument_count(t.ltr, t.danish, c.phrase, 0), c.count);
    }
    // The fifth placeholder gets no argument and is an empty text.
    PhraseCopy copies[MAX_PHRASE_COPIES];
    int n = 0;
    plan_phrase_fit(t.ltr, t.danish, 25, 0, 0, 0, 0, 0, args, copies, MAX_PHRASE_COPIES, &n);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(copies[0].text, "c");
    EXPECT_STREQ(copies[2].text, "");
}

// A phrase in range without a baked list (a new phrase before the re-bake,
// or phrase 0 at the normal size) is a stand-in: nothing is drawn, width 0.
TEST(PhrasePlacement, PhraseWithoutAListIsAStandIn) {
    Tables t;
    PhraseCopy copies[MAX_PHRASE_COPIES];
    const char* args[MAX_PHRASE_ARGS] = {"1", "2", nullptr, nullptr};
    for (int phrase : {0, 31, PHRASES - 1}) {
        SCOPED_TRACE(phrase);
        int n = -1;
        EXPECT_EQ(plan_phrase_fit(t.ltr, t.danish, phrase, 500, 100, 0, 1, 968, args, copies,
                                  MAX_PHRASE_COPIES, &n), 0);
        EXPECT_EQ(n, 0);
        n = -1;
        EXPECT_EQ(plan_phrase_scaled(t.rtl, phrase, 500, 100, 1, 0, 1.0f, copies, MAX_PHRASE_COPIES, &n), 0);
        EXPECT_EQ(n, 0);
    }
}

TEST(PhraseDrawing, PhrasesPastTheLastDrawNothing) {
    for (int phrase : {PHRASES, PHRASES + 1, -1, 1000}) {
        SCOPED_TRACE(phrase);
        EXPECT_EQ(draw_phrase(phrase, 500, 100, 0, 1, 0xFFFFFFFFu, "1", "2"), 0);
        EXPECT_EQ(draw_phrase_fit(phrase, 500, 100, 1, 1, 0xFFFFFFFFu, 100), 0);
        EXPECT_EQ(draw_phrase_scaled(phrase, 500, 100, 1, 0xFFFFFFFFu, 0, 1.0f), 0);
    }
}

TEST(PhraseArguments, SixteenRotatingBuffers) {
    const char* first = format_number(-42);
    EXPECT_STREQ(first, "-42");
    const char* seen[16] = {first};
    for (int i = 1; i < 16; ++i) {
        seen[i] = i % 2 ? phrase_ref_arg(i) : format_number(i);
        for (int j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]);
    }
    EXPECT_STREQ(seen[1], "\x01" "1");
    EXPECT_STREQ(first, "-42");          // still intact after 15 more
    const char* seventeenth = format_number(123456);
    EXPECT_EQ(seventeenth, first);
    EXPECT_STREQ(first, "123456");
}

}  // namespace
