// The window title: a ticker that scrolls when it does not fit, and the
// UTF-8 title properties set directly on X11.
#pragma once

#include <SDL.h>

// Composes the ticker for the current language and resets the marquee;
// needed again after every change of language.
void build_ticker_text();

// Shows the ticker in the title: not forced it moves on as the frames go
// by; forced shows it at once (a new ticker, a new language).
void update_window_title(SDL_Window* window, bool forced);

// Sets the window title and icon name (icon name null: the title).
void set_x11_title(SDL_Window* window, const char* name, const char* icon_name);

// Byte length of the character at text by the title's counting rule.
int title_char_length(const char* text);
// Width estimate of a text in window-width units.
int title_width_estimate(const char* text);

// What the title shows of the ticker.
enum MarqueeState { MARQUEE_UNSHOWN = -1, MARQUEE_STATIC = 0, MARQUEE_SCROLLING = 1 };

// Introspection for tests.
const char* ticker_text();
int ticker_length();
int marquee_state();
int marquee_offset();
// The text the next title update would set for a window of the given width
// (advances the scroll like an update does).
const char* marquee_compose(int window_width, bool forced, bool* changed);
