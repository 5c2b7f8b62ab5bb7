// Any bytes as a results file: reading must not crash, and the table written
// back must read back the same.
#include "data/results.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Memory-backed when the machine has it: every write ends in an fsync.
static const char* scratch_dir() {
    struct stat st;
    return stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

namespace {
char g_path[64];
BestEntry g_first[PLACES][COUNT_CHOICES][RANKS];
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (!g_path[0]) {
        std::snprintf(g_path, sizeof g_path, "%s/tavlio_fuzz_results_%d", scratch_dir(), (int)getpid());
        std::atexit([] { unlink(g_path); });
    }
    FILE* f = std::fopen(g_path, "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    read_results(g_path);
    for (int p = 0; p < PLACES; ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c) std::memcpy(g_first[p][c], best_entries(p, c), sizeof g_first[p][c]);
    write_results();
    read_results(g_path);
    for (int p = 0; p < PLACES; ++p)
        for (int c = 0; c < COUNT_CHOICES; ++c)
            for (int k = 0; k < RANKS; ++k) {
                const BestEntry& a = g_first[p][c][k];
                const BestEntry& b = best_entries(p, c)[k];
                if (a.time != b.time || (a.time && std::strcmp(a.name, b.name) != 0)) std::abort();
            }
    return 0;
}
