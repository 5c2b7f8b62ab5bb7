#include "data/data_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct DataFileHooks {
    bool write_fault = false;
    bool refuse_temporary = false;
    long read_fault = -1;
};

#ifdef TAVLIO_TEST_SEAMS
DataFileHooks g_hooks;
#else
// The game injects no faults: every check of them folds away.
constexpr DataFileHooks g_hooks{};
#endif

// Characters of a temporary file's random part, as mkstemp uses them.
constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int RANDOM_PART = 6;
constexpr int NAME_TRIES = 100;

int fail(AtomicFile* file, int error) {
    if (!file->error) file->error = error ? error : EIO;
    return -1;
}

bool is_name_character(char c) { return c && std::strchr(kNameCharacters, c); }

// The directory part of path ("." when it has none), into out.
bool directory_of(const char* path, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    int n = !slash ? std::snprintf(out, size, ".")
            : slash == path ? std::snprintf(out, size, "/")
                            : std::snprintf(out, size, "%.*s", (int)(slash - path), path);
    return n > 0 && (size_t)n < size;
}

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Whether links may be followed from dir: the user owns it and no one else
// may write it, so no one else can have put a link there.
bool private_directory(const char* dir) {
    struct stat st;
    return stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           !(st.st_mode & (S_IWGRP | S_IWOTH));
}

// Follows symbolic links from path to the file they name, into out; *st is
// that file's lstat and *exists false when it is not there yet. On failure
// *error is ELOOP for a link that may not be followed (or too many), EINVAL
// for something that is not a regular file, or the system's reason.
bool resolve(const char* path, char* out, size_t size, struct stat* st, bool* exists, int* error) {
    if (std::snprintf(out, size, "%s", path) >= (int)size) return *error = ENAMETOOLONG, false;
    for (int hops = 0; hops < 40; ++hops) {
        if (lstat(out, st) != 0) {
            if (errno != ENOENT) return *error = errno, false;
            *exists = false;
            return true;
        }
        if (S_ISREG(st->st_mode)) {
            *exists = true;
            return true;
        }
        if (!S_ISLNK(st->st_mode)) return *error = EINVAL, false;
        char dir[1024];
        if (!directory_of(out, dir, sizeof dir) || !private_directory(dir)) return *error = ELOOP, false;
        char target[1024];
        ssize_t n = readlink(out, target, sizeof target - 1);
        if (n < 0) return *error = errno, false;
        target[n] = 0;
        char next[1024];
        const char* slash = std::strrchr(out, '/');
        int len = (target[0] == '/' || !slash)
                      ? std::snprintf(next, sizeof next, "%s", target)
                      : std::snprintf(next, sizeof next, "%.*s%s", (int)(slash - out + 1), out, target);
        if (len < 0 || len >= (int)sizeof next || len >= (int)size) return *error = ENAMETOOLONG, false;
        std::memcpy(out, next, (size_t)len + 1);
    }
    return *error = ELOOP, false;
}

// Opens a regular file for reading after checking what it is, never
// following a last link; -1 with *error (0 when it is simply not there or
// not a regular file).
int open_regular(const char* path, int* error) {
    *error = 0;
    char real[1024];
    struct stat st;
    bool exists = false;
    if (!resolve(path, real, sizeof real, &st, &exists, error)) {
        if (*error == ENOTDIR || *error == EINVAL) *error = 0;
        return -1;
    }
    if (!exists) return -1;
    int fd = open(real, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = (errno == ENOENT || errno == ENOTDIR) ? 0 : errno;
        return -1;
    }
    struct stat opened;
    // The very file that was checked (not something put there since).
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino ||
        opened.st_dev != st.st_dev) {
        close(fd);
        return -1;
    }
    return fd;
}

// ".NAME.tavlio-" and six random characters, into out.
bool temporary_name(const char* name, char* out, size_t size) {
    unsigned char bytes[RANDOM_PART];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != (ssize_t)sizeof bytes) {
        // No entropy yet this early after boot: the clock and the process
        // make a name unlikely to be taken (a taken one is tried again).
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long seed = (unsigned long)now.tv_nsec ^ ((unsigned long)getpid() << 16);
        for (unsigned char& b : bytes) {
            seed = seed * 6364136223846793005UL + 1442695040888963407UL;
            b = (unsigned char)(seed >> 56);
        }
    }
    char random[RANDOM_PART + 1];
    for (int i = 0; i < RANDOM_PART; ++i) random[i] = kNameCharacters[bytes[i] % (sizeof kNameCharacters - 1)];
    random[RANDOM_PART] = 0;
    int n = std::snprintf(out, size, ".%s%s%s", name, TEMPORARY_INFIX, random);
    return n > 0 && (size_t)n < size;
}

