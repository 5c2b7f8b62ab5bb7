#include "data/data_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool g_write_fault = false;
bool g_refuse_temporary = false;
long g_read_fault = -1;

// Holds a file rewritten in place until the commit, so that the old text is
// overwritten in one go (the largest data file is well below this).
char g_in_place_buffer[1 << 17];
bool g_in_place_buffer_used = false;

// How long a rewrite waits for another copy of the game to finish its own:
// 500 tries 10 ms apart. A copy that holds the lock longer (stopped in a
// debugger, say) is not waited for.
constexpr int LOCK_TRIES = 500;

int fail(AtomicFile* file, int error) {
    if (!file->error) file->error = error;
    return -1;
}

// The directory part of path ("." when it has none), into out.
bool directory_of(const char* path, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    int n = !slash ? std::snprintf(out, size, ".")
            : slash == path ? std::snprintf(out, size, "/")
                            : std::snprintf(out, size, "%.*s", (int)(slash - path), path);
    return n > 0 && (size_t)n < size;
}

// Takes the directory's lock, waiting a little for another holder; -1 when
// the directory cannot be opened or stays locked.
int lock_directory(const char* dir, bool wait) {
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    for (int i = 0; i < (wait ? LOCK_TRIES : 1); ++i) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (wait) usleep(10000);
    }
    close(fd);
    return -1;
}

void unlock(AtomicFile* file) {
    if (file->lock_fd >= 0) close(file->lock_fd);  // closing releases the lock
    file->lock_fd = -1;
}

// Follows symbolic links from path to the file they name, into out; *mode
// gets that file's permissions, or -1 when it does not exist yet. Fails for
// anything that exists and is not a regular file.
bool resolve(AtomicFile* file, const char* path, char* out, size_t size, int* mode) {
    if (std::snprintf(out, size, "%s", path) >= (int)size) return fail(file, ENAMETOOLONG), false;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(out, &st) != 0) {
            if (errno != ENOENT) return fail(file, errno), false;
            *mode = -1;
            return true;
        }
        if (S_ISREG(st.st_mode)) {
            *mode = (int)(st.st_mode & 07777);
            return true;
        }
        if (!S_ISLNK(st.st_mode)) return fail(file, EINVAL), false;
        char target[1024];
        ssize_t n = readlink(out, target, sizeof target - 1);
        if (n < 0) return fail(file, errno), false;
        target[n] = 0;
        char next[1024];
        const char* slash = std::strrchr(out, '/');
        int len = (target[0] == '/' || !slash)
                      ? std::snprintf(next, sizeof next, "%s", target)
                      : std::snprintf(next, sizeof next, "%.*s%s", (int)(slash - out + 1), out, target);
        if (len < 0 || len >= (int)sizeof next || len >= (int)size) return fail(file, ENAMETOOLONG), false;
        std::memcpy(out, next, (size_t)len + 1);
    }
    return fail(file, ELOOP), false;
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

FILE* begin(AtomicFile* file, const char* path, bool data) {
    *file = AtomicFile{};
    file->lock_fd = -1;
    file->sync = data;
    if (!path || !path[0]) return fail(file, ENOENT), nullptr;
    if (data) {
        char dir[1024];
        if (directory_of(path, dir, sizeof dir)) file->lock_fd = lock_directory(dir, true);
    } else {
        // A headless output may go to a FIFO or a device, as it always could.
        struct stat st;
        if (stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            if (std::snprintf(file->path, sizeof file->path, "%s", path) >= (int)sizeof file->path)
                return fail(file, ENAMETOOLONG), nullptr;
            file->direct = true;
            file->stream = std::fopen(path, "wb");
            if (!file->stream) fail(file, errno);
            return file->stream;
        }
    }
    int mode = -1;
    if (!resolve(file, path, file->path, sizeof file->path, &mode)) {
        unlock(file);
        return nullptr;
    }
    // A file the user may not write is left alone, as opening it for
    // writing would fail; the rename would otherwise replace it anyway.
    if (mode >= 0 && access(file->path, W_OK) != 0) {
        fail(file, errno);
        unlock(file);
        return nullptr;
    }
    int n = std::snprintf(file->temp_path, sizeof file->temp_path, "%s.XXXXXX", file->path);
    int fd = (n <= 0 || n >= (int)sizeof file->temp_path) ? (errno = ENAMETOOLONG, -1)
             : g_refuse_temporary                          ? (errno = EACCES, -1)
                                                           : mkstemp(file->temp_path);
    if (fd >= 0) {
        // The new file keeps the old one's permissions; a new one gets what
        // a plain open would give.
        fchmod(fd, mode >= 0 ? (mode_t)mode : new_file_mode());
    } else if (mode >= 0 && (errno == EACCES || errno == EPERM) && !g_in_place_buffer_used) {
        // The directory takes no new file, but the file may be written:
        // rewrite it in place, held back until the commit.
        fd = open(file->path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            close(fd);
            fd = -1;
            errno = EINVAL;
        }
        file->in_place = fd >= 0;
    }
    if (fd < 0) {
        fail(file, errno);
        unlock(file);
        return nullptr;
    }
    file->stream = fdopen(fd, "w");
    if (!file->stream) {
        fail(file, errno);
        close(fd);
        if (!file->in_place) unlink(file->temp_path);
        unlock(file);
        return nullptr;
    }
    if (file->in_place) {
        g_in_place_buffer_used = true;
        setvbuf(file->stream, g_in_place_buffer, _IOFBF, sizeof g_in_place_buffer);
    }
    return file->stream;
}

