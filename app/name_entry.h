// Name entry: the player names a finished time that ranks among the best.
#pragma once

// Opens the map's panel for the place on the count's tab with the rank lit.
void show_new_entry(int place, int count, int rank);
// After each puzzle tick: starts name entry once when a finished time ranks.
void check_completion();
// Starts name entry for a time that reaches rank: files the time at once
// under the remembered name ("Pibo" when none) and writes the results, then
// offers that name for editing and turns text input on.
void start_name_entry(int rank);
// Ends name entry and gives the time filed at its start the name in the
// buffer (which starts as the remembered one; "Pibo" when empty), which is
// remembered; the rank it has now, or -1. Where the game goes next is the
// loop's business.
int store_name_entry();
// Whether a left press may confirm name entry now: not within the first
// second after the last piece, while the player may still be clicking.
bool name_entry_takes_clicks();
// Stores the time of a name entry still open, as Return would, and saves the
// settings; nothing when no entry is open. So that a time is not lost
// when the game ends while its name is typed.
void keep_pending_entry();

// Adds typed or committed text to the name, as far as whole characters fit
// in its 15 bytes (never a letter without its marks); once a text was taken
// in part, typing stops until a character is erased. Ends the composition.
void type_name_text(const char* text);
// Removes the last character of the name (Backspace).
void erase_name_character();
// The input method's composition, shown unconfirmed after the name until
// it is committed (empty text: none).
void set_name_composition(const char* text);
// The composition being typed, "" when none.
const char* name_composition();
// Tells the input method where the name box is on the window, so that its
// candidate list opens beside it; needed when name entry starts and again
// whenever the window's size changes.
void place_name_input_box();

// Name-entry state.
bool name_entry_active();
char* name_buffer();       // 16 bytes, edited by the loop's typing
int reached_rank();
