// The sound test: tunes 0 to 4, twelve seconds each, rendered without an
// audio device into a raw file (signed 16-bit mono, native byte order),
// through a temporary file, so that a full disk or a kill leaves an old file
// as it was.
#include "app/headless.h"

#include "data/data_file.h"
#include "sound/synth.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int SOUND_TEST_SECONDS_PER_TUNE = 12;

// One second of samples, rendered and appended at a time.
int16_t g_sound_test_buffer[SAMPLE_RATE];

// A message naming the file and the reason; the test fails with 1.
int report_failure(const char* path, int error) {
    std::fprintf(stderr, "%s: %s\n", path, std::strerror(error ? error : EIO));
    return 1;
}

}  // namespace

int run_sound_test(const char* path) {
    if (!names_a_file("TAVLIO_LYDPROEVE", path)) return 1;
    AtomicFile file;
    std::FILE* f = output_begin(&file, path);
    if (!f) return report_failure(path, file.error);
    bool written = true;
    int error = 0;
    for (int t = 0; t < TUNES; ++t) {
        select_tune(t);
        for (int s = 0; s < SOUND_TEST_SECONDS_PER_TUNE; ++s) {
            render_audio(g_sound_test_buffer, SAMPLE_RATE);
            if (written && std::fwrite(g_sound_test_buffer, sizeof(int16_t), SAMPLE_RATE, f) != SAMPLE_RATE) {
                written = false;
                error = errno;
            }
        }
    }
    if (!written) {
        atomic_abort(&file);
        return report_failure(path, error);
    }
    if (!atomic_commit(&file)) return report_failure(path, file.error);
    return 0;
}
