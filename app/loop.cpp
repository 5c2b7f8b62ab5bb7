// The main loop and event dispatch between the title, map and puzzle screens.
#include "app/loop.h"

#include "app/marquee.h"
#include "app/name_entry.h"
#include "app/picture_import.h"
#include "app/window_fit.h"
#include "data/kept_puzzles.h"
#include "data/pending_saves.h"
#include "data/results.h"
#include "data/settings.h"
#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/own_pictures.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"
#include "screens/notice.h"
#include "screens/puzzle_screen.h"
#include "screens/title.h"
#include "sound/effects.h"
#include "sound/synth.h"
#include "text/language.h"
#include "text/phrases.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

struct LoopState {
    GameState game_state = STATE_TITLE;
    int paused = 0;
    int ticks = 0;
    int music = 1;
    bool fullscreen = false;
    bool quit = false;
    double accumulated = 0.0;
    int music_notice_tick = -MUSIC_NOTICE_TICKS;   // tick of the last M press
    bool notice_shown = false;   // the last frame drew a notice band over the screen
    SDL_Window* window = nullptr;
};

LoopState g_loop;

void toggle_fullscreen() {
    switch_fullscreen(g_loop.window, !g_loop.fullscreen);
    g_loop.fullscreen = !g_loop.fullscreen;
}

void toggle_music() {
    set_music_flag(!g_loop.music);
    set_settings_music(g_loop.music);
    write_settings();
    g_loop.music_notice_tick = g_loop.ticks;
}

void language_step(bool backwards) {
    int n = current_language();
    set_language(backwards ? (n + 31) % LANGUAGES : (n + 1) % LANGUAGES);
    keep_saved_language(false);   // the player's own choice is saved
    write_settings();
    play_effect(EFFECT_BUTTON);
    build_ticker_text();
    if (g_loop.window) update_window_title(g_loop.window, true);
}

void leave_title() {
    play_effect(EFFECT_BUTTON);
    back_to_map();
}

// Removes the last whole UTF-8 character; a buffer of continuation bytes
// only is left alone.
void name_entry_key(SDL_Keycode key) {
    // While a composition is open these keys are the input method's.
    if (name_composition()[0]) return;
    switch (key) {
    case SDLK_BACKSPACE: erase_name_character(); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE: finish_name_entry(); break;
    default: break;
    }
}

void game_key(SDL_Keycode key, Uint16 mod) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        if (mod & KMOD_ALT)
            toggle_fullscreen();
        else if (g_loop.game_state == STATE_TITLE)
            leave_title();
        else if (g_loop.game_state == STATE_PUZZLE && puzzle_completed())
            back_to_map();
        return;
    }
    if (key == SDLK_F11) { toggle_fullscreen(); return; }
    if (key == SDLK_p && g_loop.game_state == STATE_PUZZLE) { g_loop.paused = !g_loop.paused; return; }
    if (key == SDLK_m) { toggle_music(); return; }
    if (key == SDLK_l && g_loop.game_state == STATE_TITLE) { language_step(mod & KMOD_SHIFT); return; }
    if (key == SDLK_ESCAPE) {
        if (g_loop.game_state == STATE_PUZZLE) {
            back_to_map();
        } else if (g_loop.game_state == STATE_MAP) {
            if (!map_escape()) {
                set_game_state(STATE_TITLE);
                g_loop.ticks = 0;
                if (g_loop.music) select_tune(0);
            }
        } else {
            g_loop.quit = true;
        }
        return;
    }
    if (g_loop.game_state == STATE_PUZZLE && !g_loop.paused) puzzle_key(key);
}

void pointer(int kind, int x, int y) {
    switch (g_loop.game_state) {
    case STATE_MAP:
        switch (map_pointer(kind, x, y)) {
        case MAP_START_AFRESH: forget_kept(map_chosen_place(), map_chosen_count()); break;
        case MAP_REMOVE_PICTURE: remove_picture(own_slot(map_removed_place())); break;
        default: break;
        }
        break;
    case STATE_TITLE:
        if (kind == POINTER_PRESS) leave_title();
        break;
    default:
        if (name_entry_active()) {
            if (kind == POINTER_PRESS && name_entry_takes_clicks()) finish_name_entry();
        } else if (!g_loop.paused) {
            int r = puzzle_pointer(kind, x, y);
            if (r == 1 || r == 2) back_to_map();
        } else if (kind == POINTER_PRESS && in_pause_band(x, y)) {
            g_loop.paused = 0;   // a press on the pause band goes on, as P does
        }
        break;
    }
}

