// The tune table and the composed note strings: counts, durations, ranges,
// totals and openings per voice, the keys, and a chord plan that the
// accompaniment and the bass keep to; then the voice leading as a musician
// would check it: no parallel fifths or octaves between melody and bass, no
// lower voice doubling or a semitone against the melody, one climax per tune,
// varied bar rhythms, and a dominant at the loop's seam.
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// A chord: its root and its pitch classes, C = 0.
struct Chord {
    int root;
    std::set<int> tones;
};

Chord major(int root) { return {root, {root, (root + 4) % 12, (root + 7) % 12}}; }
Chord minor(int root) { return {root, {root, (root + 3) % 12, (root + 7) % 12}}; }
Chord seventh(int root) { return {root, {root, (root + 4) % 12, (root + 7) % 12, (root + 10) % 12}}; }
Chord minor7(int root) { return {root, {root, (root + 3) % 12, (root + 7) % 12, (root + 10) % 12}}; }

enum PitchClass { C = 0, CS = 1, D = 2, DS = 3, E = 4, FS = 6, G = 7, GS = 8, A = 9, AS = 10, B = 11 };

struct Span {
    long units;
    Chord chord;
};

// How a tune is built: its key, the chord of every stretch of the loop, the
// bars, the bars where its phrases begin, and how many different bar rhythms
// its melody must have (0: the durations of the table allow only a few).
struct Plan {
    int tune;
    std::set<int> key;
    long bar;
    std::vector<int> phrases;
    size_t rhythms;
    std::vector<Span> spans;
};

constexpr long kBeat = 4;  // units

const std::set<int> kEMajor = {E, FS, GS, A, B, CS, DS}, kDMajor = {D, E, FS, G, A, B, CS};

const Plan kPlans[] = {
    {0, kEMajor, 12, {0, 4}, 0,
     {{12, major(E)}, {12, minor(CS)}, {12, minor7(FS)}, {12, seventh(B)}, {12, major(E)},
      {12, seventh(GS)}, {8, minor7(CS)}, {4, major(A)}, {8, minor7(FS)}, {4, seventh(B)},
      {12, major(E)}, {12, seventh(B)}}},
    {1, kDMajor, 12, {0, 4, 8, 12}, 6,
     {{8, major(G)}, {4, major(D)}, {12, major(D)}, {12, minor7(E)}, {12, major(A)},
      {12, minor7(B)}, {12, minor7(E)}, {12, seventh(A)}, {12, major(D)}, {12, minor(B)},
      {12, seventh(FS)}, {8, minor(B)}, {4, seventh(E)}, {12, major(A)}, {8, major(G)},
      {4, seventh(E)}, {12, seventh(A)}, {4, major(D)}, {8, seventh(D)}}},
    {2, kEMajor, 16, {0, 4}, 6,
     {{16, major(E)}, {16, minor7(CS)}, {8, major(A)}, {8, minor7(FS)}, {16, major(B)},
      {12, major(E)}, {4, seventh(E)}, {8, major(A)}, {8, seventh(GS)}, {4, minor(CS)},
      {12, seventh(FS)}, {16, seventh(B)}}},
};

const Chord& chord_at(const Plan& plan, long time) {
    long start = 0;
    for (const Span& span : plan.spans) {
        if (time < start + span.units) return span.chord;
        start += span.units;
    }
    ADD_FAILURE() << "time " << time << " beyond the chord plan";
    return plan.spans.back().chord;
}

std::vector<Note> voice_of(int tune, int voice) { return parse(tune_record(tune).voices[voice].notes); }

// The note sounding at a time of the loop (a rest counts).
const Note& sounding(const std::vector<Note>& notes, long time) {
    for (const Note& n : notes) {
        if (n.start <= time && time < n.start + n.duration) return n;
    }
    ADD_FAILURE() << "nothing sounds at " << time;
    return notes.back();
}

