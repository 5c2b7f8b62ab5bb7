// The tune table and the composed note strings: counts, durations, ranges,
// totals and openings per voice, the keys, and a chord plan per bar that the
// accompaniment and the bass must keep to.
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Note {
    bool rest;
    int number;   // a4 = 0; unused for rests
    long start;   // units from the start of the string
    long duration;
};

// The whole string as the synthesizer reads it; in a tonal voice a token
// that is neither a note nor a rest fails the test.
std::vector<Note> parse(const char* notes, bool drums = false) {
    std::vector<Note> parsed;
    NoteToken token;
    long time = 0;
    while (read_note_token(&notes, &token)) {
        Note n = {token.text[0] == 'r', 0, time, token.duration};
        if (!n.rest && !drums) {
            EXPECT_TRUE(note_number(token.text, &n.number)) << "not a note: " << token.text;
        }
        parsed.push_back(n);
        time += token.duration;
    }
    return parsed;
}

int named(const char* text) {
    int n = 0;
    EXPECT_TRUE(note_number(text, &n)) << text;
    return n;
}

int pitch_class(int number) { return ((number + 57) % 12 + 12) % 12; }

struct VoiceRule {
    int tune, voice, notes, rests;
    std::set<long> durations;
    const char* lowest;
    const char* highest;
    long total;
    const char* opening;
};

const VoiceRule kRules[] = {
    {0, 0, 50, 0, {2, 12}, "d#5", "c#6", 120, "g#5/2 f#5/2 e5/2 d#5/2 e5/2 f#5/2"},
    {0, 1, 60, 0, {2}, "e4", "a5", 120, "e4/2 g#4/2 b4/2 e5/2"},
    {0, 2, 30, 0, {4}, "e2", "e3", 120, "e2/4 b2/4 b2/4"},
    {1, 0, 30, 4, {4, 8, 12}, "f#4", "a5", 180, "r/8 f#5/4 a5/4 g5/4 f#5/4"},
    {1, 1, 90, 0, {2}, "d4", "g5", 180, "g4/2 b4/2 d5/2 g5/2"},
    {1, 2, 45, 0, {4}, "d2", "d3", 180, "g2/4 d3/4 d3/4"},
    {2, 0, 30, 1, {2, 4, 8, 12}, "b4", "e6", 128, "e5/4 g#5/4 g#5/4 g#5/4 f#5/2 e5/2 b5/12"},
    {2, 1, 62, 1, {2, 4}, "e4", "b5", 128, "r/4 e4/2 g#4/2 b4/2 e5/2"},
    {2, 2, 31, 1, {4}, "e2", "f#3", 128, "r/4 e2/4 b2/4"},
};

TEST(Tunes, ComposedVoicesKeepToTheTable) {
    for (const VoiceRule& rule : kRules) {
        SCOPED_TRACE("tune " + std::to_string(rule.tune) + " voice " + std::to_string(rule.voice));
        const char* text = tune_record(rule.tune).voices[rule.voice].notes;
        std::vector<Note> parsed = parse(text);
        int notes = 0, rests = 0, low = 1000, high = -1000;
        long total = 0;
        std::set<long> durations;
        for (const Note& n : parsed) {
            (n.rest ? rests : notes) += 1;
            durations.insert(n.duration);
            total += n.duration;
            if (!n.rest) {
                low = std::min(low, n.number);
                high = std::max(high, n.number);
            }
        }
        EXPECT_EQ(rule.notes, notes);
        EXPECT_EQ(rule.rests, rests);
        EXPECT_EQ(rule.durations, durations);
        EXPECT_EQ(named(rule.lowest), low);
        EXPECT_EQ(named(rule.highest), high);
        EXPECT_EQ(rule.total, total);
        EXPECT_EQ(0, std::string(text).rfind(rule.opening, 0)) << text;
    }
}

// Pitch classes of the chords, C = 0.
const std::set<int> E = {4, 8, 11}, CSm = {1, 4, 8}, CSm7 = {1, 4, 8, 11}, A = {9, 1, 4},
                    FSm = {6, 9, 1}, FSm7 = {6, 9, 1, 4}, B = {11, 3, 6}, B7 = {11, 3, 6, 9},
                    G = {7, 11, 2}, D = {2, 6, 9}, Em = {4, 7, 11}, A7 = {9, 1, 4, 7}, Bm = {11, 2, 6};

struct Span {
    long units;
    std::set<int> chord;
};

struct ChordPlan {
    int tune;
    std::set<int> key;
    std::vector<Span> spans;
};

