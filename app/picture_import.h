// Bringing the player's own pictures in: a file dropped on the window or
// named on the command line is read and decoded on a thread of its own
// while the game goes on drawing; its puzzle picture is stored as a copy in
// the data directory and its panel opens on the map. Bad files get a
// message and nothing else. Also the removal of an own picture.
#pragma once

#include <cstddef>

// Queues a file to be made an own picture (up to 8 wait; more are dropped).
void request_picture_import(const char* path);

// Once a frame on the main thread: takes a finished import (stores the copy
// and gives it a slot, or shows the message) and starts the next queued
// file. The place number of a picture just taken, whose panel is to open,
// else -1.
int poll_picture_import();

// Whether a file is being decoded or waits to be.
bool picture_import_busy();

// Waits until every queued import is finished and taken (their panels are
// not opened), so that no decoding thread outlives the game.
void finish_picture_imports();

// Draws the import's notice (the reading message, or why a file was not
// taken) while there is one, over whichever screen is shown.
void draw_picture_notice();

// Draws the message band of phrase (PHRASE_READING_PICTURE to
// PHRASE_PICTURE_NOT_SAVED) as the notice shows it, fully there (not fading).
void draw_picture_message(int phrase);

// The phrase of the last import's message (PHRASE_READING_PICTURE while
// reading, else why a file was not taken), or -1 when none shows.
int picture_notice_phrase();

// Stores a finished copy in dir (made with it) as "billede_NNNN.jpg" under
// the first number from `first` on, going round past the last, that no file
// there has and that is not among the count numbers of `taken`; whole or not
// at all, and never over a file another copy of the game stored meanwhile.
// The number it got, or 0 when it could not be written. On the decoding
// thread.
int store_picture_copy(const char* dir, const unsigned char* jpeg, size_t size, int first, const int* taken,
                       int count);

// Removes an own picture for good: its stored copy, its best times and its
// kept puzzles. The map's "Remove the picture", pressed twice.
void remove_picture(int slot);
