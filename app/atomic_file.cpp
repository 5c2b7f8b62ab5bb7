#include "app/atomic_file.h"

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
    int n = std::snprintf(file->temp_path, sizeof file->temp_path, "%s.XXXXXX", file->path);
    if (n < 0 || n >= (int)sizeof file->temp_path) return nullptr;
    int fd = mkstemp(file->temp_path);
    if (fd < 0) return nullptr;
    fchmod(fd, 0644);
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
