// The sound test writes tunes 0 to 4, twelve seconds each, exactly as the
// synthesizer renders them, and fails with a message when it cannot write.
#include "app/headless.h"
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Checks the raw sample file that run_sound_test produces, once called directly and once through
// the built game started as a child process. read_raw loads the file back, and the tests compare
// it with samples that select_tune and render_audio make afresh in this process. The synthesizer's
// state belongs to the whole process, so a comparison first selects -1, which makes the following
// select begin its tune from the start.
constexpr int TUNE_SAMPLES = 12 * SAMPLE_RATE;

std::vector<int16_t> read_raw(const std::string& path) {
    std::vector<int16_t> samples;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return samples;
    int16_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, sizeof(int16_t), 4096, f)) > 0) samples.insert(samples.end(), buffer, buffer + n);
    std::fclose(f);
    return samples;
}

TEST(SoundTest, WritesEachTuneAsTheSynthesizerRendersIt) {
    std::string path = testing::TempDir() + "tavlio_sound_test_" + std::to_string(getpid()) + ".raw";
    ASSERT_EQ(0, run_sound_test(path.c_str()));
    std::vector<int16_t> written = read_raw(path);
    std::remove(path.c_str());
    // std::equal below reads from written with no bound of its own, so the size, 5 x 576000 =
    // 2880000 samples, has to be settled first. A file that could not be opened comes back from
    // read_raw empty and stops here too.
    ASSERT_EQ(size_t(TUNES * TUNE_SAMPLES), written.size());

    std::vector<int16_t> expected(TUNE_SAMPLES);
    for (int t = 0; t < TUNES; ++t) {
        select_tune(-1);
        select_tune(t);
        render_audio(expected.data(), TUNE_SAMPLES);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.begin() + t * TUNE_SAMPLES))
            << "tune " << t;
    }
}

// The built game, run with TAVLIO_LYDPROEVE: its last twelve seconds are the
// fanfare sample for sample.
TEST(SoundTest, GameWritesTheFanfareLast) {
    std::string dir = testing::TempDir() + "tavlio_sound_game_" + std::to_string(getpid());
    std::string path = dir + "/lyd.raw";
    std::string command = "mkdir -p '" + dir + "' && HOME='" + dir + "' TAVLIO_LYDPROEVE='" + path + "' '" +
                          TAVLIO_BINARY + "'";
    // Because of the && in the command, the status is 0 only when the directory was made and the
    // game itself ended with 0.
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    std::vector<int16_t> written = read_raw(path);
    std::system(("rm -rf '" + dir + "'").c_str());
    ASSERT_EQ(size_t(TUNES * TUNE_SAMPLES), written.size());

    std::vector<int16_t> fanfare(TUNE_SAMPLES);
    select_tune(-1);
    select_tune(4);
    render_audio(fanfare.data(), TUNE_SAMPLES);
    EXPECT_TRUE(std::equal(fanfare.begin(), fanfare.end(), written.end() - TUNE_SAMPLES));
}

TEST(SoundTest, UnwritableFileIsReportedWithItsReason) {
    const char* path = "/nonexistent-tavlio-directory/lyd.raw";
    testing::internal::CaptureStderr();
    int status = run_sound_test(path);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, status);
    EXPECT_NE(std::string::npos, message.find(path)) << message;
    EXPECT_NE(std::string::npos, message.find(std::strerror(ENOENT))) << message;
}

}  // namespace
