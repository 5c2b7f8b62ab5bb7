#include "app/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool g_fault = false;
}

void set_atomic_write_fault(bool fail) { g_fault = fail; }

FILE* atomic_begin(AtomicFile* file, const char* path) {
    file->stream = nullptr;
    std::snprintf(file->path, sizeof file->path, "%s", path);
    // A file the user may not write is left alone, as opening it for
    // writing would fail; the rename would otherwise replace it anyway.
    if (access(file->path, W_OK) != 0 && errno != ENOENT) return nullptr;
    // Through a symbolic link the file it names is rewritten, and the link
    // stays; the temporary file goes beside that file so the rename stays
    // within one file system.
    struct stat st;
    if (lstat(file->path, &st) == 0 && S_ISLNK(st.st_mode)) {
        char target[PATH_MAX];
        if (!realpath(file->path, target)) return nullptr;
        if (std::snprintf(file->path, sizeof file->path, "%s", target) >= (int)sizeof file->path) return nullptr;
    }
    int n = std::snprintf(file->temp_path, sizeof file->temp_path, "%s.XXXXXX", file->path);
    if (n < 0 || n >= (int)sizeof file->temp_path) return nullptr;
    int fd = mkstemp(file->temp_path);
    if (fd < 0) return nullptr;
    // The new file keeps the old one's permissions; a new one gets 0644.
    struct stat old_file;
    fchmod(fd, stat(file->path, &old_file) == 0 ? (old_file.st_mode & 07777) : 0644);
    file->stream = fdopen(fd, "w");
    if (!file->stream) {
        close(fd);
        unlink(file->temp_path);
    }
    return file->stream;
}

bool atomic_commit(AtomicFile* file) {
    if (!file->stream) return false;
    bool ok = !g_fault;
    if (std::fflush(file->stream) != 0 || std::ferror(file->stream)) ok = false;
    if (ok && fsync(fileno(file->stream)) != 0) ok = false;
    if (std::fclose(file->stream) != 0) ok = false;
    file->stream = nullptr;
    if (ok && std::rename(file->temp_path, file->path) != 0) ok = false;
    if (!ok) unlink(file->temp_path);
    return ok;
}
