// Whole-file rewrites that never leave a half-written file behind: the text
// goes to a temporary file in the same directory, which is renamed over the
// old file only when every write succeeded.
#pragma once

#include <cstdio>

struct AtomicFile {
    FILE* stream;          // write here; null when the file could not be made
    char temp_path[1100];  // the temporary file
    char path[1024];       // the file it replaces
};

// Opens a temporary file beside path (beside the file it names, when path is
// a symbolic link). Returns the stream, or null when the file exists but may
// not be written, or the temporary file cannot be made (nothing is changed
// then).
FILE* atomic_begin(AtomicFile* file, const char* path);

// Flushes, syncs and closes the temporary file and renames it over the old
// one. On any failure the temporary file is removed, the old file stays as it
// was, and false is returned.
bool atomic_commit(AtomicFile* file);

// Test hook: while set, every commit fails as a full disk would.
void set_atomic_write_fault(bool fail);
