// Any bytes as free text and as phrase arguments: measuring, drawing and
// laying out must not crash or read past the text.
#include "draw/assets.h"
#include "text/glyphs.h"
#include "text/phrases.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static SDL_Renderer* renderer = [] {
        SDL_Init(0);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        load_assets(r);
        return r;
    }();
    (void)renderer;
    if (size < 2) return 0;
    // First byte: phrase number and size; the rest split at NUL into up to
    // four arguments (an argument may be a phrase reference, byte 1 + digits).
    const int phrase = data[0] % 40;
    const int large = data[1] & 1;
    std::vector<char> bytes(data + 2, data + size);
    bytes.push_back(0);
    const char* args[4] = {nullptr, nullptr, nullptr, nullptr};
    size_t at = 0;
    for (int k = 0; k < 4 && at < bytes.size(); ++k) {
        args[k] = bytes.data() + at;
        at += std::strlen(bytes.data() + at) + 1;
    }
    measure_text(args[0], large);
    draw_text_scaled(args[0], large, data[1] % 3, 0xffffffffu, 10, 10, 1.0f + (data[1] >> 4));
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width, scale;
    layout_phrase(phrase, large, args, 4, items, &width, &scale);
    draw_phrase(phrase, 500, 300, large, data[1] % 3, 0xffffffffu, args[0], args[1], args[2], args[3]);
    return 0;
}
