// The own pictures' frame on the map, their gallery and the remove button.
#include "screens/gallery.h"

#include "screens/panel_boxes.h"
#include "screens/panel_colours.h"
#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/own_pictures.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "sound/effects.h"
#include "text/glyphs.h"
#include "text/phrases.h"

#include <SDL.h>

namespace {

constexpr uint32_t BUTTON_HOVER = rgba(60, 80, 100, 250);

// The frame on the map, centred on OWN_FRAME_X, OWN_FRAME_Y.
constexpr int FRAME_W = 84, FRAME_H = 58;
// The gallery's grid: ten columns of five rows, each picture 64 x 43.
constexpr int GRID_COLUMNS = 10;
constexpr int GRID_X = 163, GRID_Y = 176;
// The cell is the step from one picture to the next, so gaps of 4 units across and 9 down stay
// between pictures.
constexpr int CELL_W = 68, CELL_H = 52;
constexpr int THUMB_W = 64, THUMB_H = 43;

// State shared by the gallery panel and the remove button; the one object below has static
// storage, so open starts out false.
struct Gallery {
    bool open;
    int armed_place = -1;   // "Remove the picture" pressed once
    int armed_at;
};

Gallery g_gallery;

int frame_left() { return (int)OWN_FRAME_X - FRAME_W / 2; }
int frame_top() { return (int)OWN_FRAME_Y - FRAME_H / 2; }

// The slot shown in gallery cell k (the k-th kept picture), or -1.
int slot_of_cell(int k) {
    // k counts down only on occupied slots, because && skips the decrement where the number is 0.
    // With pictures in slots 0, 2 and 5, k = 1 passes slot 0, skips slot 1 and returns 2.
    for (int s = 0; s < OWN_PICTURES; ++s)
        if (own_picture_number(s) && k-- == 0) return s;
    return -1;
}

// The gallery cell under (x, y), or -1.
int cell_at(int x, int y) {
    // Tested before dividing: integer division rounds toward zero, so x = 100 would give column 0
    // instead of a miss.
    if (x < GRID_X || y < GRID_Y) return -1;
    const int c = (x - GRID_X) / CELL_W, r = (y - GRID_Y) / CELL_H;
    // A point in a gap is a miss. Without the column test, a point just right of the tenth column
    // would give c = 10, the first cell of the next row.
    if (c >= GRID_COLUMNS || (x - GRID_X) % CELL_W >= THUMB_W || (y - GRID_Y) % CELL_H >= THUMB_H) return -1;
    const int k = r * GRID_COLUMNS + c;
    return k < OWN_PICTURES ? k : -1;
}

// "Remove the picture", at the foot of an own picture's place panel; a
// little taller than Cancel: the asking text is long in some scripts.
constexpr PanelBox REMOVE_BOX = {172, 578, 381, 619};

bool in_cancel_button(int x, int y) { return in_box(CANCEL_BOX, x, y); }
bool in_remove_button(int x, int y) { return in_box(REMOVE_BOX, x, y); }

void draw_picture(SDL_Texture* t, int x, int y, int w, int h) {
    fill_rect(x - 2, y - 2, w + 4, h + 4, rgba(240, 230, 210, 255));
    if (!t) {
        fill_rect(x, y, w, h, rgba(60, 70, 84, 255));
        return;
    }
    SDL_Rect dst = {x, y, w, h};
    render_copy(t, nullptr, &dst);
}

}  // namespace

