// The tunes, the note notation, the Oscillator and the mixer.
//
// Threads: render_audio runs on SDL's audio thread (through audio_callback,
// which SDL calls with the audio device lock held) or, without an audio
// device, on the main thread. select_tune takes the device lock itself.
#pragma once

#include <cstdint>

constexpr int SAMPLE_RATE = 48000;
constexpr int TUNES = 5;
constexpr int MAX_VOICES = 4;
constexpr int TOKEN_CHARS = 15;              // longest token; longer runs are split
constexpr int32_t SILENT_VOICE_SAMPLES = 1 << 30;  // wait of a voice with an empty string

enum Waveform : int32_t { WAVE_PULSE = 0, WAVE_TRIANGLE = 1, WAVE_NOISE = 2 };

struct Oscillator {
    int32_t active;
    int32_t waveform;          // 0 pulse, 1 triangle, 2 noise, else sawtooth
    double phase;
    double start_frequency;
    double end_frequency;
    float pulse_width;
    float start_amplitude;
    float end_amplitude;
    int32_t length;
    int32_t position;
    uint32_t noise_state;
    float noise_value;
    int32_t noise_counter;
    float vibrato_depth;
};

struct VoiceRecord {
    int32_t waveform;
    float pulse_width;
    float volume;
    const char* notes;
};

struct Tune {
    int32_t tempo;
    int32_t voice_count;
    VoiceRecord voices[MAX_VOICES];
};

// One token of a note string as the synthesizer reads it.
struct NoteToken {
    char text[TOKEN_CHARS + 1];  // the token, cut at its '/'
    long duration;               // in units; 1 when there is no '/'
};

// The five tunes.
const Tune& tune_record(int index);

// Samples per duration unit at a tempo: 2,880,000 / tempo x 0.25.
double samples_per_unit(int tempo);

// Reads the next token at *cursor (spaces skipped) and moves the cursor past
// it; false at the end of the string.
bool read_note_token(const char** cursor, NoteToken* token);

// The note number (a4 = 0) of a token that names a note; false when its
// first character is not a letter a-g.
bool note_number(const char* text, int* number);

// The frequency of a note number in Hz: 440 x 2^(n / 12).
double note_frequency(int number);

// Sets up a voice's Oscillator for a token as a rest, a drum hit or a note and
// stores the time until the next token in *samples; false (nothing changed)
// for a token that is skipped.
bool start_token(const VoiceRecord& voice, const NoteToken& token, double samples_per_unit,
                 Oscillator* oscillator, int32_t* samples);

// Next sample of an oscillator; advances it.
float oscillator_next(Oscillator* o);

// Adds the next count samples of an oscillator to out[0..count): the same
// values as count calls of oscillator_next, computed a block at a time.
void oscillator_add(Oscillator* o, float* out, int count);

// Writes count mixed samples (music and effects). Audio thread or headless.
void render_audio(int16_t* buffer, int count);

// Starts tune 0-4 (unless it already plays); anything else stops the music.
void select_tune(int index);
// The tune playing, -1 for none.
int current_tune();
