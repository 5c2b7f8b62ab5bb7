// The map screen: markers, hover labels, the place panel with best times,
// and the mascot's walk to the chosen place.
#include "screens/map.h"

#include "screens/panel_boxes.h"
#include "screens/panel_colours.h"
#include "data/kept_puzzles.h"
#include "data/results.h"
#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/own_pictures.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "screens/gallery.h"
#include "screens/puzzle_screen.h"
#include "sound/effects.h"
#include "text/glyphs.h"
#include "text/name_text.h"
#include "text/phrases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr float HOVER_RADIUS_SQUARED = 324.0f;   // 18 units
constexpr int WALK_MAX_STEPS = 150;
constexpr uint32_t KEPT = rgba(140, 235, 215, 255);      // what belongs to a kept puzzle
constexpr uint32_t KEPT_FRAME = rgba(90, 200, 180, 245);
// A panel's buttons take presses once the pointer has moved since it
// opened, or after SDL's double-click time (500 ms), so the second click of
// a double-click on a marker under a button presses nothing.
constexpr int PANEL_SETTLE_TICKS = 30;

struct MapState {
    int open_panel = -1;
    int hovered = -1;
    int tab = 0;
    int highlight_index = -1;
    int highlight_rank = -1;
    int chosen_place = -1;
    int chosen_count = 0;
    bool walking = false;
    int walk_ticks = 0;
    int ticks = 0;
    bool facing_left = false;
    float mascot_x = MASCOT_START_X, mascot_y = MASCOT_START_Y;
    int pointer_x = 0, pointer_y = 0;
    SDL_Texture* thumbnails[PLACES] = {};
    int armed_place = -1;   // "Start afresh" pressed once for (place, tab)
    int armed_tab = -1;
    int armed_at = 0;       // map tick of that press
    bool frame_hovered = false;   // the pointer is over the own pictures' frame
    int removed_place = -1;       // the own picture whose removal was asked for last
    int opened_at = 0;      // map tick the panel opened
    int opened_x = 0, opened_y = 0;   // where the pointer was then
    bool settled = false;   // the panel's buttons take presses
};

MapState g_map;

bool done(int place, int index) { return best_entries(place, index)[0].time != 0; }

int level(int place) {
    for (int c = COUNT_CHOICES - 1; c >= 0; --c)
        if (done(place, c)) return c + 1;
    return 0;
}

int default_tab(int place) {
    // A kept puzzle is what a player coming back looks for first.
    for (int c = COUNT_CHOICES - 1; c >= 0; --c)
        if (kept_puzzle(place, c)) return c;
    for (int c = COUNT_CHOICES - 1; c >= 1; --c)
        if (done(place, c)) return c;
    return 0;
}

// The piece-count buttons in a row, 136 units apart.
constexpr PanelBox FIRST_COUNT_BOX = {170, 496, 293, 559};
constexpr int COUNT_BUTTON_STEP = 136;
// "Start afresh", in the list panel while the tab's count has a kept puzzle.
constexpr PanelBox AFRESH_BOX = {542, 340, 817, 379};

constexpr PanelBox count_box(int k) {
    return {FIRST_COUNT_BOX.left + COUNT_BUTTON_STEP * k, FIRST_COUNT_BOX.top,
            FIRST_COUNT_BOX.right + COUNT_BUTTON_STEP * k, FIRST_COUNT_BOX.bottom};
}

// "Start afresh" as drawn and pressed: a script with a tall line has taller
// words on it, and the button grows upward to hold them.
PanelBox afresh_box() {
    float rise = 0;
    for (int phrase : {PHRASE_START_AFRESH, PHRASE_CLICK_AGAIN_TO_THROW_AWAY}) {
        float above = 0, below = 0;
        phrase_overhang(phrase, 0, &above, &below);
        rise = std::max(rise, above);
    }
    PanelBox b = AFRESH_BOX;
    b.top -= (int)std::ceil(rise);
    return b;
}

