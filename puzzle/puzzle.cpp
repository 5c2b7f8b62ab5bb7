// Stand-in puzzle module: holds an empty puzzle so the shell runs.
#include "puzzle/puzzle.h"

#include <cstdio>

namespace {
Puzzle g_puzzle = {};
}

const Puzzle& current_puzzle() { return g_puzzle; }
void grid_for_count(int, int* columns, int* rows) { *columns = 4; *rows = 3; }
void setup_puzzle(int place, int) { g_puzzle.place = place; }
void release_puzzle() { g_puzzle.piece_count = 0; }
bool is_completed() { return g_puzzle.completed; }
int puzzle_time() { return g_puzzle.completed ? g_puzzle.finish_ticks : g_puzzle.elapsed_ticks; }
int puzzle_place() { return g_puzzle.place; }
int piece_count() { return g_puzzle.piece_count; }
int placed_count() { return g_puzzle.placed_count; }
void set_record_state(int state) { g_puzzle.record_state = state; }
void format_ticks(int ticks, char* buffer, int size) {
    std::snprintf(buffer, size, "%d:%02d", ticks / 3600, (ticks / 60) % 60);
}
int puzzle_pointer(int, int, int) { return 0; }
int puzzle_command(int) { return 0; }
int puzzle_key(int) { return 0; }
void puzzle_tick() { g_puzzle.elapsed_ticks++; }
void emit_particles(int, float, float, float) {}
void auto_player_step() {}
