// The tunes, the Oscillator and the mixer.
#pragma once

#include <cstdint>

constexpr int SAMPLE_RATE = 48000;
constexpr int TUNES = 5;
constexpr int MAX_VOICES = 4;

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

// The five tunes.
const Tune& tune_record(int index);

// Next sample of an oscillator; advances it.
float oscillator_next(Oscillator* o);

// Writes count mixed samples (music and effects). Audio thread or headless.
void render_audio(int16_t* buffer, int count);

// Starts tune 0-4 (unless it already plays); anything else stops the music.
void select_tune(int index);
int current_tune();
