// Player names outside the glyph atlases: laying out and rasterising one
// name into its texture (what a name costs once, when it first shows or
// changes), drawing a name already in the cache (what it costs per frame),
// and opening the fonts on the first such name. Budget: one name laid out
// and drawn once within 1 ms; a cached name costs one texture copy.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include "draw/assets.h"
#include "text/name_text.h"

namespace {

struct Name { const char* label; const char* text; };
const Name kNames[] = {
    {"japanese", "山田花子"},  {"chinese", "王秀英"},     {"korean", "김민준"},
    {"arabic", "محمد علي"},    {"hebrew", "דנה 2024"},    {"hindi", "अर्जुन"},
    {"bengali", "সৌমিত্র"},    {"thai", "สมชาย"},         {"persian", "فاطمه"},
    {"urdu", "عائشہ ٹیپو"},
};

// The software renderer onto a Logical-screen surface, with the assets.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas() { load_assets(renderer); }
    ~Canvas() {
        clear_name_cache();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Laid out, rasterised, made into a texture and drawn: the cache is emptied
// before each draw, so every iteration does the whole work of a new name.
void BM_NameFirstDraw(benchmark::State& state) {
    Canvas c;
    const Name& n = kNames[state.range(0)];
    const int large = (int)state.range(1);
    draw_name(n.text, 500, 300, large, 1, 0xFFFFFFFF);   // fonts opened before timing
    for (auto _ : state) {
        clear_name_cache();
        benchmark::DoNotOptimize(draw_name(n.text, 500, 300, large, 1, 0xFFFFFFFF));
    }
    state.SetLabel(std::string(n.label) + (large ? " large" : " small"));
}
BENCHMARK(BM_NameFirstDraw)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Layout alone (FriBidi and HarfBuzz), without rasterising.
void BM_NameLayout(benchmark::State& state) {
    const Name& n = kNames[state.range(0)];
    static NameLayout layout;
    lay_out_name(n.text, 0, &layout);
    for (auto _ : state) benchmark::DoNotOptimize(lay_out_name(n.text, 0, &layout));
    state.SetLabel(n.label);
}
BENCHMARK(BM_NameLayout)->DenseRange(0, 9, 1)->Unit(benchmark::kMicrosecond);

// A frame's worth of names already in the cache: the ten names of a full
// map panel and name entry, drawn as each frame draws them.
void BM_CachedNamesPerFrame(benchmark::State& state) {
    Canvas c;
    for (const Name& n : kNames) draw_name(n.text, 576, 300, 0, 0, 0xFFFFFFFF);
    const int made = name_layouts_made();
    for (auto _ : state)
        for (const Name& n : kNames) benchmark::DoNotOptimize(draw_name(n.text, 576, 300, 0, 0, 0xFFFFFFFF));
    state.counters["layouts"] = name_layouts_made() - made;   // 0: nothing laid out again
}
BENCHMARK(BM_CachedNamesPerFrame)->Unit(benchmark::kMicrosecond);

// Atlas names take the glyph text: the same cost as draw_text.
void BM_AtlasNamePerFrame(benchmark::State& state) {
    Canvas c;
    for (auto _ : state) benchmark::DoNotOptimize(draw_name("Karen Blixen", 576, 300, 0, 0, 0xFFFFFFFF));
}
BENCHMARK(BM_AtlasNamePerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The fonts are opened by the first name that needs them; this measures
// that first name (fonts, layout, raster, texture) once, in a fresh process,
// and the memory the process grew by, before the benchmarks run.
int main(int argc, char** argv) {
    {
        Canvas c;
        rusage before, after;
        getrusage(RUSAGE_SELF, &before);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        draw_name(kNames[0].text, 500, 300, 0, 1, 0xFFFFFFFF);
        const Uint64 t1 = SDL_GetPerformanceCounter();
        for (const Name& n : kNames) draw_name(n.text, 500, 300, 0, 1, 0xFFFFFFFF);
        const Uint64 t2 = SDL_GetPerformanceCounter();
        getrusage(RUSAGE_SELF, &after);
        const double f = 1000.0 / (double)SDL_GetPerformanceFrequency();
        std::printf("first non-atlas name, fonts opened: %.3f ms; all ten names' fonts and textures: %.3f ms\n",
                    (double)(t1 - t0) * f, (double)(t2 - t0) * f);
        std::printf("peak resident memory grew by %ld KiB for ten names in every script\n",
                    after.ru_maxrss - before.ru_maxrss);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
