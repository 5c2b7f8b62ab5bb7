// The title screen: slideshow of the places, the title, help texts, prompt.
#include "screens/title.h"

#include <algorithm>
#include <cstring>

#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/places.h"
#include "screens/map.h"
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
// The credits line's usual room in the bottom bar.
constexpr int CREDITS_MAX_WIDTH = 960;

// Scripts whose credits lines reach deeper than the bottom bar leaves room
// for at the usual size (Urdu's Nastaliq, Persian) are drawn this much
// smaller, shrunk about the middle of the line as a fitted phrase is.
struct CreditsScale {
    const char* language;
    float scale;
};
constexpr CreditsScale kCreditsScales[] = {{"ur", 0.8f}, {"fa", 0.9f}};

// The fitting width of the credits line in the current language.
int credits_max_width() {
    const char* code = language_code(current_language());
    for (const CreditsScale& c : kCreditsScales) {
        if (std::strcmp(code, c.language) != 0) continue;
        PhraseItem items[MAX_PHRASE_ITEMS];
        float width = 0, ps = 1;
        layout_phrase(PHRASE_CREDITS, 0, nullptr, 0, items, &width, &ps);
        return std::min(CREDITS_MAX_WIDTH, (int)(width * c.scale));
    }
    return CREDITS_MAX_WIDTH;
}

void draw_slide(int place, int alpha) {
    SDL_Texture* picture = place_picture_texture(place);
    if (!picture) return;
    SDL_Rect dst = {-52, 0, 1104, 736};
    SDL_SetTextureAlphaMod(picture, (Uint8)alpha);
    render_copy_backdrop(picture, dst);   // the pictures are JPEGs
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
    layout_phrase(PHRASE_INSPIRED_BY_DENMARK, 0, nullptr, 0, items, &width, &ps);
    const uint32_t colour = rgba(240, 220, 160, 255);
    const int left = e + 156, room = SUBTITLE_RIGHT - left;
    const float sw = width * SUBTITLE_SCALE;
    if (sw > room) {
        draw_phrase_scaled(PHRASE_INSPIRED_BY_DENMARK, left, 140, 0, colour, room, SUBTITLE_SCALE);
    } else {
        float centre = std::clamp(left + w * 0.5f, left + sw * 0.5f, SUBTITLE_RIGHT - sw * 0.5f);
        draw_phrase_scaled(PHRASE_INSPIRED_BY_DENMARK, (int)centre, 140, 1, colour, 0, SUBTITLE_SCALE);
    }
    return 190;
}

// The lines of the panel: phrase and usual top. Their pieces fill 34 units
// from 2 above the top; the gaps between them are the usual spacing.
struct PanelLine {
    int phrase, y;
};
constexpr PanelLine kPanelLines[] = {
    {PHRASE_PUZZLES_OF_THE_REALM, 320}, {PHRASE_HOW_TO_PLAY, 380}, {PHRASE_PUZZLE_KEYS, 414},
    {PHRASE_WINDOW_KEYS, 448}, {PHRASE_LANGUAGE_KEY, 500}, {PHRASE_PLACES_DONE, 536}};
constexpr int LINES = sizeof kPanelLines / sizeof kPanelLines[0];
constexpr int PANEL_TOP = 292, PANEL_BOTTOM = 578;   // inside the panel's edge lines
constexpr int LINE_HEIGHT = 34, LINE_RISE = 2;

