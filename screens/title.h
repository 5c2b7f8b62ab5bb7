// The title screen.
#pragma once

// Draws the title screen as it is at tick counter ticks.
void draw_title_screen(int ticks);

// The slideshow at tick t: the place shown, and the alpha (0 for none) of
// the next place fading in over it.
void title_slideshow(int t, int* place, int* next_alpha);
// Whether the ticks after tick t, up to t + ahead, pass without a
// cross-fade: the mascots' steps and the blinking prompt are all that move.
bool title_at_rest(int t, int ahead);
