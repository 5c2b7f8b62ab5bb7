// Start-up and per-puzzle picture work: load_assets on a software renderer,
// decoding one place picture, the lazily decoded map, and one cache refill.
// Runs on the embedded pictures; any that are not embedded yet are replaced
// by generated pictures of the same size (the label says which).
#include "draw/assets.h"
#include "draw/embedded.h"
#include "draw/places.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/test_assets_support.h"

namespace {

// A painting-like picture: smooth colour waves with a little grain (fixed
// seed), for the photographs-of-paintings that are stored as JPEG.
Picture painting(int w, int h, unsigned seed) {
    Picture p(w, h);
    srand(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x * 0.013f, fy = y * 0.017f;
            int grain = rand() % 8;
            uint8_t r = uint8_t(110 + 80 * std::sin(fx + 2 * std::sin(fy)) + grain);
            uint8_t g = uint8_t(120 + 70 * std::sin(fy * 1.3f + fx * 0.4f) + grain);
            uint8_t b = uint8_t(100 + 90 * std::cos(fx * 0.7f - fy) + grain);
            p.set(x, y, {r, g, b, 255});
        }
    return p;
}

// Drawn art stored as PNG: one shaded figure per 384-pixel cell with a soft
// edge, colours in bands, clear around it.
Picture figures(int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cx = x % 384 - 192.f, cy = y % 384 - 192.f;
            float d = std::sqrt(cx * cx / (150.f * 150.f) + cy * cy / (180.f * 180.f));
            if (d >= 1.f) continue;
            uint8_t a = d < 0.97f ? 255 : uint8_t((1.f - d) * 33 * 255);
            uint8_t shade = uint8_t(int(200 - 120 * d) / 12 * 12);
            p.set(x, y, {shade, uint8_t(shade / 2 + 40), uint8_t(255 - shade), a});
        }
    return p;
}

// A glyph-atlas-like picture: white, alpha in strokes on about a fifth of it.
Picture glyph_sheet(int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int cx = x % 32, cy = y % 56;
            bool stroke = (cx > 6 && cx < 11) || (cy > 20 && cy < 25 && cx < 24);
            p.set(x, y, {255, 255, 255, uint8_t(stroke ? 255 : 0)});
        }
    return p;
}

// With --benchmark_repetitions, the fastest repetition too: on a shared
// machine it is the figure least disturbed by other work.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Stand_in {
    const char* name;
    std::vector<unsigned char> bytes;
};

std::vector<Stand_in> g_stand_ins;
std::string g_generated;

// Fills in every missing picture with a generated one of its size.
void provide_missing_pictures() {
    static bool done = false;
    if (done) return;
    done = true;
    g_stand_ins.reserve(8);
    auto provide = [](const char* name, auto make) {
        if (find_embedded(name).data) return;
        g_stand_ins.push_back({name, make()});
        g_generated += g_generated.empty() ? "generated: " : ", ";
        g_generated += name;
    };
    provide("pictures/sprites.png", [] { return encode_png(figures(2048, 1152)); });
    provide("pictures/title_logo.png", [] { return encode_png(figures(1085, 360)); });
    provide("pictures/mascot_piece.png", [] { return encode_png(figures(228, 300)); });
    provide("pictures/map.jpg", [] { return encode_jpg(painting(1000, 736, 4)); });
    provide("text/glyphs_small.png", [] { return encode_png(glyph_sheet(4096, 448)); });
    provide("text/glyphs_large.png", [] { return encode_png(glyph_sheet(4096, 1128)); });
    provide("places/00.jpg", [] { return encode_jpg(painting(960, 640, 5)); });
    for (const Stand_in& s : g_stand_ins) override_embedded(s.name, s.bytes.data(), unsigned(s.bytes.size()));
    if (g_generated.empty()) g_generated = "embedded pictures";
}

// The places that have pictures (place 0 at least, generated if need be).
std::vector<int> places_with_pictures() {
    std::vector<int> list;
    for (int p = 0; p < PLACES; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "places/%02d.jpg", p);
        if (find_embedded(name).data) list.push_back(p);
    }
    return list;
}

void BM_LoadAssets(benchmark::State& state) {
    provide_missing_pictures();
    for (auto _ : state) {
        state.PauseTiming();
        Canvas* canvas = new Canvas();
        state.ResumeTiming();
        load_assets(canvas->renderer);
        benchmark::DoNotOptimize(glyph_row_texture(1, 0));
        state.PauseTiming();
        delete canvas;  // and with it every texture load_assets made
        state.ResumeTiming();
    }
    state.SetLabel(g_generated);
}
BENCHMARK(BM_LoadAssets)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);

void BM_DecodePlacePicture(benchmark::State& state) {
    provide_missing_pictures();
    std::vector<int> places = places_with_pictures();
    size_t i = 0;
    for (auto _ : state) {
        unsigned char* px = decode_place_picture(places[i++ % places.size()]);
        benchmark::DoNotOptimize(px);
        std::free(px);
    }
    state.SetLabel(std::to_string(places.size()) + " places; " + g_generated);
}
BENCHMARK(BM_DecodePlacePicture)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The place picture with the most bytes, the slowest to decode.
void BM_DecodeLargestPlacePicture(benchmark::State& state) {
    provide_missing_pictures();
    int largest = 0;
    unsigned most = 0;
    for (int p : places_with_pictures()) {
        char name[16];
        std::snprintf(name, sizeof name, "places/%02d.jpg", p);
        if (find_embedded(name).size > most) most = find_embedded(name).size, largest = p;
    }
    for (auto _ : state) {
        unsigned char* px = decode_place_picture(largest);
        benchmark::DoNotOptimize(px);
        std::free(px);
    }
    state.SetLabel("place " + std::to_string(largest) + ", " + std::to_string(most) + " bytes");
}
BENCHMARK(BM_DecodeLargestPlacePicture)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_MapPicture(benchmark::State& state) {
    provide_missing_pictures();
    Canvas canvas;
    load_assets(canvas.renderer);
    EmbeddedFile map = find_embedded("pictures/map.jpg");
    for (auto _ : state) {
        SDL_Texture* t = load_embedded_image(map.data, int(map.size));
        benchmark::DoNotOptimize(t);
        SDL_DestroyTexture(t);
    }
}
BENCHMARK(BM_MapPicture)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// One miss of the picture cache: decode, full texture, reduced picture.
void BM_PictureCacheRefill(benchmark::State& state) {
    provide_missing_pictures();
    Canvas canvas;
    load_assets(canvas.renderer);
    std::vector<int> places = places_with_pictures();
    size_t i = 0;
    for (auto _ : state) {
        // Emptying the cache first makes every request a refill (the old
        // slot's textures are destroyed, as in a real refill).
        reset_picture_cache();
        benchmark::DoNotOptimize(picture_cache_slot(places[i++ % places.size()]));
    }
    reset_picture_cache();
}
BENCHMARK(BM_PictureCacheRefill)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_ReducedPicture(benchmark::State& state) {
    std::vector<unsigned char> picture(960 * 640 * 4, 77), out(60 * 40 * 4);
    for (auto _ : state) {
        make_reduced_picture(picture.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReducedPicture)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
