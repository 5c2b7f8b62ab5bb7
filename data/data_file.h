// Reading and rewriting the game's files safely.
//
// Reading: a data file is read only when it is a regular file, checked
// before it is opened and opened without following a last link, so that a
// device or a FIFO put in its place is never opened; only up to
// DATA_FILE_LIMIT bytes are read, so that nothing can hold up the start.
//
// Writing: the text goes to a temporary file in the same directory (one with
// no name at all where the file system allows it, else a name only the game
// makes: "." + the file's name + TEMPORARY_INFIX + six letters or digits),
// which replaces the old file by a rename only when every write and the
// fsync succeeded; the directory is synced after the rename. So the file on
// disk is the old one or the new one, whole, at every instant and every
// fault; where no temporary file can be made the old file stays and the
// write fails. A file the user may not write is replaced all the same when
// the directory allows it. A data file is written only while its directory
// is locked (flock), so that two copies of the game take turns; a lock held
// by another copy is never waited for: the write fails with EWOULDBLOCK and
// the caller tries again later.
//
// Links: they are followed (and a dangling one gets its target made) only
// from a directory that the user owns and no one else may write; in any
// other directory a link is neither read nor written through (ELOOP). A
// device, FIFO or socket in a file's place is left alone (EINVAL).
#pragma once

#include <cstddef>
#include <cstdio>

// Far above any real data file (a full results table is about 40 KiB).
constexpr long DATA_FILE_LIMIT = 16L << 20;

// Between a temporary file's "." + name and its six random characters.
constexpr const char* TEMPORARY_INFIX = ".tavlio-";

struct DataReader {
    int fd;              // -1 when there is nothing to read
    bool failed;         // the open or a read failed (not: missing, not a file)
    int error;           // errno of the failure, 0 when none
    long total;          // bytes delivered so far
    int pos, len;        // the unread part of buffer
    char buffer[16384];
};

// Opens path for reading when it is a regular file. False when there is
// nothing to read; reader->failed then tells a failure (no rights, an I/O
// error, a link that may not be followed) from a missing file or one that is
// not a regular file.
bool data_open(DataReader* reader, const char* path);

// The next line into line, as fgets reads it (at most size - 1 bytes, up to
// and with the "\n"); returns its length in bytes, 0 at the end, past
// DATA_FILE_LIMIT or on an error.
int data_read_line(DataReader* reader, char* line, int size);

// Closes the file. True when it was read to its end (or to the limit)
// without an error, and also when there was nothing to open but no failure.
bool data_close(DataReader* reader);

// One rewrite in progress. The stream writes through the struct (it records
// the reason of a failed write), so the struct stays where it is until the
// commit or the abort.
struct AtomicFile {
    FILE* stream;          // write here; null when the file could not be made
    int fd;                // the temporary file (or the output itself), -1 when none
    int lock_fd;           // the locked directory, -1 when none
    int dir_fd;            // the directory the file is in, -1 when none
    bool unnamed;          // the temporary file has no name until the commit
    bool direct;           // an output that is not a regular file, written as it is
    bool sync;             // fsync the file and its directory (data files)
    int error;             // errno of the first failure, 0 when none
    char name[256];        // the file's name in its directory
    char temp_name[300];   // the temporary file's name, once it has one
    char path[1024];       // the file it replaces (a link's target)
};

// Starts the rewrite of a data file: locks its directory (EWOULDBLOCK when
// another copy of the game holds the lock), then opens a temporary file
// beside the file. Returns the stream, or null with file->error set when the
// lock is held, the file may not be written, is not a regular file, or no
// temporary file can be made (nothing is changed then).
FILE* atomic_begin(AtomicFile* file, const char* path);

// The same for a headless output (frame, sound, picture): no lock and no
// fsync; a target that exists and is not a regular file (a FIFO, /dev/null)
// is written directly, as a plain open would.
FILE* output_begin(AtomicFile* file, const char* path);

// Flushes, syncs and closes the temporary file and renames it over the old
// one; syncs the directory; releases the lock. On any failure the temporary
// file is removed, the old file stays as it was, file->error is set and
// false is returned.
bool atomic_commit(AtomicFile* file);

// As atomic_commit, but the file is only made, never replaced: when a file
// of that name exists by then, nothing changes and the error is EEXIST.
bool atomic_commit_new(AtomicFile* file);

// Gives the rewrite up: the temporary file is removed, the old file and the
// lock are left as they were before atomic_begin: for a rewrite that finds
// what is on disk cannot be read back.
void atomic_abort(AtomicFile* file);

// Whether name is one of the game's temporary files beside any of the names
// ("." + name + TEMPORARY_INFIX + six letters or digits).
bool is_temporary_name(const char* name, const char* const* names, int count);

// Removes temporary files that a killed copy of the game left in dir beside
// any of the names (is_temporary_name; regular files only). Run at start-up
// under the directory's lock, so a rewrite in progress is never hit.
void remove_stale_temporaries(const char* dir, const char* const* names, int count);

// The name of the file a temporary file of the game's stands for (NAME of
// "." + NAME + TEMPORARY_INFIX + six letters or digits), into out; false
// for any other name.
bool temporary_target(const char* name, char* out, size_t size);

// Removes from dir the temporary files that a killed copy of the game left
// beside the files whose names `ours` accepts, once they were last changed
// at least min_age seconds ago (regular files only). Under the directory's
// lock, so a rewrite in progress is never hit; the age spares one too where
// the lock does not reach (a copy on another machine sharing the folder).
void remove_old_temporaries(const char* dir, bool (*ours)(const char* name), long min_age);

#ifdef TAVLIO_TEST_SEAMS
// Test seams, only in the test build (TAVLIO_TEST_SEAMS).

// While set, every commit fails as a full disk would.
void set_atomic_write_fault(bool fail);

// While set, no temporary file can be made, as in a directory the
// user may not write.
void set_temporary_file_refused(bool refuse);

// With bytes >= 0, a read fails as an I/O error does once that many bytes
// were delivered (0: the first read fails); -1 turns it off.
void set_data_read_fault(long bytes);
#endif