// Window and renderer events that concern the kept canvas: a new size makes
// a new canvas; an exposed or restored window, or lost render targets, are
// drawn again in full.
void watch_window(const SDL_Event& e, SDL_Renderer* renderer, SDL_Window* window, bool* kept) {
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            *kept = canvas_open(renderer, SDL_GetWindowPixelFormat(window));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: canvas_invalidate(); break;
        default: break;
        }
    } else if (e.type == SDL_RENDER_TARGETS_RESET) {
        canvas_invalidate();
    } else if (e.type == SDL_RENDER_DEVICE_RESET) {
        *kept = canvas_open(renderer, SDL_GetWindowPixelFormat(window));
    }
}

// Whether the next queued event is pointer motion too: a run of motions is
// handled as its last one, so a frame does the work of one move however
// many the pointer reported since the last frame.
bool motion_follows(const SDL_Event& e) {
    if (e.type != SDL_MOUSEMOTION) return false;
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_MOUSEMOTION && next.motion.which == e.motion.which &&
           next.motion.state == e.motion.state;
}

// Keeps the drawing at the renderer's output size: when it differs from the
// size the canvas and the Logical screen's letterbox were made for, both
// are made again, also where no size event told of the change.
void follow_output_size(SDL_Renderer* renderer, SDL_Window* window, int* w, int* h, bool* kept) {
    int now_w = 0, now_h = 0;
    if (SDL_GetRendererOutputSize(renderer, &now_w, &now_h) != 0 || (now_w == *w && now_h == *h)) return;
    *w = now_w;
    *h = now_h;
    SDL_RenderSetLogicalSize(renderer, 1000, 736);
    *kept = canvas_open(renderer, SDL_GetWindowPixelFormat(window));
}

// Memory flat over a long session. Pictures decoded and freed at start-up
// would raise glibc's threshold for giving large blocks memory of their own
// up to tens of megabytes, after which every picture, piece set and atlas
// is carved out of the heap, and freeing them leaves the heap as large as it
// ever was. So every block of a piece's size and up (a piece's texture, a
// kept copy, a phrase piece: tens of kilobytes) gets memory of its own,
// returned when freed, rather than leaving holes between the small blocks
// that stay; and the free parts of the heap are given back when the screen or
// the language changes, the moments a puzzle's or a language's memory is let
// go. A few hundred such mappings at most, made when a screen is first drawn.
constexpr int OWN_MAPPING_BYTES = 16 * 1024;

void bound_heap() { mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES); }

// After a change of screen or language, before the new one is drawn: lets
// go of what the last screen drew from (kept copies, glyph rows, phrase
// pieces), all made again from pixels at hand as the next frames draw them,
// and gives the heap's free memory back. A screen then holds what it draws,
// and coming back to one holds what its first visit did.
void trim_after_change(int* state, int* language) {
    if (*state == g_loop.game_state && *language == current_language()) return;
    forget_glyph_rows();
    forget_phrase_pieces();
    canvas_forget_kept();
    *state = g_loop.game_state;
    *language = current_language();
    malloc_trim(0);
}

// Shows the window the first time a picture is ready for it.
void show_once(SDL_Window* window, bool* shown) {
    if (*shown) return;
    SDL_ShowWindow(window);
    *shown = true;
}

// A piece held while the button went up where the game did not see it
// (another window took the focus, or the pointer was outside) is dropped as
// a release would drop it, where the pointer last was.
void drop_held_group(int x, int y) {
    if (g_loop.game_state != STATE_PUZZLE || g_loop.paused || name_entry_active()) return;
    if (current_puzzle().dragged_group < 0) return;
    puzzle_pointer(POINTER_RELEASE, x, y);
}

void window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: pause_for_hidden_window(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        drop_held_group(current_puzzle().pointer_x, current_puzzle().pointer_y);
        break;
    case SDL_WINDOWEVENT_LEAVE: map_clear_hover(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (name_entry_active()) place_name_input_box();
        break;
    default: break;
    }
}

// Frames due at a fixed interval, the display's refresh, counted from the
// first rather than from the end of each frame: a wait cut short or
// overslept evens out over the next ones, so the loop keeps the refresh rate
// on average and never runs ahead of it. A loop that falls more than an
// interval behind (a slow frame, a stall) starts counting afresh from then
// instead of hurrying to catch up.
struct FramePacing {
    Uint64 due = 0;        // counter value at which the next frame may start
    Uint64 interval = 0;   // one refresh, in counter units
    double frequency = 1;  // counter units per second
};

