// Stand-in synthesizer: silence.
#include "sound/synth.h"

namespace {
const Tune kSilent = {60, 1, {}};
int g_tune = -1;
}

const Tune& tune_record(int) { return kSilent; }
float oscillator_next(Oscillator*) { return 0.0f; }
void render_audio(int16_t* buffer, int count) { for (int i = 0; i < count; ++i) buffer[i] = 0; }
void select_tune(int index) { g_tune = (unsigned)index < TUNES ? index : -1; }
int current_tune() { return g_tune; }
