// The test run and the picture export: the game drawn onto an off-screen
// surface with a software renderer, no window and no audio device.
#include "app/headless.h"

#include "app/command_line.h"
#include "app/loop.h"
#include "app/name_entry.h"
#include "app/picture_import.h"
#include "data/data_file.h"
#include "data/kept_puzzles.h"
#include "data/results.h"
#include "draw/assets.h"
#include "draw/drawlog.h"
#include "draw/own_pictures.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "screens/gallery.h"
#include "screens/map.h"
#include "screens/notice.h"
#include "screens/puzzle_screen.h"
#include "screens/title.h"
#include "sound/synth.h"
#include "text/language.h"
#include "text/name_text.h"
#include "text/phrases.h"

#include <SDL.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int SOUND_SAMPLES = 2880000;   // 60 s at 48,000 Hz
constexpr int SAMPLES_PER_FRAME = 800;   // 1/60 s

int16_t g_sound[SOUND_SAMPLES];

struct Target {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

Target make_target() {
    Target t;
    t.surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
    t.renderer = t.surface ? SDL_CreateSoftwareRenderer(t.surface) : nullptr;
    load_assets(t.renderer);
    return t;
}

// "PATH: reason" on standard error: the output was not written.
bool report(const char* path, const char* reason) {
    std::fprintf(stderr, "%s: %s\n", path, reason);
    return false;
}

// Forms an output path; one that does not fit the 600-byte buffer is
// reported with the whole name and not used (a cut one would name a file
// somewhere else).
__attribute__((format(printf, 2, 3))) bool output_path(char (&path)[600], const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(path, sizeof path, format, args);
    va_end(args);
    if (n >= 0 && n < (int)sizeof path) return true;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, ": %s\n", std::strerror(ENAMETOOLONG));
    return false;
}

// Finishes an output begun with output_begin: true when it is in place
// whole; otherwise the old file is as it was and the failure is reported.
bool finish_output(AtomicFile* file, bool written, const char* path, const char* reason) {
    if (!written) {
        int error = file->error;
        atomic_abort(file);
        return report(path, error ? std::strerror(error) : reason);
    }
    if (!atomic_commit(file)) return report(path, std::strerror(file->error ? file->error : EIO));
    return true;
}

// Saves the surface as a BMP at path, through a temporary file.
bool save_surface(SDL_Surface* surface, const char* path) {
    AtomicFile file;
    FILE* f = output_begin(&file, path);
    if (!f) return report(path, std::strerror(file.error ? file.error : EIO));
    SDL_RWops* stream = SDL_RWFromFP(f, SDL_FALSE);
    errno = 0;
    bool written = stream && SDL_SaveBMP_RW(surface, stream, 1) == 0;
    // The system's reason when a write failed (a full disk), else SDL's.
    if (!written && errno) file.error = errno;
    return finish_output(&file, written, path, SDL_GetError());
}

// The lettering check's hooks (tools/check_lettering.py): a variable read
// only in the test build and only while the drawing log is on, so that no
// ordinary run's frames or pictures depend on it. The game has none.
#ifdef TAVLIO_TEST_SEAMS
const char* check_hook(const char* name) { return drawlog_on() ? std::getenv(name) : nullptr; }
#else
constexpr const char* check_hook(const char*) { return nullptr; }
#endif

// One more map picture, "<map file>.<suffix>.bmp", logged under label.
bool save_map_picture(const Target& target, const char* map_file, const char* suffix, const char* label,
                      void (*extra)(int), int argument) {
    char path[600];
    if (!output_path(path, "%s.%s.bmp", map_file, suffix)) return false;
    drawlog_picture(label, language_code(current_language()));
    draw_map_screen();
    if (extra) extra(argument);
    return save_surface(target.surface, path);
}

