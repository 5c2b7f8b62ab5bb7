// oscillator_add: the samples of oscillator_next, a block at a time.
//
// Exactness of the phase: every step added to the phase is a float value
// (f / 48000 in single precision) widened to double. For frequencies from
// 1 Hz up, such a step is a whole multiple of 2^-52, and so is the phase,
// which starts at 0. Sums of multiples of 2^-52 below 2 are exact in double
// precision, so the phase is exactly (steps so far) mod 1 and can be kept as
// an integer count of 2^-52 modulo 2^52 - the same values oscillator_next
// computes, without its slow chain of dependent double additions.
#include "sound/synth.h"

#include "sound/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int BLOCK = 128;  // samples per pass of the general path

constexpr double PHASE_STEPS = 4503599627370496.0;  // 2^52 steps of the phase per period
constexpr uint64_t PHASE_MASK = (1ull << 52) - 1;
constexpr uint64_t ONE_BITS = 0x3FF0000000000000ull;  // bit pattern of 1.0
constexpr double LOWEST_BLOCK_FREQUENCY = 1.0;
constexpr double HIGHEST_BLOCK_FREQUENCY = 40000.0;

// The vibrato factors of the notes' common depth, by position in the note,
// computed once as they are first needed (on whichever thread renders).
constexpr int32_t VIBRATO_TABLE = 196608;  // longer than any note of the tunes
float g_vibrato[VIBRATO_TABLE];
int32_t g_vibrato_ready = 0;

inline bool whole_phase_steps(double value) {
    double steps = value * PHASE_STEPS;
    return steps >= 0.0 && steps < PHASE_STEPS && (double)(uint64_t)steps == steps;
}

// The block path needs an exact phase (see above), frequencies it covers,
// and positions that cannot overflow. Anything else goes sample by sample
// through oscillator_next.
bool block_path_fits(const Oscillator& o) {
    if (o.length > INT32_MAX - BLOCK || o.position < 0) return false;
    if (o.waveform == WAVE_NOISE) return true;
    if (!whole_phase_steps(o.phase)) return false;
    // A vibrato of up to an octave at most doubles or halves the frequency.
    const float depth = o.vibrato_depth < 0.0f ? -o.vibrato_depth : o.vibrato_depth;
    if (!(depth <= 12.0f)) return false;
    const double spread = depth == 0.0f ? 1.0 : 2.0;
    const double low = o.start_frequency < o.end_frequency ? o.start_frequency : o.end_frequency;
    const double high = o.start_frequency < o.end_frequency ? o.end_frequency : o.start_frequency;
    return low >= LOWEST_BLOCK_FREQUENCY * spread && high * spread < HIGHEST_BLOCK_FREQUENCY;
}

// The phase as a double from its count of steps: exact.
inline v2d phase_of(v2u steps) { return (v2d)(steps | ONE_BITS) - 1.0; }

// (float)phase of four phases given in steps of 2^-52.
inline v4f phases_as_floats(v2u low, v2u high) {
#if defined(__SSE2__)
    return (v4f)_mm_movelh_ps(_mm_cvtpd_ps((__m128d)phase_of(low)), _mm_cvtpd_ps((__m128d)phase_of(high)));
#else
    v2f l = __builtin_convertvector(phase_of(low), v2f);
    v2f h = __builtin_convertvector(phase_of(high), v2f);
    return (v4f){l[0], l[1], h[0], h[1]};
#endif
}

// One tonal wave value from (float)phase.
inline float tone_value(int32_t waveform, float phase, float pulse_width) {
    if (waveform == WAVE_TRIANGLE) return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    if (waveform == WAVE_PULSE) return phase < pulse_width ? 1.0f : -1.0f;
    return 2.0f * phase - 1.0f;
}

// The vibrato factors of positions [0, end), computed if not yet known.
inline const float* vibrato_factors(int32_t end) {
    for (; g_vibrato_ready < end; ++g_vibrato_ready)
        g_vibrato[g_vibrato_ready] = vibrato_factor(g_vibrato_ready, VIBRATO_DEPTH);
    return g_vibrato;
}

