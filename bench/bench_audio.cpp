// The audio callback's work: render_audio in buffers of 1024 samples with the
// four-voice fanfare (tune 4) playing and all six effect slots busy. The
// counter "x_realtime" is seconds of sound made per second of work on one
// core; the callback needs 1, the target is 1000.
//
//   cmake --build build --target bench_audio
//   ./build/bench/bench_audio --benchmark_filter=Tune4
#include "sound/effects.h"
#include "sound/synth.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int BUFFER_SAMPLES = 1024;

// Refills the free slots with a mix of chimes, swishes and blips.
void keep_slots_busy(int* next_effect) {
    for (int s = 0; s < EFFECT_SLOTS; ++s) {
        if (effect_slot(s).effect >= 0) continue;
        play_effect(*next_effect);
        *next_effect = (*next_effect + 1) % EFFECTS;
    }
}

void BM_RenderAudioTune4SixEffects(benchmark::State& state) {
    select_tune(-1);
    select_tune(4);
    set_volumes(80, 100);
    int next_effect = 0;
    int16_t buffer[BUFFER_SAMPLES];
    long samples = 0;
    for (auto _ : state) {
        keep_slots_busy(&next_effect);
        render_audio(buffer, BUFFER_SAMPLES);
        benchmark::DoNotOptimize(buffer);
        samples += BUFFER_SAMPLES;
    }
    state.SetItemsProcessed(samples);
    state.counters["x_realtime"] =
        benchmark::Counter((double)samples / SAMPLE_RATE, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAudioTune4SixEffects)->MinTime(2.0);

// The same with the slowest music: the title tune, whose melody has long
// notes with vibrato, and no effects.
void BM_RenderAudioTune0(benchmark::State& state) {
    select_tune(-1);
    select_tune(0);
    int16_t buffer[BUFFER_SAMPLES];
    long samples = 0;
    for (auto _ : state) {
        render_audio(buffer, BUFFER_SAMPLES);
        benchmark::DoNotOptimize(buffer);
        samples += BUFFER_SAMPLES;
    }
    state.SetItemsProcessed(samples);
    state.counters["x_realtime"] =
        benchmark::Counter((double)samples / SAMPLE_RATE, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAudioTune0)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