bool export_own_pictures(const char* dir, const char* map_file, const Target& target) {
    open_own_pictures(dir);
    map_escape();
    map_pointer(POINTER_MOTION, (int)OWN_FRAME_X, (int)OWN_FRAME_Y);
    bool ok = save_map_picture(target, map_file, "ramme", "frame", nullptr, 0);
    map_pointer(POINTER_PRESS, (int)OWN_FRAME_X, (int)OWN_FRAME_Y);
    ok = save_map_picture(target, map_file, "galleri", "gallery", nullptr, 0) && ok;
    int x, y;
    gallery_cell_point(0, &x, &y);   // the first picture
    map_pointer(POINTER_PRESS, x, y);
    remove_button_point(&x, &y);     // "Remove the picture", armed
    map_pointer(POINTER_PRESS, x, y);
    ok = save_map_picture(target, map_file, "fjern", "remove", nullptr, 0) && ok;
    map_escape();
    for (int phrase = PHRASE_READING_PICTURE; phrase <= PHRASE_PICTURE_NOT_SAVED; ++phrase) {
        char suffix[16], label[16];
        std::snprintf(suffix, sizeof suffix, "besked%d", phrase);
        std::snprintf(label, sizeof label, "notice%d", phrase);
        ok = save_map_picture(target, map_file, suffix, label, draw_picture_message, phrase) && ok;
    }
    return ok;
}

// Whether standard output was closed when the program started (it has been
// given /dev/null since, so that no file takes its number).
bool g_stdout_closed = false;

// The directory part of an output path: none for "--ud" "" (the current
// directory), else the directory and a slash.
const char* separator(const char* dir) { return dir[0] ? "/" : ""; }

// TAVLIO_GEMMEFEJL=N (35-38) shows the notice of a failed save with phrase
// N on the pictures of the export, for the lettering check.
void draw_check_notice() {
    const char* hook = check_hook("TAVLIO_GEMMEFEJL");
    if (hook) draw_save_notice((int)std::strtol(hook, nullptr, 10), "indstillinger.txt", 0);
}

}  // namespace

void note_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) continue;
        if (fd == 1) g_stdout_closed = true;
    }
}

bool names_a_file(const char* option, const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    if (name[0] && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) return true;
    std::fprintf(stderr, "%s \"%s\": %s\n", option, path, path[0] ? "names a directory, not a file" : "no file name");
    return false;
}

int run_test_run(const StartOptions& options) {
    SDL_Init(0);
    draw_reference_frames(true);
    std::srand(1);
    Target target = make_target();
    map_preselect(options.test_place, options.test_piece_count);
    set_game_state(STATE_MAP);
    // TAVLIO_FULD_LISTE takes the five best times of the test place and
    // count (all 0:01), so a finished puzzle makes no list and its
    // panel shows the way back to the map instead of name entry.
    if (check_hook("TAVLIO_FULD_LISTE") && options.test_place >= 0 && options.test_place < PLACES)
        for (int rank = 0; rank < RANKS; ++rank)
            insert_best_time(options.test_place, options.test_piece_count, 60 + rank, "Pibo");
    int interval = 0;
    if (const char* every = std::getenv("TAVLIO_HVER")) interval = (int)std::strtol(every, nullptr, 10);
    const char* player = std::getenv("TAVLIO_NAVN");
    int samples = 0;
    int first_finished = -1;
    bool ok = true;  // every output written
    const int frames = options.test_frames;
    for (int i = 0; i < frames; ++i) {
        // One frame is one step of the game's own fixed step; the automatic
        // player acts before every second one, as a player's input would.
        // The tick counter is not advanced: the test run's frames do not
        // depend on it.
        const bool on_map = game_state() == STATE_MAP;
        if (!on_map && !pause_flag() && i % 2 == 0 && options.bot) auto_player_step();
        fixed_step();
        // TAVLIO_PAUSE holds the puzzle paused from its start, so its
        // pictures show the pause overlay (for the lettering check).
        if (on_map && game_state() == STATE_PUZZLE && check_hook("TAVLIO_PAUSE")) set_pause_flag(1);
        if (!on_map && puzzle_completed() && first_finished < 0) first_finished = i;
        if (samples <= SOUND_SAMPLES - SAMPLES_PER_FRAME) {
            render_audio(g_sound + samples, SAMPLES_PER_FRAME);
            samples += SAMPLES_PER_FRAME;
        }
        if (name_entry_active() && player && puzzle_time() > 0 && i == frames - 2) {
            cut_name(player, NAME_SIZE - 1, name_buffer());
            finish_name_entry();
        }
        if (i == frames - 1 || (interval != 0 && i % interval == 0)) {
            SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
            SDL_RenderClear(target.renderer);
            char label[32];
            std::snprintf(label, sizeof label, "f%05d", i);
            drawlog_picture(label, language_code(current_language()));
            draw_frame();
            SDL_RenderPresent(target.renderer);
            char path[600];
            if (!output_path(path, "%s%sf%05d.bmp", options.output_dir, separator(options.output_dir), i) ||
                !save_surface(target.surface, path))
                ok = false;
        }
    }
    char path[600];
    if (output_path(path, "%s%slyd.raw", options.output_dir, separator(options.output_dir))) {
        AtomicFile file;
        if (FILE* f = output_begin(&file, path)) {
            bool written = std::fwrite(g_sound, sizeof g_sound[0], samples, f) == (size_t)samples;
            if (!finish_output(&file, written, path, std::strerror(EIO))) ok = false;
        } else {
            ok = report(path, std::strerror(file.error ? file.error : EIO));
        }
    } else {
        ok = false;
    }
    char time[32];
    format_ticks(puzzle_time(), time, sizeof time);
    errno = 0;
    bool printed = !g_stdout_closed &&
                   std::printf("skærm %d, sted %d (%s), brikker %d, lagt %d, færdig %d (frame %d), tid %s\n",
                               game_state(), puzzle_place() + 1, place_info(puzzle_place()).name, puzzle_piece_count(),
                               puzzle_placed_count(), puzzle_completed() ? 1 : 0, first_finished, time) > 0;
    printed = std::fflush(stdout) == 0 && !std::ferror(stdout) && printed;
    // The summary is the run's result: when it cannot be written, the run
    // failed.
    if (!printed) ok = report("standard output", std::strerror(g_stdout_closed ? EBADF : errno ? errno : EIO));
    return ok ? 0 : 1;
}

