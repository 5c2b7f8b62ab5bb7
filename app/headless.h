// The three modes that run without a window.
#pragma once

struct StartOptions;

// Plays options.test_frames frames on an off-screen renderer, writes frame
// pictures, "lyd.raw" and a summary line. Returns the exit status: 1 when
// an output could not be written whole ("PATH: reason" on standard error).
int run_test_run(const StartOptions& options);

// Writes tunes 0 to 4, 12 s each, as raw sound to path. Returns the status.
int run_sound_test(const char* path);

// Writes the title picture and/or the two map pictures. Returns the status,
// 1 when a picture could not be written whole (reported as above).
int run_picture_export(const StartOptions& options);
