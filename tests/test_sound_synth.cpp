// The note notation, the Oscillator, tune selection, the mix and the effect
// slots, without an audio device (no lock is taken, as in the headless modes).
#include "sound/effects.h"
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Renders until every effect slot is free, so a test starts from quiet.
void drain_effects() {
    int16_t scratch[1024];
    // The guard turns an effect that does not end into a failure instead of a hang. The longest
    // effect has 46080 samples, which is 45 blocks of 1024, so 100 blocks leave ample room.
    for (int guard = 0; guard < 100; ++guard) {
        bool busy = false;
        for (int s = 0; s < EFFECT_SLOTS; ++s) busy = busy || effect_slot(s).effect >= 0;
        if (!busy) return;
        render_audio(scratch, 1024);
    }
    FAIL() << "effects never ended";
}

// Tests in this process share one synthesizer, so whatever an earlier test left playing or set
// must go first. The stop also matters for the next select_tune, which would otherwise let an
// already selected tune run on from the middle.
void quiet_start() {
    select_tune(-1);
    set_volumes(80, 100);
    drain_effects();
}

std::vector<int16_t> render(int count) {
    std::vector<int16_t> samples(count);
    render_audio(samples.data(), count);
    return samples;
}

bool silent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

// ---- Notation ---------------------------------------------------------------

TEST(Notation, TokensSplitOnSpacesAndAfterFifteenCharacters) {
    // The expected tokens show the limits of the notation. A missing duration counts as 1, but a
    // slash with no digits after it gives 0. The fifteen characters include slash and digits:
    // "c4/" and twelve digits fill one token, and the remaining "34" becomes a token of its own.
    struct Case {
        const char* notes;
        std::vector<std::pair<std::string, long>> tokens;
    };
    const Case cases[] = {
        {"  c4/2   e4 ", {{"c4", 2}, {"e4", 1}}},
        {"abcdefghijklmnopqrst", {{"abcdefghijklmno", 1}, {"pqrst", 1}}},
        {"c4/12345678901234", {{"c4", 123456789012}, {"34", 1}}},
        {"c4/3x g/+5 a/-2 b/ d/x", {{"c4", 3}, {"g", 5}, {"a", -2}, {"b", 0}, {"d", 0}}},
        {"r/8 /4 x4/1/2", {{"r", 8}, {"", 4}, {"x4", 1}}},
        {"", {}},
        {"    ", {}},
    };
    for (const Case& c : cases) {
        const char* cursor = c.notes;
        NoteToken token;
        std::vector<std::pair<std::string, long>> got;
        while (read_note_token(&cursor, &token)) got.push_back({token.text, token.duration});
        EXPECT_EQ(c.tokens, got) << '"' << c.notes << '"';
    }
}

TEST(Notation, NoteNumbersAndFrequencies) {
    // Numbers count semitones from a4 = 0, twelve to the octave, so c4 is -9 and g10 is 70. A name
    // without an octave is taken in octave 0, which puts c# at -56. For rejected text the number
    // is a filler and is not compared.
    struct Case {
        const char* text;
        bool note;
        int number;
    };
    const Case cases[] = {
        {"a4", true, 0},   {"A4", true, 0},    {"c4", true, -9},   {"a#4", true, 1},  {"bb4", true, 1},
        {"b4", true, 2},   {"eb", true, -53},  {"e", true, -53},   {"c#", true, -56}, {"cb4", true, -10},
        {"Gb3", true, -15}, {"g10", true, 70}, {"d-1", true, -67}, {"h4", false, 0},  {"r", false, 0},
        {"#4", false, 0},  {"", false, 0},
    };
    for (const Case& c : cases) {
        int n = 12345;
        EXPECT_EQ(c.note, note_number(c.text, &n)) << c.text;
        if (c.note) {
            EXPECT_EQ(c.number, n) << c.text;
        }
    }
    // Note 0 must give exactly 440. The others come from powers of the twelfth root of two and are
    // compared with a tolerance.
    EXPECT_EQ(440.0, note_frequency(0));
    EXPECT_NEAR(466.1638, note_frequency(1), 1e-4);
    EXPECT_NEAR(261.6256, note_frequency(-9), 1e-4);
}

