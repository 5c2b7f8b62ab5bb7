// Stand-in best times: an empty table that is never written.
#include "app/results.h"

#include <cstring>

namespace {
BestEntry g_table[PLACE_COUNT][COUNT_CHOICES][RANKS];
char g_name[NAME_SIZE];
char g_remembered[NAME_SIZE];
bool g_active = false;
}

int piece_count_index(int count) {
    for (int i = 0; i < COUNT_CHOICES; ++i)
        if (PIECE_COUNTS[i] == count) return i;
    return 0;
}
const BestEntry* best_entries(int place, int count_index) { return g_table[place][count_index]; }
void read_results(const char*) { std::memset(g_table, 0, sizeof g_table); }
void write_results() {}
int best_time_rank(int, int, int) { return -1; }
int insert_best_time(int, int, int, const char*) { return -1; }
void show_new_entry(int, int, int) {}
void check_completion() {}
void finish_name_entry() { g_active = false; }
bool name_entry_active() { return g_active; }
char* name_buffer() { return g_name; }
char* remembered_name() { return g_remembered; }
int reached_rank() { return -1; }
