// Cost of drawing phrases: the layout arithmetic alone, and a whole phrase
// with glyph-text arguments drawn onto a software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "draw/assets.h"
#include "text/language.h"
#include "text/phrases.h"

namespace {

void BM_LayoutPlacesDone(benchmark::State& state) {
    set_language((int)state.range(0));
    const char* const args[MAX_PHRASE_ARGS] = {"17", "50", nullptr, nullptr};
    PhraseTables tables = phrase_tables(current_language()), danish = phrase_tables(0);
    PhraseCopy copies[MAX_PHRASE_COPIES];
    for (auto _ : state) {
        int n = 0;
        int w = plan_phrase_fit(tables, danish, 11, 500, 536, 0, 1, 968, args, copies, MAX_PHRASE_COPIES, &n);
        benchmark::DoNotOptimize(w);
        benchmark::DoNotOptimize(copies[0]);
    }
}
BENCHMARK(BM_LayoutPlacesDone)->Arg(0)->Arg(21);

// A title screen's worth of text: phrases 4 to 9 and 11, drawn at 1000 x 736.
// One renderer for the whole program, as in the game (the phrase textures
// belong to it).
void BM_DrawTitlePhrases(benchmark::State& state) {
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
    static SDL_Renderer* renderer = [] {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        load_assets(r);
        return r;
    }();
    (void)renderer;
    set_language((int)state.range(0));
    uint32_t white = rgba(255, 236, 200, 255);
    for (auto _ : state) {
        int w = 0;
        for (int p = PHRASE_PUZZLES_OF_THE_REALM; p <= PHRASE_WINDOW_KEYS; ++p) w += draw_phrase(p, 500, 300 + 34 * p, 0, 1, white);
        w += draw_phrase(PHRASE_LANGUAGE_KEY, 500, 500, 0, 1, white, phrase_ref_arg(PHRASE_LANGUAGE_NAME));
        w += draw_phrase(PHRASE_PLACES_DONE, 500, 536, 0, 1, white, format_number(17), format_number(50));
        w += draw_phrase(PHRASE_CLICK_TO_BEGIN, 500, 608, 1, 1, white);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_DrawTitlePhrases)->Arg(0)->Arg(23)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
