// render_audio mixes a block at a time; these tests hold it to the plain
// per-sample reading of the synthesizer: token by token, one oscillator_next
// per voice and slot per sample, the mix, clamp and scale. Both start from a
// fresh process (all slots free, noise states 0), so this file keeps its one
// long test on its own.
#include "sound/effects.h"
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The synthesizer and the effect slots, one sample at a time.
struct Reference {
    struct Voice {
        const char* cursor;
        // Samples until the next token is due. It starts at 0 after a select, so the first next()
        // counts it down to -1 and reads the opening token at once.
        int32_t left;
        Oscillator osc;
        const char* notes;
    };
    struct Slot {
        // Null marks a free slot. next() puts it back to null right after the last sample of the
        // last step, so a play at the following sample can take the slot.
        const EffectDefinition* definition;
        int step;
        int32_t left;
        Oscillator osc;
    };
    int tune = -1;
    double spu = 0;
    Voice voices[MAX_VOICES] = {};
    Slot slots[EFFECT_SLOTS] = {};
    float music_volume = 0.8f, effect_volume = 1.0f;

    // Selecting the tune that already plays changes nothing, while any index outside the table
    // stops the music. Since a stop sets tune to -1, selecting the same tune afterwards gets past
    // the equality test and resets the voices.
    void select(int index) {
        if (index < 0 || index >= TUNES) {
            tune = -1;
            return;
        }
        if (index == tune) return;
        tune = index;
        // Samples in one unit of note duration: a minute of samples divided by the tempo, then a
        // quarter of that beat. Tempo 200 gives 14400 x 0.25 = 3600. It stays a double so that the
        // fraction is still there when a duration is multiplied in.
        spu = 2880000.0 / tune_record(index).tempo * 0.25;
        for (int v = 0; v < MAX_VOICES; ++v) {
            voices[v] = Voice{};
            voices[v].notes = (v < 3 || index == 4) ? tune_record(index).voices[v].notes : "";
            voices[v].cursor = voices[v].notes;
            voices[v].osc.noise_state = 12345u + v;
        }
    }

    // Sets up the current step of a slot but leaves phase and noise state alone, so they carry
    // over between steps and from one effect to the next in the same slot. The length is truncated
    // to whole samples: 60 ms gives 2880.
    static void load(Slot& s) {
        const EffectStep& st = s.definition->steps[s.step];
        Oscillator& o = s.osc;
        o.active = 1;
        o.waveform = st.waveform;
        o.start_frequency = st.start_frequency;
        o.end_frequency = st.end_frequency;
        o.pulse_width = st.pulse_width;
        o.start_amplitude = st.amplitude;
        o.end_amplitude = 0.7f * st.amplitude;
        o.length = (int32_t)(st.duration * 48000.0f / 1000.0f);
        o.position = 0;
        o.vibrato_depth = 0;
        s.left = o.length;
    }

    // Takes the first free slot, otherwise the busy one with the fewest samples left in its
    // current step. The strict comparison leaves a tie with the lowest slot. The number is used
    // without a range check, so the script must stay within the effect table.
    void play(int number) {
        int chosen = -1;
        for (int s = 0; s < EFFECT_SLOTS && chosen < 0; ++s)
            if (!slots[s].definition) chosen = s;
        if (chosen < 0) {
            chosen = 0;
            for (int s = 1; s < EFFECT_SLOTS; ++s)
                if (slots[s].left < slots[chosen].left) chosen = s;
        }
        slots[chosen].definition = &effect_definition(number);
        slots[chosen].step = 0;
        load(slots[chosen]);
    }

    void read(Voice& v, const VoiceRecord& record) {
        // An empty string yields no token, so the loop below would rewind it for ever. Such a
        // voice is given a very long wait instead and its oscillator stays inactive.
        if (!*v.notes) {
            v.left = 1 << 30;
            return;
        }
        for (;;) {
            NoteToken token;
            // The end of the string rewinds the cursor, which is how a voice loops. A token that
            // start_token turns down takes no time: the loop goes on to the next one within the
            // same sample.
            if (!read_note_token(&v.cursor, &token)) {
                v.cursor = v.notes;
                continue;
            }
            if (start_token(record, token, spu, &v.osc, &v.left)) return;
        }
    }

