// Best times: the table and the results file.
#include "data/results.h"

#include "data/data_file.h"
#include "data/pending_saves.h"
#include "draw/own_pictures.h"
#include "text/name_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Rows 0-49 are the places, kept in "resultater.txt"; rows 50-99 the own
// pictures' slots, kept in "egne_resultater.txt" under the pictures'
// numbers, so that copies of the game without own pictures never see them.
constexpr int OWN_ROW = PLACES;
constexpr int TABLE_ROWS = PLACES + OWN_PICTURES;
using Table = BestEntry[TABLE_ROWS][COUNT_CHOICES][RANKS];

// The rows of one of the two files, and its entry among the pending saves.
struct RowRange {
    int first, count;
    bool own;
    int saved;
};
constexpr RowRange PLACE_ROWS = {0, PLACES, false, SAVED_RESULTS};
constexpr RowRange OWN_ROWS = {OWN_ROW, OWN_PICTURES, true, SAVED_OWN_RESULTS};

struct Results {
    Table table;
    char path[1024];
    char own_path[1024];
    // The entry just inserted, followed through the merge of write_results
    // (its rank moves down when another copy saved better times) until it
    // gets its final name.
    int new_place, new_index, new_rank = -1;
    bool new_on_disk;      // the new entry has been written under its first name
    // The name the new entry was first saved under, while the file may still
    // hold it so: the merge does not take that entry back from the file.
    bool renamed;
    int renamed_place, renamed_index;
    BestEntry saved_as;
    // The mascot's place on the map as the file keeps it.
    float mascot_x = MASCOT_START_X, mascot_y = MASCOT_START_Y;
    bool mascot_read;   // the file gave a position
};

Results g_results;
// What another copy of the game left in the file, read back before a rewrite.
Table g_on_disk;

// At most 15 bytes, cut at a whole character: a reader that takes 15 bytes
// of a "rekord" line reads the name whole.
void set_name(BestEntry& e, const char* name) { cut_name((name && name[0]) ? name : "Pibo", NAME_SIZE - 1, e.name); }

int clamp_int(long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v; }

// Where the mascot may stand: on the Logical screen.
float clamp_position(float v, float high) { return v < 0.0f ? 0.0f : v > high ? high : v; }

// The table row of a place number (an own picture's by its slot), or -1.
int row_of(int place) {
    if (place >= 0 && place < PLACES) return place;
    const int slot = own_slot(place);
    return slot >= 0 ? OWN_ROW + slot : -1;
}

// The row a line's number names in the file of rows: a place, or an own
// picture's number (its slot's row); -1 for none.
int row_in_file(long number, const RowRange& rows) {
    if (!rows.own) return number >= 0 && number < PLACES ? (int)number : -1;
    if (number <= 0 || number > OWN_PICTURE_NUMBER_MAX) return -1;
    const int slot = own_slot_of_number((int)number);
    return slot >= 0 ? OWN_ROW + slot : -1;
}

// One line of the file into table; a "pibo" line gives the mascot position
// only when mascot is set.
void read_line(const char* line, Table& table, bool mascot, const RowRange& rows) {
    long place, count, rank, time;
    char name[NAME_SIZE] = {};
    int n = std::sscanf(line, "rekord %ld %ld %ld %ld %15[^\n]", &place, &count, &rank, &time, name);
    if (n >= 4 && row_in_file(place, rows) >= 0 && rank >= 0 && rank < RANKS) {
        BestEntry& e = table[row_in_file(place, rows)][piece_count_index(clamp_int(count))][rank];
        e.time = clamp_int(time);
        clean_name(name);
        // The pattern skips the blanks before a name, so a dropped control
        // byte must not leave any there: the line would read back otherwise.
        const char* start = name;
        while (*start == ' ') ++start;
        set_name(e, start);
    } else if (!rows.own && std::sscanf(line, "sted %ld %ld %ld", &place, &count, &time) == 3 && place >= 0 &&
               place < PLACES) {
        BestEntry& e = table[place][piece_count_index(clamp_int(count))][0];
        if (e.time == 0) {
            e.time = clamp_int(time);
            set_name(e, "Pibo");
        }
    }
    if (!mascot) return;
    float x, y;
    // A position that is not a number would poison the mascot's walk, and
    // one far off the screen would overflow the integers it is drawn at.
    if (std::sscanf(line, "pibo %f %f", &x, &y) == 2 && std::isfinite(x) && std::isfinite(y))
        g_results.mascot_x = clamp_position(x, 1000.0f), g_results.mascot_y = clamp_position(y, 736.0f), g_results.mascot_read = true;
}

