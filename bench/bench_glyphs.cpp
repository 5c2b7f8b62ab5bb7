// Glyph text costs: measuring and drawing one line of free text, and the
// table lookup per character.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "draw/assets.h"
#include "text/glyphs.h"

namespace {

const char* const kTexts[] = {"Ærøskøbing", "Tórshavn 12:34", "Příliš žluťoučký kůň", "Українська",
                              "Tiếng Việt"};

void BM_MeasureText(benchmark::State& state) {
    for (auto _ : state)
        for (const char* t : kTexts) benchmark::DoNotOptimize(measure_text(t, 0));
}
BENCHMARK(BM_MeasureText);

void BM_GlyphIndex(benchmark::State& state) {
    int cp = 0x20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(glyph_index(cp));
        cp = cp == 0x2019 ? 0x20 : cp + 1;
    }
}
BENCHMARK(BM_GlyphIndex);

// Drawing through the software renderer onto a Logical-screen surface
// (copies draw nothing when the atlas textures are not made).
void BM_DrawText(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    load_assets(renderer);
    const int large = (int)state.range(0);
    for (auto _ : state)
        for (const char* t : kTexts)
            benchmark::DoNotOptimize(draw_text(t, 500, 300, large, 1, rgba(255, 230, 120, 255)));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawText)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
