// Own pictures in and out: the queue of files to take, the decoding thread,
// the stored copy, the notice, and removal.
#include "app/picture_import.h"

#include "data/data_file.h"
#include "data/kept_puzzles.h"
#include "data/results.h"
#include "draw/assets.h"
#include "draw/own_pictures.h"
#include "draw/picture_file.h"
#include "draw/places.h"
#include "text/phrases.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int QUEUE_SIZE = 8;
constexpr int PATH_SIZE = 1024;
constexpr Uint32 NOTICE_MS = 4500;     // how long a message stays
constexpr Uint32 FADE_MS = 400;
// The message of each PictureError (PICTURE_OK has none).
constexpr int ERROR_PHRASES[PICTURE_ERRORS] = {-1,
    PHRASE_NOT_A_PICTURE, PHRASE_PICTURE_TOO_LARGE, PHRASE_FILE_UNREADABLE,
    PHRASE_NO_ROOM_FOR_PICTURES, PHRASE_PICTURE_NOT_SAVED};
// While another copy of the game writes in the pictures' folder its lock is
// held for a moment, longer when the disk is busy syncing: the store waits
// for it this often, this long each time (up to 10 s, as the saves at the
// end do; the store runs on the import's own thread, so nothing stalls).
constexpr int LOCK_WAITS = 1000;
constexpr Uint32 LOCK_WAIT_MS = 10;

// One file on its way: filled by the thread, read by the main thread only
// once done is set. The number to try first and the numbers of the slots
// are given before it starts; the thread finds the number the copy gets.
struct Job {
    char path[PATH_SIZE];
    char dir[PATH_SIZE];
    int number;
    int taken[OWN_PICTURES];
    PictureError error;
    unsigned char* picture;   // 960 x 640 RGBA
    unsigned char* jpeg;      // the copy to store
    size_t jpeg_size;
    SDL_atomic_t done;
};

struct Import {
    char queue[QUEUE_SIZE][PATH_SIZE];
    int queued;
    Job job;
    SDL_Thread* thread;
    bool job_started;         // a job runs or waits to be taken
    int notice_phrase = -1;
    Uint32 notice_at;
};

Import g_import;

int decode_job(void* data) {
    Job* job = static_cast<Job*>(data);
    unsigned char* bytes = nullptr;
    size_t size = 0;
    job->error = read_picture_file(job->path, &bytes, &size);
    if (job->error == PICTURE_OK) {
        job->picture = static_cast<unsigned char*>(std::malloc(PUZZLE_PICTURE_BYTES));
        job->error = job->picture ? make_puzzle_picture(bytes, size, job->picture) : PICTURE_TOO_LARGE;
    }
    std::free(bytes);
    if (job->error == PICTURE_OK) {
        job->jpeg = encode_puzzle_picture(job->picture, &job->jpeg_size);
        job->number = !job->jpeg ? 0
                                 : store_picture_copy(job->dir, job->jpeg, job->jpeg_size, job->number, job->taken,
                                                      OWN_PICTURES);
        if (!job->number) job->error = PICTURE_NOT_STORED;
    }
    SDL_AtomicSet(&job->done, 1);
    return 0;
}

void show_notice(int phrase) {
    g_import.notice_phrase = phrase;
    g_import.notice_at = SDL_GetTicks();
}

// The message band below the top bar, faded by fade; age (ms) turns the
// reading message's dot.
void draw_notice_band(int phrase, float fade, Uint32 age) {
    auto alpha = [fade](int a) { return (unsigned)(a * fade); };
    const int y = 70, h = 44;
    fill_rect(98, y - 2, 804, h + 4, rgba(230, 190, 110, alpha(230)));
    fill_rect(100, y, 800, h, rgba(12, 22, 44, alpha(240)));
    const uint32_t ink = phrase == PHRASE_READING_PICTURE ? rgba(255, 242, 215, alpha(255)) : rgba(255, 200, 170, alpha(255));
    if (phrase == PHRASE_READING_PICTURE) {
        // A dot going round while the picture is read: the game is drawing.
        const float turn = (float)(age % 1200) / 1200.0f * 6.2831853f;
        draw_glow(rgba(255, 226, 120, 255), 130 + 10 * SDL_cosf(turn), y + h / 2 + 10 * SDL_sinf(turn), 12);
    }
    draw_phrase_fit(phrase, 500, y + 8, 0, 1, ink, 740);
}

// Takes the decoded picture in: stores its copy and gives it a slot. The
// place number of the new picture, or -1 (then the message shows).
int take_finished_job() {
    Job& job = g_import.job;
    if (g_import.thread) SDL_WaitThread(g_import.thread, nullptr);
    g_import.thread = nullptr;
    g_import.job_started = false;
    PictureError error = job.error;
    int number = 0, slot = -1;
    if (error == PICTURE_OK) {
        // A rescan meanwhile (before a rewrite of the own best times) may
        // have found the copy and given it a slot already: the number is
        // this copy's, no other could make that file. Else the slot taken
        // at the start may have gone meanwhile to a picture another copy of
        // the game stored; then the copy just made goes again.
        slot = own_slot_of_number(job.number);
        char copy_path[PATH_SIZE + 32];
        if (slot < 0 && !reserve_own_picture(&number, &slot)) {
            if (own_picture_path(job.number, copy_path, sizeof copy_path)) std::remove(copy_path);
            error = PICTURE_NO_ROOM;
        }
    }
    if (error == PICTURE_OK) {
        add_own_picture(slot, job.number, job.picture);
        forget_cached_picture(own_place(slot));
        g_import.notice_phrase = -1;
    } else {
        show_notice(ERROR_PHRASES[error]);
    }
    std::free(job.picture);
    std::free(job.jpeg);
    job.picture = job.jpeg = nullptr;
    return error == PICTURE_OK ? own_place(slot) : -1;
}