// Reads the file at path into the table's rows of it (cleared first). False
// when it could not be read through (*error the reason): then the rows may
// hold only a part.
bool load(const char* path, Table& table, bool mascot, int* error, const RowRange& rows = PLACE_ROWS) {
    std::memset(table[rows.first], 0, sizeof table[0] * (size_t)rows.count);
    DataReader reader;
    *error = 0;
    if (data_open(&reader, path)) {
        // A line longer than the buffer arrives in pieces, each read as a line.
        char line[160];
        while (data_read_line(&reader, line, sizeof line)) read_line(line, table, mascot && !rows.own, rows);
    }
    *error = reader.error;
    return data_close(&reader);
}

// The rank a time would take in the list of (row, piece-count index), or -1.
int rank_in_row(int row, int index, int time) {
    const BestEntry* list = g_results.table[row][index];
    for (int k = 0; k < RANKS; ++k)
        if (list[k].time == 0 || list[k].time > time) return k;
    return -1;
}

// Takes into the table in memory every entry of the file that it lacks, each
// ranked as a new time is (the five best stay; the same time and name once).
void merge(const Table& disk, const RowRange& rows) {
    for (int p = rows.first; p < rows.first + rows.count; ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c) {
            BestEntry* list = g_results.table[p][c];
            for (int d = 0; d < RANKS; ++d) {
                const BestEntry& e = disk[p][c][d];
                if (e.time == 0) continue;
                if (g_results.renamed && p == g_results.renamed_place && c == g_results.renamed_index && e.time == g_results.saved_as.time &&
                    std::strcmp(e.name, g_results.saved_as.name) == 0)
                    continue;
                bool known = false;
                for (int k = 0; k < RANKS; ++k)
                    if (list[k].time == e.time && std::strcmp(list[k].name, e.name) == 0) known = true;
                if (known) continue;
                int rank = rank_in_row(p, c, e.time);
                if (rank < 0) continue;
                for (int k = RANKS - 2; k >= rank; --k) list[k + 1] = list[k];
                list[rank] = e;
                if (g_results.new_rank >= 0 && p == g_results.new_place && c == g_results.new_index && rank <= g_results.new_rank)
                    g_results.new_rank = g_results.new_rank + 1 < RANKS ? g_results.new_rank + 1 : -1;
            }
        }
}

}  // namespace

int piece_count_index(int count) {
    for (int i = 0; i < COUNT_CHOICES; ++i)
        if (PIECE_COUNTS[i] == count) return i;
    return 0;
}

const BestEntry* best_entries(int place, int count_index) {
    static const BestEntry none[RANKS] = {};
    const int row = row_of(place);
    if (row < 0 || count_index < 0 || count_index >= COUNT_CHOICES) return none;
    return g_results.table[row][count_index];
}

void read_results(const char* path) {
    std::snprintf(g_results.path, sizeof g_results.path, "%s", path ? path : "");
    g_results.mascot_read = false;
    // A read that fails part-way keeps what it got; the next rewrite reads
    // the file again and merges, so nothing of it is lost.
    int error;
    load(g_results.path, g_results.table, true, &error);
    g_results.new_rank = -1;
    g_results.renamed = false;
}

