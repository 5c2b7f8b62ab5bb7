// The sound test: tunes 0 to 4, twelve seconds each, rendered without an
// audio device into a raw file (signed 16-bit mono, native byte order).
#include "app/headless.h"

#include "sound/synth.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int SOUND_TEST_SECONDS_PER_TUNE = 12;

// One second of samples, rendered and appended at a time.
int16_t g_sound_test_buffer[SAMPLE_RATE];

// A message naming the file and the system's reason; the test fails with 1.
int report_failure(const char* path) {
    std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
    return 1;
}

}  // namespace

int run_sound_test(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return report_failure(path);
    bool written = true;
    for (int t = 0; t < TUNES; ++t) {
        select_tune(t);
        for (int s = 0; s < SOUND_TEST_SECONDS_PER_TUNE; ++s) {
            render_audio(g_sound_test_buffer, SAMPLE_RATE);
            if (written && std::fwrite(g_sound_test_buffer, sizeof(int16_t), SAMPLE_RATE, file) != SAMPLE_RATE)
                written = false;
        }
    }
    int saved_errno = errno;
    if (std::fclose(file) != 0 || !written) {
        if (!written) errno = saved_errno;
        return report_failure(path);
    }
    return 0;
}
