// Files compiled into the executable: everything under assets/, found by its
// path relative to that directory ("places/00.jpg"). The table is generated
// by the build (cmake/EmbedAssets.cmake).
#pragma once

struct EmbeddedFile {
    const char* name;           // path under assets/, or null when absent
    const unsigned char* data;  // the file's bytes (followed by one 0 byte)
    unsigned size;              // length in bytes
};

// The file with that path, or {null, null, 0} when it is not embedded.
EmbeddedFile find_embedded(const char* name);

// Entry i of the table in path order, {null, null, 0} past the end.
EmbeddedFile embedded_file_at(int i);

// Lets the kernel drop the resident pages that lie wholly inside these bytes
// of a compiled-in file: a picture read once into a texture need not stay in
// memory as well; should it be read again, the pages come back from the
// executable. Bytes that are not compiled in (an override) are left alone.
void release_embedded_pages(const unsigned char* data, unsigned size);

// Number of embedded files.
extern const int tavlio_embedded_count;

#ifdef TAVLIO_TEST_SEAMS
// Test seams, only in the test build (TAVLIO_TEST_SEAMS), for tests and
// benchmarks that feed generated or broken pictures to the loaders.

// As many replacements as every place picture and then some.
constexpr int MAX_EMBEDDED_OVERRIDES = 64;

// Makes find_embedded(name) answer with these bytes instead of the compiled-in
// file (data null: answer "absent"), until clear_embedded_overrides. Up to
// MAX_EMBEDDED_OVERRIDES names of at most 63 bytes; false, and nothing
// replaced, for a name past either. The caller keeps the bytes alive.
// embedded_file_at is not affected.
bool override_embedded(const char* name, const unsigned char* data, unsigned size);

// Forgets every override_embedded replacement.
void clear_embedded_overrides();
#endif