    // A voice counts down before it sounds and a slot after it, yet both give a sound of length L
    // exactly L samples: read() sets left to L just before the first of them, and load() has run
    // before the sample that starts the step.
    int16_t next() {
        float music = 0, effects = 0;
        if (tune >= 0) {
            const Tune& t = tune_record(tune);
            for (int v = 0; v < t.voice_count; ++v) {
                if (--voices[v].left <= 0) read(voices[v], t.voices[v]);
                music += oscillator_next(&voices[v].osc);
            }
        }
        for (Slot& s : slots) {
            if (!s.definition) continue;
            effects += oscillator_next(&s.osc);
            if (--s.left > 0) continue;
            if (++s.step >= s.definition->step_count) s.definition = nullptr;
            else load(s);
        }
        // The samples are compared for equality, so regrouping these float operations could round
        // differently and change a result after the truncating cast. The clamp comes before the
        // scale, which puts the extremes at 30000 and -30000.
        float mix = music * music_volume * 0.6f + effects * effect_volume * 0.7f;
        if (mix > 1) mix = 1;
        if (mix < -1) mix = -1;
        return (int16_t)(mix * 30000.0f);
    }
};

// A scripted session: at each sample index, something the game thread does.
struct Event {
    int at;       // sample index
    int kind;     // 0 select_tune, 1 play_effect, 2 set_volumes
    int a, b;
};

TEST(RenderAudio, BlocksGiveTheSamplesOfThePerSampleSynthesizer) {
    // Every tune, all ten effects (several overlapping, a seventh replacing),
    // a volume change and odd render sizes, including 1 and a whole second.
    const Event script[] = {
        {0, 0, 4, 0},        {0, 1, 9, 0},       {100, 1, 5, 0},      {20000, 1, 2, 0},
        {20001, 1, 3, 0},    {20002, 1, 0, 0},   {20003, 1, 1, 0},    {20004, 1, 6, 0},
        {20005, 1, 7, 0},    {30000, 1, 8, 0},   {40000, 1, 4, 0},    {60000, 2, 0, 100},
        {70000, 1, 9, 0},    {80000, 2, 80, 100}, {300000, 0, 0, 0},  {1200000, 0, -1, 0},
        {1210000, 1, 6, 0},  {1260000, 0, 1, 0}, {2300000, 0, 2, 0},  {3200000, 0, 3, 0},
        {5100000, 0, 4, 0},  {5100000, 1, 9, 0}, {5100000, 1, 9, 0},  {5100000, 1, 9, 0},
        {5100000, 1, 9, 0},  {5100000, 1, 9, 0}, {5100000, 1, 9, 0},  {5100000, 1, 6, 0},
        {5110000, 2, 300, 300},
    };
    const int total = 5300000;
    const int sizes[] = {1, 7, 256, 1000, 48000, 257, 3};

    Reference ref;
    std::vector<int16_t> got(48000);
    size_t next_event = 0;
    int size_index = 0;
    int done = 0;
    while (done < total) {
        // Several events can share a sample, such as the eight at 5100000, and all of them must be
        // applied to both sides before that sample is rendered.
        while (next_event < std::size(script) && script[next_event].at <= done) {
            const Event& e = script[next_event++];
            if (e.kind == 0) {
                select_tune(e.a);
                ref.select(e.a);
            } else if (e.kind == 1) {
                play_effect(e.a);
                ref.play(e.a);
            } else {
                set_volumes(e.a, e.b);
                // Volumes are percentages with no upper limit here: the 300 near the end of the
                // script becomes a gain of 3 and leaves the limiting to the clamp in next().
                ref.music_volume = (float)e.a / 100.0f;
                ref.effect_volume = (float)e.b / 100.0f;
            }
        }
        int n = sizes[size_index++ % std::size(sizes)];
        // A block is cut short so that the next event falls on its exact sample. After the sizes 1
        // and 7 the position is 8, and the 256 that follows shrinks to 92 to stop at the event at
        // 100.
        if (next_event < std::size(script) && done + n > script[next_event].at) n = script[next_event].at - done;
        if (done + n > total) n = total - done;
        render_audio(got.data(), n);
        for (int i = 0; i < n; ++i) {
            int16_t want = ref.next();
            ASSERT_EQ(got[i], want) << "sample " << done + i << " (tune " << ref.tune << ")";
        }
        done += n;
    }
}

