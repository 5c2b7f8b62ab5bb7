// The data directory: where it is, making it, and moving into it.
#include "data/data_directory.h"

#include "data/data_file.h"
#include "data/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Every file the game keeps in its data directory.
constexpr const char* kDataFiles[] = {"indstillinger.txt", "resultater.txt", "puslespil.txt",
                                      "egne_resultater.txt", "egne_puslespil.txt"};
constexpr int DATA_FILE_COUNT = (int)(sizeof kDataFiles / sizeof kDataFiles[0]);

bool exists(const char* dir, const char* name) {
    char path[1024];
    struct stat st;
    int n = std::snprintf(path, sizeof path, "%s/%s", dir, name);
    return n > 0 && n < (int)sizeof path && lstat(path, &st) == 0;
}

// Copies the file name from one directory to the other, whole or not at all,
// and never over a file the new directory has by then. A copy that fails
// (an unreadable old file, a held lock) is said on standard error and made
// on a later start.
void copy_data_file(const char* from_dir, const char* to_dir, const char* name) {
    char from[1024], to[1024];
    if (std::snprintf(from, sizeof from, "%s/%s", from_dir, name) >= (int)sizeof from) return;
    if (std::snprintf(to, sizeof to, "%s/%s", to_dir, name) >= (int)sizeof to) return;
    static DataReader reader;
    if (!data_open(&reader, from)) {
        if (reader.failed) std::fprintf(stderr, "%s: %s (not moved to %s)\n", from, std::strerror(reader.error), to_dir);
        data_close(&reader);
        return;
    }
    AtomicFile file;
    int error = 0;
    if (FILE* f = atomic_begin(&file, to)) {
        char chunk[1024];
        while (int n = data_read_line(&reader, chunk, sizeof chunk)) std::fwrite(chunk, 1, (size_t)n, f);
        error = reader.error;
        if (!data_close(&reader)) atomic_abort(&file);
        else if (!atomic_commit_new(&file)) error = file.error;
    } else {
        error = file.error;
    }
    data_close(&reader);
    if (error && error != EEXIST) std::fprintf(stderr, "%s: %s (not moved to %s)\n", from, std::strerror(error), to_dir);
}

}  // namespace

bool prepare_data_directory(const char* home, const char* xdg_data_home, char* settings, char* results) {
    settings[0] = 0;
    results[0] = 0;
    // An empty HOME is no home (it would put the files under /.local).
    if (home && !home[0]) home = nullptr;
    // XDG_DATA_HOME counts only when absolute, as the desktop's rules say.
    bool xdg = xdg_data_home && xdg_data_home[0] == '/';
    char dir[900];
    char old_dir[900];
    char parent[960];
    // A directory too long for the buffers would make every path below a
    // cut-off one naming some other directory; mkdir would then make stray
    // directories and the files would land in them. Such a directory is
    // treated as none: the game keeps nothing.
    int old_n = home ? std::snprintf(old_dir, sizeof old_dir, "%s/.local/share/tavlio", home) : -1;
    bool old_fits = old_n > 0 && old_n < (int)sizeof old_dir;
    if (xdg) {
        int n = std::snprintf(dir, sizeof dir, "%s/tavlio", xdg_data_home);
        if (n < 0 || n >= (int)sizeof dir) return false;
        mkdir(xdg_data_home, 0700);
    } else {
        if (!old_fits) return false;
        std::snprintf(dir, sizeof dir, "%s", old_dir);
        std::snprintf(parent, sizeof parent, "%s/.local", home);
        mkdir(parent, 0700);
        std::snprintf(parent, sizeof parent, "%s/.local/share", home);
        mkdir(parent, 0700);
    }
    mkdir(dir, 0700);
    remove_stale_temporaries(dir, kDataFiles, DATA_FILE_COUNT);
    // Moving to XDG_DATA_HOME: each file the new directory lacks is taken
    // from the old one on its own, so that one that cannot be taken now
    // (unreadable, a start cut short) follows on a later start, and no best
    // time stays behind. A file the new directory has is never replaced.
    if (xdg && old_fits && std::strcmp(dir, old_dir) != 0)
        for (const char* name : kDataFiles)
            if (!exists(dir, name)) copy_data_file(old_dir, dir, name);
    std::snprintf(settings, SETTINGS_PATH_SIZE, "%s/indstillinger.txt", dir);
    std::snprintf(results, 1024, "%s/resultater.txt", dir);
    return true;
}