// Takes the directory's lock without waiting; -1 with the reason.
int lock_directory(const char* dir, int* error) {
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    for (int i = 0; i < 3; ++i) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EINTR) break;
    }
    *error = errno == EINTR ? EWOULDBLOCK : errno;
    close(fd);
    return -1;
}

void release(AtomicFile* file) {
    if (file->dir_fd >= 0) close(file->dir_fd);
    file->dir_fd = -1;
    if (file->lock_fd >= 0) close(file->lock_fd);  // closing releases the lock
    file->lock_fd = -1;
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether an unnamed temporary file can be given a name at the commit
// (through /proc, for any user).
bool can_name_unnamed() { return access("/proc/self/fd", X_OK) == 0; }

// Gives the open temporary file the name `name` in the directory; EEXIST
// when a file of that name is there.
bool link_unnamed(AtomicFile* file, int fd, const char* name) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (linkat(AT_FDCWD, proc, file->dir_fd, name, AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    int error = errno;
    if (linkat(fd, "", file->dir_fd, name, AT_EMPTY_PATH) == 0) return true;
    errno = errno == EEXIST ? EEXIST : error;
    return false;
}

// Opens the temporary file in the directory: unnamed where the file system
// allows it, else under a fresh name of the game's own.
int open_temporary(AtomicFile* file) {
    if (g_hooks.refuse_temporary) return errno = EACCES, -1;
    if (can_name_unnamed()) {
        int fd = openat(file->dir_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            file->unnamed = true;
            return fd;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    }
    for (int i = 0; i < NAME_TRIES; ++i) {
        if (!temporary_name(file->name, file->temp_name, sizeof file->temp_name)) return errno = ENAMETOOLONG, -1;
        int fd = openat(file->dir_fd, file->temp_name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) file->temp_name[0] = 0;
            return fd;
        }
    }
    file->temp_name[0] = 0;
    return errno = EEXIST, -1;
}

// The stream's writes: every byte, or the reason of the first failure kept
// in the file (stdio would keep only that a write failed).
ssize_t write_out(void* cookie, const char* bytes, size_t size) {
    AtomicFile* file = (AtomicFile*)cookie;
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(file->fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(file, n < 0 ? errno : ENOSPC);
            return done ? (ssize_t)done : -1;
        }
        done += (size_t)n;
    }
    return (ssize_t)done;
}

// Picture writers seek back to fill in a header.
int seek_out(void* cookie, off64_t* position, int whence) {
    off_t at = lseek(((AtomicFile*)cookie)->fd, (off_t)*position, whence);
    if (at < 0) return -1;
    *position = at;
    return 0;
}

// The descriptor is closed by the commit or the abort, after the stream.
int close_nothing(void*) { return 0; }

FILE* open_stream(AtomicFile* file) {
    cookie_io_functions_t io = {nullptr, write_out, seek_out, close_nothing};
    return fopencookie(file, "w", io);
}

void close_fd(AtomicFile* file) {
    if (file->fd >= 0) close(file->fd);
    file->fd = -1;
}

FILE* begin(AtomicFile* file, const char* path, bool data) {
    *file = AtomicFile{};
    file->lock_fd = file->dir_fd = file->fd = -1;
    file->sync = data;
    if (!path || !path[0]) return fail(file, ENOENT), nullptr;
    int error = 0;
    if (data) {
        // Never a write without the lock.
        char dir[1024];
        if (!directory_of(path, dir, sizeof dir)) return fail(file, ENAMETOOLONG), nullptr;
        file->lock_fd = lock_directory(dir, &error);
        if (file->lock_fd < 0) return fail(file, error), nullptr;
    } else {
        // A headless output may go to a FIFO or a device, as it always could.
        struct stat st;
        if (stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            if (std::snprintf(file->path, sizeof file->path, "%s", path) >= (int)sizeof file->path)
                return fail(file, ENAMETOOLONG), nullptr;
            file->direct = true;
            file->fd = open(path, O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
            file->stream = file->fd >= 0 ? open_stream(file) : nullptr;
            if (!file->stream) {
                fail(file, errno);
                close_fd(file);
            }
            return file->stream;
        }
    }
    struct stat st;
    bool exists = false;
    if (!resolve(path, file->path, sizeof file->path, &st, &exists, &error)) {
        fail(file, error);
        release(file);
        return nullptr;
    }
    char dir[1024];
    const char* name = base_name(file->path);
    if (!name[0] || std::strlen(name) >= sizeof file->name || !directory_of(file->path, dir, sizeof dir)) {
        fail(file, !name[0] ? EISDIR : ENAMETOOLONG);
        release(file);
        return nullptr;
    }
    std::memcpy(file->name, name, std::strlen(name) + 1);
    file->dir_fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int fd = file->dir_fd >= 0 ? open_temporary(file) : -1;
    if (fd < 0) {
        fail(file, errno);
        release(file);
        return nullptr;
    }
    // The new file keeps the old one's permissions and, where the user may
    // give them (root under sudo), its owner, so that the player can still
    // write it later; a new one gets what a plain open would give.
    fchmod(fd, exists ? (st.st_mode & 0777) : new_file_mode());
    if (exists && geteuid() == 0 && (st.st_uid != 0 || st.st_gid != 0)) (void)!fchown(fd, st.st_uid, st.st_gid);
    file->fd = fd;
    file->stream = open_stream(file);
    if (!file->stream) {
        fail(file, errno);
        close_fd(file);
        if (file->temp_name[0]) unlinkat(file->dir_fd, file->temp_name, 0);
        release(file);
        return nullptr;
    }
    return file->stream;
}

bool failed(AtomicFile* file, int error) {
    fail(file, error);
    return false;
}

// Puts the finished temporary file in place: over the old file (replace),
// or only where there is none.
bool put_in_place(AtomicFile* file, int fd, bool replace) {
    if (file->unnamed) {
        if (!replace) return link_unnamed(file, fd, file->name) || failed(file, errno);
        // A name first, then the rename over the old file.
        bool named = false;
        for (int i = 0; i < NAME_TRIES && !named; ++i) {
            if (!temporary_name(file->name, file->temp_name, sizeof file->temp_name)) return failed(file, ENAMETOOLONG);
            named = link_unnamed(file, fd, file->temp_name);
            if (!named && errno != EEXIST) break;
        }
        if (!named) {
            file->temp_name[0] = 0;
            return failed(file, errno);
        }
    }
    bool ok = replace ? renameat(file->dir_fd, file->temp_name, file->dir_fd, file->name) == 0
                      : renameat2(file->dir_fd, file->temp_name, file->dir_fd, file->name, RENAME_NOREPLACE) == 0;
    if (!ok && !replace && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without RENAME_NOREPLACE: a link never replaces.
        ok = linkat(file->dir_fd, file->temp_name, file->dir_fd, file->name, 0) == 0;
        if (ok) unlinkat(file->dir_fd, file->temp_name, 0);
    }
    if (!ok) failed(file, errno);
    if (ok) file->temp_name[0] = 0;
    return ok;
}

bool commit(AtomicFile* file, bool replace) {
    if (!file->stream) {
        release(file);
        return false;
    }
    bool ok = true;
    if (g_hooks.write_fault) {
        ok = failed(file, ENOSPC);
        __fpurge(file->stream);
    }
    // A write that failed earlier has left its reason in file->error.
    if (ok && (std::fflush(file->stream) != 0 || std::ferror(file->stream) || file->error))
        ok = failed(file, file->error ? file->error : EIO);
    const int fd = file->fd;
    if (ok && file->sync && fsync(fd) != 0) ok = failed(file, errno);
    if (ok && !file->direct) ok = put_in_place(file, fd, replace);
    std::fclose(file->stream);
    file->stream = nullptr;
    if (close(fd) != 0 && ok) ok = failed(file, errno);
    file->fd = -1;
    if (file->temp_name[0]) unlinkat(file->dir_fd, file->temp_name, 0);
    file->temp_name[0] = 0;
    // The rename itself reaches the disk.
    if (ok && file->sync && fsync(file->dir_fd) != 0) ok = failed(file, errno);
    release(file);
    return ok;
}

}  // namespace

#ifdef TAVLIO_TEST_SEAMS
void set_atomic_write_fault(bool fail) { g_hooks.write_fault = fail; }
void set_data_read_fault(long bytes) { g_hooks.read_fault = bytes; }
void set_temporary_file_refused(bool refuse) { g_hooks.refuse_temporary = refuse; }
#endif

bool data_open(DataReader* reader, const char* path) {
    reader->fd = -1;
    reader->failed = false;
    reader->error = 0;
    reader->total = 0;
    reader->pos = reader->len = 0;
    if (!path || !path[0]) return false;
    int error = 0;
    reader->fd = open_regular(path, &error);
    reader->error = error;
    reader->failed = error != 0;
    return reader->fd >= 0;
}

int data_read_line(DataReader* reader, char* line, int size) {
    if (reader->fd < 0 || reader->failed || size < 2) return 0;
    int n = 0;
    while (n < size - 1) {
        if (reader->pos == reader->len) {
            long room = DATA_FILE_LIMIT - reader->total;
            if (room <= 0) break;
            ssize_t got;
            if (g_hooks.read_fault >= 0 && reader->total >= g_hooks.read_fault) {
                errno = EIO;
                got = -1;
            } else {
                size_t want = sizeof reader->buffer < (size_t)room ? sizeof reader->buffer : (size_t)room;
                if (g_hooks.read_fault >= 0 && (long)want > g_hooks.read_fault - reader->total)
                    want = (size_t)(g_hooks.read_fault - reader->total);
                do got = read(reader->fd, reader->buffer, want);
                while (got < 0 && errno == EINTR);
            }
            if (got < 0) {
                // A line cut short by an error is no line: its numbers
                // would be wrong.
                reader->failed = true;
                reader->error = errno;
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

bool atomic_commit(AtomicFile* file) { return commit(file, true); }

bool atomic_commit_new(AtomicFile* file) { return commit(file, false); }

void atomic_abort(AtomicFile* file) {
    if (file->stream) {
        __fpurge(file->stream);
        std::fclose(file->stream);
        file->stream = nullptr;
        close_fd(file);
        if (file->temp_name[0]) unlinkat(file->dir_fd, file->temp_name, 0);
        file->temp_name[0] = 0;
    }
    release(file);
}

bool is_temporary_name(const char* name, const char* const* names, int count) {
    if (name[0] != '.') return false;
    const size_t infix = std::strlen(TEMPORARY_INFIX);
    for (int i = 0; i < count; ++i) {
        const size_t n = std::strlen(names[i]);
        const char* rest = name + 1 + n;
        if (std::strncmp(name + 1, names[i], n) != 0 || std::strncmp(rest, TEMPORARY_INFIX, infix) != 0) continue;
        rest += infix;
        if (std::strlen(rest) != RANDOM_PART) continue;
        bool random = true;
        for (const char* p = rest; *p; ++p) random = random && is_name_character(*p);
        if (random) return true;
    }
    return false;
}

void remove_stale_temporaries(const char* dir, const char* const* names, int count) {
    int error = 0;
    int lock = lock_directory(dir, &error);
    if (lock < 0) return;
    if (DIR* d = opendir(dir)) {
        while (dirent* e = readdir(d)) {
            struct stat st;
            if (is_temporary_name(e->d_name, names, count) &&
                fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                unlinkat(dirfd(d), e->d_name, 0);
        }
        closedir(d);
    }
    close(lock);
}

bool temporary_target(const char* name, char* out, size_t size) {
    const size_t length = std::strlen(name), infix = std::strlen(TEMPORARY_INFIX);
    if (name[0] != '.' || length < 2 + infix + RANDOM_PART) return false;
    const size_t target = length - 1 - infix - RANDOM_PART;
    if (target >= size) return false;
    std::memcpy(out, name + 1, target);
    out[target] = 0;
    const char* names[1] = {out};
    return is_temporary_name(name, names, 1);
}

void remove_old_temporaries(const char* dir, bool (*ours)(const char* name), long min_age) {
    int error = 0;
    int lock = lock_directory(dir, &error);
    if (lock < 0) return;
    const time_t now = std::time(nullptr);
    if (DIR* d = opendir(dir)) {
        while (dirent* e = readdir(d)) {
            char target[256];
            struct stat st;
            if (temporary_target(e->d_name, target, sizeof target) && ours(target) &&
                fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                now - st.st_mtime >= min_age)
                unlinkat(dirfd(d), e->d_name, 0);
        }
        closedir(d);
    }
    close(lock);
}
