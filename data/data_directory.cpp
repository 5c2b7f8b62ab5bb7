// The data directory: where it is, making it, and moving into it.
#include "data/data_directory.h"

#include "data/data_file.h"
#include "data/settings.h"
#include "draw/own_pictures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every file the game keeps in its data directory.
constexpr const char* kDataFiles[] = {"indstillinger.txt", "resultater.txt", "puslespil.txt",
                                      "egne_resultater.txt", "egne_puslespil.txt"};
constexpr int DATA_FILE_COUNT = (int)(sizeof kDataFiles / sizeof kDataFiles[0]);
// The last two belong to the own pictures and move with them.
constexpr int PLACE_FILE_COUNT = 3;
// Leftovers of a copy of the game killed while writing in the pictures'
// folder, or while moving it, go once this much older (seconds): such a
// write takes well under a second, a move a few.
constexpr long STALE_AGE = 3600;

bool exists(const char* dir, const char* name) {
    char path[1024];
    struct stat st;
    int n = std::snprintf(path, sizeof path, "%s/%s", dir, name);
    return n > 0 && n < (int)sizeof path && lstat(path, &st) == 0;
}

// Copies the file name from one directory to the other, whole or not at all,
// and never over a file the new directory has by then. A copy that fails
// (an unreadable old file, a held lock) is said on standard error and made
// on a later start, naming the directory told_to (to_dir when none). True
// when the file is there by then or the old directory had none to copy.
bool copy_data_file(const char* from_dir, const char* to_dir, const char* name, const char* told_to = nullptr) {
    if (!told_to) told_to = to_dir;
    char from[1024], to[1024];
    if (std::snprintf(from, sizeof from, "%s/%s", from_dir, name) >= (int)sizeof from) return false;
    if (std::snprintf(to, sizeof to, "%s/%s", to_dir, name) >= (int)sizeof to) return false;
    static DataReader reader;
    if (!data_open(&reader, from)) {
        if (reader.failed) std::fprintf(stderr, "%s: %s (not moved to %s)\n", from, std::strerror(reader.error), told_to);
        data_close(&reader);
        return !reader.failed;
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
    if (error && error != EEXIST) std::fprintf(stderr, "%s: %s (not moved to %s)\n", from, std::strerror(error), told_to);
    return !error || error == EEXIST;
}

bool own_picture_file(const char* name) { return own_picture_name_number(name) != 0; }

bool sync_directory(const char* path) {
    const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// Removes a folder the game made for a move, with what is in it.
void remove_move_folder(const char* path) {
    if (DIR* d = opendir(path)) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) unlinkat(dirfd(d), e->d_name, 0);
        closedir(d);
    }
    rmdir(path);
}

// Whether name is one of the folders a move of the own pictures is made in
// ("." + the pictures' folder + TEMPORARY_INFIX + six letters or digits).
bool is_move_folder_name(const char* name) {
    char target[256];
    return temporary_target(name, target, sizeof target) && std::strcmp(target, OWN_PICTURES_FOLDER) == 0;
}

// Removes the folders of moves that a killed copy of the game left in the
// data directory, once old enough that no copy can be making one still.
void remove_old_move_folders(const char* dir) {
    DIR* d = opendir(dir);
    if (!d) return;
    const time_t now = std::time(nullptr);
    while (dirent* e = readdir(d)) {
        struct stat st;
        char path[1100];
        if (!is_move_folder_name(e->d_name) || fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(st.st_mode) || now - st.st_mtime < STALE_AGE)
            continue;
        if (std::snprintf(path, sizeof path, "%s/%s", dir, e->d_name) < (int)sizeof path) remove_move_folder(path);
    }
    closedir(d);
}

