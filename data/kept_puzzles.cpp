// Unfinished puzzles and their file "puslespil.txt": one block per kept
// puzzle, a header, one line per piece, the stacking order and the values
// every tabbed edge was cut from.
#include "data/kept_puzzles.h"

#include "data/data_file.h"
#include "data/pending_saves.h"
#include "data/results.h"
#include "draw/own_pictures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int LINE_SIZE = 2048;   // the longest line (stacking of 150) has about 600 bytes

// While a puzzle is played it is written again soon after each change (a
// drop, join, lock, shuffle or sort), but never within KEEP_GAP_TICKS of
// the last write; with no change, the clock is written every
// KEEP_CLOCK_TICKS. So a crash or a lost display costs a few seconds.
constexpr int KEEP_GAP_TICKS = 180;
constexpr int KEEP_CLOCK_TICKS = 1800;

enum Stage { HEADER, PIECES, STACKING, HORIZONTAL, VERTICAL };

struct Reader {
    Stage stage = HEADER;
    int index = 0;                 // piece, or position in the edge order
    int columns = 0, rows = 0;
};

// Rows 0-49 are the places, in "puslespil.txt"; rows 50-99 the own
// pictures' slots, in "egne_puslespil.txt" under the pictures' numbers.
constexpr int OWN_ROW = PLACES;
constexpr int TABLE_ROWS = PLACES + OWN_PICTURES;
using KeptTable = KeptPuzzle[TABLE_ROWS][COUNT_CHOICES];

struct Kept {
    char path[1024];
    char own_path[1024];
    bool reading_own;              // the file being read is the own pictures'
    KeptTable table;
    // Which slots of the table hold a puzzle, read by the map every frame:
    // a slot of the table is tens of kilobytes, so asking the slots
    // themselves touches hundreds of scattered cache lines a frame. Made
    // again from the table after any change to it.
    bool filled[TABLE_ROWS][COUNT_CHOICES];
    bool filled_stale = true;
    // Slots this run changed that the file does not hold yet (its rewrite
    // failed): a rewrite takes every other slot from the file, these from
    // memory.
    bool unsaved[TABLE_ROWS][COUNT_CHOICES];
    KeptTable on_disk;             // the file read back before a rewrite
    KeptTable* into = nullptr;     // the table the reader fills
    KeptPuzzle block;              // the block being read
    KeptPuzzle snapshot;           // the puzzle being left
    Reader reader;
    // A completed puzzle's slot, given up only once its time is on disk.
    bool forget_waiting;
    int forget_place, forget_count;
    int written_changes;           // the puzzle's change count at its last write
    int written_clock;             // and its clock then
};

Kept g_kept;

// The rest of a line holds nothing but blanks.
bool only_blanks(const char* s) {
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n') ++s;
    return *s == 0;
}

bool in_range(long v, long lo, long hi) { return v >= lo && v <= hi; }

// The table row of a place number (an own picture's by its slot), or -1.
int row_of(int place) {
    if (place >= 0 && place < PLACES) return place;
    const int slot = own_slot(place);
    return slot >= 0 ? OWN_ROW + slot : -1;
}

// The place number a header's number names in the file being read: a place,
// or the place of the slot holding that own picture; -1 for none.
int place_in_file(long number) {
    if (!g_kept.reading_own) return in_range(number, 0, PLACES - 1) ? (int)number : -1;
    if (!in_range(number, 1, OWN_PICTURE_NUMBER_MAX)) return -1;
    const int slot = own_slot_of_number((int)number);
    return slot >= 0 ? own_place(slot) : -1;
}

// The rows, path and pending-save entry of one file: the places' or the own
// pictures'.
int first_row(bool own) { return own ? OWN_ROW : 0; }
int row_count(bool own) { return own ? OWN_PICTURES : PLACES; }
const char* path_of(bool own) { return own ? g_kept.own_path : g_kept.path; }
int saved_file(bool own) { return own ? SAVED_OWN_KEPT : SAVED_KEPT; }
int results_file(bool own) { return own ? SAVED_OWN_RESULTS : SAVED_RESULTS; }