void start_next_job() {
    if (g_import.job_started || g_import.queued == 0) return;
    Job& job = g_import.job;
    std::snprintf(job.path, sizeof job.path, "%s", g_import.queue[0]);
    std::memmove(g_import.queue[0], g_import.queue[1], sizeof g_import.queue[0] * (size_t)(QUEUE_SIZE - 1));
    --g_import.queued;
    // With every slot taken nothing is decoded.
    if (own_picture_count() >= OWN_PICTURES || !own_pictures_dir()[0]) {
        show_notice(ERROR_PHRASES[own_pictures_dir()[0] ? PICTURE_NO_ROOM : PICTURE_NOT_STORED]);
        return;
    }
    int slot;
    if (!reserve_own_picture(&job.number, &slot)) {
        show_notice(ERROR_PHRASES[PICTURE_NO_ROOM]);
        return;
    }
    std::snprintf(job.dir, sizeof job.dir, "%s", own_pictures_dir());
    for (int s = 0; s < OWN_PICTURES; ++s) job.taken[s] = own_picture_number(s);
    job.error = PICTURE_OK;
    job.picture = job.jpeg = nullptr;
    job.jpeg_size = 0;
    SDL_AtomicSet(&job.done, 0);
    g_import.job_started = true;
    g_import.thread = SDL_CreateThread(decode_job, "tavlio-picture", &job);
    // Without a thread the file is decoded here, at once; the next poll
    // takes it.
    if (!g_import.thread) decode_job(&job);
    show_notice(PHRASE_READING_PICTURE);
}

}  // namespace

void request_picture_import(const char* path) {
    if (!path || !path[0] || g_import.queued >= QUEUE_SIZE) return;
    std::snprintf(g_import.queue[g_import.queued++], PATH_SIZE, "%s", path);
    start_next_job();
}

int poll_picture_import() {
    const int taken = g_import.job_started && SDL_AtomicGet(&g_import.job.done) ? take_finished_job() : -1;
    start_next_job();
    return taken;
}

bool picture_import_busy() { return g_import.job_started || g_import.queued > 0; }

void finish_picture_imports() {
    while (picture_import_busy()) {
        if (g_import.job_started) take_finished_job();   // waits for the thread
        start_next_job();
    }
}

int picture_notice_phrase() {
    if (g_import.notice_phrase < 0) return -1;
    if (g_import.notice_phrase == PHRASE_READING_PICTURE) return picture_import_busy() ? PHRASE_READING_PICTURE : -1;
    return SDL_GetTicks() - g_import.notice_at < NOTICE_MS ? g_import.notice_phrase : -1;
}

void draw_picture_notice() {
    const int phrase = picture_notice_phrase();
    if (phrase < 0) return;
    const Uint32 age = SDL_GetTicks() - g_import.notice_at;
    const Uint32 left = phrase == PHRASE_READING_PICTURE ? NOTICE_MS : NOTICE_MS - age;
    draw_notice_band(phrase, left < FADE_MS ? (float)left / (float)FADE_MS : 1.0f, age);
}

void draw_picture_message(int phrase) { draw_notice_band(phrase, 1.0f, 0); }

// Writes the copy through the data-file layer (locked, synced, made whole
// under its name or not at all). The name is made only where no file is,
// so two copies of the game storing at the same instant never take the
// same number: the one that comes second goes on to the next.
int store_picture_copy(const char* dir, const unsigned char* jpeg, size_t size, int first, const int* taken,
                       int count) {
    // The folder is made with the first picture, so a game that never
    // takes one leaves the data directory as it was.
    mkdir(dir, 0700);
    int waits = 0;
    int number = first >= 1 && first <= OWN_PICTURE_NUMBER_MAX ? first : 1;
    for (int tried = 0; tried < OWN_PICTURE_NUMBER_MAX;) {
        bool in_slot = false;
        for (int i = 0; i < count; ++i) in_slot = in_slot || taken[i] == number;
        char path[PATH_SIZE + 32];
        if (!in_slot) {
            if (std::snprintf(path, sizeof path, "%s/billede_%04d.jpg", dir, number) >= (int)sizeof path) return 0;
            AtomicFile file;
            FILE* f = atomic_begin(&file, path);
            if (f && std::fwrite(jpeg, 1, size, f) != size) {
                atomic_abort(&file);
                return 0;
            }
            if (f && atomic_commit_new(&file)) return number;
            if (file.error == EWOULDBLOCK && waits++ < LOCK_WAITS) {
                SDL_Delay(LOCK_WAIT_MS);
                continue;   // the same number again, once the lock is free
            }
            // A name that something else holds (a file, a folder, a link)
            // is passed over as a taken number is.
            if (file.error != EEXIST && file.error != EINVAL && file.error != ELOOP && file.error != EISDIR) return 0;
        }
        number = number % OWN_PICTURE_NUMBER_MAX + 1;
        ++tried;
    }
    return 0;
}

void remove_picture(int slot) {
    if (!own_picture_number(slot)) return;
    remove_own_picture(slot);
    forget_cached_picture(own_place(slot));
    forget_own_times(slot);
    forget_own_kept(slot);
}
