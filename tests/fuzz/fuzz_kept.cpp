// Any bytes as a kept-puzzles file, read through the game's own reader (a
// file, as the game reads it): reading must not crash, every block it keeps
// must fit its piece count, and what is written back must read back the same.
#include "data/kept_puzzles.h"
#include "data/results.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
KeptPuzzle g_first[PLACES][COUNT_CHOICES];
char g_written[4 << 20];
char g_path[64];

// Replaces the scratch file's content with the bytes and reads it.
void load_bytes(const void* data, size_t size) {
    if (!g_path[0]) {
        std::snprintf(g_path, sizeof g_path, "/tmp/tavlio_fuzz_kept_XXXXXX");
        int fd = mkstemp(g_path);
        if (fd < 0) std::abort();
        close(fd);
    }
    FILE* f = std::fopen(g_path, "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) std::abort();
    load_kept(g_path);
}

struct RemoveScratch {
    ~RemoveScratch() {
        if (g_path[0]) std::remove(g_path);
    }
} g_remove_scratch;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    load_bytes(data, size);
    for (int p = 0; p < PLACES; ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c) {
            const KeptPuzzle* k = kept_puzzle(p, c);
            if (!k) {
                g_first[p][c].count = 0;
                continue;
            }
            if (k->place != p || k->count != PIECE_COUNTS[c] || !kept_puzzle_fits(*k)) std::abort();
            g_first[p][c] = *k;
        }
    FILE* out = fmemopen(g_written, sizeof g_written, "w");
    if (!out) return 0;
    write_kept_stream(out);
    long length = std::ftell(out);
    std::fclose(out);
    load_bytes(g_written, length > 0 ? (size_t)length : 0);
    for (int p = 0; p < PLACES; ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c) {
            const KeptPuzzle* k = kept_puzzle(p, c);
            if (!k != !g_first[p][c].count) std::abort();
            if (k && std::memcmp(k, &g_first[p][c], sizeof *k) != 0) std::abort();
        }
    return 0;
}
