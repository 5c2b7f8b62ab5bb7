// Saves that wait, their next tries and the notices of their failures.
#include "data/pending_saves.h"

#include "text/phrases.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int NOTICE_QUEUE = 4;

struct Pending {
    bool due;
    long next_try_ms;      // when to try again
    long busy_since_ms;    // first try that met another copy's lock, -1 when none
    int told_phrase;       // the reason last told in this run of failures, -1 none
    char name[64];         // the file's name, for the notice
};

struct Notice {
    int phrase;
    char name[64];
    int first_tick;        // -1 until first shown
};

struct PendingSaves {
    Pending files[SAVED_FILES];
    Notice queue[NOTICE_QUEUE];
    int queued;
};

PendingSaves g_saves = [] {
    PendingSaves s{};
    for (Pending& p : s.files) p.busy_since_ms = p.told_phrase = -1;
    return s;
}();

long now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

bool valid(int file) { return file >= 0 && file < SAVED_FILES; }

void queue_notice(int phrase, const char* name) {
    if (g_saves.queued == NOTICE_QUEUE) {
        // The oldest gives way; its failure was told on standard error.
        std::memmove(&g_saves.queue[0], &g_saves.queue[1], sizeof(Notice) * (NOTICE_QUEUE - 1));
        --g_saves.queued;
    }
    Notice& n = g_saves.queue[g_saves.queued++];
    n.phrase = phrase;
    const size_t len = strnlen(name, sizeof n.name - 1);
    std::memmove(n.name, name, len);
    n.name[len] = 0;
    n.first_tick = -1;
}

const char* file_name_of(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

int save_failure_phrase(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return PHRASE_NOT_SAVED_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP: return PHRASE_NOT_SAVED_NO_PERMISSION;
    case EWOULDBLOCK: return PHRASE_NOT_SAVED_YET_ANOTHER_SAVING;
    default: return PHRASE_NOT_SAVED_FILE_ERROR;
    }
}

void save_failed(int file, const char* path, int error) {
    if (!valid(file)) return;
    Pending& p = g_saves.files[file];
    const long now = now_ms();
    p.due = true;
    std::snprintf(p.name, sizeof p.name, "%s", file_name_of(path ? path : ""));
    const bool busy = error == EWOULDBLOCK;
    p.next_try_ms = now + (busy ? RETRY_AFTER_LOCK_MS : RETRY_AFTER_FAULT_MS);
    if (busy) {
        if (p.busy_since_ms < 0) p.busy_since_ms = now;
        // A short wait for another copy's save is no failure.
        if (now - p.busy_since_ms < LOCK_PATIENCE_MS) return;
    } else {
        p.busy_since_ms = -1;
    }
    const int phrase = save_failure_phrase(error);
    if (phrase == p.told_phrase) return;
    p.told_phrase = phrase;
    const char* reason = busy             ? "another copy of the game holds the lock"
                         : error == ELOOP ? "a link, not followed in a directory that is not the user's own or that others may write"
                                          : std::strerror(error ? error : EIO);
    std::fprintf(stderr, "%s: %s (not saved; kept in memory and tried again)\n", path ? path : "", reason);
    queue_notice(phrase, p.name);
}

void save_succeeded(int file) {
    if (!valid(file)) return;
    Pending& p = g_saves.files[file];
    p.due = false;
    p.busy_since_ms = -1;
    p.told_phrase = -1;
}

void save_deferred(int file) {
    if (!valid(file)) return;
    Pending& p = g_saves.files[file];
    p.next_try_ms = now_ms() + RETRY_AFTER_LOCK_MS;
    p.due = true;
}

bool save_due(int file) { return valid(file) && g_saves.files[file].due; }

bool save_retry_now(int file) { return save_due(file) && now_ms() >= g_saves.files[file].next_try_ms; }

void reset_pending_saves() {
    for (Pending& p : g_saves.files) {
        p = Pending{};
        p.busy_since_ms = p.told_phrase = -1;
    }
    g_saves.queued = 0;
}

bool save_notice(int tick, int* phrase, const char** file_name, int* age) {
    while (g_saves.queued > 0) {
        Notice& n = g_saves.queue[0];
        // The tick counter starts again on the title screen.
        if (n.first_tick < 0 || tick < n.first_tick) n.first_tick = tick;
        if (tick - n.first_tick < SAVE_NOTICE_TICKS) {
            *phrase = n.phrase;
            *file_name = n.name;
            *age = tick - n.first_tick;
            return true;
        }
        std::memmove(&g_saves.queue[0], &g_saves.queue[1], sizeof(Notice) * (NOTICE_QUEUE - 1));
        --g_saves.queued;
    }
    return false;
}

void show_save_notice(int phrase, const char* file_name) { queue_notice(phrase, file_name); }