bool piece_count_listed(long count) {
    for (int c : PIECE_COUNTS)
        if (c == count) return true;
    return false;
}

// Parses a header line into the block; false when it is not a fitting one.
bool read_header(const char* line) {
    long place, count, ticks;
    int end = 0;
    if (std::sscanf(line, "puslespil %ld %ld %ld%n", &place, &count, &ticks, &end) != 3 || !only_blanks(line + end))
        return false;
    if (place_in_file(place) < 0 || !piece_count_listed(count) || !in_range(ticks, 0, MAX_KEPT_TICKS))
        return false;
    KeptPuzzle& b = g_kept.block;
    b = KeptPuzzle{};
    b.place = place_in_file(place);
    b.count = (int)count;
    b.ticks = (int)ticks;
    Reader& r = g_kept.reader;
    grid_for_count(b.count, &r.columns, &r.rows);
    r.stage = PIECES;
    r.index = 0;
    return true;
}

bool read_piece(const char* line) {
    long index, group, placed;
    float x, y;
    int end = 0;
    KeptPuzzle& b = g_kept.block;
    Reader& r = g_kept.reader;
    if (std::sscanf(line, "brik %ld %f %f %ld %ld%n", &index, &x, &y, &group, &placed, &end) != 5 ||
        !only_blanks(line + end) || index != r.index || !std::isfinite(x) || !std::isfinite(y) ||
        !in_range(group, 0, b.count - 1) || !in_range(placed, 0, 1))
        return false;
    b.pieces[r.index] = KeptPiece{x, y, (int)group, (int)placed};
    b.placed += (int)placed;
    if (++r.index == b.count) r.stage = STACKING;
    return true;
}