// A token set up in a voice as the synthesizer does it.
struct Started {
    bool set_up;
    Oscillator o;
    int32_t samples;
};

Started start(const char* text, const VoiceRecord& voice, double spu) {
    const char* cursor = text;
    NoteToken token;
    EXPECT_TRUE(read_note_token(&cursor, &token));
    // The -7 and the odd oscillator values below are markers: whatever start_token leaves alone
    // can be recognised afterwards, both for a skipped token and for the phase and noise that run
    // on between notes.
    Started s = {false, {}, -7};
    s.o.phase = 0.25;
    s.o.noise_state = 99;
    s.o.noise_value = 0.5f;
    s.o.noise_counter = 3;
    s.o.active = 1;
    s.set_up = start_token(voice, token, spu, &s.o, &s.samples);
    return s;
}

TEST(Notation, NotesRestsAndDrumHitsSetUpTheOscillator) {
    const VoiceRecord melody = {WAVE_TRIANGLE, 0.5f, 0.55f, ""};
    const VoiceRecord drums = {WAVE_NOISE, 0.0f, 0.2f, ""};
    const double tune0 = samples_per_unit(52), tune4 = samples_per_unit(200);

    // In tune 0 a note of 2 units lasts trunc(2 x 13846.15...) samples.
    Started note = start("a4/2", melody, tune0);
    ASSERT_TRUE(note.set_up);
    EXPECT_EQ(27692, note.samples);
    EXPECT_EQ(27692, note.o.length);
    EXPECT_EQ(1, note.o.active);
    EXPECT_EQ(440.0, note.o.start_frequency);
    EXPECT_EQ(440.0, note.o.end_frequency);
    EXPECT_EQ(0.55f, note.o.start_amplitude);
    // A note fades to 0.55 of its starting amplitude. This voice's volume is 0.55 too, hence the
    // same factor twice.
    EXPECT_EQ(0.55f * 0.55f, note.o.end_amplitude);
    EXPECT_EQ(0, note.o.position);
    // The phase and the noise carry on from the previous note.
    EXPECT_EQ(0.25, note.o.phase);
    EXPECT_EQ(99u, note.o.noise_state);

    // Vibrato from 6 units on.
    struct Vibrato {
        const char* text;
        float depth;
    };
    for (const Vibrato& v : {Vibrato{"c5/4", 0.0f}, Vibrato{"c5/5", 0.0f}, Vibrato{"c5/6", 0.12f},
                             Vibrato{"c5/8", 0.12f}, Vibrato{"c5/12", 0.12f}, Vibrato{"c5", 0.0f}})
        EXPECT_EQ(v.depth, start(v.text, melody, tune0).o.vibrato_depth) << v.text;

    EXPECT_EQ(start("a#4", melody, tune0).o.start_frequency, start("bb4", melody, tune0).o.start_frequency);

    Started rest = start("r/20", melody, tune4);
    // A rest counts as set up because it takes time, 20 x 3600 = 72000 samples, with the
    // oscillator switched off. The unknown token further down is different: it returns false and
    // leaves both the oscillator and the sample count untouched, so the reader can move on to the
    // next token.
    EXPECT_TRUE(rest.set_up);
    EXPECT_EQ(0, rest.o.active);
    EXPECT_EQ(72000, rest.samples);

    Started skipped = start("x4/4", melody, tune4);
    EXPECT_FALSE(skipped.set_up);
    EXPECT_EQ(-7, skipped.samples);
    EXPECT_EQ(1, skipped.o.active);

    // Drum hits: their own length; the wait follows the duration.
    struct Hit {
        const char* text;
        int32_t length;
        float amplitude;
        double from, to;
    };
    // The amplitude is a factor of the hit times the voice's volume of 0.2. A text other than k or
    // s, even an empty one, gives the short 9000 Hz hit. The wait of 4 x 3600 = 14400 samples
    // outlasts all the lengths here, so silence fills the remainder.
    const Hit hits[] = {
        {"k/4", 5760, 1.6f * 0.2f, 220, 40},
        {"s/4", 4800, 1.1f * 0.2f, 3000, 1500},
        {"c4/4", 1680, 0.45f * 0.2f, 9000, 9000},
        {"/4", 1680, 0.45f * 0.2f, 9000, 9000},
    };
    for (const Hit& h : hits) {
        Started s = start(h.text, drums, tune4);
        EXPECT_TRUE(s.set_up) << h.text;
        EXPECT_EQ(14400, s.samples) << h.text;
        EXPECT_EQ(h.length, s.o.length) << h.text;
        EXPECT_EQ(WAVE_NOISE, s.o.waveform) << h.text;
        EXPECT_EQ(h.amplitude, s.o.start_amplitude) << h.text;
        EXPECT_EQ(0.0f, s.o.end_amplitude) << h.text;
        EXPECT_EQ(h.from, s.o.start_frequency) << h.text;
        EXPECT_EQ(h.to, s.o.end_frequency) << h.text;
    }
}

