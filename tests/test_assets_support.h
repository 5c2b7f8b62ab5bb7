// Helpers shared by the asset and place tests: pictures encoded in memory and
// a software canvas to draw on and read back. Include from one .cpp per test
// program (it holds the PNG/JPEG encoder).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// An RGBA picture in memory, rows top to bottom.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Picture(int width, int height, Rgba fill = {0, 0, 0, 0}) : w(width), h(height), px(size_t(w) * h * 4) {
        this->fill(0, 0, w, h, fill);
    }
    void fill(int x0, int y0, int fw, int fh, Rgba c) {
        for (int y = y0; y < y0 + fh; ++y)
            for (int x = x0; x < x0 + fw; ++x) set(x, y, c);
    }
    void set(int x, int y, Rgba c) {
        uint8_t* p = &px[(size_t(y) * w + x) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
};

inline void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The picture as PNG file bytes (four channels).
inline std::vector<unsigned char> encode_png(const Picture& p) {
    std::vector<unsigned char> out;
    stbi_write_png_compression_level = 1;
    stbi_write_png_to_func(append_bytes, &out, p.w, p.h, 4, p.px.data(), p.w * 4);
    return out;
}

// The picture as baseline JPEG file bytes with three components (alpha dropped).
inline std::vector<unsigned char> encode_jpg(const Picture& p, int quality = 90) {
    std::vector<uint8_t> rgb(size_t(p.w) * p.h * 3);
    for (size_t i = 0; i < size_t(p.w) * p.h; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = p.px[i * 4 + c];
    std::vector<unsigned char> out;
    stbi_write_jpg_to_func(append_bytes, &out, p.w, p.h, 3, rgb.data(), quality);
    return out;
}

// A software renderer drawing onto an RGBA surface of the Logical screen's size.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas(int w = 1000, int h = 736) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    void clear(Rgba c) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer);
        SDL_RenderFlush(renderer);
    }
    Rgba at(int x, int y) {
        SDL_RenderFlush(renderer);
        return raw(x, y);
    }
    Rgba raw(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Every pixel equals c.
    bool all(Rgba c) {
        SDL_RenderFlush(renderer);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                Rgba p = raw(x, y);
                if (p.r != c.r || p.g != c.g || p.b != c.b || p.a != c.a) return false;
            }
        return true;
    }
};

inline bool near(Rgba a, Rgba b, int tolerance) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

#include <ostream>
inline std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