// Neighbours in the loop: the string repeats, so the last note leads to the first.
const Note& before(const std::vector<Note>& notes, size_t i) { return notes[(i + notes.size() - 1) % notes.size()]; }
const Note& after(const std::vector<Note>& notes, size_t i) { return notes[(i + 1) % notes.size()]; }

bool step(const Note& from, const Note& to) {
    int d = std::abs(to.number - from.number);
    return !from.rest && !to.rest && d >= 1 && d <= 2;
}

// Approached and left by step: a passing or a neighbour tone.
bool stepwise(const std::vector<Note>& notes, size_t i) {
    return step(before(notes, i), notes[i]) && step(notes[i], after(notes, i));
}

// Approached and left by step in the same direction.
bool passing(const std::vector<Note>& notes, size_t i) {
    const Note &p = before(notes, i), &n = notes[i], &q = after(notes, i);
    return step(p, n) && step(n, q) && (n.number - p.number) * (q.number - n.number) > 0;
}

long units_of(const char* notes) {
    long total = 0;
    for (const Note& n : parse(notes)) total += n.duration;
    return total;
}

long opening_units(int tune, int voice) {
    for (const VoiceRule& rule : kRules) {
        if (rule.tune == tune && rule.voice == voice) return units_of(rule.opening);
    }
    return 0;
}

std::string note_name(int number) {
    static const char* const names[12] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
    return names[pitch_class(number)] + std::to_string((number + 57) / 12);
}

// Every unit at which either of two voices starts a note or rest, in order.
std::vector<long> change_times(const std::vector<Note>& upper, const std::vector<Note>& lower) {
    std::set<long> changes;
    for (const Note& n : upper) changes.insert(n.start);
    for (const Note& n : lower) changes.insert(n.start);
    return std::vector<long>(changes.begin(), changes.end());
}

// What two voices sound just before and at a moment either of them changes.
struct Motion {
    const Note &upper0, &lower0, &upper1, &lower1;
    long at;   // the unit of the change
};

// Calls f with the motion at every change of either voice, the loop's seam
// too, where neither voice rests before or after.
template <typename F>
void each_motion(const std::vector<Note>& upper, const std::vector<Note>& lower, F f) {
    const std::vector<long> times = change_times(upper, lower);
    for (size_t i = 0; i < times.size(); ++i) {
        long t0 = times[(i + times.size() - 1) % times.size()], t1 = times[i];
        const Motion m{sounding(upper, t0), sounding(lower, t0), sounding(upper, t1), sounding(lower, t1), t1};
        if (m.upper0.rest || m.lower0.rest || m.upper1.rest || m.lower1.rest) continue;
        f(m);
    }
}

// Consecutive fifths or octaves between two voices: when both voices move
// and both pairs, before and after a change, are perfect fifths, or both
// octaves or unisons (compound or not), that is a fault. One line per fault.
std::vector<std::string> parallel_perfects(const std::vector<Note>& upper, const std::vector<Note>& lower) {
    std::vector<std::string> faults;
    each_motion(upper, lower, [&](const Motion& m) {
        if (m.upper0.number == m.upper1.number || m.lower0.number == m.lower1.number) return;
        int before_interval = ((m.upper0.number - m.lower0.number) % 12 + 12) % 12;
        int after_interval = ((m.upper1.number - m.lower1.number) % 12 + 12) % 12;
        if (before_interval == after_interval && (before_interval == 0 || before_interval == 7)) {
            faults.push_back((before_interval ? "fifths " : "octaves ") + note_name(m.upper0.number) + "/" +
                             note_name(m.lower0.number) + " -> " + note_name(m.upper1.number) + "/" +
                             note_name(m.lower1.number) + " at unit " + std::to_string(m.at));
        }
    });
    return faults;
}

