// The three modes that run without a window.
#pragma once

struct StartOptions;

// Plays options.test_frames frames on an off-screen renderer, writes frame
// pictures, "lyd.raw" and a summary line. Returns the exit status: 1 when
// an output could not be written whole ("PATH: reason" on standard error).
int run_test_run(const StartOptions& options);

// Writes tunes 0 to 4, 12 s each, as raw sound to path, through a temporary
// file as every output. Returns the status: 1 when the file could not be
// written whole (reported as above; an old file stays as it was).
int run_sound_test(const char* path);

// Gives every standard stream that is closed (0-2) /dev/null, so that no
// file opened later takes its number, and remembers a closed standard output
// for the test run, which then reports its summary as not written. Before
// any file is opened, so that none takes a standard stream's number.
void note_standard_streams();

// Whether path names a file (not empty, not ending in "/", ".", ".."); when
// not, says so on standard error with the option's name. Checked before a
// mode writes anything.
bool names_a_file(const char* option, const char* path);

// Writes the title picture and/or the two map pictures. Returns the status,
// 1 when a picture could not be written whole (reported as above).
int run_picture_export(const StartOptions& options);
