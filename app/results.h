// Best times, the results file "resultater.txt" and name entry.
#pragma once

constexpr int PLACE_COUNT = 50;
constexpr int COUNT_CHOICES = 5;
constexpr int RANKS = 5;
constexpr int NAME_SIZE = 16;
constexpr int PIECE_COUNTS[COUNT_CHOICES] = {12, 24, 48, 96, 150};

struct BestEntry {
    int time;               // ticks; 0 marks an empty entry
    char name[NAME_SIZE];   // NUL-terminated UTF-8, at most 15 bytes
};

// Position 0-4 of a piece count in PIECE_COUNTS; any other count gives 0.
int piece_count_index(int count);

// The five ranked entries of (place 0-49 or an own picture's place number,
// piece-count index 0-4); an empty list for any other number.
const BestEntry* best_entries(int place, int count_index);

// Remembers path, clears the table and loads the file. Start-up, export.
void read_results(const char* path);
// Rewrites the whole file from the table and the mascot position.
void write_results();
// Remembers the path of the own pictures' best times ("egne_resultater.txt",
// lines "rekord" with a picture's number in place of a place) and loads it.
// Start-up, after the own pictures are opened, and the tests.
void read_own_results(const char* path);
// Rewrites that file from the own pictures' rows, merged as write_results
// merges; lines of pictures no longer kept are dropped.
void write_own_results();
// Clears the best times of an own picture's slot 0-49 and rewrites the file.
// Called when the picture is removed (after its slot was freed).
void forget_own_times(int slot);
// The rank 0-4 the time would take among (place, count), or -1.
int best_time_rank(int place, int count, int time);
// Inserts the time and writes the file; the rank used, or -1.
int insert_best_time(int place, int count, int time, const char* name);
// Opens the map's panel for the place on the count's tab with the rank lit.
void show_new_entry(int place, int count, int rank);
// After each puzzle tick: starts name entry once when a finished time ranks.
void check_completion();
// Starts name entry for a time that reaches rank: offers the remembered name
// and turns text input on. Called by check_completion.
void start_name_entry(int rank);
// Ends name entry: stores the time, goes to the map, saves the settings.
void finish_name_entry();
// Whether a left press may confirm name entry now: not within the first
// second after the last piece, while the player may still be clicking.
// Read by the loop's pointer handling.
bool name_entry_takes_clicks();
// Stores the time of a name entry still open, as Return would, and saves the
// settings; nothing when no entry is open. Called where the loop ends.
void keep_pending_entry();
// Turns bytes that would break a text line (below 0x20, and 0x7F) into
// spaces. Applied to a name before it is stored or remembered.
void sanitize_name(char* name);

// Name-entry state, read by the loop, the puzzle screen and the test run.
bool name_entry_active();
char* name_buffer();       // 16 bytes, edited by the loop's typing
char* remembered_name();   // 16 bytes, the last confirmed or stored name
int reached_rank();
