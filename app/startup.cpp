// Start-up: seeding, reading the data files, the choice of mode, the window.
#include "app/startup.h"

#include "app/command_line.h"
#include "app/headless.h"
#include "app/loop.h"
#include "app/marquee.h"
#include "app/picture_import.h"
#include "app/renderer_choice.h"
#include "app/window_fit.h"
#include "data/data_directory.h"
#include "data/kept_puzzles.h"
#include "data/results.h"
#include "data/settings.h"
#include "draw/assets.h"
#include "draw/own_pictures.h"
#include "sound/effects.h"
#include "sound/synth.h"
#include "text/language.h"

#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>

namespace {

bool g_bot = false;

// How long the end of the game waits for saves that are due.
constexpr int FINAL_SAVE_MS = 10000;

// A hang-up (the session ends) quits the game as SIGTERM does: SDL's own
// handler of SIGTERM asks the loop to end, so the final saves are made.
void on_hangup(int) { raise(SIGTERM); }

void quit_on_hangup() {
    struct sigaction old;
    if (sigaction(SIGHUP, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;  // nohup
    struct sigaction action = {};
    action.sa_handler = on_hangup;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

// Whether SDL fell back to a video driver that shows nothing (with no X11
// or Wayland display it picks its off-screen driver) without being asked
// for it through SDL_VIDEODRIVER: the game would then run invisibly.
bool invisible_video(const char* driver, const char* requested) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    return !requested || !std::strstr(requested, driver);
}

int run_game(const StartOptions& options) {
    // Desktop manners: the window class matches the desktop entry and the
    // icon (SDL 2 reads it from the environment when video starts; a value
    // the user set wins), the screensaver may run, the compositor stays on
    // in windowed mode, and sound servers and mixers show the game's name.
    setenv("SDL_VIDEO_X11_WMCLASS", "dk.tavlio.Tavlio", 0);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tavlio");
    // Input-method compositions arrive whole, however long (name entry).
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tavlio");
    // The pictures of the first screen decode while video starts, and the
    // title's lettering with them.
    begin_decoding_assets();
    const Language& lang = language_record(current_language());
    prefetch_embedded_image(lang.phrase_atlas, (int)lang.phrase_atlas_size);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    quit_on_hangup();
    // Sound is started on its own: without a usable audio driver (none
    // present, or SDL_AUDIODRIVER naming one that does not exist) the game
    // runs silent, as it does when the device cannot be opened.
    if (invisible_video(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        std::fprintf(stderr, "SDL: no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)\n");
        SDL_Quit();
        return 1;
    }
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_DisplayMode mode;
    int desktop_height = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : -1;
    float s = choose_display_scale(options.scale, desktop_height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) s = fit_display_scale(s, usable.w, usable.h);
    // High-density displays get a full-resolution drawable; the Logical
    // screen scales into it, so everything stays sharp.
    // The window stays hidden until the loop has its first picture, and is
    // made for OpenGL unless another renderer is asked for or OpenGL could
    // only rasterise in software, so that making the renderer does not make
    // the window again.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool asked = driver && *driver;
    const bool software = !asked && display_without_direct_rendering();
    const bool opengl = !software && (!asked || SDL_strncasecmp(driver, "opengl", 6) == 0);
    SDL_Window* window = opengl ? SDL_CreateWindow(language_title(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                   (int)(1000.0f * s), (int)(736.0f * s), flags | SDL_WINDOW_OPENGL)
                                : nullptr;
    if (!window)
        window = SDL_CreateWindow(language_title(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  (int)(1000.0f * s), (int)(736.0f * s), flags);
    if (!window) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    set_window_limits(window);
    set_window_icon(window);
    SDL_Renderer* renderer = make_window_renderer(window, software);
    if (!renderer) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    loop_init(window, options.fullscreen);
    build_ticker_text();
    update_window_title(window, true);
    SDL_RenderSetLogicalSize(renderer, 1000, 736);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    load_assets(renderer);
    open_audio();
    if (settings_music() == 0) set_music_flag(0);
    select_tune(0);
    // A picture opened with the game comes in as a dropped one does.
    if (options.picture_file) request_picture_import(options.picture_file);
    run_main_loop(window, renderer);
    write_results();
    // Another copy's save is waited for a while now that nothing is drawn
    // (the window is gone from the screen meanwhile); what still cannot be
    // written was told on standard error.
    if (!finish_saves(0)) {
        SDL_HideWindow(window);
        finish_saves(FINAL_SAVE_MS);
    }
    SDL_Quit();
    return 0;
}

}  // namespace

bool bot_flag() { return g_bot; }

float choose_display_scale(int scale_option, int desktop_height) {
    if (scale_option > MAX_SCALE) scale_option = MAX_SCALE;
    if (scale_option > 0) return (float)scale_option;
    if (desktop_height >= 1592) return 2.0f;
    if (desktop_height >= 1151) return 1.4f;
    return 1.0f;
}

float fit_display_scale(float scale, int usable_w, int usable_h) {
    if (usable_w <= 0 || usable_h <= 0) return scale;
    if ((int)(1000.0f * scale) <= usable_w && (int)(736.0f * scale) <= usable_h) return scale;
    const float fit = std::fmin((float)usable_w / 1000.0f, (float)usable_h / 736.0f);
    return scale > fit ? fit : scale;
}

int tavlio_main(int argc, char** argv) {
    note_standard_streams();
    // A write into a closed pipe fails (EPIPE) and is reported where it
    // matters, instead of ending the game before its saves.
    std::signal(SIGPIPE, SIG_IGN);
    StartOptions options;
    if (!parse_options(argc, argv, &options)) {
        print_usage(argc > 0 && argv[0] ? argv[0] : "tavlio");
        return 0;
    }
    g_bot = options.bot;
    std::srand((unsigned)std::time(nullptr));

    bool exporting = options.title_picture || options.map_picture;
    if (options.test_frames == 0 && !exporting) {
        char settings[SETTINGS_PATH_SIZE];
        char results[1024];
        if (prepare_data_directory(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"), settings, results)) {
            set_settings_path(settings);
            load_results(results);
            // Unfinished puzzles are kept beside the results, and so are the
            // own pictures with their best times and kept puzzles.
            auto beside = [&](char* out, size_t size, const char* name) {
                std::snprintf(out, size, "%s", results);
                if (char* slash = std::strrchr(out, '/'))
                    std::snprintf(slash + 1, size - (size_t)(slash + 1 - out), "%s", name);
            };
            char kept[1024];
            beside(kept, sizeof kept, "puslespil.txt");
            read_kept(kept);
            char own[1024];
            beside(own, sizeof own, "egne_billeder");
            open_own_pictures(own);
            beside(own, sizeof own, "egne_resultater.txt");
            read_own_results(own);
            beside(own, sizeof own, "egne_puslespil.txt");
            read_own_kept(own);
        }
    }

    // "--sprog" chooses the language of this run alone; every saved choice,
    // the language to come back to included, is read and kept.
    const char* code = options.language_code;
    if (settings_path()[0]) {
        read_settings();
        if (!code && settings_language_code()[0]) code = settings_language_code();
        keep_saved_language(options.language_code != nullptr);
    }
    choose_language(code);

    if (options.test_frames != 0) return run_test_run(options);
    if (const char* sound_file = std::getenv("TAVLIO_LYDPROEVE")) return run_sound_test(sound_file);
    if (exporting) return run_picture_export(options);
    return run_game(options);
}
