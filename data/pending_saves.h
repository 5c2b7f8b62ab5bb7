// Saves that wait: a data file that could not be written keeps its content
// in memory and is tried again on a later tick; each failure is told once,
// on standard error and as a notice on the screen.
#pragma once

// How long the notice of a failed save stays, in ticks.
constexpr int SAVE_NOTICE_TICKS = 420;

// The data files, for the bookkeeping below.
enum SavedFile {
    SAVED_SETTINGS,
    SAVED_RESULTS,
    SAVED_KEPT,
    SAVED_OWN_RESULTS,   // the own pictures' best times
    SAVED_OWN_KEPT,      // the own pictures' kept puzzles
    SAVED_FILES
};

// How long another copy of the game may hold the lock before the player is
// told that a save waits for it.
constexpr int LOCK_PATIENCE_MS = 3000;
// How soon a save is tried again: after a held lock, after any other fault.
constexpr int RETRY_AFTER_LOCK_MS = 100;
constexpr int RETRY_AFTER_FAULT_MS = 3000;

// The phrase of the notice saying why a file was not saved (error as errno,
// EWOULDBLOCK for a held lock): a full disk, no permission (a link not
// followed among them), any other read or write fault, or the lock.
int save_failure_phrase(int error);

// A write of file at path failed with error: the file stays due and is
// tried again later; a new failure (or a different reason) is told, once.
void save_failed(int file, const char* path, int error);
// The file is written as it is in memory: it is no longer due, and a later
// failure is told afresh.
void save_succeeded(int file);
// The file waits to be written without a failure to tell (a change that may
// go to disk only after another file is saved).
void save_deferred(int file);
// Whether the file waits to be written.
bool save_due(int file);
// Whether the file waits and its next try has come: then its writer is due
// to run again.
bool save_retry_now(int file);
// Forgets every pending save and failure.
void reset_pending_saves();

// The notice to show on this tick, if any: the phrase, the file's name for
// its placeholder and the notice's age in ticks (counted from the first tick
// it is asked for). Several failures are shown one after another.
bool save_notice(int tick, int* phrase, const char** file_name, int* age);
// Queues a notice with phrase for file name without any failure, so the
// notice can be seen in every language without a disk that fails.
void show_save_notice(int phrase, const char* file_name);
