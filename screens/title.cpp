// The title screen: slideshow of the places, the title, help texts, prompt.
#include "screens/title.h"

#include <algorithm>

#include "app/loop.h"
#include "screens/assets.h"
#include "screens/draw_list.h"
#include "screens/map.h"
#include "screens/places.h"
#include "text/language.h"
#include "text/phrases.h"

namespace {

constexpr int SLIDE_TICKS = 420;     // seven seconds per place
constexpr int FADE_START = 360;      // the last second cross-fades
constexpr uint32_t WHITE = rgba(255, 255, 255, 255);
constexpr uint32_t GOLD = rgba(255, 222, 120, 255);
constexpr uint32_t CREAM = rgba(255, 236, 200, 255);
// The subtitle's one size, and the right end of the room beside the mascot.
constexpr float SUBTITLE_SCALE = 1.35f;
constexpr int SUBTITLE_RIGHT = 985;
// The begin prompt stays between the two cheering mascots.
constexpr int PROMPT_MAX_WIDTH = 720;

void draw_slide(int place, int alpha) {
    SDL_Texture* picture = place_picture_texture(place);
    if (!picture) return;
    SDL_Rect dst = {-52, 0, 1104, 736};
    SDL_SetTextureAlphaMod(picture, (Uint8)alpha);
    render_copy(picture, nullptr, &dst);
    SDL_SetTextureAlphaMod(picture, 255);
}

// The heading: the Title logo in Danish, else mascot, logo and subtitle.
// Returns the heading's bottom.
int draw_heading() {
    if (current_language() == 0) {
        draw_title_logo(500, 12, 210);
        return 222;
    }
    int w = draw_language_logo(-2000, 0, 92);
    int d = 92;
    if (w >= 741) {
        d = (int)(68080u / (unsigned)w);
        w = 740;
    }
    int e = (844 - w) / 2;
    draw_mascot_with_piece(e + 75, 18, 168);
    draw_language_logo(e + 156, 92 - d / 2, d);
    // The subtitle at one size, centred under the logo where it fits, else
    // moved right (never left of the logo, clear of the mascot) and shrunk
    // only when even the room from the logo to the edge is too narrow.
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, ps = 1;
    layout_phrase(2, 0, nullptr, 0, items, &width, &ps);
    const uint32_t colour = rgba(240, 220, 160, 255);
    const int left = e + 156, room = SUBTITLE_RIGHT - left;
    const float sw = width * SUBTITLE_SCALE;
    if (sw > room) {
        draw_phrase_scaled(2, left, 140, 0, colour, room, SUBTITLE_SCALE);
    } else {
        float centre = std::clamp(left + w * 0.5f, left + sw * 0.5f, SUBTITLE_RIGHT - sw * 0.5f);
        draw_phrase_scaled(2, (int)centre, 140, 1, colour, 0, SUBTITLE_SCALE);
    }
    return 190;
}

}  // namespace

void title_slideshow(int t, int* place, int* next_alpha) {
    *place = (t / SLIDE_TICKS) % PLACES;
    int phase = t % SLIDE_TICKS;
    *next_alpha = phase > FADE_START ? (phase - FADE_START) * 255 / 60 : 0;
}

void draw_title_screen() {
    const int t = tick_counter();
    int place, next_alpha;
    title_slideshow(t, &place, &next_alpha);
    draw_slide(place, 255);
    if (next_alpha > 0) draw_slide(place + 1, next_alpha);

    for (int k = 0; k < 26; ++k) fill_rect(0, 8 * k, 1000, 8, rgba(10, 20, 30, 190 - 7 * k));

    const int bottom = draw_heading();
    if (russian_locale()) {
        fill_rect(370, bottom, 260, 15, rgba(0, 87, 183, 240));
        fill_rect(370, bottom + 15, 260, 15, rgba(255, 215, 0, 240));
        draw_phrase(1, 500, bottom + 3, 0, 1, WHITE);
    }

    draw_panel(290, 290);
    draw_phrase_fit(4, 500, 320, 0, 1, GOLD, 940);
    draw_phrase_fit(5, 500, 380, 0, 1, CREAM, 940);
    draw_phrase_fit(6, 500, 414, 0, 1, CREAM, 940);
    draw_phrase_fit(7, 500, 448, 0, 1, CREAM, 940);
    draw_phrase(8, 500, 500, 0, 1, rgba(255, 190, 175, 255), phrase_ref_arg(3));
    draw_phrase(11, 500, 536, 0, 1, GOLD, format_number(places_done()), format_number(PLACES));

    draw_panel(600, 64);
    if ((t / 30) % 2 == 1) draw_phrase_fit(9, 500, 608, 1, 1, GOLD, PROMPT_MAX_WIDTH);

    draw_sprite((t / 12) % 2 + 2, false, 255, 80, 618, 110);
    draw_sprite((t / 12 + 1) % 2 + 2, true, 255, 920, 618, 110);

    fill_rect(0, 702, 1000, 34, rgba(10, 20, 30, 170));
    draw_phrase_fit(10, 500, 706, 0, 1, rgba(225, 210, 200, 255), 960);
}
