// The settings file: "sprog <code>", "navn <name>" and "musik 0|1" lines;
// other lines are kept as they are when the file is rewritten.
#include "data/settings.h"

#include "data/data_file.h"
#include "data/pending_saves.h"
#include "data/results.h"
#include "text/language.h"

#include <cstdio>
#include <cstring>

namespace {
char g_path[SETTINGS_PATH_SIZE];
char g_language[16];
int g_music = -1;   // -1 until the file or the M key says
bool g_read = false;  // whether this run read the file
bool g_keep_language = false;   // write the language read, not the current one
char g_name[NAME_SIZE];   // the remembered name

bool starts_with(const char* line, const char* word) { return std::strncmp(line, word, std::strlen(word)) == 0; }

// Whether a line of the old file gives way to what this run writes: the
// language always, the name when one is remembered or the file was read
// (its name then is the remembered one), the music once known.
bool replaced(const char* line) {
    char code[16];
    int on;
    if (std::sscanf(line, "sprog %15s", code) == 1) return true;
    if (starts_with(line, "navn ")) return g_read || remembered_name()[0] != 0;
    if (std::sscanf(line, "musik %d", &on) == 1) return g_music >= 0;
    return false;
}

// Copies the old file's lines that this run does not replace: lines it
// never read and lines it does not know.
// At most KEPT_LIMIT bytes are kept, so that junk in the file cannot grow
// the settings without bound. False when the old file could not be read
// through (*error the reason): then it must not be replaced.
constexpr long KEPT_LIMIT = 32 * 1024;
bool keep_other_lines(const char* path, FILE* out, int* error) {
    DataReader reader;
    if (!data_open(&reader, path)) {
        *error = reader.error;
        return data_close(&reader);
    }
    char line[256];
    bool at_start = true, keeping = true;
    long kept = 0;
    int n;
    while ((n = data_read_line(&reader, line, sizeof line)) > 0) {
        if (at_start) keeping = !replaced(line);
        if (keeping && kept + n > KEPT_LIMIT) {
            // A line cut off here still ends in a line end.
            if (!at_start) std::fputc('\n', out);
            keeping = false;
        }
        if (keeping) {
            std::fwrite(line, 1, (size_t)n, out);
            kept += n;
        }
        at_start = line[n - 1] == '\n';
    }
    // A kept last line without its end still ends in one.
    if (keeping && !at_start) std::fputc('\n', out);
    *error = reader.error;
    return data_close(&reader);
}
}  // namespace

void set_settings_path(const char* path) {
    std::snprintf(g_path, sizeof g_path, "%s", path ? path : "");
    g_read = false;
}

const char* settings_path() { return g_path; }

char* remembered_name() { return g_name; }

const char* settings_language_code() { return g_language; }

void read_settings() {
    g_language[0] = 0;
    g_music = -1;
    if (!g_path[0]) return;
    DataReader reader;
    if (!data_open(&reader, g_path)) return;
    g_read = true;
    // A line longer than the buffer arrives in pieces, each read as a line.
    char line[64];
    while (data_read_line(&reader, line, sizeof line)) {
        char code[16];
        if (std::sscanf(line, "sprog %15s", code) == 1)
            std::memcpy(g_language, code, sizeof code);
        int on;
        if (std::sscanf(line, "musik %d", &on) == 1) g_music = on != 0;
        if (std::strncmp(line, "navn ", 5) == 0) {
            char* name = remembered_name();
            std::snprintf(name, NAME_SIZE, "%.15s", line + 5);
            name[std::strcspn(name, "\n")] = 0;
            clean_name(name);
        }
    }
    data_close(&reader);
}

bool write_settings() {
    if (!g_path[0]) return true;
    AtomicFile file;
    FILE* f = atomic_begin(&file, g_path);
    if (!f) {
        save_failed(SAVED_SETTINGS, g_path, file.error);
        return false;
    }
    if (!g_keep_language) std::fprintf(f, "sprog %s\n", language_code(current_language()));
    else if (g_language[0]) std::fprintf(f, "sprog %s\n", g_language);
    const char* name = remembered_name();
    if (name[0]) std::fprintf(f, "navn %s\n", name);
    if (g_music >= 0) std::fprintf(f, "musik %d\n", g_music);
    // An old file that cannot be read through may hold lines this run
    // would lose: it stays as it is.
    int error = 0;
    if (!keep_other_lines(file.path, f, &error)) {
        atomic_abort(&file);
        save_failed(SAVED_SETTINGS, g_path, error);
        return false;
    }
    if (!atomic_commit(&file)) {
        save_failed(SAVED_SETTINGS, g_path, file.error);
        return false;
    }
    save_succeeded(SAVED_SETTINGS);
    return true;
}

int settings_music() { return g_music; }

void set_settings_music(int on) { g_music = on < 0 ? -1 : on != 0; }

void keep_saved_language(bool keep) { g_keep_language = keep; }
