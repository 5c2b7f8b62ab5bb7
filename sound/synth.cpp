// The music synthesizer: note strings read token by token, one Oscillator
// per voice, and the per-sample mix of music and effects.
//
// Every sample must come out exactly the same on every run (the test run and
// the sound test write them to files), so the arithmetic keeps the types and
// the order of operations of the per-sample definition in oscillator_next.
// The mixer uses oscillator_add (blocks.cpp), which produces the same values
// a block at a time so that the audio callback stays far ahead of real time.
#include "sound/synth.h"

#include "sound/mixer.h"
#include "sound/wave.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float NOTE_END_AMPLITUDE = 0.55f;  // a note fades to this part of its volume
constexpr long VIBRATO_MIN_UNITS = 6;
constexpr uint32_t FIRST_NOISE_STATE = 12345;
constexpr int CHUNK = 256;                   // samples mixed per pass of render_audio
constexpr long OCTAVE_LIMIT = 99;            // octaves read beyond this are held at it

// Semitones of the note letters a to g above C.
constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};

struct DrumHit {
    int32_t length;
    float amplitude_factor;
    double start_frequency;
    double end_frequency;
};
constexpr DrumHit kKick = {5760, 1.6f, 220.0, 40.0};
constexpr DrumHit kSnare = {4800, 1.1f, 3000.0, 1500.0};
constexpr DrumHit kHiss = {1680, 0.45f, 9000.0, 9000.0};

struct Voice {
    const char* cursor;     // next token to read
    int32_t samples_left;   // until the next token is read
    Oscillator oscillator;
    const char* notes;      // start of the string, where the cursor wraps to
};

struct Synth {
    int32_t tune = -1;
    double samples_per_unit = 0.0;
    Voice voices[MAX_VOICES] = {};
    float music_volume = 0.8f;
    float effect_volume = 1.0f;
};
Synth g_synth;

// Reads tokens until one sets the voice up; wraps at the end of the string.
// A string with nothing to play (empty, or only skipped tokens) waits 2^30
// samples instead of reading forever.
void read_next_token(Voice& voice, const VoiceRecord& record) {
    if (voice.notes[0] == '\0') {
        voice.samples_left = SILENT_VOICE_SAMPLES;
        return;
    }
    bool wrapped = false;
    for (;;) {
        NoteToken token;
        if (!read_note_token(&voice.cursor, &token)) {
            if (wrapped) {
                voice.samples_left = SILENT_VOICE_SAMPLES;
                return;
            }
            wrapped = true;
            voice.cursor = voice.notes;
            continue;
        }
        if (start_token(record, token, g_synth.samples_per_unit, &voice.oscillator, &voice.samples_left)) return;
    }
}

// Adds n samples of one voice to out, reading tokens where they fall due.
void render_voice(Voice& voice, const VoiceRecord& record, float* out, int n) {
    int i = 0;
    while (i < n) {
        voice.samples_left -= 1;
        if (voice.samples_left <= 0) read_next_token(voice, record);
        // This sample and the following ones up to the next read.
        int run = voice.samples_left > 1 ? voice.samples_left : 1;
        if (run > n - i) run = n - i;
        voice.samples_left -= run - 1;
        oscillator_add(&voice.oscillator, out + i, run);
        i += run;
    }
}

// Four samples, each within +-30000, as signed 16-bit values.
inline void store_samples(int16_t* to, v4i samples) {
#if defined(__SSE2__)
    __m128i packed = _mm_packs_epi32((__m128i)samples, (__m128i)samples);
    _mm_storel_epi64((__m128i*)to, packed);
#else
    for (int k = 0; k < 4; ++k) to[k] = (int16_t)samples[k];
#endif
}

}  // namespace

// ---- Note notation ----------------------------------------------------------

double samples_per_unit(int tempo) { return 2880000.0 / tempo * 0.25; }

