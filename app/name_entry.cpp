// Name entry: the player names a finished time that ranks among the best.
#include "app/name_entry.h"

#include "app/loop.h"
#include "app/results.h"
#include "app/settings.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"
#include "sound/synth.h"

#include <SDL.h>
#include <cstdio>

namespace {

struct NameEntry {
    bool name_entry;
    char name[NAME_SIZE];
    char remembered[NAME_SIZE];
    int rank = -1;
    bool completion_seen;
};

NameEntry r;

}  // namespace

void show_new_entry(int place, int count, int rank) { map_show_entry(place, piece_count_index(count), rank); }

void start_name_entry(int rank) {
    r.rank = rank;
    r.name_entry = true;
    std::snprintf(r.name, NAME_SIZE, "%s", r.remembered);
    SDL_StartTextInput();
}

void check_completion() {
    if (!is_completed()) {
        r.completion_seen = false;
        return;
    }
    if (r.completion_seen) return;
    r.completion_seen = true;
    r.rank = best_time_rank(puzzle_place(), piece_count(), puzzle_time());
    set_record_state(r.rank >= 0 ? 2 : 0);
    if (r.rank >= 0) start_name_entry(r.rank);
}

void sanitize_name(char* name) {
    for (char* p = name; *p; ++p)
        if ((unsigned char)*p < 0x20 || (unsigned char)*p == 0x7F) *p = ' ';
}

namespace {

// Ends name entry and files the time under the name in the buffer (which
// starts as the remembered one; "Pibo" when empty); the rank used, or -1.
int store_entry() {
    SDL_StopTextInput();
    r.name_entry = false;
    sanitize_name(r.name);
    if (r.name[0]) std::snprintf(r.remembered, NAME_SIZE, "%s", r.name);
    return insert_best_time(puzzle_place(), piece_count(), puzzle_time(), r.name);
}

}  // namespace

bool name_entry_takes_clicks() { return r.name_entry && (!is_completed() || current_puzzle().elapsed_ticks > 60); }

void keep_pending_entry() {
    if (!r.name_entry) return;
    store_entry();
    write_settings();
}

void finish_name_entry() {
    int rank = store_entry();
    int place = puzzle_place();
    int count = piece_count();
    set_game_state(STATE_MAP);
    set_pause_flag(0);
    release_puzzle();
    select_tune(0);
    if (rank >= 0) show_new_entry(place, count, rank);
    write_settings();
}

bool name_entry_active() { return r.name_entry; }
char* name_buffer() { return r.name; }
char* remembered_name() { return r.remembered; }
int reached_rank() { return r.rank; }