namespace {

// Rewrites the file of rows from the table, merged with what is on disk; the
// mascot line ends the places' file.
bool write_rows(const char* path, const RowRange& rows) {
    if (!path[0]) return true;
    AtomicFile file;
    FILE* f = atomic_begin(&file, path);
    if (!f) {
        save_failed(rows.saved, path, file.error);
        return false;
    }
    // Another copy of the game may have saved since this one read the file:
    // what it wrote is merged in, under the lock, and the map shows the
    // merge. A file that cannot be read back is left as it is. Pictures it
    // stored since are taken in first, so their times are kept too.
    if (rows.own) rescan_own_pictures();
    int error;
    if (!load(file.path, g_on_disk, false, &error, rows)) {
        atomic_abort(&file);
        save_failed(rows.saved, path, error);
        return false;
    }
    merge(g_on_disk, rows);
    for (int p = rows.first; p < rows.first + rows.count; ++p) {
        // An own picture is filed under its number; a free slot has none.
        const int number = rows.own ? own_picture_number(p - OWN_ROW) : p;
        if (rows.own && number == 0) continue;
        for (int c = 0; c < COUNT_CHOICES; ++c)
            for (int k = 0; k < RANKS; ++k) {
                const BestEntry& e = g_results.table[p][c][k];
                if (e.time != 0) std::fprintf(f, "rekord %d %d %d %d %s\n", number, PIECE_COUNTS[c], k, e.time, e.name);
            }
    }
    if (!rows.own) std::fprintf(f, "pibo %.0f %.0f\n", g_results.mascot_x, g_results.mascot_y);
    if (!atomic_commit(&file)) {
        save_failed(rows.saved, path, file.error);
        return false;
    }
    // The file holds the final name now.
    const bool new_here = g_results.new_rank >= 0 && (g_results.new_place >= OWN_ROW) == rows.own;
    if (!g_results.renamed || (g_results.renamed_place >= OWN_ROW) == rows.own) g_results.renamed = false;
    if (new_here) g_results.new_on_disk = true;
    save_succeeded(rows.saved);
    return true;
}

// Writes the file that holds the row.
bool write_row_file(int row) { return row >= OWN_ROW ? write_own_results() : write_results(); }

}  // namespace

bool write_results() { return write_rows(g_results.path, PLACE_ROWS); }

void read_own_results(const char* path) {
    std::snprintf(g_results.own_path, sizeof g_results.own_path, "%s", path ? path : "");
    int error;
    load(g_results.own_path, g_results.table, false, &error, OWN_ROWS);
}

bool write_own_results() { return write_rows(g_results.own_path, OWN_ROWS); }

void forget_own_times(int slot) {
    if (slot < 0 || slot >= OWN_PICTURES) return;
    std::memset(g_results.table[OWN_ROW + slot], 0, sizeof g_results.table[0]);
    if (g_results.new_rank >= 0 && g_results.new_place == OWN_ROW + slot) g_results.new_rank = -1;
    write_own_results();
}

int best_time_rank(int place, int count, int time) {
    const int row = row_of(place);
    return row < 0 ? -1 : rank_in_row(row, piece_count_index(count), time);
}

int insert_best_time(int place, int count, int time, const char* name) {
    int rank = best_time_rank(place, count, time);
    if (rank < 0) return -1;
    const int row = row_of(place);
    BestEntry* list = g_results.table[row][piece_count_index(count)];
    for (int k = RANKS - 2; k >= rank; --k) list[k + 1] = list[k];
    list[rank].time = time;
    set_name(list[rank], name);
    g_results.new_place = row;
    g_results.new_index = piece_count_index(count);
    g_results.new_rank = rank;
    g_results.new_on_disk = false;
    write_row_file(row);
    return g_results.new_rank;
}

int name_best_time(const char* name) {
    if (g_results.new_rank < 0) return -1;
    BestEntry& e = g_results.table[g_results.new_place][g_results.new_index][g_results.new_rank];
    BestEntry named = e;
    set_name(named, name);
    if (std::strcmp(named.name, e.name) != 0) {
        if (g_results.new_on_disk) {
            g_results.renamed = true;
            g_results.renamed_place = g_results.new_place;
            g_results.renamed_index = g_results.new_index;
            g_results.saved_as = e;
        }
        e = named;
        write_row_file(g_results.new_place);
    }
    const int rank = g_results.new_rank;
    g_results.new_rank = -1;
    return rank;
}

void clean_name(char* name) {
    char* out = name;
    for (const char* p = name; *p; ++p)
        if ((unsigned char)*p >= 0x20 && (unsigned char)*p != 0x7F) *out++ = *p;
    *out = 0;
    // A character cut off at the end (the name was cut at a byte count), as
    // often as the end is still broken, so a cleaned name cleans to itself.
    for (size_t end = std::strlen(name); (size_t)name_whole_length(name) != end; end = std::strlen(name))
        name[name_whole_length(name)] = 0;
}

bool results_mascot(float* x, float* y) {
    *x = g_results.mascot_x;
    *y = g_results.mascot_y;
    return g_results.mascot_read;
}

void set_results_mascot(float x, float y) {
    g_results.mascot_x = x;
    g_results.mascot_y = y;
}
