// The puzzle screen and its overlays.
#pragma once

struct Puzzle;

// Where and how the puzzle screen's mascot stands this frame.
struct MascotPose {
    int cell;      // sprite cell
    float size;    // side of the drawn square
    float angle;   // degrees, clockwise
    float hop;     // height above the feet line
    float x;       // centre
    float feet;    // feet line
    bool shadow;   // whether a hop may cast a shadow
};

// Draws the whole puzzle screen; while paused the board and the pieces stay
// hidden.
void draw_puzzle_screen(bool paused);
// Draws the mascot (and starts the celebration's confetti on its ticks).
void draw_puzzle_mascot();
// Whether nothing in the puzzle moves faster than the mascot's breathing,
// his blink and the clock: no piece held, no hop, cheer, shake or hint, no
// confetti, not completed.
bool puzzle_at_rest(const Puzzle& puzzle);
// The mascot's pose for a puzzle's state; draws nothing.
MascotPose puzzle_mascot_pose(const Puzzle& puzzle);
// Draws the test run's frames as they always were: an empty progress bar
// as the one-pixel line the software renderer makes of it. Set by the test
// run; the window draws no such line.
void draw_reference_frames(bool on);
// Whether the frames are drawn so: the map's empty progress bar too.
bool drawing_reference_frames();
// The name-entry overlay: the message of the rank 0-4 reached, the name
// being typed in its box with the input method's composition after it
// (unconfirmed; "" when none), and a cursor blinking with the tick counter.
void draw_name_entry_overlay(int rank, const char* name, const char* composing, int ticks);
// The pause overlay.
void draw_pause_overlay();
// Whether (x, y) lies on the pause overlay's band; a press there goes on.
bool in_pause_band(int x, int y);
