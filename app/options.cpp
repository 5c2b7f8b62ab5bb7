// Start-up: command line, seeding, data directory, mode choice, window.
#include "app/options.h"

#include "app/atomic_file.h"
#include "app/headless.h"
#include "app/kept.h"
#include "app/loop.h"
#include "app/marquee.h"
#include "app/picture_import.h"
#include "app/renderer_choice.h"
#include "app/results.h"
#include "app/settings.h"
#include "screens/assets.h"
#include "screens/own_pictures.h"
#include "sound/effects.h"
#include "sound/synth.h"
#include "text/language.h"

#include <SDL.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <ctime>
#include <sys/stat.h>

namespace {

bool g_bot = false;

// Every file the game keeps in its data directory.
constexpr const char* kDataFiles[] = {"indstillinger.txt", "resultater.txt", "puslespil.txt",
                                      "egne_resultater.txt", "egne_puslespil.txt"};
constexpr int DATA_FILE_COUNT = (int)(sizeof kDataFiles / sizeof kDataFiles[0]);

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

bool exists(const char* dir, const char* name) {
    char path[1024];
    struct stat st;
    int n = std::snprintf(path, sizeof path, "%s/%s", dir, name);
    return n > 0 && n < (int)sizeof path && lstat(path, &st) == 0;
}

// Copies the file name from one directory to the other, whole or not at all.
void copy_data_file(const char* from_dir, const char* to_dir, const char* name) {
    char from[1024], to[1024];
    if (std::snprintf(from, sizeof from, "%s/%s", from_dir, name) >= (int)sizeof from) return;
    if (std::snprintf(to, sizeof to, "%s/%s", to_dir, name) >= (int)sizeof to) return;
    static DataReader reader;
    if (!data_open(&reader, from)) return;
    AtomicFile file;
    if (FILE* f = atomic_begin(&file, to)) {
        char chunk[1024];
        while (int n = data_read_line(&reader, chunk, sizeof chunk)) std::fwrite(chunk, 1, (size_t)n, f);
        if (data_close(&reader)) atomic_commit(&file);
        else atomic_abort(&file);
    }
    data_close(&reader);
}

// A decimal number as strtol reads it, kept within the range of int.
int read_number(const char* text) {
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

enum OptionKind { FLAG, NUMBER, TEXT };

struct OptionRow {
    const char* name;
    OptionKind kind;
};

// In the order the options are matched.
constexpr OptionRow kOptions[] = {
    {"--sted", NUMBER},        {"--brikker", NUMBER}, {"--bot", FLAG},
    {"--fuldskaerm", FLAG},    {"--skala", NUMBER},   {"--test", NUMBER},
    {"--ud", TEXT},            {"--titelbillede", TEXT}, {"--kortbillede", TEXT},
    {"--sprog", TEXT},
};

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
    SDL_Quit();
    return 0;
}

}  // namespace

bool bot_flag() { return g_bot; }

bool parse_options(int argc, char** argv, StartOptions* o) {
    *o = StartOptions{0, 12, false, false, 0, 0, ".", nullptr, nullptr, nullptr, nullptr};
    int place = 0;
    for (int i = 1; i < argc; ++i) {
        const OptionRow* match = nullptr;
        for (const OptionRow& row : kOptions) {
            if (std::strcmp(argv[i], row.name) != 0) continue;
            if (row.kind != FLAG && i + 1 >= argc) continue;
            match = &row;
            break;
        }
        // The one argument may name a picture to open (the desktop's "Open
        // With"): anything that exists; what it is, is found out later.
        struct stat st;
        if (!match && argc == 2 && lstat(argv[i], &st) == 0) {
            o->picture_file = argv[i];
            continue;
        }
        if (!match) return false;
        const char* value = match->kind == FLAG ? nullptr : argv[++i];
        const char* name = match->name;
        if (!std::strcmp(name, "--sted")) place = read_number(value);
        else if (!std::strcmp(name, "--brikker")) o->test_piece_count = read_number(value);
        else if (!std::strcmp(name, "--bot")) o->bot = true;
        else if (!std::strcmp(name, "--fuldskaerm")) o->fullscreen = true;
        else if (!std::strcmp(name, "--skala")) o->scale = read_number(value);
        else if (!std::strcmp(name, "--test")) o->test_frames = read_number(value);
        else if (!std::strcmp(name, "--ud")) o->output_dir = value;
        else if (!std::strcmp(name, "--titelbillede")) o->title_picture = value;
        else if (!std::strcmp(name, "--kortbillede")) o->map_picture = value;
        else o->language_code = value;
    }
    long index = (long)place - 1;
    o->test_place = (index >= 0 && index < 50) ? (int)index : 0;
    return true;
}