// The count buttons' word, smaller than the text size so that it and the
// count above it keep a margin inside the button.
constexpr int COUNT_WORD_WIDTH = 112;
constexpr float COUNT_WORD_SCALE = 0.85f;

// The list panel's headings are this wide; the kept puzzle's takes a second
// line this much lower rather than shrinking (deep enough for the tall
// letters of Devanagari and Bengali).
constexpr int LIST_HEADING_WIDTH = 290;
constexpr int HEADING_LINE_STEP = 28;
// Room the best times' heading may take from the space above it, in units,
// when its words stand taller.
constexpr int HEADING_TOP_ROOM = 4;

// The tops of the kept list's rows.
struct KeptRows {
    int heading, clock, bar, progress, best;
};

// The kept list's rows: the usual ones under a heading of one usual line;
// a heading of two lines, or a script whose words stand taller (in the
// heading or on "Start afresh"), pushes them down into the gaps between
// them, each gap giving up to its room.
KeptRows kept_rows() {
    float above = 0, below = 0;
    phrase_overhang(PHRASE_UNFINISHED, 0, &above, &below);
    const int lines = phrase_line_count(PHRASE_UNFINISHED, LIST_HEADING_WIDTH);
    const int rise = AFRESH_BOX.top - afresh_box().top;
    const int extra = (int)std::ceil(above + below) + (lines - 1) * HEADING_LINE_STEP;
    // Under the heading, under the bar, under the pieces' line, and above
    // the button; the heading itself keeps its top.
    constexpr int GAPS = 4;
    constexpr int ROOM[GAPS] = {5, 4, 9, 10};
    int need = extra + rise, take[GAPS] = {};
    const int room = ROOM[0] + ROOM[1] + ROOM[2] + ROOM[3];
    for (int i = 0; i < GAPS; ++i) take[i] = std::min(ROOM[i], need * ROOM[i] / room);
    int left = need - (take[0] + take[1] + take[2] + take[3]);
    for (int i = 0; i < GAPS && left > 0; ++i) {
        const int more = std::min(left, ROOM[i] - take[i]);
        take[i] += more;
        left -= more;
    }
    KeptRows r;
    r.heading = 172 + (int)std::ceil(above);
    const int down = extra - take[0];
    r.clock = 200 + down;
    r.bar = 244 + down;
    r.progress = 260 + down - take[1];
    r.best = 298 + down - take[1] - take[2];
    return r;
}

bool in_count_button(int k, int x, int y) { return in_box(count_box(k), x, y); }
bool in_cancel_button(int x, int y) { return in_box(CANCEL_BOX, x, y); }
bool in_afresh_button(int x, int y) { return in_box(afresh_box(), x, y); }

// Opens the place's panel on its own tab, whatever lies under the pointer.
void open_panel(int place, int tab) {
    g_map.open_panel = place;
    g_map.tab = tab;
    g_map.opened_at = g_map.ticks;
    g_map.opened_x = g_map.pointer_x;
    g_map.opened_y = g_map.pointer_y;
    g_map.settled = false;
}

// Whether the open panel's buttons answer the pointer yet.
bool panel_settled() {
    if (!g_map.settled && g_map.ticks - g_map.opened_at >= PANEL_SETTLE_TICKS) g_map.settled = true;
    return g_map.settled;
}

bool armed(int place, int tab) {
    return g_map.armed_place == place && g_map.armed_tab == tab && g_map.ticks - g_map.armed_at <= PANEL_ARMED_TICKS;
}

void disarm() { g_map.armed_place = g_map.armed_tab = -1; }

// The walk to the open place for piece-count index k; closes the panel.
void choose_count(int k) {
    g_map.chosen_place = g_map.open_panel;
    g_map.chosen_count = PIECE_COUNTS[k];
    g_map.open_panel = -1;
    g_map.walking = true;
    g_map.walk_ticks = 0;
    disarm();
    play_effect(EFFECT_COUNT_CHOSEN);
}

