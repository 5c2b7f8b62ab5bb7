// Turning the mascot toward a dragged piece, as the draw list does on every
// frame of a drag: his standing picture at its size in a puzzle (150 pixels),
// leaning by angles across the whole lean, turned by the plain walk the
// game first had and by the game's turn_pixels, with and without the
// sprite's opaque area found beforehand; and the cost of finding it.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stb_image.h>

#include <vector>

#include "draw/embedded.h"
#include "draw/sprite_turn.h"
#include "puzzle/puzzle.h"
#include "tests/sprite_turn_reference.h"

namespace {

constexpr int SHEET_CELL = 384;   // the standing cell, at the sheet's corner
constexpr int MASCOT = (int)MASCOT_HOME_SIZE;
constexpr int LEANS = 64;         // angles across the lean, -9 to 9 degrees

// The standing mascot scaled to his size in a puzzle by the software
// renderer, as the draw list keeps him; a soft disc if the sheet is missing.
std::vector<uint32_t> mascot() {
    std::vector<uint32_t> px((size_t)MASCOT * MASCOT, 0);
    const EmbeddedFile f = find_embedded("pictures/sprites.png");
    int w = 0, h = 0, n = 0;
    unsigned char* sheet = f.data ? stbi_load_from_memory(f.data, (int)f.size, &w, &h, &n, 4) : nullptr;
    if (!sheet || w < SHEET_CELL || h < SHEET_CELL) {
        for (int y = 0; y < MASCOT; ++y)
            for (int x = 0; x < MASCOT; ++x)
                if ((x - 75) * (x - 75) + (y - 75) * (y - 75) < 55 * 55) px[(size_t)y * MASCOT + x] = 0xff203040u;
        stbi_image_free(sheet);
        return px;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, MASCOT, MASCOT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* ren = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SHEET_CELL, SHEET_CELL);
    SDL_UpdateTexture(tex, nullptr, sheet, w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 0);
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, tex, nullptr, nullptr);
    SDL_RenderFlush(ren);
    for (int y = 0; y < MASCOT; ++y)
        for (int x = 0; x < MASCOT; ++x) px[(size_t)y * MASCOT + x] = ((const uint32_t*)((const char*)out->pixels + y * out->pitch))[x];
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(out);
    stbi_image_free(sheet);
    return px;
}

const std::vector<uint32_t>& mascot_pixels() {
    static const std::vector<uint32_t> px = mascot();
    return px;
}

double lean(int i) {
    return -9.0 + 18.0 * (i + 0.5) / LEANS;
}

enum Turner { PLAIN, GAME, GAME_WITH_AREA };

// state.range(0) is the TurnLanes turn_pixels blends in.
void turn_mascot(benchmark::State& state, Turner turner) {
    if (turner != PLAIN && !set_turn_lanes((TurnLanes)state.range(0))) {
        state.SkipWithError("not on this processor");
        return;
    }
    const std::vector<uint32_t>& src = mascot_pixels();
    const SDL_FPoint centre = {MASCOT / 2.0f, MASCOT / 2.0f};
    const SDL_Rect area = sprite_opaque_area(src.data(), MASCOT, MASCOT, MASCOT);
    std::vector<uint32_t> out((size_t)2 * MASCOT * 2 * MASCOT);
    int i = 0;
    for (auto _ : state) {
        const double angle = lean(i++ % LEANS);
        TurnBox box;
        turn_box(MASCOT, MASCOT, angle, centre, &box);
        if (turner == PLAIN)
            reference::turn_pixels(src.data(), MASCOT, MASCOT, MASCOT, angle, centre, box, out.data(), box.w);
        else
            turn_pixels(src.data(), MASCOT, MASCOT, MASCOT, angle, centre, box, out.data(), box.w,
                        turner == GAME_WITH_AREA ? &area : nullptr);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_TurnMascotPlain(benchmark::State& state) { turn_mascot(state, PLAIN); }
void BM_TurnMascot(benchmark::State& state) { turn_mascot(state, GAME); }
void BM_TurnMascotWithArea(benchmark::State& state) { turn_mascot(state, GAME_WITH_AREA); }

void BM_MascotOpaqueArea(benchmark::State& state) {
    const std::vector<uint32_t>& src = mascot_pixels();
    for (auto _ : state) benchmark::DoNotOptimize(sprite_opaque_area(src.data(), MASCOT, MASCOT, MASCOT));
}

}  // namespace

BENCHMARK(BM_TurnMascotPlain);
// Each of the ways turn_pixels blends: plain, SSE2, AVX2.
BENCHMARK(BM_TurnMascot)->DenseRange(0, 2);
BENCHMARK(BM_TurnMascotWithArea)->DenseRange(0, 2);
BENCHMARK(BM_MascotOpaqueArea);

BENCHMARK_MAIN();
