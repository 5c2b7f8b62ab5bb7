// The map screen: markers, hover labels, the place panel, the mascot's walk.
#pragma once

void draw_map_screen();
// What a pointer event on the map asks of the game beyond the map itself.
enum MapRequest {
    MAP_NOTHING,
    MAP_START_AFRESH,   // the kept puzzle of the chosen place and count is to be thrown away
    MAP_REMOVE_PICTURE, // the own picture of map_removed_place() is to be removed
};
// Pointer on the map, kind a PointerKind (left button presses). The map
// only reads the records; what a press asks to change is returned.
MapRequest map_pointer(int kind, int x, int y);
// A point inside the place panel's piece-count button k (0-4), and one
// inside "Start afresh": where the picture export presses, from the same
// boxes the presses are tested against.
void map_count_button_point(int k, int* x, int* y);
void map_afresh_button_point(int* x, int* y);
// The top of the kept puzzle's progress bar in the list panel, which moves
// down under a heading of two lines: where the tests look for it.
int map_kept_bar_top();
// Forgets the hovered place, so no name label shows until the pointer comes
// back over a marker (the screen changed, or the pointer left the window).
void map_clear_hover();
// The own picture's place number whose "Remove the picture" was pressed
// the second time (MAP_REMOVE_PICTURE), -1 before.
int map_removed_place();
// Opens the panel of a place or an own picture's place number, as a press
// on its marker would (without the sound). A picture just brought in.
void map_open_place(int place);
// Frees the markers' thumbnails, which belong to the renderer they were made
// on: the next drawing makes them again.
void map_forget_thumbnails();
// Escape on the map: true when it called off the mascot's walk, or closed
// an open panel or the gallery.
bool map_escape();
// One fixed step on the map: true on the step the mascot arrives.
bool map_tick();
// Whether nothing on the map moves faster than the flags' pulse and Pibo's
// blink: no walk, no panel and no gallery open.
bool map_at_rest();
// Chooses place and count and starts the walk (test run).
void map_preselect(int place, int count);
int map_chosen_place();
int map_chosen_count();
// Places with at least one recorded time (0-50).
int places_done();
// Opens the place's panel on a count-index tab with a rank highlighted.
void map_show_entry(int place, int count_index, int rank);
// The mascot's position, kept in the results file.
float map_mascot_x();
float map_mascot_y();
void set_map_mascot_position(float x, float y);

// Map state for the screens' tests.
int map_open_panel();
int map_hovered_place();
int map_count_tab();
bool map_walking();
int map_walk_steps();
