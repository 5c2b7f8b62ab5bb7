// The settings file: "sprog <code>" and "navn <name>" lines.
#include "app/settings.h"

#include "app/atomic_file.h"
#include "app/results.h"
#include "text/language.h"

#include <cstdio>
#include <cstring>

namespace {
char g_path[SETTINGS_PATH_SIZE];
char g_language[16];
}

void set_settings_path(const char* path) {
    std::snprintf(g_path, sizeof g_path, "%s", path ? path : "");
}

const char* settings_path() { return g_path; }

const char* settings_language_code() { return g_language; }

void read_settings() {
    g_language[0] = 0;
    if (!g_path[0]) return;
    DataReader reader;
    if (!data_open(&reader, g_path)) return;
    // A line longer than the buffer arrives in pieces, each read as a line.
    char line[64];
    while (data_read_line(&reader, line, sizeof line)) {
        char code[16];
        if (std::sscanf(line, "sprog %15s", code) == 1)
            std::memcpy(g_language, code, sizeof code);
        if (std::strncmp(line, "navn ", 5) == 0) {
            char* name = remembered_name();
            std::snprintf(name, NAME_SIZE, "%.15s", line + 5);
            name[std::strcspn(name, "\n")] = 0;
        }
    }
    data_close(&reader);
}

void write_settings() {
    if (!g_path[0]) return;
    AtomicFile file;
    FILE* f = atomic_begin(&file, g_path);
    if (!f) return;
    std::fprintf(f, "sprog %s\n", language_code(current_language()));
    const char* name = remembered_name();
    if (name[0]) std::fprintf(f, "navn %s\n", name);
    atomic_commit(&file);
}