// The phase step of a frequency in units of 2^-52: (double)(f / 48000) is a
// multiple of 2^-52 below 1 (see above), and so a whole number below 2^52.
inline uint64_t phase_increment(float frequency) {
    return (uint64_t)((double)(frequency / 48000.0f) * PHASE_STEPS);
}

// How m samples from position pos of a sound of the given length split into
// quads: [0, head) and [head + middle, total) touch the attack or the release
// and need the ramps, the middle ones do not; m mod 4 samples are left over.
struct RampSplit {
    int head, middle, total;
};

RampSplit split_ramps(int32_t pos, int32_t length, int m) {
    int plain_from = ATTACK_SAMPLES - pos;
    plain_from = plain_from < 0 ? 0 : plain_from > m ? m : plain_from;
    int plain_to = length - RELEASE_SAMPLES + 1 - pos;
    plain_to = plain_to < plain_from ? plain_from : plain_to > m ? m : plain_to;
    RampSplit split;
    split.total = m / 4;
    split.head = std::min((plain_from + 3) / 4, split.total);
    split.middle = std::max(0, std::min(plain_to / 4, split.total) - split.head);
    return split;
}

// Four samples at a time of a tone of constant base frequency, without ramps:
// 4 x quads samples from position pos, the phase starting at phase (in steps
// of 2^-52). A steady tone advances by increment; with vibrato the frequency
// of each sample is base x factors[position].
template <int WAVEFORM, bool VIBRATO, bool RAMPS>
__attribute__((noinline)) uint64_t tone_quads(float* out, int quads, int32_t pos, int32_t length, float sa, float da,
                                          uint64_t phase, uint64_t increment, float base, const float* factors,
                                          float width) {
    const float flength = (float)length;
    v4i p = {pos, pos + 1, pos + 2, pos + 3};
    // The four phases of a quad in two 128-bit halves.
    v2u low = {(phase + increment) & PHASE_MASK, (phase + 2 * increment) & PHASE_MASK};
    v2u high = {(phase + 3 * increment) & PHASE_MASK, (phase + 4 * increment) & PHASE_MASK};
    const v2u advance = {4 * increment, 4 * increment};
    const v2d whole = {PHASE_STEPS, PHASE_STEPS};  // adding 2^52 leaves a whole number below 2^52 in the low bits
    for (int q = 0; q < quads; ++q, out += 4) {
        if constexpr (VIBRATO) {
            v4f f;
            std::memcpy(&f, factors + pos + 4 * q, sizeof f);
            v4f steps = base * f / 48000.0f;
            v2d s_low = {(double)steps[0], (double)steps[1]};
            v2d s_high = {(double)steps[2], (double)steps[3]};
            v2u i_low = (v2u)(s_low * PHASE_STEPS + whole) & PHASE_MASK;
            v2u i_high = (v2u)(s_high * PHASE_STEPS + whole) & PHASE_MASK;
            const uint64_t first = phase + i_low[0];
            const uint64_t second = first + i_low[1];
            const uint64_t third = second + i_high[0];
            phase = (third + i_high[1]) & PHASE_MASK;
            low = (v2u){first, second} & PHASE_MASK;
            high = (v2u){third, phase};
            high &= PHASE_MASK;
        }
        const v4f pf = __builtin_convertvector(p, v4f);
        v4f a = sa + pf / flength * da;
        if constexpr (RAMPS) {
            // a x position / 96 in the attack, then a x (length - position) / 240 in the release.
            v4i attack = p < ATTACK_SAMPLES;
            a = (v4f)(((v4i)(a * pf / (float)ATTACK_SAMPLES) & attack) | ((v4i)a & ~attack));
            const v4i to_end = length - p;
            v4i release = to_end < RELEASE_SAMPLES;
            a = (v4f)(((v4i)(a * __builtin_convertvector(to_end, v4f) / (float)RELEASE_SAMPLES) & release) |
                      ((v4i)a & ~release));
        }
        const v4f ph = phases_as_floats(low, high);
        v4f w;
        if constexpr (WAVEFORM == WAVE_TRIANGLE) {
            v4i rising = ph < 0.5f;
            w = (v4f)(((v4i)(4.0f * ph - 1.0f) & rising) | ((v4i)(3.0f - 4.0f * ph) & ~rising));
        } else if constexpr (WAVEFORM == WAVE_PULSE) {
            v4i on = ph < width;
            w = (v4f)(((v4i)(v4f){1.0f, 1.0f, 1.0f, 1.0f} & on) | ((v4i)(v4f){-1.0f, -1.0f, -1.0f, -1.0f} & ~on));
        } else {
            w = 2.0f * ph - 1.0f;
        }
        v4f sum;
        std::memcpy(&sum, out, sizeof sum);
        sum += a * w;
        std::memcpy(out, &sum, sizeof sum);
        p += 4;
        if constexpr (!VIBRATO) {
            low = (low + advance) & PHASE_MASK;
            high = (high + advance) & PHASE_MASK;
        }
    }
    if constexpr (!VIBRATO) phase = (phase + (uint64_t)(4 * quads) * increment) & PHASE_MASK;
    return phase;
}

