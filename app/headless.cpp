// The test run and the picture export: the game drawn onto an off-screen
// surface with a software renderer, no window and no audio device.
#include "app/headless.h"

#include "app/loop.h"
#include "app/options.h"
#include "app/results.h"
#include "puzzle/puzzle.h"
#include "screens/assets.h"
#include "screens/map.h"
#include "screens/places.h"
#include "screens/puzzle_screen.h"
#include "screens/title.h"
#include "sound/synth.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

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

void save_surface(SDL_Surface* surface, const char* path) {
    // A picture that cannot be written is skipped.
    SDL_SaveBMP_RW(surface, SDL_RWFromFile(path, "wb"), 1);
}

}  // namespace

int run_test_run(const StartOptions& options) {
    SDL_Init(0);
    draw_reference_frames(true);
    std::srand(1);
    Target target = make_target();
    map_preselect(options.test_place, options.test_piece_count);
    set_game_state(STATE_MAP);
    int interval = 0;
    if (const char* every = std::getenv("TAVLIO_HVER")) interval = (int)std::strtol(every, nullptr, 10);
    const char* player = std::getenv("TAVLIO_NAVN");
    int samples = 0;
    int first_finished = -1;
    const int frames = options.test_frames;
    for (int i = 0; i < frames; ++i) {
        if (game_state() == STATE_MAP) {
            if (map_tick()) {
                setup_puzzle(map_chosen_place(), map_chosen_count());
                set_game_state(STATE_PUZZLE);
                set_pause_flag(0);
            }
        } else {
            if (i % 2 == 0 && options.bot) auto_player_step();
            puzzle_tick();
            check_completion();
            if (is_completed() && first_finished < 0) first_finished = i;
        }
        if (samples <= SOUND_SAMPLES - SAMPLES_PER_FRAME) {
            render_audio(g_sound + samples, SAMPLES_PER_FRAME);
            samples += SAMPLES_PER_FRAME;
        }
        if (name_entry_active() && player && puzzle_time() > 0 && i == frames - 2) {
            std::snprintf(name_buffer(), NAME_SIZE, "%s", player);
            finish_name_entry();
        }
        if (i == frames - 1 || (interval != 0 && i % interval == 0)) {
            SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
            SDL_RenderClear(target.renderer);
            draw_frame();
            SDL_RenderPresent(target.renderer);
            char path[600];
            std::snprintf(path, sizeof path, "%s/f%05d.bmp", options.output_dir, i);
            save_surface(target.surface, path);
        }
    }
    char path[600];
    std::snprintf(path, sizeof path, "%s/lyd.raw", options.output_dir);
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(g_sound, sizeof g_sound[0], samples, f);
        std::fclose(f);
    }
    char time[32];
    format_ticks(puzzle_time(), time, sizeof time);
    std::printf("skærm %d, sted %d (%s), brikker %d, lagt %d, færdig %d (frame %d), tid %s\n", game_state(),
                puzzle_place() + 1, place_info(puzzle_place()).name, piece_count(), placed_count(),
                is_completed() ? 1 : 0, first_finished, time);
    std::fflush(stdout);
    return 0;
}

int run_picture_export(const StartOptions& options) {
    SDL_Init(0);
    Target target = make_target();
    std::srand(3);
    set_tick_counter(31);
    if (options.title_picture) {
        draw_title_screen();
        save_surface(target.surface, options.title_picture);
    }
    if (options.map_picture) {
        if (const char* results = std::getenv("TAVLIO_RESULTATER")) read_results(results);
        map_pointer(0, 594, 452);
        draw_map_screen();
        save_surface(target.surface, options.map_picture);
        char second[600];
        std::snprintf(second, sizeof second, "%s.valg.bmp", options.map_picture);
        map_pointer(1, 613, 420);
        map_pointer(0, 450, 510);
        draw_map_screen();
        save_surface(target.surface, second);
    }
    return 0;
}