// "0:42 · 35 %": a kept puzzle's clock and the share of pieces placed.
void kept_progress_text(const KeptPuzzle& k, char* text, int size) {
    char clock[16];
    format_ticks(k.ticks, clock, sizeof clock);
    std::snprintf(text, (size_t)size, "%s \xc2\xb7 %d %%", clock, k.placed * 100 / k.count);
}

// A circular 64 x 64 picture of the middle of the place's picture.
SDL_Texture* thumbnail(int place) {
    if (g_map.thumbnails[place]) return g_map.thumbnails[place];
    unsigned char* picture = decode_place_picture(place);
    if (!picture) return nullptr;
    static unsigned char pixels[64 * 64 * 4];
    static const int taps[4] = {0, 2, 5, 7};
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) {
            unsigned sum[3] = {0, 0, 0};
            for (int a : taps)
                for (int b : taps) {
                    const unsigned char* s = picture + ((10 * i + a) * PICTURE_W + 160 + 10 * j + b) * 4;
                    for (int c = 0; c < 3; ++c) sum[c] += s[c];
                }
            unsigned char* d = pixels + (i * 64 + j) * 4;
            for (int c = 0; c < 3; ++c) d[c] = (unsigned char)(sum[c] >> 4);
            double dist = std::hypot(j - 32 + 0.5, i - 32 + 0.5);
            d[3] = 32 - dist < 0 ? 0 : (unsigned char)(int)(std::fmin(1.0, 32 - dist) * 255);
        }
    std::free(picture);
    g_map.thumbnails[place] = texture_from_pixels(pixels, 64, 64);
    return g_map.thumbnails[place];
}

void draw_marker(int place, bool emphasised) {
    const Place& p = place_info(place);
    const float mx = p.marker_x, my = p.marker_y;
    const int lv = level(place);
    if (lv == 0) {
        float h = emphasised ? 10.0f : std::sin(g_map.ticks * 0.06f + place) * 1.2f + 7.0f;
        fill_rect((int)(mx - h - 2), (int)(my - h - 2), (int)(2 * h + 4), (int)(2 * h + 4), rgba(255, 255, 255, 230));
        fill_rect((int)(mx - h), (int)(my - h), (int)(2 * h), (int)(2 * h), rgba(200, 30, 45, 255));
        fill_rect((int)(mx - h), (int)(my - 1.5f), (int)(2 * h), 3, PANEL_WHITE);
        fill_rect((int)(mx - 0.35f * h), (int)(my - h), 3, (int)(2 * h), PANEL_WHITE);
        return;
    }
    const float r = emphasised ? 19.0f : 15.0f;
    draw_glow(rgba(255, 220, 120, 90), mx, my, 3 * r);
    if (SDL_Texture* t = thumbnail(place)) {
        SDL_FRect ring = {mx - r - 3, my - r - 3, 2 * r + 6, 2 * r + 6};
        SDL_SetTextureColorMod(t, 230, 180, 80);
        render_copy_f(t, nullptr, &ring);
        SDL_FRect face = {mx - r, my - r, 2 * r, 2 * r};
        SDL_SetTextureColorMod(t, 255, 255, 255);
        render_copy_f(t, nullptr, &face);
    }
    for (int k = 0; k < lv; ++k) draw_text("*", (int)(mx - (5 * lv - 5) + 10 * k), (int)(my + r - 2), 0, 1, PANEL_GOLD);
}

// A list row: the name from NAME_LEFT, the time ending at TIME_RIGHT; a name
// too wide for the room left of the time is scaled down into it.
constexpr int NAME_LEFT = 576;
constexpr int TIME_RIGHT = 818;
constexpr int NAME_TIME_GAP = 8;
int name_room(const char* time) { return TIME_RIGHT - measure_text(time, 0) - NAME_TIME_GAP - NAME_LEFT; }