// Fifths and octaves reached by both voices moving the same way while the
// upper one leaps (hidden fifths and octaves), across the seam too.
std::vector<std::string> hidden_perfects(const std::vector<Note>& upper, const std::vector<Note>& lower) {
    std::vector<std::string> faults;
    each_motion(upper, lower, [&](const Motion& m) {
        int up = m.upper1.number - m.upper0.number, low = m.lower1.number - m.lower0.number;
        int interval = ((m.upper1.number - m.lower1.number) % 12 + 12) % 12;
        if (up * low > 0 && std::abs(up) > 2 && (interval == 0 || interval == 7)) {
            faults.push_back((interval ? "fifth " : "octave ") + note_name(m.upper1.number) + "/" +
                             note_name(m.lower1.number) + " at unit " + std::to_string(m.at));
        }
    });
    return faults;
}

// Notes of a lower voice on the melody's note or a semitone from it (in any
// octave) while both sound, except passing tones of the lower voice and the
// given openings, where both notes lie inside them. One line per fault.
std::vector<std::string> rubs(const std::vector<Note>& melody, const std::vector<Note>& accompaniment,
                              long melody_opening, long accompaniment_opening) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < accompaniment.size(); ++i) {
        const Note& a = accompaniment[i];
        if (a.rest || passing(accompaniment, i)) continue;
        for (const Note& m : melody) {
            long from = std::max(a.start, m.start), to = std::min(a.start + a.duration, m.start + m.duration);
            if (m.rest || from >= to) continue;
            if (a.start + a.duration <= accompaniment_opening && m.start + m.duration <= melody_opening) continue;
            int distance = std::abs(a.number - m.number) % 12;
            if (a.number == m.number || distance == 1 || distance == 11) {
                faults.push_back(note_name(a.number) + " against " + note_name(m.number) + " at unit " +
                                 std::to_string(from) + " for " + std::to_string(to - from) + " units");
            }
        }
    }
    return faults;
}

// The longest stretch, in units, in which the melody sounds below the
// accompaniment (around the seam too).
long longest_below(const std::vector<Note>& melody, const std::vector<Note>& accompaniment) {
    long length = 0;
    for (const Note& n : melody) length += n.duration;
    long longest = 0, run = 0;
    for (long t = 0; t < 2 * length; ++t) {
        const Note &m = sounding(melody, t % length), &a = sounding(accompaniment, t % length);
        run = (!m.rest && !a.rest && m.number < a.number) ? run + 1 : 0;
        longest = std::max(longest, std::min(run, length));
    }
    return longest;
}

// The phrases (by index) in which the melody reaches its highest note.
std::set<size_t> phrases_with_top_note(const std::vector<Note>& melody, const std::vector<int>& phrase_bars,
                                       long bar) {
    int top = -1000;
    for (const Note& n : melody) {
        if (!n.rest) top = std::max(top, n.number);
    }
    std::set<size_t> phrases;
    for (const Note& n : melody) {
        if (n.rest || n.number != top) continue;
        size_t phrase = 0;
        while (phrase + 1 < phrase_bars.size() && n.start >= phrase_bars[phrase + 1] * bar) ++phrase;
        phrases.insert(phrase);
    }
    return phrases;
}

// The rhythm of every bar of a melody: "~" for a note held over from the bar
// before, then each note or rest ("r") beginning in the bar with its length
// inside the bar, and "~" after it when it is held into the next one.
std::vector<std::string> bar_rhythms(const std::vector<Note>& melody, long bar) {
    long length = 0;
    for (const Note& n : melody) length += n.duration;
    std::vector<std::string> bars;
    for (long start = 0; start < length; start += bar) {
        std::string rhythm = sounding(melody, start).start < start ? "~" : "";
        for (const Note& n : melody) {
            if (n.start < start || n.start >= start + bar) continue;
            long end = n.start + n.duration;
            rhythm += (rhythm.empty() ? "" : " ") + std::string(n.rest ? "r" : "") +
                      std::to_string(std::min(end, start + bar) - n.start) + (end > start + bar ? "~" : "");
        }
        bars.push_back(rhythm);
    }
    return bars;
}

