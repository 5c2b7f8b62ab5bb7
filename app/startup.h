// Start-up: seeding, the data directory, the choice of mode and the window.
#pragma once

// Largest "--skala" honoured; larger values are cut to it, values below 0
// count as 0 (automatic), so the window stays within what a desktop shows.
constexpr int MAX_SCALE = 4;

// The display scale for the window: the "--skala" value when non-zero, else
// from the desktop height (a negative height means it could not be read).
float choose_display_scale(int scale_option, int desktop_height);

// The scale cut down, when needed, so that the window (1000 x 736 times the
// scale) fits the display's usable area; unknown bounds (<= 0) keep it.
float fit_display_scale(float scale, int usable_w, int usable_h);

// The whole program: start-up, one mode, shutdown. Returns the exit status.
int tavlio_main(int argc, char** argv);

// Whether "--bot" was given.
bool bot_flag();