template <bool VIBRATO, bool RAMPS>
uint64_t tone_quads_of(int32_t waveform, float* out, int quads, int32_t pos, int32_t length, float sa, float da,
                       uint64_t phase, uint64_t increment, float base, const float* factors, float width) {
    if (waveform == WAVE_TRIANGLE)
        return tone_quads<WAVE_TRIANGLE, VIBRATO, RAMPS>(out, quads, pos, length, sa, da, phase, increment, base,
                                                         factors, width);
    if (waveform == WAVE_PULSE)
        return tone_quads<WAVE_PULSE, VIBRATO, RAMPS>(out, quads, pos, length, sa, da, phase, increment, base,
                                                      factors, width);
    return tone_quads<-1, VIBRATO, RAMPS>(out, quads, pos, length, sa, da, phase, increment, base, factors, width);
}

// m samples of a tonal Oscillator of constant base frequency (a note, a
// chime) that does not reach its end; factors holds the vibrato factors by
// position, or is null for a tone without vibrato. Four samples at a time in
// one pass; the last m mod 4 one at a time.
void render_tone(Oscillator* o, float* out, int m, const float* factors) {
    const int32_t pos = o->position;
    const int32_t length = o->length;
    const float flength = (float)length;
    const float sa = o->start_amplitude;
    const float da = o->end_amplitude - o->start_amplitude;
    const int32_t waveform = o->waveform;
    const float width = o->pulse_width;
    const float base = (float)o->start_frequency;
    const uint64_t increment = phase_increment(base);
    uint64_t phase = (uint64_t)(o->phase * PHASE_STEPS);

    auto one_sample = [&](int j) {
        const int32_t p = pos + j;
        float t = (float)p / flength;
        float a = sa + t * da;
        if (p < ATTACK_SAMPLES) a = a * p / ATTACK_SAMPLES;
        if (length - p < RELEASE_SAMPLES) a = a * (length - p) / RELEASE_SAMPLES;
        phase = (phase + (factors ? phase_increment(base * factors[p]) : increment)) & PHASE_MASK;
        out[j] += a * tone_value(waveform, (float)((double)phase / PHASE_STEPS), width);
    };

    // Quads that touch the attack or the release apply the ramps lane by lane.
    auto quads = [&](int from, int count, bool ramps) {
        if (count <= 0) return;
        const int32_t at = pos + from;
        if (factors && ramps)
            phase = tone_quads_of<true, true>(waveform, out + from, count, at, length, sa, da, phase, 0, base, factors,
                                              width);
        else if (factors)
            phase = tone_quads_of<true, false>(waveform, out + from, count, at, length, sa, da, phase, 0, base,
                                               factors, width);
        else if (ramps)
            phase = tone_quads_of<false, true>(waveform, out + from, count, at, length, sa, da, phase, increment,
                                               base, nullptr, width);
        else
            phase = tone_quads_of<false, false>(waveform, out + from, count, at, length, sa, da, phase, increment,
                                                base, nullptr, width);
    };
    const RampSplit split = split_ramps(pos, length, m);
    quads(0, split.head, true);
    quads(4 * split.head, split.middle, false);
    quads(4 * (split.head + split.middle), split.total - split.head - split.middle, true);
    int j = 4 * split.total;
    for (; j < m; ++j) one_sample(j);
    o->phase = (double)phase / PHASE_STEPS;
    o->position = pos + m;
}

