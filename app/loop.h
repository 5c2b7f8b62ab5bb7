// The main loop: fixed-step simulation, event routing between the three
// screens, the keys that work everywhere, and name-entry typing.
#pragma once

#include <SDL.h>

enum GameState { STATE_TITLE = 0, STATE_MAP = 1, STATE_PUZZLE = 2 };

constexpr double TICK_SECONDS = 1.0 / 60.0;
constexpr double MAX_ACCUMULATED_SECONDS = 0.25;

// Process-wide state of the loop.
GameState game_state();
void set_game_state(GameState state);
int pause_flag();
void set_pause_flag(int paused);
int tick_counter();
void set_tick_counter(int ticks);
int music_flag();
// Sets the music flag and the volumes to match. M and start-up.
void set_music_flag(int on);
bool fullscreen_flag();
bool quit_requested();

// Hands the loop its window (may be null in tests) and the start fullscreen
// flag, before run_main_loop.
void loop_init(SDL_Window* window, bool fullscreen);

// Handles one event completely, as the loop does for each queued event.
void handle_event(const SDL_Event& event);

// Adds elapsed seconds to the accumulated time (at most 0.25 s kept) and runs
// the fixed steps due, at most 15. Returns the number of steps run.
int advance_time(double elapsed_seconds);

// Seconds accumulated but not yet consumed by fixed steps.
double accumulated_time();

// One fixed step for the current Game state; first the saves that are due
// and whose next try has come (retry_saves).
void fixed_step();

// Writes the data files that wait (a failed save, another copy's lock) when
// their next try has come; meant for every tick.
void retry_saves();

// Tries the data files that wait until all are written or the time is up;
// true when none waits any more. For the end of the loop, where no frame
// waits for it.
bool finish_saves(int milliseconds);

// Runs frames until a quit request.
void run_main_loop(SDL_Window* window, SDL_Renderer* renderer);

// Pauses a puzzle in play as P does; the window was minimised or hidden.
void pause_for_hidden_window();

// Shows an own picture just brought in (its place number; nothing for -1):
// on the title or the map its panel opens (what poll_picture_import gave).
void show_taken_picture(int place);

// Goes to the map: state map, pause off, puzzle kept and released, tune 0.
void back_to_map();

// Reads the results file (read_results) and puts the map's mascot where
// the file keeps it.
void load_results(const char* path);

// Ends name entry: stores the time, goes to the map with the new entry shown,
// saves the settings (Return, Escape, a press, and the test run).
void finish_name_entry();

// Draws the current screen once (no clear, no present).
void draw_frame();