void print_usage(const char* program) {
    std::printf("Tavlio\n\nBrug: %s [--fuldskaerm] [--skala N] [--sprog "
                "da|sv|nb|fi|is|en|de|nl|fr|it|es|pt|pt_BR|pl|cs|hu|ro|el|tr|uk|he|ar|fa|ur|hi|bn|th|vi|id|ko|ja|zh]\n",
                program);
}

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

bool prepare_data_directory(const char* home, const char* xdg_data_home, char* settings, char* results) {
    settings[0] = 0;
    results[0] = 0;
    // An empty HOME is no home (it would put the files under /.local).
    if (home && !home[0]) home = nullptr;
    // XDG_DATA_HOME counts only when absolute, as the desktop's rules say.
    bool xdg = xdg_data_home && xdg_data_home[0] == '/';
    char dir[900];
    char old_dir[900];
    char parent[960];
    // A directory too long for the buffers would make every path below a
    // cut-off one naming some other directory; mkdir would then make stray
    // directories and the files would land in them. Such a directory is
    // treated as none: the game keeps nothing.
    int old_n = home ? std::snprintf(old_dir, sizeof old_dir, "%s/.local/share/tavlio", home) : -1;
    bool old_fits = old_n > 0 && old_n < (int)sizeof old_dir;
    if (xdg) {
        int n = std::snprintf(dir, sizeof dir, "%s/tavlio", xdg_data_home);
        if (n < 0 || n >= (int)sizeof dir) return false;
        mkdir(xdg_data_home, 0700);
    } else {
        if (!old_fits) return false;
        std::snprintf(dir, sizeof dir, "%s", old_dir);
        std::snprintf(parent, sizeof parent, "%s/.local", home);
        mkdir(parent, 0700);
        std::snprintf(parent, sizeof parent, "%s/.local/share", home);
        mkdir(parent, 0700);
    }
    mkdir(dir, 0700);
    remove_stale_temporaries(dir, kDataFiles, DATA_FILE_COUNT);
    // Moving to XDG_DATA_HOME: while the new directory has none of the
    // files yet, they are taken from the old one, so no best time vanishes.
    if (xdg && old_fits && std::strcmp(dir, old_dir) != 0) {
        bool fresh = true;
        for (const char* name : kDataFiles) fresh = fresh && !exists(dir, name);
        if (fresh)
            for (const char* name : kDataFiles) copy_data_file(old_dir, dir, name);
    }
    std::snprintf(settings, SETTINGS_PATH_SIZE, "%s/indstillinger.txt", dir);
    std::snprintf(results, 1024, "%s/resultater.txt", dir);
    return true;
}

int tavlio_main(int argc, char** argv) {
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
            read_results(results);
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

    const char* code = options.language_code;
    if (!code && settings_path()[0]) {
        read_settings();
        if (settings_language_code()[0]) code = settings_language_code();
    }
    choose_language(code);

    if (options.test_frames != 0) return run_test_run(options);
    if (const char* sound_file = std::getenv("TAVLIO_LYDPROEVE")) return run_sound_test(sound_file);
    if (exporting) return run_picture_export(options);
    return run_game(options);
}
