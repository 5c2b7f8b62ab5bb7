// Name entry: the player names a finished time that ranks among the best.
#pragma once

// Opens the map's panel for the place on the count's tab with the rank lit.
void show_new_entry(int place, int count, int rank);
// After each puzzle tick: starts name entry once when a finished time ranks.
void check_completion();
// Starts name entry for a time that reaches rank: offers the remembered name
// and turns text input on. Called by check_completion.
void start_name_entry(int rank);
// Ends name entry: stores the time, goes to the map, saves the settings.
void finish_name_entry();
// Whether a left press may confirm name entry now: not within the first
// second after the last piece, while the player may still be clicking.
// Read by the loop's pointer handling.
bool name_entry_takes_clicks();
// Stores the time of a name entry still open, as Return would, and saves the
// settings; nothing when no entry is open. Called where the loop ends.
void keep_pending_entry();
// Turns bytes that would break a text line (below 0x20, and 0x7F) into
// spaces. Applied to a name before it is stored or remembered.
void sanitize_name(char* name);

// Name-entry state, read by the loop, the puzzle screen and the test run.
bool name_entry_active();
char* name_buffer();       // 16 bytes, edited by the loop's typing
char* remembered_name();   // 16 bytes, the last confirmed or stored name
int reached_rank();
