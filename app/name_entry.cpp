// Name entry: the player names a finished time that ranks among the best.
#include "app/name_entry.h"

#include "data/results.h"
#include "data/settings.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"

#include "draw/draw_list.h"
#include "text/name_text.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace {

// Room for an input method's composition: what a name and its composition
// can be laid out with together.
constexpr int COMPOSITION_BYTES = NAME_LAYOUT_BYTES - NAME_TEXT_BYTES;
// The name box on the puzzle screen, in Logical units (draw_name_entry_overlay).
constexpr SDL_Rect NAME_BOX = {340, 654, 320, 34};

struct NameEntry {
    bool name_entry;
    char name[NAME_SIZE];
    char composition[COMPOSITION_BYTES + 1];
    bool full;             // a text was taken in part: typing waits for an erase
    int rank = -1;
    bool completion_seen;
};

NameEntry g_entry;

}  // namespace

void show_new_entry(int place, int count, int rank) { map_show_entry(place, piece_count_index(count), rank); }

void start_name_entry(int rank) {
    // The time goes to disk at once, under the name offered, before the
    // kept puzzle is given up; the name typed follows when entry ends.
    insert_best_time(puzzle_place(), puzzle_piece_count(), puzzle_time(), remembered_name());
    g_entry.rank = rank;
    g_entry.name_entry = true;
    std::snprintf(g_entry.name, NAME_SIZE, "%s", remembered_name());
    g_entry.name[name_whole_length(g_entry.name)] = 0;
    g_entry.composition[0] = 0;
    g_entry.full = false;
    place_name_input_box();
    SDL_StartTextInput();
}

void type_name_text(const char* text) {
    // A commit ends the composition it came from.
    g_entry.composition[0] = 0;
    if (g_entry.full || !text[0]) return;
    const int used = (int)std::strlen(g_entry.name);
    const int room = NAME_TEXT_BYTES - used;
    const int fit = name_cut_length(text, room > 0 ? room : 0);
    std::memcpy(g_entry.name + used, text, (size_t)fit);
    g_entry.name[used + fit] = 0;
    // A commit taken in part: what follows it (the rest of a long commit
    // arrives as further text) must not be typed after the cut.
    if (fit > 0 && text[fit]) g_entry.full = true;
}

void erase_name_character() {
    int i = (int)std::strlen(g_entry.name) - 1;
    while (i >= 0 && ((unsigned char)g_entry.name[i] & 0xC0) == 0x80) --i;
    if (i >= 0) g_entry.name[i] = 0;
    g_entry.full = false;
}

void set_name_composition(const char* text) { cut_name(text, COMPOSITION_BYTES, g_entry.composition); }

const char* name_composition() { return g_entry.composition; }

void place_name_input_box() {
    SDL_Renderer* renderer = game_renderer();
    SDL_Rect box = NAME_BOX;
    if (renderer) {
        int x0, y0, x1, y1;
        SDL_RenderLogicalToWindow(renderer, (float)NAME_BOX.x, (float)NAME_BOX.y, &x0, &y0);
        SDL_RenderLogicalToWindow(renderer, (float)(NAME_BOX.x + NAME_BOX.w), (float)(NAME_BOX.y + NAME_BOX.h),
                                  &x1, &y1);
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_SetTextInputRect(&box);
}

void check_completion() {
    if (!puzzle_completed()) {
        g_entry.completion_seen = false;
        return;
    }
    if (g_entry.completion_seen) return;
    g_entry.completion_seen = true;
    g_entry.rank = best_time_rank(puzzle_place(), puzzle_piece_count(), puzzle_time());
    set_record_state(g_entry.rank >= 0 ? RECORD_ENTERED : RECORD_NONE);
    if (g_entry.rank >= 0) start_name_entry(g_entry.rank);
}

int store_name_entry() {
    SDL_StopTextInput();
    g_entry.name_entry = false;
    g_entry.composition[0] = 0;
    clean_name(g_entry.name);
    if (g_entry.name[0]) std::snprintf(remembered_name(), NAME_SIZE, "%s", g_entry.name);
    return name_best_time(g_entry.name);
}

bool name_entry_takes_clicks() { return g_entry.name_entry && (!puzzle_completed() || current_puzzle().elapsed_ticks > 60); }

void keep_pending_entry() {
    if (!g_entry.name_entry) return;
    store_name_entry();
    write_settings();
}

bool name_entry_active() { return g_entry.name_entry; }
char* name_buffer() { return g_entry.name; }
int reached_rank() { return g_entry.rank; }