bool read_stacking(const char* line) {
    KeptPuzzle& b = g_kept.block;
    if (std::strncmp(line, "stabel", 6) != 0 || (line[6] != ' ' && line[6] != '\t')) return false;
    const char* s = line + 6;
    for (int i = 0; i < b.count; ++i) {
        char* end = nullptr;
        long v = std::strtol(s, &end, 10);
        if (end == s || (*end && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n') ||
            !in_range(v, 0, b.count - 1))
            return false;
        b.stacking[i] = (int)v;
        s = end;
    }
    if (!only_blanks(s)) return false;
    Reader& r = g_kept.reader;
    r.stage = HORIZONTAL;
    r.index = 0;
    return true;
}

// One tabbed edge. Horizontal edges come line by line (lines 1 to rows - 1,
// columns left to right), vertical ones row by row (lines 1 to columns - 1).
bool read_edge(const char* line) {
    Reader& r = g_kept.reader;
    KeptPuzzle& b = g_kept.block;
    const bool horizontal = r.stage == HORIZONTAL;
    const int across = horizontal ? r.columns : r.columns - 1;   // edges per line or row
    const int a = r.index / across, c = r.index % across;
    const long want_first = horizontal ? a + 1 : a, want_second = horizontal ? c : c + 1;
    long first, second, side, size, shift;
    int end = 0;
    const char* pattern = horizontal ? "vandret %ld %ld %ld %ld %ld%n" : "lodret %ld %ld %ld %ld %ld%n";
    if (std::sscanf(line, pattern, &first, &second, &side, &size, &shift, &end) != 5 || !only_blanks(line + end) ||
        first != want_first || second != want_second || (side != 1 && side != -1) || !in_range(size, 0, RAND_MAX) ||
        !in_range(shift, 0, RAND_MAX))
        return false;
    EdgeDraw& d = horizontal ? b.horizontal[first * r.columns + second] : b.vertical[first * (r.columns + 1) + second];
    d = EdgeDraw{(int)size, (int)side, (int)shift};
    const int total = horizontal ? (r.rows - 1) * r.columns : r.rows * (r.columns - 1);
    if (++r.index < total) return true;
    r.index = 0;
    if (horizontal) {
        r.stage = VERTICAL;
        return true;
    }
    // The whole block is read: it is kept when it fits its piece count.
    r.stage = HEADER;
    if (kept_puzzle_fits(b)) (*g_kept.into)[row_of(b.place)][piece_count_index(b.count)] = b;
    return true;
}

void read_line(const char* line) {
    Reader& r = g_kept.reader;
    bool ok = false;
    switch (r.stage) {
    case HEADER: read_header(line); return;
    case PIECES: ok = read_piece(line); break;
    case STACKING: ok = read_stacking(line); break;
    case HORIZONTAL:
    case VERTICAL: ok = read_edge(line); break;
    }
    if (ok) return;
    // A block broken off: it is dropped, and the line may begin the next.
    r.stage = HEADER;
    read_header(line);
}

// Takes one piece of a line as a line reader delivers it: a whole line, or
// part of one too long for the buffer (the buffer full, no "\n" at its end),
// which breaks off the block it is in; the rest of that line is skipped.
void take_piece(const char* line, size_t n, bool* in_long_line) {
    const bool whole = n > 0 && line[n - 1] == '\n';
    const bool full = n >= (size_t)LINE_SIZE - 1;
    if (*in_long_line || (!whole && full)) {
        if (!*in_long_line) read_line("");
        *in_long_line = !whole;
        return;
    }
    read_line(line);
}

// Reads the file at path into table (emptied first, also when there is
// none): the one reader of kept puzzles. False when the file is there but
// could not be read to its end (*error the reason); table then holds what
// was read.
bool load(const char* path, KeptTable& table, int* error, bool own = false) {
    std::memset(table[first_row(own)], 0, sizeof table[0] * (size_t)row_count(own));
    g_kept.reader = Reader{};
    g_kept.into = &table;
    g_kept.reading_own = own;
    *error = 0;
    g_kept.filled_stale = true;
    if (!path[0]) return true;
    // Only a regular file is read, without blocking, up to the data-file bound.
    DataReader reader;
    if (data_open(&reader, path)) {
        char line[LINE_SIZE];
        bool in_long_line = false;
        int n;
        while ((n = data_read_line(&reader, line, sizeof line)) > 0) take_piece(line, (size_t)n, &in_long_line);
    }
    *error = reader.error;
    g_kept.filled_stale = true;
    return data_close(&reader);
}

// Writes the kept puzzles of the file's rows, each under its number in the
// file (a place, or an own picture's number; a free slot has none).
void write_rows(FILE* f, bool own) {
    for (int p = first_row(own); p < first_row(own) + row_count(own); ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c) {
            const KeptPuzzle& k = g_kept.table[p][c];
            if (k.count == 0) continue;
            const int number = own ? own_picture_number(p - OWN_ROW) : k.place;
            // A free own-picture slot has no number; place 0 (Nyhavn) is a place.
            if (own && number == 0) continue;
            int columns, rows;
            grid_for_count(k.count, &columns, &rows);
            std::fprintf(f, "puslespil %d %d %d\n", number, k.count, k.ticks);
            // Nine digits bring every float back exactly.
            for (int i = 0; i < k.count; ++i)
                std::fprintf(f, "brik %d %.9g %.9g %d %d\n", i, (double)k.pieces[i].x, (double)k.pieces[i].y,
                             k.pieces[i].group, k.pieces[i].placed);
            std::fputs("stabel", f);
            for (int i = 0; i < k.count; ++i) std::fprintf(f, " %d", k.stacking[i]);
            std::fputc('\n', f);
            for (int line = 1; line < rows; ++line)
                for (int col = 0; col < columns; ++col) {
                    const EdgeDraw& d = k.horizontal[line * columns + col];
                    std::fprintf(f, "vandret %d %d %d %d %d\n", line, col, d.side, d.size, d.shift);
                }
            for (int row = 0; row < rows; ++row)
                for (int line = 1; line < columns; ++line) {
                    const EdgeDraw& d = k.vertical[row * (columns + 1) + line];
                    std::fprintf(f, "lodret %d %d %d %d %d\n", row, line, d.side, d.size, d.shift);
                }
            std::fputc('\n', f);
        }
}

// Rewrites the file. It is read again first, so that what another copy of
// the game kept or removed meanwhile is taken in, except in the slots this
// run could not save yet. Whatever cannot be written stays in memory, marked
// unsaved, and the save is due: the next try writes it.
bool rewrite(bool own) {
    const char* path = path_of(own);
    if (!path[0]) return true;
    AtomicFile file;
    FILE* f = atomic_begin(&file, path);
    // Pictures another copy stored since are taken in first, so their kept
    // puzzles stay.
    if (own) rescan_own_pictures();
    // Under the rewrite's lock, when there is one. A file that cannot be
    // read through gives nothing: memory stays as it is.
    int error = 0;
    const bool read_back = load(path, g_kept.on_disk, &error, own);
    const int first = first_row(own), rows = row_count(own);
    if (read_back)
        for (int p = first; p < first + rows; ++p)
            for (int c = 0; c < COUNT_CHOICES; ++c)
                if (!g_kept.unsaved[p][c]) g_kept.table[p][c] = g_kept.on_disk[p][c];
    g_kept.filled_stale = true;
    if (!f) {
        save_failed(saved_file(own), path, file.error);
        return false;
    }
    // A file that cannot be read back is not replaced: it may hold puzzles
    // this run never saw.
    if (!read_back) {
        atomic_abort(&file);
        save_failed(saved_file(own), path, error);
        return false;
    }
    write_rows(f, own);
    if (!atomic_commit(&file)) {
        save_failed(saved_file(own), path, file.error);
        return false;
    }
    std::memset(g_kept.unsaved[first], 0, sizeof g_kept.unsaved[0] * (size_t)rows);
    save_succeeded(saved_file(own));
    return true;
}

// The slot takes the puzzle (or is emptied when puzzle is null), then the
// file is rewritten. Without a file only the table in memory changes.
void store(int place, int count, const KeptPuzzle* puzzle) {
    const int index = piece_count_index(count), row = row_of(place);
    if (row < 0) return;
    KeptPuzzle& s = g_kept.table[row][index];
    if (puzzle) s = *puzzle;
    else s.count = 0;
    g_kept.filled_stale = true;
    g_kept.unsaved[row][index] = true;
    // The slot is the player's again: no earlier completion removes it.
    if (g_kept.forget_waiting && g_kept.forget_place == place && piece_count_index(g_kept.forget_count) == index)
        g_kept.forget_waiting = false;
    rewrite(row >= OWN_ROW);
}

// The file's pending save: a completed puzzle's slot whose time is on disk
// now is emptied, then the file is rewritten.
bool save_file(bool own) {
    if (g_kept.forget_waiting && is_own_place(g_kept.forget_place) == own) {
        if (save_due(results_file(own))) {
            save_deferred(saved_file(own));
            return false;
        }
        g_kept.forget_waiting = false;
        const int row = row_of(g_kept.forget_place);
        if (row >= 0) {
            g_kept.table[row][piece_count_index(g_kept.forget_count)].count = 0;
            g_kept.filled_stale = true;
            g_kept.unsaved[row][piece_count_index(g_kept.forget_count)] = true;
        }
    }
    return rewrite(own);
}

KeptPuzzle* slot(int place, int count) {
    const int row = row_of(place);
    if (row < 0) return nullptr;
    return &g_kept.table[row][piece_count_index(count)];
}

}  // namespace