// The best times of the tab's count, in the list panel.
void draw_best_list(int place) {
    // A heading whose words stand taller moves down, and the rows with it.
    float above = 0, below = 0;
    phrase_overhang(PHRASE_BEST_TIMES, 0, &above, &below);
    const int down = std::max(0, (int)std::ceil(above) - HEADING_TOP_ROOM);
    draw_phrase_fit(PHRASE_BEST_TIMES, 680, 172 + down, 0, 1, PANEL_GOLD, LIST_HEADING_WIDTH,
                    format_number(PIECE_COUNTS[g_map.tab]));
    const BestEntry* list = best_entries(place, g_map.tab);
    if (list[0].time == 0) draw_phrase_fit(PHRASE_NO_TIMES_YET, 680, 268, 0, 1, PANEL_PALE, 280);
    for (int k = 0; k < RANKS && list[k].time != 0; ++k) {
        int y = 212 + down + 34 * k;
        uint32_t colour = PANEL_WHITE;
        if (k == g_map.highlight_rank && g_map.tab == g_map.highlight_index) {
            fill_rect(536, y - 4, 288, 30, rgba(150, 60, 40, 200));
            colour = PANEL_GOLD;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%d.", k + 1);
        draw_text(text, 566, y, 0, 2, PANEL_PALE);
        format_ticks(list[k].time, text, sizeof text);
        draw_name_fit(list[k].name, NAME_LEFT, y, 0, 0, colour, name_room(text));
        draw_text(text, TIME_RIGHT, y, 0, 2, colour);
    }
}

// The list panel over a kept puzzle: where it stands, the best time to beat,
// and "Start afresh", which asks again before it throws the puzzle away.
void draw_kept_list(int place, const KeptPuzzle& k) {
    const KeptRows rows = kept_rows();
    draw_phrase_lines(PHRASE_UNFINISHED, 680, rows.heading, 1, KEPT, LIST_HEADING_WIDTH, HEADING_LINE_STEP);
    char text[32];
    format_ticks(k.ticks, text, sizeof text);
    draw_text(text, 680, rows.clock, 1, 1, PANEL_WHITE);
    fill_rect(570, rows.bar, 220, 10, rgba(40, 50, 60, 255));
    // Nothing placed, nothing filled (a zero width would show as a line).
    if (k.placed > 0) fill_rect(570, rows.bar, k.placed * 220 / k.count, 10, KEPT);
    draw_phrase_fit(PHRASE_PIECES_IN_PLACE, 680, rows.progress, 0, 1, PANEL_PALE, 280, format_number(k.placed),
                    format_number(k.count));
    const BestEntry& best = best_entries(place, g_map.tab)[0];
    if (best.time != 0) {
        draw_text("1.", 566, rows.best, 0, 2, PANEL_PALE);
        format_ticks(best.time, text, sizeof text);
        draw_name_fit(best.name, NAME_LEFT, rows.best, 0, 0, PANEL_PALE, name_room(text));
        draw_text(text, TIME_RIGHT, rows.best, 0, 2, PANEL_GOLD);
    }
    const bool is_armed = armed(place, g_map.tab);
    const PanelBox button = afresh_box();
    fill_box(button, BUTTON_FRAME, is_armed ? PANEL_GOLD : PANEL_FRAME);
    const bool over = panel_settled() && in_afresh_button(g_map.pointer_x, g_map.pointer_y);
    fill_box(button, 0, is_armed ? PANEL_BUTTON_LIT : over ? rgba(60, 80, 100, 250) : PANEL_BUTTON);
    draw_phrase_fit(is_armed ? PHRASE_CLICK_AGAIN_TO_THROW_AWAY : PHRASE_START_AFRESH, box_middle_x(AFRESH_BOX),
                    AFRESH_BOX.top + 5, 0, 1, is_armed ? PANEL_GOLD : PANEL_WHITE, 268);
}

// A mint bookmark at the top right of a marker whose place has a kept
// puzzle, so unfinished puzzles are found on the map.
void draw_kept_mark(int place) {
    bool any = false;
    for (int c = 0; c < COUNT_CHOICES; ++c) any = any || kept_puzzle(place, c);
    if (!any) return;
    const Place& p = place_info(place);
    const int x = (int)p.marker_x + 9, y = (int)p.marker_y - 21;
    fill_rect(x - 1, y - 1, 9, 14, rgba(16, 26, 40, 230));
    fill_rect(x, y, 7, 12, KEPT);
}

void draw_name_label(int place) {
    const Place& p = place_info(place);
    int w = measure_text(p.name, 0);
    int half = (w + 20) / 2;
    int left = (int)p.marker_x - half;
    if (left < 7) left = 6;
    if (left + w + 20 >= 995) left = 974 - w;
    int my = (int)p.marker_y;
    // Deep enough for the name's descenders.
    fill_rect(left - 2, my - 50, w + 24, 34, rgba(230, 190, 100, 240));
    fill_rect(left, my - 48, w + 20, 30, rgba(20, 30, 44, 240));
    draw_text(p.name, left + half, my - 44, 0, 1, PANEL_WHITE);
}

void draw_place_panel(int place) {
    fill_rect(0, 56, 1000, 680, rgba(0, 0, 0, 120));
    fill_box(PANEL_BOX, 0, PANEL_FRAME);
    fill_box(PANEL_BOX, -PANEL_FRAME_WIDTH, rgba(16, 26, 40, 250));
    if (is_own_place(place))
        draw_phrase_fit(PHRASE_YOUR_PICTURE, 500, 110, 1, 1, PANEL_GOLD, 680, format_number(own_picture_ordinal(own_slot(place))));
    else
        draw_text(place_info(place).name, 500, 112, 1, 1, PANEL_GOLD);

    fill_rect(172, 164, 338, 228, rgba(240, 230, 210, 255));
    if (SDL_Texture* picture = place_picture_texture(place)) {
        SDL_Rect dst = {176, 168, 330, 220};
        render_copy(picture, nullptr, &dst);
    }

    fill_rect(530, 164, 300, 228, rgba(30, 44, 60, 250));
    if (const KeptPuzzle* kept = kept_puzzle(place, g_map.tab)) draw_kept_list(place, *kept);
    else draw_best_list(place);

    draw_phrase(PHRASE_HOW_MANY_PIECES, 500, 420, 0, 1, PANEL_CREAM);
    // A count word whose letters stand taller takes the room it needs from
    // above the count (up to 5 units) and then from under itself (up to 3).
    float above = 0, below = 0;
    phrase_overhang(PHRASE_PIECES, 0, &above, &below);
    const int lift = (int)std::ceil(above * COUNT_WORD_SCALE);
    const int count_lift = std::min(lift, 5), word_drop = std::min(lift - count_lift, 3);
    for (int k = 0; k < COUNT_CHOICES; ++k) {
        const PanelBox b = count_box(k);
        const int middle = box_middle_x(b);
        const KeptPuzzle* kept = kept_puzzle(place, k);
        fill_box(b, BUTTON_FRAME, kept ? KEPT_FRAME : PANEL_FRAME);
        bool lit = (panel_settled() && in_count_button(k, g_map.pointer_x, g_map.pointer_y)) || k == g_map.tab;
        fill_box(b, 0, lit ? PANEL_BUTTON_LIT : PANEL_BUTTON);
        char text[32];
        std::snprintf(text, sizeof text, "%d", PIECE_COUNTS[k]);
        // Count and label smaller than the text sizes, so both keep a
        // margin inside the button and apart from each other.
        draw_text_scaled(text, 1, 1, PANEL_WHITE, middle, b.top + 3 - count_lift, 0.8f);
        if (kept) {
            // A bookmark in the corner, and the kept clock and share in place
            // of the best time.
            fill_rect(b.right - 19, b.top, 10, 16, KEPT);
            kept_progress_text(*kept, text, sizeof text);
            // A little smaller than the text size, as the count's label is,
            // and narrower than the button.
            const float w = (float)measure_text(text, 0);
            draw_text_scaled(text, 0, 1, KEPT, (float)middle, b.top + 39.0f, w * 0.9f > 112.0f ? 112.0f / w : 0.9f);
        } else if (done(place, k)) {
            format_ticks(best_entries(place, k)[0].time, text, sizeof text);
            draw_text(text, middle, b.top + 40, 0, 1, PANEL_GOLD);
        } else {
            draw_phrase_scaled(PHRASE_PIECES, middle, b.top + 37 + word_drop, 1, PANEL_PALE, COUNT_WORD_WIDTH,
                               COUNT_WORD_SCALE);
        }
    }

    fill_box(CANCEL_BOX, BUTTON_FRAME, PANEL_FRAME);
    const bool over_cancel = panel_settled() && in_cancel_button(g_map.pointer_x, g_map.pointer_y);
    fill_box(CANCEL_BOX, 0, over_cancel ? rgba(60, 80, 100, 250) : PANEL_BUTTON);
    draw_phrase_fit(PHRASE_CANCEL, box_middle_x(CANCEL_BOX), CANCEL_BOX.top + 7, 0, 1, PANEL_WHITE, 170);
    if (is_own_place(place))
        draw_remove_button(place, panel_settled() && over_remove_button(g_map.pointer_x, g_map.pointer_y), g_map.ticks);
}

// Opens the panel of a place or an own picture on its default tab.
void open_place_panel(int place) {
    disarm();
    disarm_remove_button();
    g_map.highlight_rank = -1;
    open_panel(place, default_tab(place));
}

void draw_map_mascot() {
    int cell = g_map.walking ? (g_map.walk_ticks / 6) % 4 + 5 : (g_map.ticks % 240 < 8 ? 1 : 0);
    draw_sprite(cell, g_map.walking && g_map.facing_left, 255, g_map.mascot_x, g_map.mascot_y - 30, 80);
}

}  // namespace