// The block path of oscillator_add against oscillator_next for the shapes
// the game never makes: sawtooth, very long sounds, positions in the middle,
// vibrato with a slide, and frequencies the block path hands back.
TEST(RenderAudio, OscillatorAddEqualsOscillatorNext) {
    struct Case {
        int32_t waveform;
        double f0, f1;
        float width, a0, a1;
        int32_t length, position;
        float vibrato;
        double phase;
    };
    const Case cases[] = {
        {3, 440, 440, 0.5f, 0.5f, 0.2f, 30000, 0, 0, 0},
        {-1, 100, 5000, 0.5f, 0.5f, 0.2f, 20000, 17, 0.5f, 0.3},
        {WAVE_PULSE, 30000, 20000, 0.3f, 0.4f, 0.1f, 5000, 0, 0, 0},
        {WAVE_TRIANGLE, 47999, 60000, 0.5f, 0.4f, 0.1f, 5000, 0, 0, 0.9},
        {WAVE_TRIANGLE, 261.6, 261.6, 0.5f, 0.55f, 0.3f, 20000000, 19999000, 0.12f, 0.7},
        {WAVE_TRIANGLE, 800, 100, 0.5f, 0.55f, 0.3f, 300, 0, 1.0f, 0},
        {WAVE_NOISE, 220, 40, 0, 0.32f, 0, 5760, 0, 0, 0},
        {WAVE_NOISE, 30000, 30000, 0, 0.32f, 0, 2000, 5, 0, 0},
        {WAVE_NOISE, 9000, 9000, 0, 0.09f, 0, 1680, 0, 0, 0},
        {WAVE_NOISE, 600, 2500, 0, 0.16f, 0.112f, 7681, 3, 0, 0},
        {WAVE_NOISE, 100, 100, 0, 0.32f, 0.1f, 100, 0, 0.5f, 0},
        {WAVE_PULSE, -200, -200, 0.5f, 0.3f, 0.3f, 1000, 0, 0, 0.2},
        {WAVE_PULSE, 440, 440, 0.5f, 0.3f, 0.3f, 0, 0, 0, 0},
        {WAVE_PULSE, 523.25, 523.25, 0.25f, 0.2f, 0.11f, 57600, 0, 0.12f, 0},
        {5, 330, 330, 0.5f, 0.2f, 0.11f, 30000, 1000, 0.12f, 0.375},
        {WAVE_TRIANGLE, 98, 98, 0.5f, 0.42f, 0.231f, 3000, 0, 0.12f, 0},
        {WAVE_TRIANGLE, 1975.5, 1975.5, 0.5f, 0.42f, 0.231f, 200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Oscillator o = {};
        o.active = 1;
        o.waveform = c.waveform;
        o.phase = c.phase;
        o.start_frequency = c.f0;
        o.end_frequency = c.f1;
        o.pulse_width = c.width;
        o.start_amplitude = c.a0;
        o.end_amplitude = c.a1;
        o.length = c.length;
        o.position = c.position;
        o.noise_state = 777;
        o.vibrato_depth = c.vibrato;
        Oscillator r = o;
        // Runs of odd sizes, past the end of the sound.
        int want_total = (c.length - c.position) + 50;
        // oscillator_add has to add to what the buffer holds. Starting both buffers at 0.25 shows
        // up a version that overwrites, and gives both sums the same rounding.
        std::vector<float> block(want_total, 0.25f), plain(want_total, 0.25f);
        for (int done = 0, k = 0; done < want_total; ++k) {
            // The run lengths go 1, 38, 75 and so on, wrapping to stay within 1 to 300, so block
            // borders fall at varied places in the ramps and noise periods.
            int n = std::min(want_total - done, 1 + (k * 37) % 300);
            oscillator_add(&o, block.data() + done, n);
            done += n;
        }
        for (int i = 0; i < want_total; ++i) plain[i] += oscillator_next(&r);
        for (int i = 0; i < want_total; ++i)
            ASSERT_EQ(block[i], plain[i]) << "waveform " << c.waveform << " f " << c.f0 << " sample " << i;
        // Equal samples are not enough: a phase or noise counter left different would be heard in
        // a later sound that carries on from this oscillator.
        EXPECT_EQ(0, std::memcmp(&o, &r, sizeof o)) << "state after the sound, waveform " << c.waveform;
    }
}

}  // namespace