// ---- The Oscillator ------------------------------------------------------------

Oscillator tone(int32_t waveform, double frequency, int32_t length) {
    Oscillator o = {};
    o.active = 1;
    o.waveform = waveform;
    o.start_frequency = o.end_frequency = frequency;
    o.pulse_width = 0.5f;
    o.start_amplitude = 0.5f;
    o.end_amplitude = 0.5f;
    o.length = length;
    return o;
}

TEST(Oscillator, StartsAtZeroRampsAndEnds) {
    for (int32_t waveform : {int32_t(WAVE_PULSE), int32_t(WAVE_TRIANGLE), int32_t(WAVE_NOISE), int32_t(7)}) {
        Oscillator o = tone(waveform, 440, 1000);
        // A held noise value other than 0 makes the first check meaningful for noise: the zero
        // must come from the attack ramp and not from an empty oscillator.
        o.noise_value = 0.75f;
        EXPECT_EQ(0.0f, std::fabs(oscillator_next(&o))) << waveform;
        for (int i = 1; i < 1000; ++i) {
            float s = oscillator_next(&o);
            // Attack over 96 samples, release over the last 240.
            float limit = 0.5f * std::min({1.0f, i / 96.0f, (1000 - i) / 240.0f}) + 1e-6f;
            ASSERT_LE(std::fabs(s), limit) << waveform << " sample " << i;
        }
        // After 1000 calls the oscillator has given all its samples but is still marked active. It
        // takes one more call to notice the end, return 0 and clear the flag.
        EXPECT_EQ(1, o.active);
        EXPECT_EQ(0.0f, oscillator_next(&o));
        EXPECT_EQ(0, o.active);
    }
    Oscillator silent = tone(WAVE_PULSE, 440, 1000);
    silent.active = 0;
    EXPECT_EQ(0.0f, oscillator_next(&silent));
    EXPECT_EQ(0, silent.position);
}

// Rising zero crossings in one second of a pulse of constant amplitude.
int cycles_in_a_second(Oscillator o) {
    int crossings = 0;
    float last = 0;
    for (int i = 0; i < SAMPLE_RATE; ++i) {
        float s = oscillator_next(&o);
        if (last < 0 && s > 0) ++crossings;
        last = s;
    }
    return crossings;
}