int run_picture_export(const StartOptions& options) {
    // Every picture goes to the file named, never to a name made from a
    // directory (an empty name would make a hidden ".valg.bmp").
    if ((options.title_picture && !names_a_file("--titelbillede", options.title_picture)) ||
        (options.map_picture && !names_a_file("--kortbillede", options.map_picture)))
        return 1;
    SDL_Init(0);
    draw_reference_frames(true);
    Target target = make_target();
    std::srand(3);
    set_tick_counter(31);
    bool ok = true;  // every picture written
    if (options.title_picture) {
        drawlog_picture("title", language_code(current_language()));
        draw_title_screen(tick_counter());
        draw_check_notice();
        ok = save_surface(target.surface, options.title_picture) && ok;
    }
    if (options.map_picture) {
        if (const char* results = std::getenv("TAVLIO_RESULTATER")) load_results(results);
        // TAVLIO_PUSLESPIL names a file of kept puzzles (the format of
        // puslespil.txt) for the map to show; it is read, never written.
        const char* kept = check_hook("TAVLIO_PUSLESPIL");
        if (kept) load_kept(kept);
        // The pointer on Rundetårn's marker (place 3), then a press on
        // Kronborg's (place 5) and the pointer left on its 48-piece button.
        map_pointer(POINTER_MOTION, (int)place_info(3).marker_x, (int)place_info(3).marker_y);
        drawlog_picture("map", language_code(current_language()));
        draw_map_screen();
        ok = save_surface(target.surface, options.map_picture) && ok;
        char second[600];
        bool fits = output_path(second, "%s.valg.bmp", options.map_picture);
        map_pointer(POINTER_PRESS, (int)place_info(5).marker_x, (int)place_info(5).marker_y);
        int bx, by;
        map_count_button_point(piece_count_index(48), &bx, &by);
        map_pointer(POINTER_MOTION, bx, by);
        drawlog_picture("panel", language_code(current_language()));
        draw_map_screen();
        ok = fits && save_surface(target.surface, second) && ok;
        if (kept) {
            // "Start afresh" pressed once: the button asks again before the
            // kept puzzle of the open tab is thrown away.
            char third[600];
            fits = output_path(third, "%s.kast.bmp", options.map_picture);
            map_afresh_button_point(&bx, &by);
            map_pointer(POINTER_PRESS, bx, by);
            drawlog_picture("armed", language_code(current_language()));
            draw_map_screen();
            ok = fits && save_surface(target.surface, third) && ok;
        }
        // TAVLIO_EGNE_BILLEDER names a directory of own pictures for the
        // lettering check: the frame's label, the gallery, an own picture's
        // panel with "Remove the picture" armed, and every import message.
        if (const char* own = check_hook("TAVLIO_EGNE_BILLEDER")) ok = export_own_pictures(own, options.map_picture, target) && ok;
    }
    return ok ? 0 : 1;
}