void load_kept(const char* path) {
    int error;
    load(path ? path : "", g_kept.table, &error);
    std::memset(g_kept.unsaved, 0, sizeof g_kept.unsaved);
}

void write_kept_stream(FILE* f) { write_rows(f, false); }

void read_kept(const char* path) {
    std::snprintf(g_kept.path, sizeof g_kept.path, "%s", path ? path : "");
    g_kept.forget_waiting = false;
    load_kept(g_kept.path);
}

void read_own_kept(const char* path) {
    std::snprintf(g_kept.own_path, sizeof g_kept.own_path, "%s", path ? path : "");
    int error;
    load(g_kept.own_path, g_kept.table, &error, true);
    std::memset(g_kept.unsaved[OWN_ROW], 0, sizeof g_kept.unsaved[0] * OWN_PICTURES);
}

void forget_own_kept(int slot) {
    if (slot < 0 || slot >= OWN_PICTURES) return;
    for (int c = 0; c < COUNT_CHOICES; ++c) {
        g_kept.table[OWN_ROW + slot][c].count = 0;
        g_kept.unsaved[OWN_ROW + slot][c] = false;
    }
    g_kept.filled_stale = true;
    if (g_kept.forget_waiting && own_slot(g_kept.forget_place) == slot) g_kept.forget_waiting = false;
    // The picture's number is no longer in a slot, so the rewrite drops its
    // blocks from the file as well.
    rewrite(true);
}