TEST(Oscillator, PitchAndVibrato) {
    // The tone is two seconds long while one is counted, which keeps the release out of the
    // measurement. The tolerance of 1 allows for a cycle cut off at either end.
    EXPECT_NEAR(440, cycles_in_a_second(tone(WAVE_PULSE, 440, 2 * SAMPLE_RATE)), 1);
    EXPECT_NEAR(466, cycles_in_a_second(tone(WAVE_TRIANGLE, note_frequency(1), 2 * SAMPLE_RATE)), 1);

    // 0.12 semitones at 5.5 Hz: the pitch swings about 0.7 % either way
    // around the note, and the average stays on it.
    Oscillator vibrato = tone(WAVE_PULSE, 440, 2 * SAMPLE_RATE);
    vibrato.vibrato_depth = 0.12f;
    EXPECT_NEAR(440, cycles_in_a_second(vibrato), 2);
    vibrato.position = 0;
    int shortest = 1 << 30, longest = 0, previous = -1;
    float last = 0;
    for (int i = 0; i < SAMPLE_RATE; ++i) {
        float s = oscillator_next(&vibrato);
        if (last < 0 && s > 0) {
            // The first crossing has no earlier one to measure from, so it is stored without
            // counting as a cycle.
            if (previous >= 0) {
                shortest = std::min(shortest, i - previous);
                longest = std::max(longest, i - previous);
            }
            previous = i;
        }
        last = s;
    }
    // A steady 440 Hz would give cycles of 109 or 110 samples, so one shorter than 109 proves that
    // the pitch rises above the note. A swing of 0.7 % reaches from about 108.3 to 109.9 samples,
    // which whole samples turn into a small spread.
    EXPECT_LT(shortest, 109);   // 48000 / 440 = 109.09 samples per cycle
    EXPECT_GT(longest, 109);
    EXPECT_LE(longest - shortest, 3);
}

TEST(Oscillator, NoiseHoldsEachValueForItsFrequency) {
    // trunc(48000 / (f + 1)) samples per value: 9000 Hz gives 5.
    Oscillator o = tone(WAVE_NOISE, 9000, 100000);
    o.start_amplitude = o.end_amplitude = 1.0f;
    o.position = 96;  // past the attack
    o.noise_state = 12348;
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) values.push_back(oscillator_next(&o));
    // The period of 5 is already running when the first sample is taken, so the initial 0 lasts
    // four samples and new values arrive at 4, 9, 14 and 19.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0.0f, values[i]);  // the held value of a fresh oscillator
    uint32_t state = 12348;
    for (int i = 4; i < 20; i += 5) {
        // The product must wrap modulo 2 to the 32nd, which uint32_t guarantees. Fifteen of the
        // upper bits then give a value from -1 up to just under 1, and with an amplitude of 1 it
        // comes out unscaled.
        state = state * 1103515245u + 12345u;
        float expected = ((state >> 16) & 0x7FFF) / 16384.0f - 1.0f;
        for (int k = i; k < std::min(i + 5, 20); ++k) EXPECT_EQ(expected, values[k]) << k;
    }
}

// ---- Tunes and mixing -----------------------------------------------------------

TEST(Mixer, FirstSampleOfATuneIsZero) {
    for (int t = 0; t < TUNES; ++t) {
        quiet_start();
        select_tune(t);
        std::vector<int16_t> start = render(200);
        // All voices begin on the first sample, where the attack ramp is still at 0. The 200
        // samples reach past the 96 of the attack, so the tune must be audible within them.
        EXPECT_EQ(0, start[0]) << "tune " << t;
        EXPECT_FALSE(silent(start)) << "tune " << t;
    }
}