const ChordPlan kPlans[] = {
    {0, {4, 6, 8, 9, 11, 1, 3},
     {{12, E}, {12, CSm}, {12, A}, {12, FSm7}, {12, B7}, {12, E}, {12, CSm}, {12, A}, {12, B7}, {12, E}}},
    {1, {2, 4, 6, 7, 9, 11, 1},
     {{12, G}, {12, D}, {12, Em}, {12, A}, {12, G}, {12, D}, {12, A7}, {12, D},
      {12, Bm}, {12, FSm}, {12, G}, {12, A}, {12, G}, {12, A7}, {12, D}}},
    {2, {4, 6, 8, 9, 11, 1, 3},
     {{16, E}, {16, CSm7}, {16, A}, {16, B}, {16, E}, {16, CSm}, {8, FSm7}, {8, B7}, {16, E}}},
};

const std::set<int>& chord_at(const ChordPlan& plan, long time) {
    long start = 0;
    for (const Span& span : plan.spans) {
        if (time < start + span.units) return span.chord;
        start += span.units;
    }
    ADD_FAILURE() << "time " << time << " beyond the chord plan";
    return plan.spans.back().chord;
}

TEST(Tunes, AccompanimentAndBassPlayTheChordsAndEveryNoteIsInTheKey) {
    for (const ChordPlan& plan : kPlans) {
        long length = 0;
        for (const Span& span : plan.spans) length += span.units;
        for (int voice = 0; voice < 3; ++voice) {
            for (const Note& n : parse(tune_record(plan.tune).voices[voice].notes)) {
                if (n.rest) continue;
                SCOPED_TRACE("tune " + std::to_string(plan.tune) + " voice " + std::to_string(voice) +
                             " at unit " + std::to_string(n.start));
                EXPECT_EQ(1u, plan.key.count(pitch_class(n.number)));
                if (voice > 0) {
                    EXPECT_EQ(1u, chord_at(plan, n.start).count(pitch_class(n.number)));
                }
                EXPECT_LE(n.start + n.duration, length);
            }
        }
    }
}

TEST(Tunes, TempoAndVoiceSettings) {
    const int tempos[TUNES] = {52, 66, 84, 48, 200};
    const double units[TUNES] = {13846.15, 10909.09, 8571.43, 15000, 3600};
    for (int t = 0; t < TUNES; ++t) {
        EXPECT_EQ(tempos[t], tune_record(t).tempo);
        EXPECT_EQ(t == 4 ? 4 : 3, tune_record(t).voice_count);
        EXPECT_NEAR(units[t], samples_per_unit(tune_record(t).tempo), 0.005);
    }
    struct Setting {
        int tune, voice, waveform;
        float width, volume;
    };
    const Setting settings[] = {
        {0, 0, WAVE_TRIANGLE, 0.5f, 0.55f}, {0, 1, WAVE_PULSE, 0.125f, 0.05f}, {0, 2, WAVE_TRIANGLE, 0.5f, 0.42f},
        {4, 0, WAVE_PULSE, 0.25f, 0.2f},    {4, 1, WAVE_PULSE, 0.125f, 0.06f}, {4, 2, WAVE_TRIANGLE, 0.5f, 0.42f},
        {4, 3, WAVE_NOISE, 0.0f, 0.2f},
    };
    for (const Setting& s : settings) {
        for (int t : s.tune == 0 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{4}) {
            const VoiceRecord& v = tune_record(t).voices[s.voice];
            EXPECT_EQ(s.waveform, v.waveform) << t << "/" << s.voice;
            EXPECT_EQ(s.width, v.pulse_width) << t << "/" << s.voice;
            EXPECT_EQ(s.volume, v.volume) << t << "/" << s.voice;
        }
    }
    for (int v = 0; v < 3; ++v)
        EXPECT_STREQ(tune_record(0).voices[v].notes, tune_record(3).voices[v].notes);
}

TEST(Tunes, FanfareIsExactlyAsWritten) {
    auto ten_times = [](const std::string& part) {
        std::string all;
        for (int i = 0; i < 10; ++i) all += (i ? " " : "") + part;
        return all;
    };
    const Tune& fanfare = tune_record(4);
    EXPECT_STREQ("c5/4 e5/4 g5/4 c6/4 g5/2 c6/2 e6/12 c6/4 g5/4 e5/4 c6/16 r/20", fanfare.voices[0].notes);
    EXPECT_EQ(ten_times("c4/2 e4/2 g4/2 c5/2"), fanfare.voices[1].notes);
    EXPECT_EQ(ten_times("c2/4 g2/4"), fanfare.voices[2].notes);
    EXPECT_EQ(ten_times("k/4 s/4"), fanfare.voices[3].notes);
    long totals[4] = {};
    for (int v = 0; v < 4; ++v) {
        for (const Note& n : parse(fanfare.voices[v].notes, v == 3)) totals[v] += n.duration;
    }
    EXPECT_EQ((std::vector<long>{80, 80, 80, 80}), std::vector<long>(totals, totals + 4));
}

}  // namespace
