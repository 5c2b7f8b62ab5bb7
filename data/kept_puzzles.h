// Unfinished puzzles kept between runs: one per place and piece count, in
// "puslespil.txt" in the data directory. A puzzle is kept while it is
// played and when it is left before it is completed; a completed one is
// removed; choosing a kept count on the map resumes it.
#pragma once

#include "puzzle/puzzle.h"

#include <cstdio>

// Remembers path and loads the file into the table (an empty path keeps
// nothing for the whole run).
void read_kept(const char* path);
// Remembers the path of the own pictures' kept puzzles ("egne_puslespil.txt",
// blocks under a picture's number in place of a place) and loads it. The
// own pictures must be open: a block finds its slot by the number.
void read_own_kept(const char* path);
// Empties the kept puzzles of an own picture's slot 0-49 and rewrites that
// file without them: the picture is removed (its slot already freed).
void forget_own_kept(int slot);
// The path handed to read_kept (empty for none).
const char* kept_path();
// The kept puzzle of (place 0-49 or an own picture's place number,
// piece-count index 0-4), or null.
const KeptPuzzle* kept_puzzle(int place, int count_index);
// Leaving the current puzzle: an unfinished one takes its slot (unless no
// piece moved since it started; its clock held at MAX_KEPT_TICKS), a
// completed one clears it once the results file holds its time; the file is
// rewritten when a slot changed. Meant for every way of leaving a puzzle,
// the end of the game and the tick that completes a puzzle. Harmless
// without a puzzle.
void keep_puzzle();
// The puzzle in play, kept as keep_puzzle keeps it: a few seconds after a
// change, at most one write in a few seconds, the clock alone now and then.
// Meant for every tick of an unfinished puzzle.
void keep_puzzle_in_play();
// Writes what this run changed and the file lacks (after a failed write, or
// a completed puzzle waiting for its time to be saved); true when the file
// is up to date.
bool save_kept();
// The same for the own pictures' file.
bool save_own_kept();
// Throws away the kept puzzle of (place, count) and rewrites the file. The
// map's "Start afresh".
void forget_kept(int place, int count);
// Starts the chosen puzzle: the kept one resumed when there is one, else a
// fresh one.
void start_puzzle(int place, int count);

// Loads the file at path into the table, which is emptied first; malformed
// or unfitting blocks are skipped. The one way kept puzzles are read:
// read_kept and every rewrite read through it too. Alone it leaves the
// remembered path as it is, so the picture export shows a file of kept
// puzzles this way without ever writing it.
void load_kept(const char* path);
// Writes every kept puzzle of the table to a stream, in place and count
// order.
void write_kept_stream(FILE* f);