TEST(Tunes, EveryNoteBelongsToTheKeyOrTheChordAndTheLowerVoicesMoveWithTheChords) {
    for (const Plan& plan : kPlans) {
        long length = 0;
        for (const Span& span : plan.spans) length += span.units;
        for (int voice = 0; voice < 3; ++voice) {
            std::vector<Note> notes = voice_of(plan.tune, voice);
            for (size_t i = 0; i < notes.size(); ++i) {
                const Note& n = notes[i];
                if (n.rest) continue;
                SCOPED_TRACE("tune " + std::to_string(plan.tune) + " voice " + std::to_string(voice) +
                             " at unit " + std::to_string(n.start) + ": " + note_name(n.number));
                const Chord& chord = chord_at(plan, n.start);
                bool in_chord = chord.tones.count(pitch_class(n.number)) == 1;
                // Chromatic notes only as tones of a chord (the secondary dominants).
                EXPECT_TRUE(in_chord || plan.key.count(pitch_class(n.number)) == 1);
                // Beneath the melody a note outside the chord is a passing or a neighbour tone.
                if (voice > 0 && !in_chord) {
                    EXPECT_TRUE(stepwise(notes, i));
                }
                // A seventh in the bass falls by step.
                if (voice == 2 && chord.tones.size() == 4 && pitch_class(n.number) == (chord.root + 10) % 12) {
                    int fall = n.number - after(notes, i).number;
                    EXPECT_TRUE(fall == 1 || fall == 2) << "the seventh moves to " << note_name(after(notes, i).number);
                }
                EXPECT_LE(n.start + n.duration, length);
            }
        }
    }
}

TEST(Tunes, LastChordIsTheDominantOfTheFirstSoTheSeamLeadsBackIn) {
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE("tune " + std::to_string(plan.tune));
        const Chord &first = plan.spans.front().chord, &last = plan.spans.back().chord;
        EXPECT_EQ((first.root + 7) % 12, last.root);
        EXPECT_EQ(1u, last.tones.count((first.root + 11) % 12)) << "no leading tone in the last chord";
    }
}

TEST(Tunes, NoParallelOrHiddenFifthsOrOctavesBetweenMelodyAndBass) {
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE("tune " + std::to_string(plan.tune));
        for (const std::string& fault : parallel_perfects(voice_of(plan.tune, 0), voice_of(plan.tune, 2))) {
            ADD_FAILURE() << fault;
        }
        for (const std::string& fault : hidden_perfects(voice_of(plan.tune, 0), voice_of(plan.tune, 2))) {
            ADD_FAILURE() << "hidden " << fault;
        }
    }
}

TEST(Tunes, AccompanimentAndBassNeverDoubleOrRubAgainstTheMelody) {
    for (const Plan& plan : kPlans) {
        for (int voice = 1; voice < 3; ++voice) {
            SCOPED_TRACE("tune " + std::to_string(plan.tune) + " voice " + std::to_string(voice));
            for (const std::string& fault : rubs(voice_of(plan.tune, 0), voice_of(plan.tune, voice),
                                                 opening_units(plan.tune, 0), opening_units(plan.tune, voice))) {
                ADD_FAILURE() << fault;
            }
        }
    }
}

TEST(Tunes, MelodyStaysAboveTheAccompanimentButForABeat) {
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE("tune " + std::to_string(plan.tune));
        EXPECT_LE(longest_below(voice_of(plan.tune, 0), voice_of(plan.tune, 1)), kBeat);
    }
}

