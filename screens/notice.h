// A short notice of the music being switched on or off.
#pragma once

// How long the notice stays, in ticks.
constexpr int MUSIC_NOTICE_TICKS = 90;

// Draws the notice for music on or off, age ticks after the M key; it fades
// out over its last 20 ticks, over any screen.
void draw_music_notice(bool on, int age);

// Draws the notice of a failed save below the top bar, age ticks after it
// first showed: the phrase saying why (its placeholder the file's name) and
// the line that the data is kept and tried again; it stays
// SAVE_NOTICE_TICKS (data/pending_saves.h), fades out over its last 30 and
// takes no input. It shows over whichever screen is shown.
void draw_save_notice(int phrase, const char* file_name, int age);
