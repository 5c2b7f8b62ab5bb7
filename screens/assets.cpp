// Stand-in asset module: no textures; drawing calls fill rectangles only.
#include "screens/assets.h"

namespace {
SDL_Renderer* g_renderer = nullptr;
}

SDL_Texture* load_embedded_image(const unsigned char*, int) { return nullptr; }
void load_assets(SDL_Renderer* renderer) { g_renderer = renderer; }
SDL_Renderer* game_renderer() { return g_renderer; }
SDL_Texture* texture_from_pixels(const unsigned char*, int, int) { return nullptr; }
SDL_Texture* map_texture() { return nullptr; }
SDL_Texture* glyph_atlas_texture(int) { return nullptr; }
void fill_rect(int x, int y, int w, int h, uint32_t c) {
    if (!g_renderer) return;
    SDL_SetRenderDrawBlendMode(g_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(g_renderer, c & 255, (c >> 8) & 255, (c >> 16) & 255, c >> 24);
    SDL_Rect r = {x, y, w, h};
    SDL_RenderFillRect(g_renderer, &r);
}
void draw_panel(int y, int h) {
    fill_rect(0, y, 1000, h, rgba(12, 22, 44, 215));
    fill_rect(0, y, 1000, 2, rgba(230, 190, 110, 220));
    fill_rect(0, y + h - 2, 1000, 2, rgba(230, 190, 110, 220));
}
void draw_title_logo(int, int, int) {}
void draw_mascot_with_piece(int, int, int) {}
void draw_glow(uint32_t, float, float, float) {}
void draw_sprite(int, bool, int, float, float, float) {}
void draw_sprite_rotated(int, int, float, float, float, float) {}
void draw_thick_line(uint32_t, float, float, float, float, float) {}
