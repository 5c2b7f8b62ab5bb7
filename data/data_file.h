// Reading and rewriting the game's files safely.
//
// Reading: a data file is read only when it is a regular file, opened so
// that a FIFO never blocks, and only up to DATA_FILE_LIMIT bytes, so that
// nothing put in its place can hold up the start.
//
// Writing: the text goes to a temporary file in the same directory, which is
// renamed over the old file only when every write succeeded, so a full disk
// or a kill never leaves half a file. Through a symbolic link the regular
// file it names is rewritten (a dangling link gets its target made); a link
// to anything else, or a device, FIFO or socket in the file's place, is left
// alone. Where the directory refuses a new file but the file itself may be
// written, it is rewritten in place. A data file is written while its
// directory is locked (flock), so that two copies of the game take turns.
#pragma once

#include <cstdio>

// Far above any real data file (a full results table is about 40 KiB).
constexpr long DATA_FILE_LIMIT = 16L << 20;

struct DataReader {
    int fd;              // -1 when there is nothing to read
    bool failed;         // the open or a read failed (not: missing, not a file)
    long total;          // bytes delivered so far
    int pos, len;        // the unread part of buffer
    char buffer[16384];
};

// Opens path for reading when it is a regular file. False when there is
// nothing to read; reader->failed then tells a failure (no rights, an I/O
// error) from a missing file or one that is not a regular file. Called by
// the results and settings readers and the data-directory move.
bool data_open(DataReader* reader, const char* path);

// The next line into line, as fgets reads it (at most size - 1 bytes, up to
// and with the "\n"); returns its length in bytes, 0 at the end, past
// DATA_FILE_LIMIT or on an error.
int data_read_line(DataReader* reader, char* line, int size);

// Closes the file. True when it was read to its end (or to the limit)
// without an error, and also when there was nothing to open but no failure.
bool data_close(DataReader* reader);

struct AtomicFile {
    FILE* stream;          // write here; null when the file could not be made
    int lock_fd;           // the locked directory, -1 when none
    bool in_place;         // the file itself is rewritten (no temporary file)
    bool direct;           // an output that is not a regular file, written as it is
    bool sync;             // fsync before the rename (data files)
    int error;             // errno of the first failure, 0 when none
    char temp_path[1100];  // the temporary file
    char path[1024];       // the file it replaces (a link's target)
};

// Starts the rewrite of a data file: locks its directory, then opens a
// temporary file beside the file (or the file itself, see above). Returns the
// stream, or null with file->error set when the file may not be written, is
// not a regular file, or no file can be made (nothing is changed then).
// Called by write_results and write_settings.
FILE* atomic_begin(AtomicFile* file, const char* path);

// The same for a headless output (frame, sound, picture): no lock and no
// fsync; a target that exists and is not a regular file (a FIFO, /dev/null)
// is written directly, as a plain open would. Called by the headless modes.
FILE* output_begin(AtomicFile* file, const char* path);

// Flushes, syncs and closes the temporary file and renames it over the old
// one; releases the lock. On any failure the temporary file is removed, the
// old file stays as it was, file->error is set and false is returned.
bool atomic_commit(AtomicFile* file);

// Gives the rewrite up: the temporary file is removed, the old file and the
// lock are left as they were before atomic_begin. Called by write_results
// when what is on disk cannot be read back.
void atomic_abort(AtomicFile* file);

// Removes temporary files that a killed copy of the game left in dir beside
// any of the names (name followed by "." and six letters or digits). Run at
// start-up under the directory's lock, so a rewrite in progress is never hit.
void remove_stale_temporaries(const char* dir, const char* const* names, int count);

// Test hook: while set, every commit fails as a full disk would.
void set_atomic_write_fault(bool fail);

// Test hook: while set, no temporary file can be made, as in a directory the
// user may not write.
void set_temporary_file_refused(bool refuse);

// Test hook: with bytes >= 0, a read fails as an I/O error does once that
// many bytes were delivered (0: the first read fails); -1 turns it off.
void set_data_read_fault(long bytes);