// Four samples at a time of noise: 4 x quads samples from position pos,
// sliding in frequency or steady, with or without ramps. The counter, the
// generator state and the held value live in the Oscillator.
template <bool SLIDE, bool RAMPS>
__attribute__((noinline)) void noise_quads(Oscillator* o, float* out, int quads, int32_t pos) {
    const int32_t length = o->length;
    const float flength = (float)length;
    const float sa = o->start_amplitude;
    const float da = o->end_amplitude - o->start_amplitude;
    const double sf = o->start_frequency;
    const double df = o->end_frequency - o->start_frequency;
    const int32_t steady_hold = (int32_t)(48000.0f / ((float)sf + 1.0f));
    // The hold of one sample, as oscillator_next finds it.
    auto hold_at = [&](int32_t position) {
        const float f = (float)(sf + (float)position / flength * df);
        return (int32_t)(48000.0f / (f + 1.0f));
    };
    // A slide moves the hold one way, so the smaller end bounds them all:
    // while the counter stays below it the value is held without looking.
    const int32_t first = SLIDE ? hold_at(pos) : steady_hold;
    const int32_t last = SLIDE ? hold_at(pos + 4 * quads - 1) : steady_hold;
    const int32_t least = first < last ? first : last;
    int32_t counter = o->noise_counter;
    uint32_t state = o->noise_state;
    float held = o->noise_value;
    v4i p = {pos, pos + 1, pos + 2, pos + 3};
    for (int q = 0; q < quads; ++q, out += 4, p += 4) {
        const v4f pf = __builtin_convertvector(p, v4f);
        const v4f t = pf / flength;
        v4f a = sa + t * da;
        if constexpr (RAMPS) {
            v4i attack = p < ATTACK_SAMPLES;
            a = (v4f)(((v4i)(a * pf / (float)ATTACK_SAMPLES) & attack) | ((v4i)a & ~attack));
            const v4i to_end = length - p;
            v4i release = to_end < RELEASE_SAMPLES;
            a = (v4f)(((v4i)(a * __builtin_convertvector(to_end, v4f) / (float)RELEASE_SAMPLES) & release) |
                      ((v4i)a & ~release));
        }
        v4f w;
        if (counter + 4 < least) {
            counter += 4;
            w = (v4f){held, held, held, held};
        } else {
            v4i hold = {steady_hold, steady_hold, steady_hold, steady_hold};
            if constexpr (SLIDE) {
                const v2d t_low = {(double)t[0], (double)t[1]};
                const v2d t_high = {(double)t[2], (double)t[3]};
                const v2f f_low = __builtin_convertvector(sf + t_low * df, v2f);
                const v2f f_high = __builtin_convertvector(sf + t_high * df, v2f);
                const v4f f = {f_low[0], f_low[1], f_high[0], f_high[1]};
                hold = __builtin_convertvector(48000.0f / (f + 1.0f), v4i);
            }
            for (int k = 0; k < 4; ++k) {
                counter += 1;
                if (counter >= hold[k]) {
                    counter = 0;
                    state = state * 1103515245u + 12345u;
                    held = (float)((state >> 16) & 0x7FFF) / 16384.0f - 1.0f;
                }
                w[k] = held;
            }
        }
        v4f sum;
        std::memcpy(&sum, out, sizeof sum);
        sum += a * w;
        std::memcpy(out, &sum, sizeof sum);
    }
    o->noise_counter = counter;
    o->noise_state = state;
    o->noise_value = held;
}

