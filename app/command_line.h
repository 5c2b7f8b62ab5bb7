// The command line: the options the game understands and the usage text.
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

// Fills options from argv[1..argc-1]. Returns false when the command line is
// not understood (the caller prints the usage text and exits with 0).
bool parse_options(int argc, char** argv, StartOptions* options);

// Prints the usage text with the program name as invoked.
void print_usage(const char* program);
