// The game thread plays effects, changes tunes and volumes while two other
// threads render: SDL's audio thread of an opened (dummy) device through the
// callback, and a thread of this test under the same device lock. Meant to be
// run under ThreadSanitizer as well (-DTAVLIO_SANITIZE=thread).
#include "sound/effects.h"
#include "sound/synth.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

TEST(AudioDevice, GameThreadChangesSoundWhileOtherThreadsRender) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(0, SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    open_audio();
    const SDL_AudioDeviceID device = audio_device();
    ASSERT_NE(0u, device);
    EXPECT_EQ(SDL_AUDIO_PLAYING, SDL_GetAudioDeviceStatus(device));

    std::atomic<bool> stop{false};
    std::atomic<long> sounding{0}, buffers{0};
    std::thread renderer([&] {
        int16_t buffer[1024];
        while (!stop.load()) {
            SDL_LockAudioDevice(device);
            render_audio(buffer, 1024);
            SDL_UnlockAudioDevice(device);
            for (int16_t s : buffer) sounding += s != 0;
            ++buffers;
        }
    });

    const Uint32 until = SDL_GetTicks() + 300;
    for (int i = 0; SDL_GetTicks() < until || buffers.load() < 50; ++i) {
        play_effect(i % 12);
        if (i % 40 == 0) select_tune(i / 40 % 6 - 1);
        if (i % 70 == 0) set_volumes(i % 140 ? 0 : 80, 100);
        (void)effect_slot(i % EFFECT_SLOTS);
        if (i % 16 == 0) SDL_Delay(1);
    }
    stop = true;
    renderer.join();
    EXPECT_GT(sounding.load(), 0);
    SDL_Quit();
}

}  // namespace
