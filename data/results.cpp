// Best times: the table and the results file.
#include "data/results.h"

#include "data/data_file.h"
#include "data/pending_saves.h"
#include "text/name_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using Table = BestEntry[PLACES][COUNT_CHOICES][RANKS];

struct Results {
    Table table;
    char path[1024];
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

// One line of the file into table; a "pibo" line gives the mascot position
// only when mascot is set.
void read_line(const char* line, Table& table, bool mascot) {
    long place, count, rank, time;
    char name[NAME_SIZE] = {};
    int n = std::sscanf(line, "rekord %ld %ld %ld %ld %15[^\n]", &place, &count, &rank, &time, name);
    if (n >= 4 && place >= 0 && place < PLACES && rank >= 0 && rank < RANKS) {
        BestEntry& e = table[place][piece_count_index(clamp_int(count))][rank];
        e.time = clamp_int(time);
        clean_name(name);
        set_name(e, name);
    } else if (std::sscanf(line, "sted %ld %ld %ld", &place, &count, &time) == 3 && place >= 0 &&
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

// Reads the file at path into table (cleared first). False when it could not
// be read through (*error the reason): then the table may hold only a part.
bool load(const char* path, Table& table, bool mascot, int* error) {
    std::memset(table, 0, sizeof table);
    DataReader reader;
    *error = 0;
    if (data_open(&reader, path)) {
        // A line longer than the buffer arrives in pieces, each read as a line.
        char line[160];
        while (data_read_line(&reader, line, sizeof line)) read_line(line, table, mascot);
    }
    *error = reader.error;
    return data_close(&reader);
}

// Takes into the table in memory every entry of the file that it lacks, each
// ranked as a new time is (the five best stay; the same time and name once).
void merge(const Table& disk) {
    for (int p = 0; p < PLACES; ++p)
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
                int rank = best_time_rank(p, PIECE_COUNTS[c], e.time);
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

const BestEntry* best_entries(int place, int count_index) { return g_results.table[place][count_index]; }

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

bool write_results() {
    if (!g_results.path[0]) return true;
    AtomicFile file;
    FILE* f = atomic_begin(&file, g_results.path);
    if (!f) {
        save_failed(SAVED_RESULTS, g_results.path, file.error);
        return false;
    }
    // Another copy of the game may have saved since this one read the file:
    // what it wrote is merged in, under the lock, and the map shows the
    // merge. A file that cannot be read back is left as it is.
    int error;
    if (!load(file.path, g_on_disk, false, &error)) {
        atomic_abort(&file);
        save_failed(SAVED_RESULTS, g_results.path, error);
        return false;
    }
    merge(g_on_disk);
    for (int p = 0; p < PLACES; ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c)
            for (int k = 0; k < RANKS; ++k) {
                const BestEntry& e = g_results.table[p][c][k];
                if (e.time != 0) std::fprintf(f, "rekord %d %d %d %d %s\n", p, PIECE_COUNTS[c], k, e.time, e.name);
            }
    std::fprintf(f, "pibo %.0f %.0f\n", g_results.mascot_x, g_results.mascot_y);
    if (!atomic_commit(&file)) {
        save_failed(SAVED_RESULTS, g_results.path, file.error);
        return false;
    }
    // The file holds the final name now.
    g_results.renamed = false;
    if (g_results.new_rank >= 0) g_results.new_on_disk = true;
    save_succeeded(SAVED_RESULTS);
    return true;
}

int best_time_rank(int place, int count, int time) {
    const BestEntry* list = g_results.table[place][piece_count_index(count)];
    for (int k = 0; k < RANKS; ++k)
        if (list[k].time == 0 || list[k].time > time) return k;
    return -1;
}

int insert_best_time(int place, int count, int time, const char* name) {
    int rank = best_time_rank(place, count, time);
    if (rank < 0) return -1;
    BestEntry* list = g_results.table[place][piece_count_index(count)];
    for (int k = RANKS - 2; k >= rank; --k) list[k + 1] = list[k];
    list[rank].time = time;
    set_name(list[rank], name);
    g_results.new_place = place;
    g_results.new_index = piece_count_index(count);
    g_results.new_rank = rank;
    g_results.new_on_disk = false;
    write_results();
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
        write_results();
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
    // A character cut off at the end (the name was cut at a byte count).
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
