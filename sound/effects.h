// Sound effects, the six effect slots, the volumes and the audio device.
//
// Everything here that the audio thread also touches (slots, volumes) is
// changed under the SDL audio device lock when a device is open.
#pragma once

#include "sound/synth.h"

#include <SDL.h>
#include <cstdint>

constexpr int EFFECTS = 10;
// The ten effects, by what they sound for.
enum Effect {
    EFFECT_PICK = 0,         // a group is picked up
    EFFECT_DROP = 1,         // dropped without locking or joining
    EFFECT_LOCK = 2,         // a group locks onto the board
    EFFECT_JOIN = 3,         // groups join
    EFFECT_MILESTONE = 4,    // a milestone of placed pieces
    EFFECT_HINT = 4,         // a hint, as a milestone sounds
    EFFECT_SHUFFLE = 5,      // the pieces are shuffled
    EFFECT_BUTTON = 6,       // an interface click
    EFFECT_STEP = 7,         // a step of the mascot
    EFFECT_COUNT_CHOSEN = 8, // a piece count is chosen
    EFFECT_COMPLETE = 9,     // the puzzle is completed
};

constexpr int EFFECT_SLOTS = 6;
constexpr int EFFECT_STEPS = 6;

struct EffectStep {
    int32_t waveform;       // as for the Oscillator
    float start_frequency;  // Hz
    float end_frequency;    // Hz
    float duration;         // milliseconds
    float amplitude;        // start amplitude; fades to 0.7 of it
    float pulse_width;
};

struct EffectDefinition {
    int32_t step_count;
    EffectStep steps[EFFECT_STEPS];
};

// What an effect slot holds: effect -1 when free.
struct EffectSlotState {
    int effect;
    int step;
    int samples_left;
};

// Opens and starts the audio device (game only).
void open_audio();
// The SDL audio callback: fills the stream from render_audio.
void audio_callback(void* userdata, Uint8* stream, int length);
// Starts effect 0-9; other numbers are ignored.
void play_effect(int number);
// Music and effect volume in percent.
void set_volumes(int music, int effects);
// The open device, 0 when none.
SDL_AudioDeviceID audio_device();

// The table entry of effect 0-9.
const EffectDefinition& effect_definition(int number);
// Samples a step lasts: trunc(duration x 48000 / 1000) in single precision.
int32_t effect_step_samples(const EffectStep& step);
// Loads a step into an Oscillator as an effect slot does.
void load_effect_step(const EffectStep& step, Oscillator* oscillator);
// A look at one slot (taken under the device lock).
EffectSlotState effect_slot(int slot);