void release_buffer(AtomicFile* file) {
    if (file->in_place) g_in_place_buffer_used = false;
}

bool failed(AtomicFile* file, int error) {
    fail(file, error);
    return false;
}

}  // namespace

void set_atomic_write_fault(bool fail) { g_write_fault = fail; }
void set_data_read_fault(long bytes) { g_read_fault = bytes; }
void set_temporary_file_refused(bool refuse) { g_refuse_temporary = refuse; }

bool data_open(DataReader* reader, const char* path) {
    reader->fd = -1;
    reader->failed = false;
    reader->total = 0;
    reader->pos = reader->len = 0;
    if (!path || !path[0]) return false;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reader->failed = errno != ENOENT && errno != ENOTDIR && errno != ENXIO;
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    reader->fd = fd;
    return true;
}

int data_read_line(DataReader* reader, char* line, int size) {
    if (reader->fd < 0 || reader->failed || size < 2) return 0;
    int n = 0;
    while (n < size - 1) {
        if (reader->pos == reader->len) {
            long room = DATA_FILE_LIMIT - reader->total;
            if (room <= 0) break;
            ssize_t got;
            if (g_read_fault >= 0 && reader->total >= g_read_fault) {
                errno = EIO;
                got = -1;
            } else {
                size_t want = sizeof reader->buffer < (size_t)room ? sizeof reader->buffer : (size_t)room;
                if (g_read_fault >= 0 && (long)want > g_read_fault - reader->total)
                    want = (size_t)(g_read_fault - reader->total);
                do got = read(reader->fd, reader->buffer, want);
                while (got < 0 && errno == EINTR);
            }
            if (got < 0) {
                // A line cut short by an error is no line: its numbers
                // would be wrong.
                reader->failed = true;
                n = 0;
            }
            if (got <= 0) break;
            reader->pos = 0;
            reader->len = (int)got;
            reader->total += got;
        }
        char c = reader->buffer[reader->pos++];
        line[n++] = c;
        if (c == '\n') break;
    }
    line[n] = 0;
    return n;
}

bool data_close(DataReader* reader) {
    if (reader->fd >= 0) close(reader->fd);
    reader->fd = -1;
    return !reader->failed;
}

FILE* atomic_begin(AtomicFile* file, const char* path) { return begin(file, path, true); }

FILE* output_begin(AtomicFile* file, const char* path) { return begin(file, path, false); }

bool atomic_commit(AtomicFile* file) {
    if (!file->stream) {
        unlock(file);
        return false;
    }
    bool ok = true;
    if (g_write_fault) {
        fail(file, ENOSPC);
        ok = false;
        __fpurge(file->stream);  // nothing of an in-place rewrite reaches the file
    }
    errno = 0;
    if (ok && (std::fflush(file->stream) != 0 || std::ferror(file->stream))) ok = failed(file, errno ? errno : EIO);
    int fd = fileno(file->stream);
    if (ok && file->in_place) {
        off_t end = lseek(fd, 0, SEEK_CUR);
        if (end < 0 || ftruncate(fd, end) != 0) ok = failed(file, errno);
    }
    if (ok && file->sync && fsync(fd) != 0) ok = failed(file, errno);
    if (std::fclose(file->stream) != 0 && ok) ok = failed(file, errno);
    file->stream = nullptr;
    release_buffer(file);
    if (!file->in_place && !file->direct) {
        if (ok && std::rename(file->temp_path, file->path) != 0) ok = failed(file, errno);
        if (!ok) unlink(file->temp_path);
    }
    unlock(file);
    return ok;
}

void atomic_abort(AtomicFile* file) {
    if (file->stream) {
        __fpurge(file->stream);
        std::fclose(file->stream);
        file->stream = nullptr;
        release_buffer(file);
        if (!file->in_place && !file->direct) unlink(file->temp_path);
    }
    unlock(file);
}

void remove_stale_temporaries(const char* dir, const char* const* names, int count) {
    int lock = lock_directory(dir, false);
    if (lock < 0) return;
    if (DIR* d = opendir(dir)) {
        while (dirent* e = readdir(d)) {
            for (int i = 0; i < count; ++i) {
                size_t n = std::strlen(names[i]);
                const char* tail = e->d_name + n;
                if (std::strncmp(e->d_name, names[i], n) != 0 || tail[0] != '.' || std::strlen(tail) != 7) continue;
                bool letters = true;
                for (const char* p = tail + 1; *p; ++p)
                    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')))
                        letters = false;
                struct stat st;
                if (letters && fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                    unlinkat(dirfd(d), e->d_name, 0);
            }
        }
        closedir(d);
    }
    close(lock);
}
