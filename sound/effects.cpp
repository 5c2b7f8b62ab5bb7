// The ten sound effects, the six slots they play in, the volumes and the
// SDL audio device whose callback runs the synthesizer.
//
// Locking: the slots and the volumes are shared with the audio thread. SDL
// holds the device lock while audio_callback runs; the game thread takes the
// same lock in play_effect, set_volumes (and select_tune in the synthesizer).
// With no device open nothing is locked and everything runs on one thread.
#include "sound/effects.h"

#include "sound/mixer.h"

namespace {

constexpr float NOISE_WIDTH = 0.0f;
constexpr float TRIANGLE_WIDTH = 0.5f;
constexpr float EFFECT_END_AMPLITUDE = 0.7f;  // every step fades to this part of its amplitude

// Steps: waveform, start Hz, end Hz, milliseconds, amplitude, pulse width.
constexpr EffectDefinition kEffects[EFFECTS] = {
    // 0: a group is picked up.
    {1, {{WAVE_NOISE, 3000, 1500, 30, 0.1f, NOISE_WIDTH}}},
    // 1: a group is dropped without locking or joining.
    {1, {{WAVE_NOISE, 1800, 900, 40, 0.1f, NOISE_WIDTH}}},
    // 2: a group locks onto the board: click, then E6 and B6.
    {3, {{WAVE_NOISE, 4000, 2000, 20, 0.22f, NOISE_WIDTH},
         {WAVE_TRIANGLE, 1318, 1318, 50, 0.22f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1976, 1976, 90, 0.18f, TRIANGLE_WIDTH}}},
    // 3: groups join: click, then B5.
    {2, {{WAVE_NOISE, 3500, 2500, 20, 0.18f, NOISE_WIDTH},
         {WAVE_TRIANGLE, 988, 988, 60, 0.16f, TRIANGLE_WIDTH}}},
    // 4: a milestone or a hint: G5 C6 G6.
    {3, {{WAVE_TRIANGLE, 784, 784, 70, 0.22f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1046, 1046, 70, 0.22f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1568, 1568, 140, 0.2f, TRIANGLE_WIDTH}}},
    // 5: the pieces are shuffled: two falling swishes.
    {2, {{WAVE_NOISE, 2500, 600, 160, 0.16f, NOISE_WIDTH},
         {WAVE_NOISE, 2000, 500, 160, 0.12f, NOISE_WIDTH}}},
    // 6: interface click: a rising blip.
    {1, {{WAVE_PULSE, 880, 1320, 60, 0.22f, 0.25f}}},
    // 7: a step of the mascot.
    {1, {{WAVE_NOISE, 900, 500, 25, 0.1f, NOISE_WIDTH}}},
    // 8: a piece count is chosen: G5 B5 D6 G6.
    {4, {{WAVE_TRIANGLE, 784, 784, 110, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 988, 988, 110, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1175, 1175, 110, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1568, 1568, 260, 0.3f, TRIANGLE_WIDTH}}},
    // 9: the puzzle is completed: C6 E6 G6 C7 G6 C7.
    {6, {{WAVE_TRIANGLE, 1046, 1046, 100, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1318, 1318, 100, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1568, 1568, 100, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 2093, 2093, 160, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 1568, 1568, 100, 0.3f, TRIANGLE_WIDTH},
         {WAVE_TRIANGLE, 2093, 2093, 400, 0.3f, TRIANGLE_WIDTH}}},
};

struct EffectSlot {
    const EffectDefinition* definition;  // null while free
    int32_t step;
    int32_t samples_left;                // in the current step
    Oscillator oscillator;
};

struct Effects {
    EffectSlot slots[EFFECT_SLOTS] = {};
    SDL_AudioDeviceID device = 0;
};
Effects g_effects;

void load_step(EffectSlot& slot) {
    load_effect_step(slot.definition->steps[slot.step], &slot.oscillator);
    slot.samples_left = slot.oscillator.length;
}

}  // namespace

int32_t effect_step_samples(const EffectStep& step) { return (int32_t)(step.duration * 48000.0f / 1000.0f); }

void load_effect_step(const EffectStep& step, Oscillator* o) {
    o->active = 1;
    o->waveform = step.waveform;
    o->start_frequency = step.start_frequency;
    o->end_frequency = step.end_frequency;
    o->pulse_width = step.pulse_width;
    o->start_amplitude = step.amplitude;
    o->end_amplitude = EFFECT_END_AMPLITUDE * step.amplitude;
    o->length = effect_step_samples(step);
    o->position = 0;
    o->vibrato_depth = 0.0f;
}

const EffectDefinition& effect_definition(int number) {
    return kEffects[(unsigned)number < EFFECTS ? number : 0];
}

void lock_audio() {
    if (g_effects.device != 0) SDL_LockAudioDevice(g_effects.device);
}

void unlock_audio() {
    if (g_effects.device != 0) SDL_UnlockAudioDevice(g_effects.device);
}

void open_audio() {
    SDL_AudioSpec desired = {};
    desired.freq = SAMPLE_RATE;
    desired.format = AUDIO_S16SYS;
    desired.channels = 1;
    desired.samples = 1024;
    desired.callback = audio_callback;
    desired.userdata = nullptr;
    SDL_AudioSpec obtained;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
    g_effects.device = id;
    if (id != 0) SDL_PauseAudioDevice(id, 0);
}

void audio_callback(void*, Uint8* stream, int length) {
    render_audio(reinterpret_cast<int16_t*>(stream), length / 2);
}

void play_effect(int number) {
    if ((unsigned)number >= EFFECTS) return;
    lock_audio();
    int chosen = -1;
    for (int s = 0; s < EFFECT_SLOTS && chosen < 0; ++s)
        if (!g_effects.slots[s].definition) chosen = s;
    if (chosen < 0) {
        chosen = 0;
        for (int s = 1; s < EFFECT_SLOTS; ++s)
            if (g_effects.slots[s].samples_left < g_effects.slots[chosen].samples_left) chosen = s;
    }
    EffectSlot& slot = g_effects.slots[chosen];
    slot.definition = &kEffects[number];
    slot.step = 0;
    load_step(slot);
    unlock_audio();
}

void set_volumes(int music, int effects) {
    lock_audio();
    store_volumes((float)music / 100.0f, (float)effects / 100.0f);
    unlock_audio();
}

SDL_AudioDeviceID audio_device() { return g_effects.device; }

EffectSlotState effect_slot(int slot) {
    EffectSlotState state = {-1, 0, 0};
    if ((unsigned)slot >= EFFECT_SLOTS) return state;
    lock_audio();
    const EffectSlot& s = g_effects.slots[slot];
    if (s.definition) state = {(int)(s.definition - kEffects), s.step, s.samples_left};
    unlock_audio();
    return state;
}

void mix_effects(float* out, int count) {
    for (EffectSlot& slot : g_effects.slots) {
        int i = 0;
        while (slot.definition && i < count) {
            int run = slot.samples_left > 1 ? slot.samples_left : 1;
            if (run > count - i) run = count - i;
            oscillator_add(&slot.oscillator, out + i, run);
            slot.samples_left -= run;
            i += run;
            if (slot.samples_left <= 0) {
                slot.step += 1;
                if (slot.step >= slot.definition->step_count) slot.definition = nullptr;
                else load_step(slot);
            }
        }
    }
}