bool read_note_token(const char** cursor, NoteToken* token) {
    const char* c = *cursor;
    while (*c == ' ') ++c;
    if (*c == '\0') {
        *cursor = c;
        return false;
    }
    int n = 0;
    while (n < TOKEN_CHARS && c[n] != ' ' && c[n] != '\0') {
        token->text[n] = c[n];
        ++n;
    }
    token->text[n] = '\0';
    *cursor = c + n;
    token->duration = 1;
    if (char* slash = std::strchr(token->text, '/')) {
        token->duration = std::strtol(slash + 1, nullptr, 10);
        *slash = '\0';
    }
    return true;
}

bool note_number(const char* text, int* number) {
    char letter = text[0];
    int semitone;
    if (letter >= 'a' && letter <= 'g') semitone = kLetterSemitones[letter - 'a'];
    else if (letter >= 'A' && letter <= 'G') semitone = kLetterSemitones[letter - 'A'];
    else return false;
    const char* octave_text = text + 1;
    if (text[1] == 'b' && text[2] >= '0' && text[2] <= '9') {
        semitone -= 1;
        octave_text = text + 2;
    } else if (text[1] == '#') {
        semitone += 1;
        octave_text = text + 2;
    }
    // An octave beyond any instrument (a mistyped digit run) is held at
    // OCTAVE_LIMIT either way, so the note number cannot overflow and the
    // frequency stays finite.
    long octave = std::strtol(octave_text, nullptr, 10);
    octave = std::clamp(octave, -OCTAVE_LIMIT, OCTAVE_LIMIT);
    *number = semitone + 12 * (int)octave - 57;
    return true;
}

double note_frequency(int number) { return 440.0 * std::exp2(number / 12.0); }

bool start_token(const VoiceRecord& voice, const NoteToken& token, double spu, Oscillator* o,
                 int32_t* samples) {
    // A duration too long for a 32-bit sample count is held at the longest.
    const double span = token.duration * spu;
    int32_t time = span >= (double)INT32_MAX ? INT32_MAX : span <= (double)INT32_MIN ? INT32_MIN : (int32_t)span;
    if (token.text[0] == 'r') {
        o->active = 0;
        *samples = time;
        return true;
    }
    if (voice.waveform == WAVE_NOISE) {
        const DrumHit& hit = token.text[0] == 'k' ? kKick : token.text[0] == 's' ? kSnare : kHiss;
        o->active = 1;
        o->waveform = WAVE_NOISE;
        o->start_frequency = hit.start_frequency;
        o->end_frequency = hit.end_frequency;
        o->start_amplitude = hit.amplitude_factor * voice.volume;
        o->end_amplitude = 0.0f;
        o->length = hit.length;
        o->position = 0;
        *samples = time;
        return true;
    }
    int n;
    if (!note_number(token.text, &n)) return false;
    double frequency = note_frequency(n);
    o->active = 1;
    o->waveform = voice.waveform;
    o->start_frequency = frequency;
    o->end_frequency = frequency;
    o->pulse_width = voice.pulse_width;
    o->start_amplitude = voice.volume;
    o->end_amplitude = NOTE_END_AMPLITUDE * voice.volume;
    o->length = time;
    o->position = 0;
    o->vibrato_depth = token.duration >= VIBRATO_MIN_UNITS ? VIBRATO_DEPTH : 0.0f;
    *samples = time;
    return true;
}

// ---- The Oscillator ---------------------------------------------------------

