// Any bytes as a settings file: reading must not crash and must keep the
// code and the name within their buffers.
#include "app/name_entry.h"
#include "data/settings.h"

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

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static char path[64];
    if (!path[0]) {
        std::snprintf(path, sizeof path, "%s/tavlio_fuzz_settings_%d", scratch_dir(), (int)getpid());
        set_settings_path(path);
        std::atexit([] { unlink(path); });
    }
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    remembered_name()[0] = 0;
    read_settings();
    if (std::strlen(settings_language_code()) > 15 || std::strlen(remembered_name()) > 15) std::abort();
    if (std::strchr(remembered_name(), '\n')) std::abort();
    return 0;
}
