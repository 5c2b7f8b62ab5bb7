// The seam between the synthesizer and the effects module inside sound/:
// the effect slots are mixed by render_audio, the volumes live with the
// synthesizer, and the device lock belongs to the audio device.
#pragma once

// Adds count samples of every busy effect slot to out[0..count), advancing
// the slots. Called by render_audio (audio thread or headless).
void mix_effects(float* out, int count);

// Stores the two volumes. Called by set_volumes with the lock held.
void store_volumes(float music, float effects);

// Takes / releases the audio device lock, only when a device is open.
// Called on the game thread by select_tune, play_effect and set_volumes.
void lock_audio();
void unlock_audio();
