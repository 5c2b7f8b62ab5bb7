// The window-title ticker: character counting, width estimate, scrolling.
#include "app/marquee.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CharCase {
    const char* text;
    int length;
    int estimate;
};

TEST(Marquee, CharacterLengthsAndWidths) {
    const CharCase cases[] = {
        {"A", 1, 8},
        {"ø", 2, 9},
        {"\xC0\x80", 2, 8},            // overlong two-byte lead C0/C1 counts 8
        {"\xC1\xBF", 2, 8},
        {"€", 3, 9},                   // U+20AC, below U+2E80
        {"\xE0\x81\x81", 3, 8},        // three-byte form of an ASCII code point
        {"日", 3, 16},
        {"⺀", 3, 16},                  // U+2E80 itself
        {"😀", 4, 16},
        {"\xC3", 1, 8},                // cut two-byte sequence: one stray byte
        {"\xE6\x97", 1, 16},           // cut three-byte sequence: two stray bytes
        {"\xF0\x9F\x98", 1, 24},       // cut four-byte sequence: three stray bytes
        {"\x80", 1, 8},                // stray continuation byte
        {"\xF8\x80\x80\x80", 1, 32},   // not a lead byte at all: four single bytes
    };
    for (const CharCase& c : cases) {
        EXPECT_EQ(title_char_length(c.text), c.length) << c.text;
        EXPECT_EQ(title_width_estimate(c.text), c.estimate) << c.text;
    }
    EXPECT_EQ(title_width_estimate("Tavlio – æøå"), 6 * 8 + 8 + 9 + 8 + 3 * 9);
    EXPECT_EQ(title_width_estimate("タブリオ"), 64);
}

class Ticker : public ::testing::Test {
protected:
    void SetUp() override {
        set_language(0);
        build_ticker_text();
    }
};

TEST_F(Ticker, ComposedFromTheLanguagesStrings) {
    std::string keys = language_string(8);
    keys.replace(keys.find("{1}"), 3, language_string(3));
    std::string want = std::string(language_string(0)) + " – " + language_string(2) + "   •   " +
                       language_string(5) + "   •   " + language_string(7) + "   •   " + keys;
    EXPECT_EQ(ticker_text(), want);
    EXPECT_EQ(marquee_state(), MARQUEE_UNSHOWN);
    EXPECT_EQ(marquee_offset(), 0);
}

TEST_F(Ticker, WideWindowShowsItWholeAndLeavesItAlone) {
    bool changed;
    std::string title = marquee_compose(4000, false, &changed);
    EXPECT_TRUE(changed) << "the first update after building shows it";
    EXPECT_EQ(title, ticker_text());
    EXPECT_EQ(marquee_state(), MARQUEE_STATIC);
    marquee_compose(4000, false, &changed);
    EXPECT_FALSE(changed) << "per-frame updates do not rewrite a static title";
    marquee_compose(4000, true, &changed);
    EXPECT_TRUE(changed) << "a forced update does";
}

TEST_F(Ticker, NarrowWindowScrollsOneCharacterAtATimeAndWraps) {
    const int width = 1000, room = width - 170;
    ASSERT_GT(title_width_estimate(ticker_text()), room);
    const int n = ticker_length();
    std::string doubled = std::string(ticker_text()) + "          " + ticker_text();
    std::string first;
    for (int step = 0; step <= n + 10; ++step) {
        EXPECT_EQ(marquee_offset(), step % (n + 10));
        bool changed;
        std::string title = marquee_compose(width, false, &changed);
        EXPECT_TRUE(changed);
        EXPECT_EQ(marquee_state(), MARQUEE_SCROLLING);
        EXPECT_LE(title_width_estimate(title.c_str()), room);
        // The title is the doubled text from character `step` on.
        const char* p = doubled.c_str();
        for (int i = 0; i < step % (n + 10); ++i) p += title_char_length(p);
        EXPECT_EQ(std::string(p).compare(0, title.size(), title), 0) << step;
        EXPECT_GT(title.size(), 50u);
        if (step == 0) first = title;
        if (step == n + 10) {
            EXPECT_EQ(title, first) << "offset n + 10 shows what offset 0 shows";
        }
    }
}

TEST_F(Ticker, WideningSwitchesBackToStaticWithOffsetZero) {
    bool changed;
    marquee_compose(1000, false, &changed);
    marquee_compose(1000, false, &changed);
    EXPECT_EQ(marquee_offset(), 2);
    marquee_compose(5000, false, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(marquee_state(), MARQUEE_STATIC);
    EXPECT_EQ(marquee_offset(), 0);
}

TEST(Marquee, OverlongTickerIsCutAndStillCounted) {
    set_language(0);
    build_ticker_text();
    EXPECT_LT(std::string(ticker_text()).size(), 1600u);
    int n = 0;
    for (const char* p = ticker_text(); *p; p += title_char_length(p)) n++;
    EXPECT_EQ(ticker_length(), n);
}

}  // namespace