// m samples of noise without vibrato that does not reach its end: four at
// a time, the last m mod 4 one by one through oscillator_next.
void render_noise(Oscillator* o, float* out, int m) {
    const bool slide = o->start_frequency != o->end_frequency;
    const RampSplit split = split_ramps(o->position, o->length, m);
    auto quads = [&](int from, int count, bool ramps) {
        if (count <= 0) return;
        const int32_t at = o->position + from;
        if (slide && ramps) noise_quads<true, true>(o, out + from, count, at);
        else if (slide) noise_quads<true, false>(o, out + from, count, at);
        else if (ramps) noise_quads<false, true>(o, out + from, count, at);
        else noise_quads<false, false>(o, out + from, count, at);
    };
    const int32_t pos = o->position;
    quads(0, split.head, true);
    quads(4 * split.head, split.middle, false);
    quads(4 * (split.head + split.middle), split.total - split.head - split.middle, true);
    o->position = pos + 4 * split.total;
    for (int j = 4 * split.total; j < m; ++j) out[j] += oscillator_next(o);
}

// The general path: m (1 to BLOCK) samples of an active Oscillator that does
// not reach its end - tonal slides (the interface blip), vibratos other than
// the notes', noise with a vibrato - in passes over the block: amplitudes,
// frequencies, wave values, output.
void render_block(Oscillator* o, float* out, int m) {
    alignas(16) float t[BLOCK];
    alignas(16) float a[BLOCK];
    alignas(16) float f[BLOCK];
    alignas(16) float w[BLOCK];
    alignas(16) uint64_t steps[BLOCK];
    const int32_t pos = o->position;
    const int32_t length = o->length;
    const int quads = (m + 3) / 4;

    // t = position / length and the amplitude slide, four samples at a time.
    const float flength = (float)length;
    const float sa = o->start_amplitude;
    const float da = o->end_amplitude - o->start_amplitude;
    v4i p = {pos, pos + 1, pos + 2, pos + 3};
    const v4i four = {4, 4, 4, 4};
    for (int q = 0; q < quads; ++q, p += four) {
        v4f tq = __builtin_convertvector(p, v4f) / flength;
        *(v4f*)(t + 4 * q) = tq;
        *(v4f*)(a + 4 * q) = sa + tq * da;
    }
    // Attack and release ramps on the few samples they touch.
    for (int j = 0; j < m && pos + j < ATTACK_SAMPLES; ++j) a[j] = a[j] * (pos + j) / ATTACK_SAMPLES;
    int release_from = length - RELEASE_SAMPLES + 1 - pos;
    for (int j = release_from > 0 ? release_from : 0; j < m; ++j)
        a[j] = a[j] * (length - (pos + j)) / RELEASE_SAMPLES;

    // Frequency: constant without a slide or vibrato.
    const bool steady = o->start_frequency == o->end_frequency && o->vibrato_depth == 0.0f;
    const float steady_f = (float)o->start_frequency;
    if (!steady) {
        const double sf = o->start_frequency;
        const double df = o->end_frequency - o->start_frequency;
        for (int j = 0; j < 4 * quads; j += 2) {
            v2d tj = {(double)t[j], (double)t[j + 1]};
            v2f fj = __builtin_convertvector(sf + tj * df, v2f);
            std::memcpy(f + j, &fj, sizeof fj);
        }
        if (o->vibrato_depth != 0.0f)
            for (int j = 0; j < m; ++j) f[j] = f[j] * vibrato_factor(pos + j, o->vibrato_depth);
    }

    if (o->waveform == WAVE_NOISE) {
        int32_t counter = o->noise_counter;
        uint32_t state = o->noise_state;
        float held = o->noise_value;
        for (int j = 0; j < m; ++j) {
            counter += 1;
            if (counter >= (int32_t)(48000.0f / ((steady ? steady_f : f[j]) + 1.0f))) {
                counter = 0;
                state = state * 1103515245u + 12345u;
                held = (float)((state >> 16) & 0x7FFF) / 16384.0f - 1.0f;
            }
            w[j] = held;
        }
        o->noise_counter = counter;
        o->noise_state = state;
        o->noise_value = held;
    } else {
        // A slide or a vibrato: the phase in steps of 2^-52, each its own
        // increment; w first holds (float)phase.
        for (int j = m; j < 4 * quads; ++j) w[j] = 0.0f;
        if (m & 1) steps[m] = 0;
        uint64_t phase = (uint64_t)(o->phase * PHASE_STEPS);
        for (int j = 0; j < m; ++j) {
            phase = (phase + phase_increment(f[j])) & PHASE_MASK;
            steps[j] = phase;
        }
        for (int j = 0; j < m; j += 2) {
            v2u lanes = {steps[j], steps[j + 1]};
            v2f pair = __builtin_convertvector(phase_of(lanes), v2f);
            std::memcpy(w + j, &pair, sizeof pair);
        }
        o->phase = (double)phase / PHASE_STEPS;
        // (float)phase < 0.5f exactly when phase < 0.4999999850988388.
        const v4f half = {0.5f, 0.5f, 0.5f, 0.5f};
        const v4f width = {o->pulse_width, o->pulse_width, o->pulse_width, o->pulse_width};
        const v4i plus_one = (v4i)(v4f){1.0f, 1.0f, 1.0f, 1.0f};
        const v4i minus_one = (v4i)(v4f){-1.0f, -1.0f, -1.0f, -1.0f};
        const int32_t waveform = o->waveform;
        for (int q = 0; q < quads; ++q) {
            v4f ph = *(v4f*)(w + 4 * q);
            v4f value;
            if (waveform == WAVE_TRIANGLE) {
                v4i rising = ph < half;
                v4i up = (v4i)(4.0f * ph - 1.0f);
                v4i down = (v4i)(3.0f - 4.0f * ph);
                value = (v4f)((up & rising) | (down & ~rising));
            } else if (waveform == WAVE_PULSE) {
                v4i high = ph < width;
                value = (v4f)((plus_one & high) | (minus_one & ~high));
            } else {
                value = 2.0f * ph - 1.0f;
            }
            *(v4f*)(w + 4 * q) = value;
        }
    }

    // Add a x w to the output.
    int j = 0;
    for (; j + 4 <= m; j += 4) {
        v4f sum;
        std::memcpy(&sum, out + j, sizeof sum);
        sum += *(v4f*)(a + j) * *(v4f*)(w + j);
        std::memcpy(out + j, &sum, sizeof sum);
    }
    for (; j < m; ++j) out[j] += a[j] * w[j];
    o->position = pos + m;
}

}  // namespace