bool save_own_kept() { return save_file(true); }

const char* kept_path() { return g_kept.path; }

const KeptPuzzle* kept_puzzle(int place, int count_index) {
    const int row = row_of(place);
    if (row < 0 || count_index < 0 || count_index >= COUNT_CHOICES) return nullptr;
    if (g_kept.filled_stale) {
        for (int r = 0; r < TABLE_ROWS; ++r)
            for (int c = 0; c < COUNT_CHOICES; ++c) g_kept.filled[r][c] = g_kept.table[r][c].count != 0;
        g_kept.filled_stale = false;
    }
    return g_kept.filled[row][count_index] ? &g_kept.table[row][count_index] : nullptr;
}

void keep_puzzle() {
    if (puzzle_piece_count() <= 0 || !path_of(is_own_place(puzzle_place()))[0]) return;
    const int place = puzzle_place(), count = puzzle_piece_count();
    KeptPuzzle* s = slot(place, count);
    if (!s) return;
    if (puzzle_completed()) {
        if (s->count == 0) return;
        // The finished time reaches the disk before the kept puzzle goes.
        const bool own = is_own_place(place);
        if (save_due(results_file(own))) {
            g_kept.forget_waiting = true;
            g_kept.forget_place = place;
            g_kept.forget_count = count;
            save_deferred(saved_file(own));
            return;
        }
        store(place, count, nullptr);
        return;
    }
    // Left before a piece moved: nothing worth keeping, no bookmark.
    if (!current_puzzle().moved) return;
    if (!snapshot_puzzle(&g_kept.snapshot)) return;
    // A clock past the bound is kept at the bound rather than not at all.
    if (g_kept.snapshot.ticks > MAX_KEPT_TICKS) g_kept.snapshot.ticks = MAX_KEPT_TICKS;
    // A puzzle the reader would not take back is not written.
    if (!kept_puzzle_fits(g_kept.snapshot)) return;
    store(place, count, &g_kept.snapshot);
    g_kept.written_changes = current_puzzle().changes;
    g_kept.written_clock = current_puzzle().elapsed_ticks;
}

void keep_puzzle_in_play() {
    if (puzzle_piece_count() <= 0 || puzzle_completed() || !path_of(is_own_place(puzzle_place()))[0]) return;
    const Puzzle& p = current_puzzle();
    // Not in the middle of a drag: the piece is written where it is dropped.
    if (!p.moved || p.dragged_group >= 0) return;
    const int since = p.elapsed_ticks - g_kept.written_clock;
    if (since < KEEP_GAP_TICKS) return;
    if (p.changes == g_kept.written_changes && since < KEEP_CLOCK_TICKS) return;
    keep_puzzle();
}

bool save_kept() { return save_file(false); }

void forget_kept(int place, int count) {
    if (!path_of(is_own_place(place))[0] || !slot(place, count)) return;
    store(place, count, nullptr);
}

void start_puzzle(int place, int count) {
    const KeptPuzzle* s = slot(place, count);
    if (s && s->count == count) resume_puzzle(*s);
    else setup_puzzle(place, count);
    // A change may be written at once; the clock alone only after a while.
    g_kept.written_changes = current_puzzle().changes;
    g_kept.written_clock = current_puzzle().elapsed_ticks - KEEP_GAP_TICKS;
}
