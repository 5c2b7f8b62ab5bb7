// Sound effects, the six effect slots, the volumes and the audio device.
#pragma once

#include <SDL.h>

constexpr int EFFECTS = 10;
constexpr int EFFECT_SLOTS = 6;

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