// Moving to XDG_DATA_HOME, the own pictures go together with their best
// times and kept puzzles, whose lines name the pictures by number: only
// into a data directory without a pictures' folder (one with its own
// pictures keeps their numbers; a picture removed there never comes back
// from the old one). The text files come first; the pictures are copied
// into a folder of their own that takes the folder's name only once every
// one of them is there, so a move cut short leaves no folder with some of
// them, and is made whole on a later start. The old directory keeps all.
void move_own_pictures(const char* old_dir, const char* dir) {
    char pictures[1024], old_pictures[1024], temp[1024];
    if (std::snprintf(pictures, sizeof pictures, "%s/%s", dir, OWN_PICTURES_FOLDER) >= (int)sizeof pictures ||
        std::snprintf(old_pictures, sizeof old_pictures, "%s/%s", old_dir, OWN_PICTURES_FOLDER) >=
            (int)sizeof old_pictures ||
        std::snprintf(temp, sizeof temp, "%s/.%s%sXXXXXX", dir, OWN_PICTURES_FOLDER, TEMPORARY_INFIX) >=
            (int)sizeof temp)
        return;
    struct stat st;
    if (lstat(pictures, &st) == 0 || errno != ENOENT) return;
    bool ok = true;
    for (int i = PLACE_FILE_COUNT; i < DATA_FILE_COUNT; ++i)
        if (!exists(dir, kDataFiles[i])) ok = copy_data_file(old_dir, dir, kDataFiles[i]) && ok;
    // A best time that could not be taken now waits, with its picture, for
    // a later start.
    if (!ok || lstat(old_pictures, &st) != 0 || !S_ISDIR(st.st_mode)) return;
    DIR* d = opendir(old_pictures);
    if (!d) {
        std::fprintf(stderr, "%s: %s (not moved to %s)\n", old_pictures, std::strerror(errno), dir);
        return;
    }
    if (!mkdtemp(temp)) {
        std::fprintf(stderr, "%s: %s (not moved to %s)\n", old_pictures, std::strerror(errno), dir);
        closedir(d);
        return;
    }
    while (dirent* e = readdir(d)) {
        // Only the stored copies: a leftover of a killed write stays behind.
        if (!own_picture_file(e->d_name)) continue;
        // (A file past the data files' bound is no copy the game made.)
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_size > DATA_FILE_LIMIT)
            continue;
        if (!copy_data_file(old_pictures, temp, e->d_name, dir)) {
            ok = false;
            break;
        }
    }
    closedir(d);
    if (ok) {
        ok = sync_directory(temp) && renameat2(AT_FDCWD, temp, AT_FDCWD, pictures, RENAME_NOREPLACE) == 0;
        // A file system without RENAME_NOREPLACE: a rename never replaces a
        // folder with pictures in it.
        if (!ok && (errno == EINVAL || errno == ENOSYS)) ok = rename(temp, pictures) == 0;
        // Another copy of the game that started at the same instant may
        // have moved them first.
        if (!ok && errno != EEXIST && errno != ENOTEMPTY)
            std::fprintf(stderr, "%s: %s (not moved to %s)\n", old_pictures, std::strerror(errno), dir);
        if (ok) sync_directory(dir);
    }
    if (!ok) remove_move_folder(temp);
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
    char pictures[1024];
    if (std::snprintf(pictures, sizeof pictures, "%s/%s", dir, OWN_PICTURES_FOLDER) < (int)sizeof pictures)
        remove_old_temporaries(pictures, own_picture_file, STALE_AGE);
    remove_old_move_folders(dir);
    // Moving to XDG_DATA_HOME: each file the new directory lacks is taken
    // from the old one on its own, so that one that cannot be taken now
    // (unreadable, a start cut short) follows on a later start, and no best
    // time stays behind. A file the new directory has is never replaced.
    if (xdg && old_fits && std::strcmp(dir, old_dir) != 0) {
        for (int i = 0; i < PLACE_FILE_COUNT; ++i)
            if (!exists(dir, kDataFiles[i])) copy_data_file(old_dir, dir, kDataFiles[i]);
        move_own_pictures(old_dir, dir);
    }
    std::snprintf(settings, SETTINGS_PATH_SIZE, "%s/indstillinger.txt", dir);
    std::snprintf(results, 1024, "%s/resultater.txt", dir);
    return true;
}