TEST(Mixer, SelectTuneRestartsOnlyAfterAStop) {
    quiet_start();
    select_tune(1);
    // The 100000 samples are the yardstick for the pieces of 60000 and 40000 below: a repeated
    // select between these must leave no trace at the joint.
    std::vector<int16_t> straight = render(100000);

    select_tune(-1);
    select_tune(1);
    std::vector<int16_t> again = render(60000);
    select_tune(1);  // already playing: goes on
    std::vector<int16_t> rest = render(40000);
    again.insert(again.end(), rest.begin(), rest.end());
    EXPECT_EQ(straight, again);

    // A stop (any index outside 0-4) silences the music; the next select
    // starts from the beginning.
    for (int stop : {-1, 5, 1000}) {
        select_tune(stop);
        EXPECT_EQ(-1, current_tune());
        EXPECT_TRUE(silent(render(5000))) << stop;
        select_tune(1);
        EXPECT_EQ(std::vector<int16_t>(straight.begin(), straight.begin() + 20000), render(20000)) << stop;
    }
    // Another tune starts that one from its beginning.
    select_tune(2);
    std::vector<int16_t> two = render(20000);
    select_tune(-1);
    select_tune(2);
    EXPECT_EQ(two, render(20000));
}

TEST(Mixer, VolumesSilenceMusicOrEffects) {
    quiet_start();
    select_tune(4);
    std::vector<int16_t> loud = render(48000);

    set_volumes(0, 100);
    EXPECT_TRUE(silent(render(48000)));
    play_effect(9);
    EXPECT_FALSE(silent(render(4800)));  // effects still sound
    drain_effects();

    set_volumes(80, 0);
    // With the music stopped and the effects' volume at 0, silence here can be put down to that
    // volume alone. The effect still runs on unheard, so its slot has to be drained before the
    // last comparison.
    select_tune(-1);
    play_effect(9);
    EXPECT_TRUE(silent(render(4800)));
    drain_effects();

    // Back at the start values the tune sounds as before.
    set_volumes(37, 50);
    set_volumes(80, 100);
    select_tune(-1);
    select_tune(4);
    EXPECT_EQ(loud, render(48000));
}

TEST(Mixer, FullScaleIsClippedAt30000) {
    quiet_start();
    // These percentages are gains of 10 and 20. The fanfare's melody has volume 0.2, and 0.2 x 10
    // x 0.6 = 1.2 already passes full scale without the other voices or the effect.
    set_volumes(1000, 2000);
    select_tune(4);
    play_effect(9);
    std::vector<int16_t> samples = render(48000);
    EXPECT_EQ(30000, *std::max_element(samples.begin(), samples.end()));
    EXPECT_EQ(-30000, *std::min_element(samples.begin(), samples.end()));
    long clipped = std::count_if(samples.begin(), samples.end(), [](int16_t s) { return s == 30000 || s == -30000; });
    EXPECT_GT(clipped, 10000);
    set_volumes(80, 100);
}

// ---- Effects ------------------------------------------------------------------------

TEST(Effects, EachLastsTheSumOfItsSteps) {
    const int32_t lengths[EFFECTS] = {1440, 1920, 7680, 3840, 13440, 15360, 2880, 1200, 28320, 46080};
    for (int e = 0; e < EFFECTS; ++e) {
        quiet_start();
        int32_t steps = 0;
        for (int s = 0; s < effect_definition(e).step_count; ++s) steps += effect_step_samples(effect_definition(e).steps[s]);
        EXPECT_EQ(lengths[e], steps) << "effect " << e;
        play_effect(e);
        EXPECT_EQ(e, effect_slot(0).effect);
        // Stopping one sample short pins the end exactly: effect 7 must still hold its slot after
        // 1199 samples and give it up on the 1200th.
        std::vector<int16_t> sound = render(lengths[e] - 1);
        EXPECT_EQ(e, effect_slot(0).effect) << "effect " << e << " ended early";
        EXPECT_FALSE(silent(sound)) << "effect " << e;
        render(1);
        EXPECT_EQ(-1, effect_slot(0).effect) << "effect " << e << " still playing";
    }
}