MapRequest map_pointer(int kind, int x, int y) {
    g_map.pointer_x = x;
    g_map.pointer_y = y;
    if (g_map.walking) return MAP_NOTHING;
    if (gallery_open() && g_map.open_panel < 0) {
        const int place = gallery_pointer(kind, x, y);
        if (place >= 0) open_place_panel(place);
        return MAP_NOTHING;
    }
    if (g_map.open_panel < 0) {
        g_map.hovered = -1;
        float best = HOVER_RADIUS_SQUARED;
        for (int p = 0; p < PLACES; ++p) {
            float dx = place_info(p).marker_x - (float)x, dy = place_info(p).marker_y - (float)y;
            float d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                g_map.hovered = p;
            }
        }
        g_map.frame_hovered = g_map.hovered < 0 && over_own_frame(x, y);
        if (kind == POINTER_PRESS && g_map.hovered >= 0) {
            open_place_panel(g_map.hovered);
            play_effect(EFFECT_BUTTON);
        } else if (kind == POINTER_PRESS && g_map.frame_hovered) {
            g_map.frame_hovered = false;
            open_gallery();
            play_effect(EFFECT_BUTTON);
        }
        return MAP_NOTHING;
    }
    if (!g_map.settled && (x != g_map.opened_x || y != g_map.opened_y)) g_map.settled = true;
    if (!panel_settled()) return MAP_NOTHING;
    for (int k = 0; k < COUNT_CHOICES; ++k)
        if (in_count_button(k, x, y) && k != g_map.tab) {
            g_map.tab = k;
            g_map.highlight_rank = -1;
            disarm();
        }
    if (kind != POINTER_PRESS) return MAP_NOTHING;
    for (int k = 0; k < COUNT_CHOICES; ++k)
        if (in_count_button(k, x, y)) {
            choose_count(k);
            return MAP_NOTHING;
        }
    if (kept_puzzle(g_map.open_panel, g_map.tab) && in_afresh_button(x, y)) {
        // The first press only arms the button; the second throws the kept
        // puzzle away and starts the count afresh.
        if (armed(g_map.open_panel, g_map.tab)) {
            choose_count(g_map.tab);
            return MAP_START_AFRESH;
        }
        g_map.armed_place = g_map.open_panel;
        g_map.armed_tab = g_map.tab;
        g_map.armed_at = g_map.ticks;
        play_effect(EFFECT_BUTTON);
        return MAP_NOTHING;
    }
    if (is_own_place(g_map.open_panel)) {
        const int pressed = remove_button_press(g_map.open_panel, x, y, g_map.ticks);
        if (pressed == 2) {
            // The loop removes it; the gallery stays open while others hang.
            g_map.removed_place = g_map.open_panel;
            g_map.open_panel = -1;
            if (own_picture_count() > 1) open_gallery();
            return MAP_REMOVE_PICTURE;
        }
        if (pressed) return MAP_NOTHING;
    }
    if (in_cancel_button(x, y) || !in_box(PANEL_BOX, x, y)) {
        g_map.open_panel = -1;
        play_effect(EFFECT_BUTTON);
    }
    return MAP_NOTHING;
}

