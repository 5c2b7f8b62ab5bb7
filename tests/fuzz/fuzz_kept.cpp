// Any bytes as a kept-puzzles file: reading must not crash, every block it
// keeps must fit its piece count, and what is written back must read back
// the same.
#include "data/kept_puzzles.h"
#include "data/results.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
KeptPuzzle g_first[PLACE_COUNT][COUNT_CHOICES];
char g_written[4 << 20];
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    FILE* in = fmemopen(const_cast<unsigned char*>(data), size, "r");
    if (!in) return 0;   // fmemopen refuses an empty buffer
    read_kept_stream(in);
    std::fclose(in);
    for (int p = 0; p < PLACE_COUNT; ++p)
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
    FILE* back = fmemopen(g_written, (size_t)length > 0 ? (size_t)length : 1, "r");
    if (!back) return 0;
    read_kept_stream(back);
    std::fclose(back);
    for (int p = 0; p < PLACE_COUNT; ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c) {
            const KeptPuzzle* k = kept_puzzle(p, c);
            if (!k != !g_first[p][c].count) std::abort();
            if (k && std::memcmp(k, &g_first[p][c], sizeof *k) != 0) std::abort();
        }
    return 0;
}
