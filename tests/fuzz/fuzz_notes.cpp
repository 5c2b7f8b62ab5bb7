// Any bytes as the note string of a voice of any waveform, pulse width,
// volume and tune tempo, played token by token as the synthesizer plays a
// voice: reading must not crash or overrun, every sample must be a finite
// value within the voice's loudest hit, and the block renderer must give
// exactly the samples and the state of the per-sample Oscillator.
//
// Input: byte 0 the waveform (bits 0-1) and the tempo of tune (bits 2-4
// mod 5), byte 1 the pulse width (bits 0-3) and the volume (bits 4-7), the
// rest up to a NUL the note string.
#include "sound/synth.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int RUN = 1024;             // samples compared per oscillator_add call
constexpr int BUDGET = 1 << 14;       // samples per input
constexpr float LOUDEST = 1.6f;       // the kick's amplitude factor, the largest of any hit

bool same_sample(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_state(const Oscillator& a, const Oscillator& b) {
    return a.active == b.active && a.position == b.position && a.noise_state == b.noise_state &&
           a.noise_counter == b.noise_counter && same_sample(a.noise_value, b.noise_value) &&
           (a.waveform == WAVE_NOISE || std::memcmp(&a.phase, &b.phase, sizeof a.phase) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 2) return 0;
    std::string notes(reinterpret_cast<const char*>(data + 2), size - 2);
    notes = notes.substr(0, notes.find('\0'));
    VoiceRecord voice;
    voice.waveform = data[0] & 3;  // 3 is a sawtooth
    voice.pulse_width = (data[1] & 15) / 15.0f;
    voice.volume = (data[1] >> 4) / 15.0f;
    voice.notes = notes.c_str();
    const double spu = samples_per_unit(tune_record((data[0] >> 2) % TUNES).tempo);
    const float limit = LOUDEST * voice.volume * 1.0001f;

    Oscillator a = {};
    a.noise_state = 12345;
    const char* cursor = notes.c_str();
    const char* end = cursor + notes.size();
    int budget = BUDGET;
    static float out[RUN];
    NoteToken token;
    while (budget > 0) {
        const char* before = cursor;
        if (!read_note_token(&cursor, &token)) break;
        if (cursor <= before || cursor > end) std::abort();
        if (std::strlen(token.text) > TOKEN_CHARS) std::abort();
        int32_t samples = 0;
        if (!start_token(voice, token, spu, &a, &samples)) continue;
        // The voice plays the token for its time (at least one sample, as the
        // mixer reads the next token no sooner), a run at a time.
        int64_t left = samples < 1 ? 1 : samples;
        while (left > 0 && budget > 0) {
            int n = (int)(left < RUN ? left : RUN);
            if (n > budget) n = budget;
            Oscillator b = a;
            std::memset(out, 0, sizeof(float) * n);
            oscillator_add(&b, out, n);
            for (int i = 0; i < n; ++i) {
                float v = 0.0f + oscillator_next(&a);
                if (!same_sample(v, out[i])) std::abort();
                if (!std::isfinite(v) || std::fabs(v) > limit) std::abort();
            }
            if (!same_state(a, b)) std::abort();
            left -= n;
            budget -= n;
        }
    }
    return 0;
}
