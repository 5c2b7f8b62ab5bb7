// What the synthesizer (synth.cpp) and the block renderer (blocks.cpp) of
// the Oscillator share inside sound/: the ramps, the vibrato and the vector
// types of the block renderer and the mixer.
#pragma once

#include <cmath>
#include <cstdint>

constexpr int ATTACK_SAMPLES = 96;    // 2 ms fade-in of every sound
constexpr int RELEASE_SAMPLES = 240;  // 5 ms fade-out at its end
constexpr float VIBRATO_DEPTH = 0.12f;  // semitones, on notes of 6 units or more

// The vibrato's frequency factor at a position in the note: 5.5 Hz whose
// phase starts with the note.
inline float vibrato_factor(int32_t position, float depth) {
    return exp2f(sinf(2.0f * position * 3.14159f * 5.5f / 48000.0f) * depth / 12.0f);
}

typedef float v4f __attribute__((vector_size(16)));
typedef int32_t v4i __attribute__((vector_size(16)));
typedef float v2f __attribute__((vector_size(8)));
typedef double v2d __attribute__((vector_size(16)));
typedef uint64_t v2u __attribute__((vector_size(16)));
