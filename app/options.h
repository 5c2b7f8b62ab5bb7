// Start-up: the command line, the data directory and the choice of mode.
#pragma once

// Filled by the command line and read once during start-up.
struct StartOptions {
    int test_place;           // place index 0-49 for the test run ("--sted" N gives N - 1)
    int test_piece_count;     // "--brikker", passed on unchanged
    bool bot;                 // "--bot": the automatic player plays the test run
    bool fullscreen;          // "--fuldskaerm"
    int scale;                // "--skala"; 0 chooses from the desktop
    int test_frames;          // "--test"; 0 means no test run
    const char* output_dir;   // "--ud", "." by default
    const char* title_picture;  // "--titelbillede" or null
    const char* map_picture;    // "--kortbillede" or null
    const char* language_code;  // "--sprog" or null
    const char* picture_file;   // the only argument, naming a picture to open, or null
};

// Largest "--skala" honoured; larger values are cut to it, values below 0
// count as 0 (automatic), so the window stays within what a desktop shows.
constexpr int MAX_SCALE = 4;

// Fills options from argv[1..argc-1]. Returns false when the command line is
// not understood (the caller prints the usage text and exits with 0).
bool parse_options(int argc, char** argv, StartOptions* options);

// Prints the usage text with the program name as invoked. Called by main.
void print_usage(const char* program);

// The display scale for the window: the "--skala" value when non-zero, else
// from the desktop height (a negative height means it could not be read).
float choose_display_scale(int scale_option, int desktop_height);

// The scale cut down, when needed, so that the window (1000 x 736 times the
// scale) fits the display's usable area; unknown bounds (<= 0) keep it.
// Called by start-up after choose_display_scale.
float fit_display_scale(float scale, int usable_w, int usable_h);

// Forms the data directory, "%s/tavlio" on an absolute XDG_DATA_HOME, else
// "%s/.local/share/tavlio" on a non-empty HOME, creating it (mode 0700) and
// the directories above it that belong to it; removes the game's stale
// temporary files there; on a first start with XDG_DATA_HOME copies the
// files of the old directory. Writes the settings and results paths
// (1024-byte buffers). Without a usable directory (none set, or one that
// does not fit in 899 bytes) makes nothing, leaves both paths empty and
// returns false. Called by start-up.
bool prepare_data_directory(const char* home, const char* xdg_data_home, char* settings_path,
                            char* results_path);

// The whole program: start-up, one mode, shutdown. Returns the exit status.
int tavlio_main(int argc, char** argv);

// Whether "--bot" was given; read by the test run.
bool bot_flag();
