// Best times and the results file "resultater.txt".
#pragma once

#include "draw/places.h"   // PLACES
#include "puzzle/puzzle.h" // COUNT_CHOICES, PIECE_COUNTS

constexpr int RANKS = 5;
constexpr int NAME_SIZE = 16;
// Where the mascot stands on the map until the results file says otherwise.
constexpr float MASCOT_START_X = 640, MASCOT_START_Y = 470;

struct BestEntry {
    int time;               // ticks; 0 marks an empty entry
    char name[NAME_SIZE];   // NUL-terminated UTF-8, at most 15 bytes
};

// Position 0-4 of a piece count in PIECE_COUNTS; any other count gives 0.
int piece_count_index(int count);

// The five ranked entries of (place 0-49 or an own picture's place number,
// piece-count index 0-4); an empty list for any other number.
const BestEntry* best_entries(int place, int count_index);

// Remembers path, clears the table and loads the file.
void read_results(const char* path);
// Rewrites the whole file from the table and the mascot position kept here;
// false when it could not (the table stays, the save is due and tried again).
bool write_results();
// Remembers the path of the own pictures' best times ("egne_resultater.txt",
// lines "rekord" with a picture's number in place of a place) and loads it.
// The own pictures must be open: a line finds its slot by the number.
void read_own_results(const char* path);
// Rewrites that file from the own pictures' rows, merged as write_results
// merges; lines of pictures no longer kept are dropped. False as
// write_results.
bool write_own_results();
// Clears the best times of an own picture's slot 0-49 and rewrites the file.
// Called when the picture is removed (after its slot was freed).
void forget_own_times(int slot);
// The rank 0-4 the time would take among (place, count), or -1.
int best_time_rank(int place, int count, int time);
// Inserts the time and writes the file; the rank used, or -1. The entry is
// the new one until name_best_time or the next insertion.
int insert_best_time(int place, int count, int time, const char* name);
// Gives the new entry its final name ("Pibo" when empty) and writes the file
// when that changes it; returns the entry's rank now (another copy's times
// may have moved it), or -1 when there is none or it left the five.
int name_best_time(const char* name);
// Makes a name read from a file or typed fit to keep: control bytes (below
// 0x20, and 0x7F; a CR of a CRLF file) are dropped, and a character cut off
// at the end by a byte limit is removed whole.
void clean_name(char* name);
// The mascot position the file gave (or the one set since, else the start
// position); true when the file gave one.
bool results_mascot(float* x, float* y);
// The mascot position the next write keeps; the loop keeps it up with the map.
void set_results_mascot(float x, float y);
