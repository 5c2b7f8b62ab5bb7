// The player's own pictures: importing a 12-megapixel photo (read, decode,
// turn upright, cut, scale, encode the copy) on one core, the game's frames
// while an import runs on its thread, the peak memory of an import, and
// opening an own picture's puzzle beside opening a place's.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/loop.h"
#include "app/picture_import.h"
#include "draw/assets.h"
#include "draw/own_pictures.h"
#include "draw/picture_file.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr int PHOTO_W = 4000, PHOTO_H = 3000;   // 12 megapixels, as a phone takes them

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

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// A photo-like 12-megapixel JPEG at quality 90: smooth light and shade with
// fine grain, as much detail as a phone picture carries (about 3 MB).
const std::vector<unsigned char>& photo() {
    static std::vector<unsigned char> jpeg;
    if (!jpeg.empty()) return jpeg;
    std::vector<unsigned char> rgb((size_t)PHOTO_W * PHOTO_H * 3);
    unsigned seed = 7;
    for (int y = 0; y < PHOTO_H; ++y)
        for (int x = 0; x < PHOTO_W; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = (int)(seed >> 27) - 16;
            unsigned char* p = &rgb[((size_t)y * PHOTO_W + x) * 3];
            p[0] = (unsigned char)std::clamp(60 + x * 150 / PHOTO_W + grain, 0, 255);
            p[1] = (unsigned char)std::clamp(90 + y * 120 / PHOTO_H + grain, 0, 255);
            p[2] = (unsigned char)std::clamp(200 - (x + y) * 120 / (PHOTO_W + PHOTO_H) + grain, 0, 255);
        }
    stbi_write_jpg_to_func(append, &jpeg, PHOTO_W, PHOTO_H, 3, rgb.data(), 90);
    return jpeg;
}

std::string photo_file() {
    static std::string path;
    if (!path.empty()) return path;
    path = "/tmp/tavlio_bench_photo_" + std::to_string(getpid()) + ".jpg";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(photo().data(), 1, photo().size(), f);
    std::fclose(f);
    std::atexit([] { std::remove(path.c_str()); });
    return path;
}

long peak_kib() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The whole work of the decoding thread on one photo: the file read, decoded,
// turned, cut, scaled and the copy encoded.
bool import_once(const std::string& path, std::vector<unsigned char>& out) {
    unsigned char* data = nullptr;
    size_t size = 0;
    if (read_picture_file(path.c_str(), &data, &size) != PICTURE_OK) return false;
    const bool ok = make_puzzle_picture(data, size, out.data()) == PICTURE_OK;
    std::free(data);
    size_t jpeg_size = 0;
    unsigned char* copy = ok ? encode_puzzle_picture(out.data(), &jpeg_size) : nullptr;
    benchmark::DoNotOptimize(copy);
    std::free(copy);
    return ok && copy;
}

// The peak memory of one import beyond what the process held before it, in
// MiB: measured in a child process, whose peak starts at what it inherits.
double import_peak_mib(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        std::vector<unsigned char> out(PUZZLE_PICTURE_BYTES);
        const long before = peak_kib();
        const bool ok = import_once(path, out);
        const double mib = ok ? (double)(peak_kib() - before) / 1024.0 : -1;
        (void)!write(fds[1], &mib, sizeof mib);
        _exit(0);
    }
    double mib = -1;
    close(fds[1]);
    (void)!read(fds[0], &mib, sizeof mib);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return mib;
}

// The import on the benchmark's one thread (run it under taskset -c N for
// one core), and its peak memory; the decoded photo alone is 34.3 MiB
// (4000 x 3000 x 3 bytes).
void BM_ImportTwelveMegapixelJpeg(benchmark::State& state) {
    const std::string path = photo_file();
    std::vector<unsigned char> out(PUZZLE_PICTURE_BYTES);
    for (auto _ : state)
        if (!import_once(path, out)) {
            state.SkipWithError("the photo did not import");
            break;
        }
    state.counters["file_MiB"] = (double)photo().size() / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = import_peak_mib(path);
}
BENCHMARK(BM_ImportTwelveMegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game's main thread while the photo comes in on its own thread: each
// frame polls the import and draws the map; the longest frame and the number
// drawn are reported (the import itself is off this thread).
void BM_FramesDuringImport(benchmark::State& state) {
    Renderer r;
    char dir[] = "/tmp/tavlio_bench_own_XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string own = std::string(dir) + "/egne_billeder";
    const std::string path = photo_file();
    double longest = 0;
    int frames = 0;
    set_game_state(STATE_MAP);
    draw_frame();   // the map picture is decoded on its first frame
    for (auto _ : state) {
        open_own_pictures(own.c_str());
        while (map_escape()) {
        }
        request_picture_import(path.c_str());
        while (picture_import_busy()) {
            const Uint64 t0 = SDL_GetPerformanceCounter();
            // The frame that takes the picture in also opens its panel,
            // which decodes the stored copy for the panel's picture.
            show_taken_picture(poll_picture_import());
            draw_frame();
            SDL_RenderFlush(r.renderer);
            const double ms = (double)(SDL_GetPerformanceCounter() - t0) * 1000.0 / (double)SDL_GetPerformanceFrequency();
            longest = std::max(longest, ms);
            ++frames;
        }
        remove_picture(0);
    }
    state.counters["frames_per_import"] = (double)frames / (double)state.iterations();
    state.counters["longest_frame_ms"] = longest;
    open_own_pictures("");
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
}
BENCHMARK(BM_FramesDuringImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Opening a puzzle of 150 pieces: a place's picture (embedded) against an
// own picture's (its stored copy read from the data directory).
void BM_OpenPuzzle(benchmark::State& state) {
    Renderer r;
    const bool own = state.range(0) == 1;
    char dir[] = "/tmp/tavlio_bench_open_XXXXXX";
    if (own) {
        if (!mkdtemp(dir)) {
            state.SkipWithError("no temporary directory");
            return;
        }
        open_own_pictures((std::string(dir) + "/egne_billeder").c_str());
        request_picture_import(photo_file().c_str());
        finish_picture_imports();
        if (own_picture_count() != 1) {
            state.SkipWithError("the photo did not import");
            return;
        }
    }
    const int place = own ? own_place(0) : 0;
    for (auto _ : state) setup_puzzle(place, 150);
    state.SetLabel(own ? "own picture" : "place");
    release_puzzle();
    if (own) {
        remove_picture(0);
        open_own_pictures("");
        std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    }
}
BENCHMARK(BM_OpenPuzzle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