void oscillator_add(Oscillator* o, float* out, int count) {
    if (count <= 0 || !o->active) return;
    int64_t left = (int64_t)o->length - o->position;
    if (left <= 0) {
        o->active = 0;
        return;
    }
    if (!block_path_fits(*o)) {
        for (int i = 0; i < count; ++i) out[i] += oscillator_next(o);
        return;
    }
    int n = count < left ? count : (int)left;
    if (o->waveform != WAVE_NOISE && o->start_frequency == o->end_frequency) {
        if (o->vibrato_depth == 0.0f) {
            render_tone(o, out, n, nullptr);
        } else if (o->vibrato_depth == VIBRATO_DEPTH && o->position + n <= VIBRATO_TABLE) {
            render_tone(o, out, n, vibrato_factors(o->position + n));
        } else {
            for (int done = 0; done < n; done += BLOCK) render_block(o, out + done, n - done < BLOCK ? n - done : BLOCK);
        }
    } else if (o->waveform == WAVE_NOISE && o->vibrato_depth == 0.0f) {
        render_noise(o, out, n);
    } else {
        for (int done = 0; done < n; done += BLOCK) render_block(o, out + done, n - done < BLOCK ? n - done : BLOCK);
    }
    // The call after the last sample switches the Oscillator off.
    if (count > n) o->active = 0;
}

