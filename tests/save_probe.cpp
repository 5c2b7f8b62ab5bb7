// One save through the game's own code, for tests/save_faults.sh, which
// runs it under injected faults (strace, another user, a held lock):
//   save_probe kept FILE            drops the first kept puzzle of FILE
//   save_probe results FILE         files a time of 50 ticks for "Probe"
//   save_probe results-retry FILE   the same, tried again until it is saved
//   save_probe settings FILE        reads FILE as the settings, then writes
//                                   them with English as the language
//   save_probe start HOME [XDG]     prepares the data directory
// Exit status 0 when the file is saved, 1 when the save waits (the reason
// is on standard error), 2 for a wrong command line.
#include "data/data_directory.h"
#include "data/kept_puzzles.h"
#include "app/loop.h"
#include "data/pending_saves.h"
#include "data/results.h"
#include "data/settings.h"
#include "text/language.h"

#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const char* what = argv[1];
    const char* path = argv[2];
    if (!std::strcmp(what, "kept")) {
        read_kept(path);
        for (int p = 0; p < PLACES; ++p)
            for (int c = 0; c < COUNT_CHOICES; ++c)
                if (kept_puzzle(p, c)) {
                    forget_kept(p, PIECE_COUNTS[c]);
                    return save_due(SAVED_KEPT) ? 1 : 0;
                }
        return 2;
    }
    if (!std::strcmp(what, "results") || !std::strcmp(what, "results-retry")) {
        read_results(path);
        insert_best_time(0, 12, 50, "Probe");
        if (!std::strcmp(what, "results-retry"))
            for (int i = 0; i < 500 && save_due(SAVED_RESULTS); ++i) {
                usleep(50000);
                write_results();
            }
        return save_due(SAVED_RESULTS) ? 1 : 0;
    }
    if (!std::strcmp(what, "settings")) {
        set_settings_path(path);
        read_settings();
        set_language(find_language("en"));
        write_settings();
        return save_due(SAVED_SETTINGS) ? 1 : 0;
    }
    if (!std::strcmp(what, "start")) {
        char settings[SETTINGS_PATH_SIZE], results[1024];
        return prepare_data_directory(path, argc > 3 ? argv[3] : nullptr, settings, results) ? 0 : 1;
    }
    return 2;
}