void draw_own_frame(bool emphasised) {
    // With no pictures the search below would leave newest at -1, which is no slot to ask a
    // thumbnail for.
    if (own_picture_count() == 0) return;
    const int x = frame_left(), y = frame_top();
    if (emphasised) draw_glow(rgba(255, 220, 120, 110), OWN_FRAME_X, OWN_FRAME_Y, 120);
    fill_rect(x - 3, y - 3, FRAME_W + 6, FRAME_H + 6, rgba(16, 26, 40, 200));
    fill_rect(x, y, FRAME_W, FRAME_H, emphasised ? PANEL_GOLD : PANEL_FRAME);
    fill_rect(x + 3, y + 3, FRAME_W - 6, FRAME_H - 6, rgba(120, 80, 30, 255));
    // The newest picture (the highest number) is the frame's face.
    int newest = -1;
    // The number decides, not the slot: numbers 7, 0, 9 in the first three slots and none
    // elsewhere pick slot 2. Testing newest < 0 first keeps -1 out of own_picture_number.
    for (int s = 0; s < OWN_PICTURES; ++s)
        if (own_picture_number(s) && (newest < 0 || own_picture_number(s) > own_picture_number(newest))) newest = s;
    SDL_Texture* t = own_picture_thumbnail(newest);
    SDL_Rect face = {x + 6, y + 6, FRAME_W - 12, FRAME_H - 12};
    if (t) render_copy(t, nullptr, &face);
    else fill_rect(face.x, face.y, face.w, face.h, rgba(60, 70, 84, 255));
    // How many pictures hang there, on a small gold tag.
    const char* count = format_number(own_picture_count());
    // The tag hangs 6 units past the frame's right edge and 14 below its bottom; the count is
    // centred on it at x + 73.
    fill_rect(x + FRAME_W - 28, y + FRAME_H - 10, 34, 24, rgba(16, 26, 40, 240));
    draw_text_scaled(count, 0, 1, PANEL_GOLD, (float)(x + FRAME_W - 11), (float)(y + FRAME_H - 10), 0.75f);
}

bool over_own_frame(int x, int y) {
    if (own_picture_count() == 0) return false;
    return x >= frame_left() && x < frame_left() + FRAME_W && y >= frame_top() && y < frame_top() + FRAME_H;
}

void draw_own_frame_label() {
    // Right-aligned above the frame, so it stays inside the screen.
    const int right = frame_left() + FRAME_W, y = frame_top() - 40;
    const char* none[1] = {nullptr};
    PhraseItem items[MAX_PHRASE_ITEMS];
    float width = 0, scale = 1;
    layout_phrase(PHRASE_YOUR_PICTURES, 0, none, 0, items, &width, &scale);
    const int w = width > 400 ? 400 : (int)width;
    // Deep enough for the tall scripts' lines.
    fill_rect(right - w - 24, y - 4, w + 24, 48, PANEL_FRAME);
    fill_rect(right - w - 22, y - 2, w + 20, 44, rgba(20, 30, 44, 240));
    draw_phrase_fit(PHRASE_YOUR_PICTURES, right - 12, y + 5, 0, 2, PANEL_WHITE, 400);
}

bool gallery_open() { return g_gallery.open; }
void open_gallery() { g_gallery.open = true; }
void close_gallery() { g_gallery.open = false; }

void draw_gallery(int pointer_x, int pointer_y) {
    fill_rect(0, 56, 1000, 680, rgba(0, 0, 0, 120));
    fill_box(PANEL_BOX, 0, PANEL_FRAME);
    fill_box(PANEL_BOX, -PANEL_FRAME_WIDTH, rgba(16, 26, 40, 250));
    draw_phrase_fit(PHRASE_YOUR_PICTURES, 500, 110, 1, 1, PANEL_GOLD, 680);
    const int hovered = cell_at(pointer_x, pointer_y);
    for (int k = 0; k < OWN_PICTURES; ++k) {
        // Pictures fill the cells without holes even when slots between them are empty, so the
        // first -1 ends the drawing.
        const int slot = slot_of_cell(k);
        if (slot < 0) break;
        const int x = GRID_X + (k % GRID_COLUMNS) * CELL_W, y = GRID_Y + (k / GRID_COLUMNS) * CELL_H;
        // Drawn first and 2 units wider than the picture's own border, so it shows as a gold rim.
        if (k == hovered) fill_rect(x - 4, y - 4, THUMB_W + 8, THUMB_H + 8, PANEL_GOLD);
        draw_picture(own_picture_thumbnail(slot), x, y, THUMB_W, THUMB_H);
    }
    draw_phrase_fit(PHRASE_DROP_A_PICTURE, 500, 446, 0, 1, PANEL_CREAM, 680);
    draw_phrase_fit(PHRASE_PICTURES_KEPT, 500, 490, 0, 1, PANEL_PALE, 680, format_number(own_picture_count()), format_number(OWN_PICTURES));
    fill_box(CANCEL_BOX, BUTTON_FRAME, PANEL_FRAME);
    fill_box(CANCEL_BOX, 0, in_cancel_button(pointer_x, pointer_y) ? BUTTON_HOVER : PANEL_BUTTON);
    draw_phrase_fit(PHRASE_CANCEL, box_middle_x(CANCEL_BOX), CANCEL_BOX.top + 7, 0, 1, PANEL_WHITE, 170);
}