// The tops of the panel lines: the usual ones, or, for a script whose lines
// are taller, the lines stacked in the panel with the room left spread over
// the gaps as the usual spacing spreads it.
void panel_line_tops(int* tops) {
    float above[LINES], below[LINES], heights = 0;
    bool tall = false;
    for (int i = 0; i < LINES; ++i) {
        phrase_overhang(kPanelLines[i].phrase, 0, &above[i], &below[i]);
        if (kPanelLines[i].phrase == PHRASE_LANGUAGE_KEY) {
            float a = 0, b = 0;   // the language's name inside it
            phrase_overhang(PHRASE_LANGUAGE_NAME, 0, &a, &b);
            above[i] = std::max(above[i], a);
            below[i] = std::max(below[i], b);
        }
        tall = tall || above[i] > 0 || below[i] > 0;
        heights += LINE_HEIGHT + above[i] + below[i];
        tops[i] = kPanelLines[i].y;
    }
    if (!tall) return;
    float gaps[LINES + 1], usual = 0;
    for (int i = 0; i <= LINES; ++i) {
        int from = i == 0 ? PANEL_TOP : kPanelLines[i - 1].y - LINE_RISE + LINE_HEIGHT;
        int to = i == LINES ? PANEL_BOTTOM : kPanelLines[i].y - LINE_RISE;
        gaps[i] = (float)(to - from);
        usual += gaps[i];
    }
    // Every line keeps a unit clear of the next.
    const float spare = std::max(0.0f, PANEL_BOTTOM - PANEL_TOP - heights - (LINES - 1));
    float y = PANEL_TOP;
    for (int i = 0; i < LINES; ++i) {
        y += spare * gaps[i] / usual + (i > 0 ? 1 : 0) + above[i];
        tops[i] = (int)(y + LINE_RISE);
        y += LINE_HEIGHT + below[i];
    }
}

}  // namespace

void title_slideshow(int t, int* place, int* next_alpha) {
    *place = (t / SLIDE_TICKS) % PLACES;
    int phase = t % SLIDE_TICKS;
    *next_alpha = phase > FADE_START ? (phase - FADE_START) * 255 / 60 : 0;
}

bool title_at_rest(int t, int ahead) { return t % SLIDE_TICKS + ahead <= FADE_START; }

void draw_title_screen(int t) {
    int place, next_alpha;
    title_slideshow(t, &place, &next_alpha);
    draw_slide(place, 255);
    if (next_alpha > 0) draw_slide(place + 1, next_alpha);

    for (int k = 0; k < 26; ++k) fill_rect(0, 8 * k, 1000, 8, rgba(10, 20, 30, 190 - 7 * k));

    const int bottom = draw_heading();
    if (russian_locale()) {
        fill_rect(370, bottom, 260, 15, rgba(0, 87, 183, 240));
        fill_rect(370, bottom + 15, 260, 15, rgba(255, 215, 0, 240));
        draw_phrase(PHRASE_GLORY_TO_UKRAINE, 500, bottom + 3, 0, 1, WHITE);
    }

    draw_panel(290, 290);
    int y[LINES];
    panel_line_tops(y);
    draw_phrase_fit(PHRASE_PUZZLES_OF_THE_REALM, 500, y[0], 0, 1, GOLD, 940);
    draw_phrase_fit(PHRASE_HOW_TO_PLAY, 500, y[1], 0, 1, CREAM, 940);
    draw_phrase_fit(PHRASE_PUZZLE_KEYS, 500, y[2], 0, 1, CREAM, 940);
    draw_phrase_fit(PHRASE_WINDOW_KEYS, 500, y[3], 0, 1, CREAM, 940);
    draw_phrase(PHRASE_LANGUAGE_KEY, 500, y[4], 0, 1, rgba(255, 190, 175, 255), phrase_ref_arg(PHRASE_LANGUAGE_NAME));
    draw_phrase(PHRASE_PLACES_DONE, 500, y[5], 0, 1, GOLD, format_number(places_done()), format_number(PLACES));

    draw_panel(600, 64);
    if ((t / 30) % 2 == 1) draw_phrase_fit(PHRASE_CLICK_TO_BEGIN, 500, 608, 1, 1, GOLD, PROMPT_MAX_WIDTH);

    draw_sprite((t / 12) % 2 + 2, false, 255, 80, 618, 110);
    draw_sprite((t / 12 + 1) % 2 + 2, true, 255, 920, 618, 110);

    fill_rect(0, 702, 1000, 34, rgba(10, 20, 30, 170));
    draw_phrase_fit(PHRASE_CREDITS, 500, 706, 0, 1, rgba(225, 210, 200, 255), credits_max_width());
}