int map_removed_place() { return g_map.removed_place; }

void map_open_place(int place) {
    close_gallery();
    open_place_panel(place);
}

void map_clear_hover() {
    g_map.hovered = -1;
    g_map.frame_hovered = false;
}

void map_forget_thumbnails() {
    for (SDL_Texture*& t : g_map.thumbnails) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
}

void map_count_button_point(int k, int* x, int* y) {
    *x = box_middle_x(count_box(k));
    *y = box_middle_y(count_box(k));
}

void map_afresh_button_point(int* x, int* y) {
    *x = box_middle_x(afresh_box());
    *y = box_middle_y(afresh_box());
}

int map_kept_bar_top() { return kept_rows().bar; }


bool map_escape() {
    if (g_map.walking) {
        // The walk is called off; Pibo stays where he got to.
        g_map.walking = false;
        g_map.walk_ticks = 0;
        return true;
    }
    if (g_map.open_panel < 0 && gallery_open()) {
        close_gallery();
        return true;
    }
    if (g_map.open_panel < 0) return false;
    g_map.open_panel = -1;
    return true;
}

bool map_tick() {
    g_map.ticks++;
    if (!g_map.walking) return false;
    const Place& p = place_info(g_map.chosen_place);
    float tx = p.marker_x, ty = p.marker_y + 2.0f;
    float dx = tx - g_map.mascot_x, dy = ty - g_map.mascot_y;
    float dist = std::hypot(dx, dy);
    float step = dist > 300.0f ? 9.0f : 6.0f;
    int n = g_map.walk_ticks++;
    if (std::fabs(dx) > 1.0f) g_map.facing_left = dx < 0;
    if (step >= dist || n >= WALK_MAX_STEPS) {
        g_map.mascot_x = tx;
        g_map.mascot_y = ty;
        g_map.walking = false;
        return true;
    }
    g_map.mascot_x += dx / dist * step;
    g_map.mascot_y += dy / dist * step;
    if ((n + 1) % 10 == 0) play_effect(EFFECT_STEP);
    return false;
}