FramePacing pacing_for(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int refresh = SDL_GetCurrentDisplayMode(SDL_max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0
                            ? mode.refresh_rate
                            : 0;
    FramePacing p;
    p.frequency = (double)SDL_GetPerformanceFrequency();
    p.interval = (Uint64)(p.frequency / (refresh > 0 ? refresh : 60));
    p.due = SDL_GetPerformanceCounter();
    return p;
}

// A screen at rest is drawn every REST_INTERVALS refreshes rather than at
// every one. What moves on it then (the map's flags and Pibo's blink, the
// puzzle mascot's breathing and blink, the clock, the title's mascots and
// blinking prompt between cross-fades) changes its pixels once in seven
// refreshes at the most, so the slower pace shows the same movement, while
// the loop wakes a quarter as often. Rest begins once no input came for
// REST_AFTER_SECONDS and ends with the next input, which wakes the loop at
// once.
constexpr int REST_INTERVALS = 4;
constexpr double REST_AFTER_SECONDS = 0.5;

// Whether the screen in front is at rest: nothing on it moves faster than
// its slow animations, and no notice band fades in or out over it.
bool screen_at_rest() {
    if (g_loop.notice_shown) return false;
    switch (g_loop.game_state) {
    case STATE_MAP: return map_at_rest();
    case STATE_PUZZLE: return !name_entry_active() && puzzle_at_rest(current_puzzle());
    // A tick to spare, should the wait oversleep: the fade starts on time.
    case STATE_TITLE: return title_at_rest(g_loop.ticks, REST_INTERVALS + 1);
    default: return false;
    }
}

// Whether SDL can wait for input with the thread asleep. Elsewhere its wait
// looks for input every millisecond, far more often than frames come, and
// a rest then sleeps through without looking.
bool waits_asleep() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// Sleeps until the counter reaches due.
void sleep_until(Uint64 due, double frequency) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= due) return;
    const double seconds = (double)(due - now) / frequency;
    timespec wait = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

// Waits until the next frame is due. With working vertical sync the present
// has already waited for the refresh, and this rarely waits at all. At rest
// the next frame is due REST_INTERVALS refreshes on, and input that comes
// sooner ends the wait: it is taken into *woken, true is returned, and the
// frames are counted afresh from then.
bool wait_for_next_frame(FramePacing& p, bool rest, bool asleep, SDL_Event* woken) {
    p.due += p.interval * (rest ? REST_INTERVALS : 1);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= p.due) {
        if (now - p.due > p.interval) p.due = now;
        return false;
    }
    if (rest && asleep) {
        // SDL's wait counts whole milliseconds; the rest of the wait sleeps.
        const int ms = (int)((double)(p.due - now) * 1000.0 / p.frequency);
        if (ms > 0 && SDL_WaitEventTimeout(woken, ms) == 1) {
            p.due = SDL_GetPerformanceCounter();
            return true;
        }
    }
    sleep_until(p.due, p.frequency);
    return false;
}

}  // namespace

void show_taken_picture(int place) {
    if (place < 0) return;
    // On the title or the map its panel opens, ready for a piece count;
    // during a puzzle, or while Pibo walks, it waits in the frame.
    if (g_loop.game_state == STATE_TITLE) leave_title();
    if (g_loop.game_state == STATE_MAP && !map_walking()) map_open_place(place);
}

void pause_for_hidden_window() {
    if (g_loop.game_state == STATE_PUZZLE && !puzzle_completed() && !name_entry_active()) g_loop.paused = 1;
}

void set_music_flag(int on) {
    g_loop.music = on ? 1 : 0;
    set_volumes(g_loop.music ? 80 : 0, 100);
}

GameState game_state() { return g_loop.game_state; }
void set_game_state(GameState state) {
    if (state != g_loop.game_state) map_clear_hover();
    g_loop.game_state = state;
}
int pause_flag() { return g_loop.paused; }
void set_pause_flag(int paused) { g_loop.paused = paused; }
int tick_counter() { return g_loop.ticks; }
void set_tick_counter(int ticks) { g_loop.ticks = ticks; }
int music_flag() { return g_loop.music; }
bool fullscreen_flag() { return g_loop.fullscreen; }
bool quit_requested() { return g_loop.quit; }
double accumulated_time() { return g_loop.accumulated; }

