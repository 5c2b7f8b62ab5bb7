// Any bytes as a settings file: reading must not crash and must keep the
// code and the name within their buffers.
#include "app/results.h"
#include "app/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static char path[64];
    if (!path[0]) {
        std::snprintf(path, sizeof path, "/tmp/tavlio_fuzz_settings_%d", (int)getpid());
        set_settings_path(path);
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