void map_preselect(int place, int count) {
    g_map.chosen_place = place;
    g_map.chosen_count = count;
    g_map.open_panel = -1;
    g_map.walking = true;
    g_map.walk_ticks = 0;
}

bool map_at_rest() { return !g_map.walking && g_map.open_panel < 0 && !gallery_open(); }

int map_chosen_place() { return g_map.chosen_place; }
int map_chosen_count() { return g_map.chosen_count; }

int places_done() {
    int n = 0;
    for (int p = 0; p < PLACES; ++p) n += level(p) > 0;
    return n;
}

void map_show_entry(int place, int count_index, int rank) {
    open_panel(place, count_index);
    g_map.highlight_index = count_index;
    g_map.highlight_rank = rank;
}

float map_mascot_x() { return g_map.mascot_x; }
float map_mascot_y() { return g_map.mascot_y; }
void set_map_mascot_position(float x, float y) {
    g_map.mascot_x = x;
    g_map.mascot_y = y;
}

int map_open_panel() { return g_map.open_panel; }
int map_hovered_place() { return g_map.hovered; }
int map_count_tab() { return g_map.tab; }
bool map_walking() { return g_map.walking; }
int map_walk_steps() { return g_map.walk_ticks; }

void draw_map_screen() {
    SDL_Rect screen = {0, 0, 1000, 736};
    if (SDL_Texture* map = map_texture()) render_copy(map, nullptr, &screen);

    fill_rect(0, 0, 1000, 56, rgba(10, 18, 26, 200));
    int w = draw_language_logo(-3000, 0, 38);
    int h = w < 601 ? 38 : (int)(22800u / (unsigned)w);
    draw_language_logo(16, 28 - h / 2, h);

    const int finished = places_done();
    draw_phrase(PHRASE_PLACES_DONE, 975, 8, 0, 2, PANEL_PALE, format_number(finished), format_number(PLACES));
    // The bar sits under the descenders of the text above it.
    fill_rect(755, 44, 220, 10, rgba(40, 50, 60, 255));
    // With no place done the bar is empty; the headless pictures keep the
    // one-pixel line the software renderer makes of it.
    if (finished > 0 || drawing_reference_frames()) fill_rect(755, 44, finished * 220 / PLACES, 10, rgba(230, 190, 90, 255));

    for (int p = 0; p < PLACES; ++p) {
        const Place& pl = place_info(p);
        if (pl.marker_x == pl.map_x && pl.marker_y == pl.map_y) continue;
        draw_thick_line(rgba(40, 40, 50, 200), pl.map_x, pl.map_y, pl.marker_x, pl.marker_y, 2);
        fill_rect((int)pl.map_x - 2, (int)pl.map_y - 2, 4, 4, rgba(40, 40, 50, 255));
    }
    // Walking, Pibo goes over the markers; standing at a place (the one
    // just played, or where he waits at the first start) he stands behind
    // them, so its marker and bookmark stay in sight.
    if (!g_map.walking) draw_map_mascot();
    for (int p = 0; p < PLACES; ++p) draw_marker(p, p == g_map.hovered || p == g_map.open_panel);
    for (int p = 0; p < PLACES; ++p) draw_kept_mark(p);
    own_thumbnails_next_frame();
    draw_own_frame(g_map.frame_hovered || is_own_place(g_map.open_panel) || gallery_open());
    if (g_map.walking) draw_map_mascot();

    const bool gallery = gallery_open() && g_map.open_panel < 0 && !g_map.walking;
    if (g_map.hovered >= 0 && g_map.open_panel < 0 && !g_map.walking && !gallery) draw_name_label(g_map.hovered);
    if (g_map.frame_hovered && g_map.open_panel < 0 && !g_map.walking && !gallery) draw_own_frame_label();
    if (g_map.open_panel < 0 && !g_map.walking && !gallery) {
        draw_panel(696, 40);
        draw_phrase(PHRASE_CLICK_A_PLACE, 500, 702, 0, 1, PANEL_CREAM);
    }
    if (gallery) draw_gallery(g_map.pointer_x, g_map.pointer_y);
    if (g_map.open_panel >= 0) draw_place_panel(g_map.open_panel);
}