TEST(Effects, StepsLoadAsTabled) {
    // Effect 6: 880 to 1320 Hz over 60 ms, 25 % pulse, 0.22 falling to 0.154.
    const EffectDefinition& blip = effect_definition(6);
    ASSERT_EQ(1, blip.step_count);
    Oscillator o = {};
    o.phase = 0.5;
    o.noise_state = 4;
    load_effect_step(blip.steps[0], &o);
    EXPECT_EQ(1, o.active);
    EXPECT_EQ(WAVE_PULSE, o.waveform);
    EXPECT_EQ(880.0, o.start_frequency);
    EXPECT_EQ(1320.0, o.end_frequency);
    EXPECT_EQ(2880, o.length);
    EXPECT_EQ(0.25f, o.pulse_width);
    EXPECT_EQ(0.22f, o.start_amplitude);
    // The end amplitude is 0.7 x 0.22 worked out in float, which need not equal the nearest float
    // to 0.154.
    EXPECT_NEAR(0.154f, o.end_amplitude, 1e-7);
    EXPECT_EQ(0.5, o.phase);
    EXPECT_EQ(4u, o.noise_state);

    // Effect 9: the six-note fanfare C6 E6 G6 C7 G6 C7.
    const EffectDefinition& fanfare = effect_definition(9);
    const float notes[6] = {1046, 1318, 1568, 2093, 1568, 2093};
    const int32_t samples[6] = {4800, 4800, 4800, 7680, 4800, 19200};
    ASSERT_EQ(6, fanfare.step_count);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(WAVE_TRIANGLE, fanfare.steps[s].waveform);
        EXPECT_EQ(notes[s], fanfare.steps[s].start_frequency);
        EXPECT_EQ(notes[s], fanfare.steps[s].end_frequency);
        EXPECT_EQ(samples[s], effect_step_samples(fanfare.steps[s]));
    }
}

TEST(Effects, SlotChoice) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> plays;  // (effect, samples rendered after it)
        int last_effect;
        std::vector<int> slots;                 // effect in each slot at the end
    };
    // In the second case slot 0 has 3800 samples left in its step after 1000 of 4800, but effect 6
    // in slot 4 has 2880, so slot 4 goes. In the third, 4700 + 100 samples bring slot 0 to a fresh
    // step of 4800. It is still the one replaced, although its whole sound has 41280 samples to go
    // against 28220 for the others. In the last, effect 7 ends after 1200 of the 1300 samples and
    // leaves slot 0 free.
    const Case cases[] = {
        {"six fill the slots in order, a seventh takes slot 0 on equal counts",
         {{9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}}, 6, {6, 9, 9, 9, 9, 9}},
        {"the slot nearest the end of its step is replaced",
         {{9, 1000}, {8, 0}, {4, 0}, {9, 0}, {6, 0}, {8, 0}}, 0, {9, 8, 4, 9, 0, 8}},
        {"counts are those of the current step",
         {{9, 4700}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 100}}, 7, {7, 8, 8, 8, 8, 8}},
        {"a free slot is taken before any busy one",
         {{7, 0}, {9, 0}, {9, 1300}}, 8, {8, 9, 9, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        quiet_start();
        for (auto [effect, samples] : c.plays) {
            play_effect(effect);
            if (samples) render(samples);
        }
        play_effect(c.last_effect);
        std::vector<int> slots;
        for (int s = 0; s < EFFECT_SLOTS; ++s) slots.push_back(effect_slot(s).effect);
        EXPECT_EQ(c.slots, slots) << c.what;
    }
}

TEST(Effects, NumbersOutsideTheTableAreIgnored) {
    quiet_start();
    // 10 is the first number past the table, and the other two lie far outside or below it. An
    // ignored number must leave all slots free as well as make no sound.
    for (int number : {10, -1, 1 << 30}) play_effect(number);
    for (int s = 0; s < EFFECT_SLOTS; ++s) EXPECT_EQ(-1, effect_slot(s).effect);
    EXPECT_TRUE(silent(render(2000)));
}

}  // namespace
