// Drawing one frame of each screen on the software renderer, as the test
// run and the picture export draw them.
#include "app/loop.h"
#include "app/results.h"
#include "puzzle/puzzle.h"
#include "screens/assets.h"
#include "screens/map.h"
#include "screens/places.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

SDL_Renderer* renderer() {
    static SDL_Renderer* r = [] {
        SDL_Init(0);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* ren = SDL_CreateSoftwareRenderer(s);
        load_assets(ren);
        return ren;
    }();
    return r;
}

void frame(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    draw_frame();   // warm caches: pictures and thumbnails are made once
    for (auto _ : state) {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        draw_frame();
        SDL_RenderPresent(ren);
    }
}

void BM_TitleScreen(benchmark::State& state) {
    renderer();
    set_game_state(STATE_TITLE);
    set_tick_counter(400);   // during a cross-fade: two pictures
    frame(state);
}
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMillisecond);

void BM_MapWithPanel(benchmark::State& state) {
    renderer();
    char path[] = "/tmp/tavlio_bench_XXXXXX";
    int fd = mkstemp(path);
    FILE* f = fdopen(fd, "w");
    for (int p = 0; p < 10; ++p) std::fprintf(f, "rekord %d %d 0 %d Bench\n", p * 5, PIECE_COUNTS[p % 5], 1000 + p);
    std::fclose(f);
    read_results(path);
    unlink(path);
    set_game_state(STATE_MAP);
    map_pointer(1, (int)place_info(0).marker_x, (int)place_info(0).marker_y);
    frame(state);
    map_escape();
    read_results("");
}
BENCHMARK(BM_MapWithPanel)->Unit(benchmark::kMillisecond);

void BM_PuzzleWith150LoosePieces(benchmark::State& state) {
    renderer();
    std::srand(1);
    setup_puzzle(0, 150);
    set_game_state(STATE_PUZZLE);
    frame(state);
    release_puzzle();
}
BENCHMARK(BM_PuzzleWith150LoosePieces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