int gallery_pointer(int kind, int x, int y) {
    if (kind != POINTER_PRESS) return -1;
    const int cell = cell_at(x, y);
    const int slot = cell >= 0 ? slot_of_cell(cell) : -1;
    if (slot >= 0) {
        g_gallery.open = false;
        disarm_remove_button();
        play_effect(EFFECT_BUTTON);
        return own_place(slot);
    }
    // A press inside the panel that hits neither a picture nor Cancel falls through and leaves the
    // gallery open.
    if (in_cancel_button(x, y) || !in_box(PANEL_BOX, x, y)) {
        g_gallery.open = false;
        play_effect(EFFECT_BUTTON);
    }
    return -1;
}

void draw_remove_button(int place, bool hovered, int map_ticks) {
    // Same test as in remove_button_press, so the button looks armed exactly as long as a second
    // press would count; the arming lapses by this comparison alone, with armed_place left set.
    const bool armed = g_gallery.armed_place == place && map_ticks - g_gallery.armed_at <= PANEL_ARMED_TICKS;
    fill_box(REMOVE_BOX, BUTTON_FRAME, armed ? PANEL_GOLD : PANEL_FRAME);
    fill_box(REMOVE_BOX, 0, armed ? PANEL_BUTTON_LIT : hovered ? BUTTON_HOVER : PANEL_BUTTON);
    draw_phrase_fit(armed ? PHRASE_CLICK_AGAIN_TO_REMOVE : PHRASE_REMOVE_PICTURE, box_middle_x(REMOVE_BOX),
                    REMOVE_BOX.top + 6, 0, 1, armed ? PANEL_GOLD : PANEL_WHITE, 200);
}

bool over_remove_button(int x, int y) { return in_remove_button(x, y); }

// Inverse of cell_at: k = 12 is column 2, row 1, giving x = 163 + 136 + 32 = 331 and y = 176 + 52
// + 21 = 249.
void gallery_cell_point(int k, int* x, int* y) {
    *x = GRID_X + (k % GRID_COLUMNS) * CELL_W + THUMB_W / 2;
    *y = GRID_Y + (k / GRID_COLUMNS) * CELL_H + THUMB_H / 2;
}

void remove_button_point(int* x, int* y) {
    *x = box_middle_x(REMOVE_BOX);
    *y = box_middle_y(REMOVE_BOX);
}

// The first press arms the button for this place, a second within PANEL_ARMED_TICKS returns 2.
// Nothing is deleted here; map_pointer turns the 2 into MAP_REMOVE_PICTURE for its caller.
int remove_button_press(int place, int x, int y, int map_ticks) {
    if (!in_remove_button(x, y)) return 0;
    if (g_gallery.armed_place == place && map_ticks - g_gallery.armed_at <= PANEL_ARMED_TICKS) {
        disarm_remove_button();
        play_effect(EFFECT_BUTTON);
        return 2;
    }
    // Also reached when the earlier press was too long ago or for another place; both count as a
    // new first press.
    g_gallery.armed_place = place;
    g_gallery.armed_at = map_ticks;
    play_effect(EFFECT_BUTTON);
    return 1;
}

void disarm_remove_button() { g_gallery.armed_place = -1; }