void loop_init(SDL_Window* window, bool fullscreen) {
    g_loop = LoopState{};
    g_loop.window = window;
    g_loop.fullscreen = fullscreen;
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: g_loop.quit = true; break;
    case SDL_TEXTINPUT:
        if (name_entry_active()) type_name_text(e.text.text);
        break;
    case SDL_TEXTEDITING:
        if (name_entry_active()) set_name_composition(e.edit.text);
        break;
    case SDL_TEXTEDITING_EXT:
        if (name_entry_active()) set_name_composition(e.editExt.text);
        SDL_free(e.editExt.text);
        break;
    case SDL_MOUSEMOTION:
        if (!(e.motion.state & SDL_BUTTON_LMASK) && g_loop.game_state == STATE_PUZZLE &&
            current_puzzle().dragged_group >= 0)
            drop_held_group(e.motion.x, e.motion.y);
        else
            pointer(POINTER_MOTION, e.motion.x, e.motion.y);
        break;
    case SDL_WINDOWEVENT: window_event(e.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? POINTER_PRESS : POINTER_RELEASE, e.button.x, e.button.y);
        break;
    case SDL_DROPFILE:
        // A picture dropped on the title or the map becomes an own picture;
        // during a puzzle (or while Pibo walks) a drop is not taken.
        if (e.drop.file && (g_loop.game_state == STATE_TITLE || (g_loop.game_state == STATE_MAP && !map_walking())))
            request_picture_import(e.drop.file);
        SDL_free(e.drop.file);
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (name_entry_active())
            name_entry_key(e.key.keysym.sym);
        else
            game_key(e.key.keysym.sym, e.key.keysym.mod);
        break;
    default: break;
    }
}

void retry_saves() {
    // The results first: a completed puzzle's kept slot waits for them.
    if (save_retry_now(SAVED_RESULTS)) write_results();
    if (save_retry_now(SAVED_SETTINGS)) write_settings();
    if (save_retry_now(SAVED_KEPT)) save_kept();
    if (save_retry_now(SAVED_OWN_RESULTS)) write_own_results();
    if (save_retry_now(SAVED_OWN_KEPT)) save_own_kept();
}

bool finish_saves(int milliseconds) {
    const Uint64 end = SDL_GetTicks64() + (Uint64)milliseconds;
    for (;;) {
        if (save_due(SAVED_RESULTS)) write_results();
        if (save_due(SAVED_SETTINGS)) write_settings();
        if (save_due(SAVED_KEPT)) save_kept();
        if (save_due(SAVED_OWN_RESULTS)) write_own_results();
        if (save_due(SAVED_OWN_KEPT)) save_own_kept();
        bool done = true;
        for (int file = 0; file < SAVED_FILES; ++file) done = done && !save_due(file);
        if (done || SDL_GetTicks64() >= end) return done;
        SDL_Delay(50);
    }
}

void fixed_step() {
    retry_saves();
    if (g_loop.game_state == STATE_MAP) {
        const bool arrived = map_tick();
        // The mascot walks only here; the results file keeps where it stands.
        set_results_mascot(map_mascot_x(), map_mascot_y());
        if (arrived) {
            start_puzzle(map_chosen_place(), map_chosen_count());
            g_loop.game_state = STATE_PUZZLE;
            g_loop.paused = 0;
        }
    } else if (g_loop.game_state == STATE_PUZZLE) {
        if (!g_loop.paused) {
            puzzle_tick();
            check_completion();
            if (puzzle_completed()) keep_puzzle();   // a finished puzzle is no longer kept
            else keep_puzzle_in_play();
        }
    }
}

int advance_time(double elapsed_seconds) {
    g_loop.accumulated = std::min(MAX_ACCUMULATED_SECONDS, g_loop.accumulated + elapsed_seconds);
    int steps = 0;
    while (g_loop.accumulated >= TICK_SECONDS) {
        g_loop.ticks++;
        g_loop.accumulated -= TICK_SECONDS;
        fixed_step();
        steps++;
    }
    return steps;
}

void back_to_map() {
    set_game_state(STATE_MAP);
    g_loop.paused = 0;
    keep_puzzle();
    release_puzzle();
    select_tune(0);
}

void load_results(const char* path) {
    read_results(path);
    float x, y;
    if (results_mascot(&x, &y)) set_map_mascot_position(x, y);
}

