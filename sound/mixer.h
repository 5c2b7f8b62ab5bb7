// The seam between the synthesizer and the effects module inside sound/:
// the effect slots are mixed by render_audio, the volumes live with the
// synthesizer, and the device lock belongs to the audio device.
#pragma once

// Adds count samples of every busy effect slot to out[0..count), advancing
// the slots, on the audio thread (or headless).
void mix_effects(float* out, int count);

// Stores the two volumes; the audio lock must be held.
void store_volumes(float music, float effects);

// Takes / releases the audio device lock, only when a device is open.
// Taken on the game thread around every change the audio thread reads.
void lock_audio();
void unlock_audio();
