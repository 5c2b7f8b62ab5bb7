// Stand-in effects: no device, no sound.
#include "sound/effects.h"

void open_audio() {}
void audio_callback(void*, Uint8*, int) {}
void play_effect(int) {}
void set_volumes(int, int) {}
SDL_AudioDeviceID audio_device() { return 0; }