TEST(Tunes, OneClimaxAndVariedBarRhythms) {
    for (const Plan& plan : kPlans) {
        SCOPED_TRACE("tune " + std::to_string(plan.tune));
        std::vector<Note> melody = voice_of(plan.tune, 0);
        EXPECT_EQ(1u, phrases_with_top_note(melody, plan.phrases, plan.bar).size());
        std::vector<std::string> bars = bar_rhythms(melody, plan.bar);
        std::set<std::string> different(bars.begin(), bars.end());
        EXPECT_GE(different.size(), plan.rhythms);
    }
}

// The checks themselves, on small made-up voices.
TEST(Tunes, VoiceLeadingChecksFindWhatTheyLookFor) {
    std::vector<Note> melody = parse("g#5/4 a5/4 b5/4 c#6/4");
    EXPECT_EQ((std::vector<std::string>{"octaves g#5/g#2 -> a5/a2 at unit 4"}),
              parallel_perfects(melody, parse("g#2/4 a2/4 e3/4 a2/4")));
    // Fifths across the seam (c#6/f#2 back to g#5/c#3), octaves in contrary motion.
    EXPECT_EQ((std::vector<std::string>{"fifths c#6/f#3 -> g#5/c#3 at unit 0", "octaves a5/a2 -> b5/b1 at unit 8"}),
              parallel_perfects(melody, parse("c#3/4 a2/4 b1/4 f#3/4")));
    // Two fifths with a held note between them are not parallels.
    EXPECT_TRUE(parallel_perfects(parse("e5/8 f#5/4 g#5/4"), parse("a2/4 b2/4 b2/4 e2/4")).empty());
    EXPECT_TRUE(parallel_perfects(melody, parse("e2/4 f#2/4 g#2/4 a2/4")).empty());

    // A leap up onto an octave with the bass rising too; by step it is allowed.
    EXPECT_EQ((std::vector<std::string>{"octave b4/b2 at unit 4"}),
              hidden_perfects(parse("f#4/4 b4/4"), parse("a#2/4 b2/4")));
    EXPECT_TRUE(hidden_perfects(parse("a#4/4 b4/4"), parse("f#2/4 b2/4")).empty());

    std::vector<Note> held = parse("e5/8 b5/8");
    EXPECT_EQ((std::vector<std::string>{"d#5 against e5 at unit 2 for 2 units"}),
              rubs(held, parse("b4/2 d#5/2 g#4/2 b4/2 g#4/2 e4/2 g#4/2 b4/2"), 0, 0));
    // Passing through the held note's semitone is allowed; a unison is not.
    EXPECT_TRUE(rubs(held, parse("b4/2 g#4/2 e4/2 g#4/2 a4/2 a#4/2 b4/2 g#4/2"), 0, 0).empty());
    EXPECT_EQ((std::vector<std::string>{"e5 against e5 at unit 0 for 2 units"}),
              rubs(held, parse("e5/2 b4/2 g#4/2 e4/2 g#4/2 e4/2 b4/2 g#4/2"), 0, 0));
    // Inside both openings the rub is the opening's own.
    EXPECT_TRUE(rubs(held, parse("b4/2 d#5/2 g#4/2 b4/2 g#4/2 e4/2 g#4/2 b4/2"), 8, 4).empty());

    EXPECT_EQ(2, longest_below(parse("e5/4 c5/4"), parse("g5/2 c4/6")));
    EXPECT_EQ(4, longest_below(parse("c5/4 e5/4"), parse("g5/2 c4/4 g5/2")));  // across the seam

    std::vector<Note> tune = parse("e5/4 b5/4 e5/4 b5/4 e5/8 b5/8");
    EXPECT_EQ((std::set<size_t>{0, 1}), phrases_with_top_note(tune, {0, 1}, 16));
    EXPECT_EQ((std::set<size_t>{0}), phrases_with_top_note(tune, {0, 1}, 32));
    EXPECT_EQ((std::vector<std::string>{"r8 4", "8 4~", "~ 4 r4", "12"}),
              bar_rhythms(parse("r/8 a4/4 b4/8 c5/8 d5/4 r/4 e5/12"), 12));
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
