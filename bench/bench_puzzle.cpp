// Puzzle setup costs for the five piece counts on a software renderer: the
// picture decode, the cutting (edges' outlines rasterised, shaded, masked and
// turned into textures) and the whole setup. Play itself allocates nothing
// and is not measured here.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "draw/assets.h"
#include "draw/places.h"
#include "puzzle/internal.h"

namespace {

constexpr int PLACE = 0;

struct Renderer {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Renderer() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        load_assets(renderer);
    }
    ~Renderer() {
        release_puzzle();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The place's picture, or a generated one when it does not decode.
std::vector<unsigned char> picture() {
    std::vector<unsigned char> pixels(PICTURE_W * PICTURE_H * 4);
    unsigned char* decoded = decode_place_picture(PLACE);
    for (int i = 0; i < PICTURE_W * PICTURE_H; ++i) {
        for (int c = 0; c < 4; ++c) {
            pixels[i * 4 + c] = decoded ? decoded[i * 4 + c] : static_cast<unsigned char>(i * (c + 3) >> 4);
        }
    }
    std::free(decoded);
    return pixels;
}

void BM_DecodePicture(benchmark::State& state) {
    Renderer r;
    for (auto _ : state) {
        unsigned char* decoded = decode_place_picture(PLACE);
        benchmark::DoNotOptimize(decoded);
        std::free(decoded);
    }
}
BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);

// Setup step 8 alone: every piece's outline, coverage, shading, mask and
// texture, from a picture already decoded.
void BM_CutPieces(benchmark::State& state) {
    Renderer r;
    const std::vector<unsigned char> pixels = picture();
    setup_puzzle(PLACE, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        release_piece_images();
        state.ResumeTiming();
        cut_pieces(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CutPieces)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);

// The whole setup: release, edges, decode, picture texture, cutting,
// stacking shuffle, scatter.
void BM_SetupPuzzle(benchmark::State& state) {
    Renderer r;
    std::srand(1);
    for (auto _ : state) {
        setup_puzzle(PLACE, static_cast<int>(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetupPuzzle)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