float oscillator_next(Oscillator* o) {
    if (!o->active) return 0.0f;
    if (o->position >= o->length) {
        o->active = 0;
        return 0.0f;
    }
    float t = (float)o->position / (float)o->length;
    float f = (float)(o->start_frequency + t * (o->end_frequency - o->start_frequency));
    if (o->vibrato_depth != 0.0f) f = f * vibrato_factor(o->position, o->vibrato_depth);
    float a = o->start_amplitude + t * (o->end_amplitude - o->start_amplitude);
    if (o->position < ATTACK_SAMPLES) a = a * o->position / ATTACK_SAMPLES;
    if (o->length - o->position < RELEASE_SAMPLES) a = a * (o->length - o->position) / RELEASE_SAMPLES;
    o->position = o->position + 1;
    float w;
    if (o->waveform == WAVE_NOISE) {
        o->noise_counter = o->noise_counter + 1;
        if (o->noise_counter < (int32_t)(48000.0f / (f + 1.0f))) {
            w = o->noise_value;
        } else {
            o->noise_counter = 0;
            o->noise_state = o->noise_state * 1103515245u + 12345u;
            o->noise_value = (float)((o->noise_state >> 16) & 0x7FFF) / 16384.0f - 1.0f;
            w = o->noise_value;
        }
    } else {
        o->phase = o->phase + (double)(f / 48000.0f);
        o->phase = o->phase - std::floor(o->phase);
        float p = (float)o->phase;
        if (o->waveform == WAVE_TRIANGLE) w = o->phase < 0.4999999850988388 ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        else if (o->waveform == WAVE_PULSE) w = p < o->pulse_width ? 1.0f : -1.0f;
        else w = 2.0f * p - 1.0f;
    }
    return a * w;
}

// ---- Mixing and tune selection ---------------------------------------------

void render_audio(int16_t* buffer, int count) {
    alignas(16) float music[CHUNK];
    alignas(16) float effects[CHUNK];
    while (count > 0) {
        const int n = count < CHUNK ? count : CHUNK;
        for (int i = 0; i < n; ++i) music[i] = effects[i] = 0.0f;
        if ((unsigned)g_synth.tune < TUNES) {
            const Tune& tune = tune_record(g_synth.tune);
            int voices = tune.voice_count < 1 ? 1 : tune.voice_count > MAX_VOICES ? MAX_VOICES : tune.voice_count;
            for (int v = 0; v < voices; ++v) render_voice(g_synth.voices[v], tune.voices[v], music, n);
        }
        mix_effects(effects, n);
        // mix = music x volume x 0.6 + effects x volume x 0.7, clamped to
        // [-1, 1], truncated to a sample of +-30000.
        const float music_volume = g_synth.music_volume;
        const float effect_volume = g_synth.effect_volume;
        int i = 0;
        const v4f plus_one = {1.0f, 1.0f, 1.0f, 1.0f};
        const v4f minus_one = -plus_one;
        for (; i + 4 <= n; i += 4) {
            v4f mix = *(v4f*)(music + i) * music_volume * 0.6f + *(v4f*)(effects + i) * effect_volume * 0.7f;
            v4i over = mix > plus_one;
            mix = (v4f)(((v4i)plus_one & over) | ((v4i)mix & ~over));
            v4i under = mix < minus_one;
            mix = (v4f)(((v4i)minus_one & under) | ((v4i)mix & ~under));
            v4i sample = __builtin_convertvector(mix * 30000.0f, v4i);
            store_samples(buffer + i, sample);
        }
        for (; i < n; ++i) {
            float mix = music[i] * music_volume * 0.6f + effects[i] * effect_volume * 0.7f;
            if (mix > 1.0f) mix = 1.0f;
            if (mix < -1.0f) mix = -1.0f;
            buffer[i] = (int16_t)(mix * 30000.0f);
        }
        buffer += n;
        count -= n;
    }
}

void select_tune(int index) {
    lock_audio();
    if ((unsigned)index >= TUNES) {
        g_synth.tune = -1;
    } else if (index != g_synth.tune) {
        const Tune& tune = tune_record(index);
        g_synth.tune = index;
        g_synth.samples_per_unit = samples_per_unit(tune.tempo);
        for (int v = 0; v < MAX_VOICES; ++v) {
            Voice& voice = g_synth.voices[v];
            voice = Voice{};
            voice.notes = v < 3 || index == 4 ? tune.voices[v].notes : "";
            if (!voice.notes) voice.notes = "";
            voice.cursor = voice.notes;
            voice.oscillator.noise_state = FIRST_NOISE_STATE + (uint32_t)v;
        }
    }
    unlock_audio();
}

int current_tune() { return g_synth.tune; }

void store_volumes(float music, float effects) {
    g_synth.music_volume = music;
    g_synth.effect_volume = effects;
}