void finish_name_entry() {
    int rank = store_name_entry();
    // The place and count of the puzzle before it is released.
    int place = puzzle_place();
    int count = puzzle_piece_count();
    back_to_map();
    if (rank >= 0) show_new_entry(place, count, rank);
    write_settings();
}

void draw_frame() {
    if (g_loop.game_state == STATE_MAP) {
        draw_map_screen();
    } else if (g_loop.game_state == STATE_TITLE) {
        draw_title_screen(g_loop.ticks);
    } else {
        draw_puzzle_screen(g_loop.paused != 0);
        if (name_entry_active()) draw_name_entry_overlay(reached_rank(), name_buffer(), name_composition(), g_loop.ticks);
        if (g_loop.paused) draw_pause_overlay();
    }
    g_loop.notice_shown = false;
    if (g_loop.ticks - g_loop.music_notice_tick < MUSIC_NOTICE_TICKS) {
        draw_music_notice(g_loop.music, g_loop.ticks - g_loop.music_notice_tick);
        g_loop.notice_shown = true;
    }
    int phrase, age;
    const char* file_name;
    if (save_notice(g_loop.ticks, &phrase, &file_name, &age)) {
        draw_save_notice(phrase, file_name, age);
        g_loop.notice_shown = true;
    }
    if (picture_notice_phrase() >= 0) g_loop.notice_shown = true;
    draw_picture_notice();
}

void run_main_loop(SDL_Window* window, SDL_Renderer* renderer) {
    g_loop.window = window;
    const double frequency = (double)SDL_GetPerformanceFrequency();
    Uint64 previous = SDL_GetPerformanceCounter();
    // Vertical sync paces the loop where it works. Where it does not (the
    // fallback renderer, software rendering, Xvfb, some X servers, all of
    // which may still claim it), the loop waits for the next refresh after
    // each frame, so a core is not spun for frames nobody sees.
    FramePacing pacing = pacing_for(window);
    // Frames are recorded and only what changed is drawn, onto a kept canvas;
    // a frame in which nothing changed shows nothing. Without a canvas
    // (a renderer that cannot draw onto textures) every frame is drawn.
    bool kept = canvas_open(renderer, SDL_GetWindowPixelFormat(window));
    int output_w = 0, output_h = 0;
    SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
    // Start-up leaves the window hidden until its first picture is ready,
    // so it never shows black.
    bool shown = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    bound_heap();
    int trimmed_state = g_loop.game_state, trimmed_language = current_language();
    const bool asleep = waits_asleep();
    Uint64 last_input = SDL_GetPerformanceCounter();
    const Uint64 rest_after = (Uint64)(REST_AFTER_SECONDS * frequency);
    SDL_Event e;
    bool woken = false;   // e holds the input that ended a rest
    for (;;) {
        g_loop.quit = false;
        while (woken || SDL_PollEvent(&e)) {
            woken = false;
            last_input = SDL_GetPerformanceCounter();
            if (motion_follows(e)) continue;
            watch_window(e, renderer, window, &kept);
            handle_event(e);
        }
        show_taken_picture(poll_picture_import());
        settle_window(window);
        follow_output_size(renderer, window, &output_w, &output_h, &kept);
        Uint64 now = SDL_GetPerformanceCounter();
        advance_time((double)(now - previous) / frequency);
        trim_after_change(&trimmed_state, &trimmed_language);
        // Minimised or hidden: nothing is drawn until it is seen again.
        const bool unseen = shown && (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
        if (!unseen && kept) {
            frame_begin();
            draw_frame();
            if (frame_end()) {
                show_once(window, &shown);
                canvas_present();
            }
        } else if (!unseen) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            draw_frame();
            show_once(window, &shown);
            SDL_RenderPresent(renderer);
        }
        update_window_title(window, false);
        if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) SDL_Delay(10);
        previous = now;
        if (g_loop.quit) break;
        // Until the next frame is due. Input that comes sooner waits for it
        // in the queue: one frame per refresh, however fast the pointer
        // reports its moves. At rest, input ends the wait.
        const bool rest = shown && !unseen && SDL_GetPerformanceCounter() - last_input >= rest_after && screen_at_rest();
        woken = wait_for_next_frame(pacing, rest, asleep, &e);
    }
    canvas_close();
    // No decoding thread outlives the loop; a picture on its way is stored.
    finish_picture_imports();
    // However the loop ended (window closed, Escape, a signal, logging out),
    // a time waiting for its name is kept.
    keep_pending_entry();
    keep_puzzle();   // every way out keeps an unfinished puzzle
}
