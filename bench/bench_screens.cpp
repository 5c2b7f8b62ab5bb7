// Drawing one frame of each screen on the software renderer, as the test
// run and the picture export draw them.
#include "app/loop.h"
#include "data/results.h"
#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"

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
    map_pointer(POINTER_PRESS, (int)place_info(0).marker_x, (int)place_info(0).marker_y);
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

// A 150-piece puzzle with a piece being dragged: the pointer moves a few
// units every frame. Drawn in full, as the headless modes draw, and through
// the kept canvas, where only the regions the piece left and entered (and
// the breathing mascot) are drawn again. Both end with the picture on the
// "window" (the surface), as presenting would.
void drag_setup(int* x, int* y) {
    std::srand(1);
    setup_puzzle(0, 150);
    set_game_state(STATE_PUZZLE);
    const Puzzle& z = current_puzzle();
    const Piece& p = z.pieces[z.stacking[z.piece_count - 1]];
    *x = (int)(p.x + 0.625f * (p.mask_x + p.mask_w / 2));
    *y = (int)(p.y + 0.625f * (p.mask_y + p.mask_h / 2));
    puzzle_pointer(POINTER_MOTION, *x, *y);
    puzzle_pointer(POINTER_PRESS, *x, *y);
}

void drag_step(int i, int x, int y) {
    // Back and forth over the board and the pieces around it.
    const int dx = (i % 120 < 60) ? (i % 60) * 5 : (60 - i % 60) * 5;
    puzzle_pointer(POINTER_MOTION, x + dx, y + (i % 40 < 20 ? i % 20 : 20 - i % 20) * 3);
    puzzle_tick();
}

void BM_PuzzleDraggedPieceFull(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    int x, y, i = 0;
    drag_setup(&x, &y);
    for (auto _ : state) {
        drag_step(i++, x, y);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        draw_frame();
        SDL_RenderPresent(ren);
    }
    release_puzzle();
}
BENCHMARK(BM_PuzzleDraggedPieceFull)->Unit(benchmark::kMillisecond);

void BM_PuzzleDraggedPieceIncremental(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    int x, y, i = 0;
    drag_setup(&x, &y);
    canvas_open(ren, SDL_PIXELFORMAT_ARGB8888);
    long drawn = 0, frames = 0;
    for (auto _ : state) {
        drag_step(i++, x, y);
        frame_begin();
        draw_frame();
        if (frame_end()) canvas_present();
        drawn += last_frame_report().drawn;
        ++frames;
    }
    state.counters["commands_drawn"] = frames ? (double)drawn / frames : 0;
    canvas_close();
    release_puzzle();
}
BENCHMARK(BM_PuzzleDraggedPieceIncremental)->Unit(benchmark::kMillisecond);

// The same puzzle with nobody touching it: the clock once a second and the
// mascot's breathing are all that change.
void BM_PuzzleIdleIncremental(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    std::srand(1);
    setup_puzzle(0, 150);
    set_game_state(STATE_PUZZLE);
    canvas_open(ren, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        puzzle_tick();
        frame_begin();
        draw_frame();
        if (frame_end()) canvas_present();
    }
    canvas_close();
    release_puzzle();
}
BENCHMARK(BM_PuzzleIdleIncremental)->Unit(benchmark::kMillisecond);

// The map left alone with the pointer still, no place visited: the flags
// pulse and Pibo blinks. The argument is the ticks between frames: 1 at the
// full pace, 4 at rest. Counts the share of frames that change, the
// commands drawn again and the pixels of the box around all the regions
// drawn again, per frame.
void BM_MapIdleIncremental(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    set_game_state(STATE_MAP);
    canvas_open(ren, SDL_PIXELFORMAT_ARGB8888);
    long changed = 0, frames = 0, pixels = 0, drawn = 0;
    for (auto _ : state) {
        for (int t = 0; t < state.range(0); ++t) map_tick();
        frame_begin();
        draw_frame();
        if (frame_end()) canvas_present();
        const FrameReport r = last_frame_report();
        changed += r.changed;
        pixels += r.changed ? (long)r.region.w * r.region.h : 0;
        drawn += r.drawn;
        ++frames;
    }
    state.counters["changed_share"] = frames ? (double)changed / frames : 0;
    state.counters["commands_drawn"] = frames ? (double)drawn / frames : 0;
    state.counters["union_pixels"] = frames ? (double)pixels / frames : 0;
    canvas_close();
}
BENCHMARK(BM_MapIdleIncremental)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The same map with its clock held: nothing changes, so this is the cost of
// recording and comparing a frame alone.
void BM_MapStillRecording(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    set_game_state(STATE_MAP);
    canvas_open(ren, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        frame_begin();
        draw_frame();
        if (frame_end()) canvas_present();
    }
    canvas_close();
}
BENCHMARK(BM_MapStillRecording)->Unit(benchmark::kMicrosecond);

// The same puzzle with its clock held: the cost of recording and comparing
// a frame in which nothing changes.
void BM_PuzzleStillRecording(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    std::srand(1);
    setup_puzzle(0, 150);
    set_game_state(STATE_PUZZLE);
    canvas_open(ren, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        frame_begin();
        draw_frame();
        if (frame_end()) canvas_present();
    }
    canvas_close();
    release_puzzle();
}
BENCHMARK(BM_PuzzleStillRecording)->Unit(benchmark::kMicrosecond);

// The title left alone, tick after tick through whole slideshow periods:
// mostly the mascots and the blinking line, one second in seven the
// cross-fade, when every pixel changes.
void BM_TitleIdleIncremental(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    set_game_state(STATE_TITLE);
    canvas_open(ren, SDL_PIXELFORMAT_ARGB8888);
    int t = 0;
    for (auto _ : state) {
        set_tick_counter(t++ % 840);
        frame_begin();
        draw_frame();
        if (frame_end()) canvas_present();
    }
    canvas_close();
}
BENCHMARK(BM_TitleIdleIncremental)->Unit(benchmark::kMillisecond)->Iterations(840);

// The cross-fade alone.
void BM_TitleCrossFadeIncremental(benchmark::State& state) {
    SDL_Renderer* ren = renderer();
    set_game_state(STATE_TITLE);
    canvas_open(ren, SDL_PIXELFORMAT_ARGB8888);
    int t = 0;
    for (auto _ : state) {
        set_tick_counter(361 + t++ % 59);
        frame_begin();
        draw_frame();
        if (frame_end()) canvas_present();
    }
    canvas_close();
}
BENCHMARK(BM_TitleCrossFadeIncremental)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
