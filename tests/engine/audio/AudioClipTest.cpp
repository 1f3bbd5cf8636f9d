/*
 * Checks clips whose samples are made late, by a function run on first use or on a worker thread.
 * A counter in the maker shows how often it ran, and ready() shows whether the samples exist. The
 * later tests play such clips through voices, once headless, where only time matters, and once
 * mixed, where sound has to wait for the samples.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoices.h"
#include "engine/audio/null/NullAudioBackend.h"

namespace engine {
namespace {

// A late clip of `samples` samples at 0.5 that counts how often it is made.
AudioClipPtr LateClip(std::atomic<int>& made, int samples, int frequency) {
    // The counter is captured by reference, so it must outlive the clip and any worker still
    // making it.
    return std::make_shared<const AudioClip>("late", frequency, samples, [&made, samples] {
        ++made;
        return std::vector<float>(static_cast<std::size_t>(samples), 0.5f);
    });
}

bool WaitUntilReady(const AudioClip& clip) {
    // Polls for at most 2000 short sleeps, so a clip that is never made fails the test instead of
    // hanging it.
    for (int i = 0; i < 2000 && !clip.ready(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return clip.ready();
}

TEST(AudioClipTest, ALateClipKnowsItsLengthAndIsMadeOnceWhenFirstAskedFor) {
    std::atomic<int> made = 0;
    const AudioClipPtr clip = LateClip(made, 2205, 22050);
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(made, 0);
    // The first request for the data runs the maker. The length was known before that: 2205 /
    // 22050 = 0.1 s.
    ASSERT_EQ(clip->data().size(), 2205u);
    EXPECT_EQ(clip->data()[100], 0.5f);
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, ALateClipTakesTheLengthItWasGiven) {
    // The maker returns 4 samples for a clip declared as 10; the remaining 6 read as silence.
    const auto clip = std::make_shared<const AudioClip>("short", 1000, 10,
                                                        [] { return std::vector<float>(4, 1.0f); });
    ASSERT_EQ(clip->data().size(), 10u);
    EXPECT_EQ(clip->data()[3], 1.0f);
    EXPECT_EQ(clip->data()[9], 0.0f);
}

TEST(AudioClipTest, PrepareMakesTheSamplesOnAWorkerOnce) {
    std::atomic<int> made = 0;
    const AudioClipPtr clip = LateClip(made, 500, 1000);
    clip->Prepare();
    clip->Prepare();
    ASSERT_TRUE(WaitUntilReady(*clip));
    EXPECT_EQ(clip->data()[0], 0.5f);
    EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, HeadlessVoicesRunTheirTimeWithoutMakingTheClip) {
    std::atomic<int> made = 0;
    AudioVoices voices;
    NullAudioBackend backend;
    backend.Open(voices);
    const VoiceId id = voices.Start({LateClip(made, 500, 1000), nullptr, 1.0f, false});
    ASSERT_NE(id, 0u);
    backend.Update(0.25f);
    EXPECT_NEAR(voices.Time(id), 0.25f, 1e-4f);
    // 0.25 + 0.3 = 0.55 s passes the clip's 500 / 1000 = 0.5 s.
    backend.Update(0.3f);
    EXPECT_FALSE(voices.IsPlaying(id));
    EXPECT_EQ(made, 0);
}

TEST(AudioClipTest, AMixedVoiceIsSilentUntilItsClipIsMadeThenSounds) {
    std::atomic<int> made = 0;
    std::atomic<bool> release = false;
    const auto clip = std::make_shared<const AudioClip>("held", 1000, 1000, [&] {
        while (!release) {
            std::this_thread::yield();
        }
        ++made;
        return std::vector<float>(1000, 0.5f);
    });
    AudioVoices voices(1000);
    // Nothing here calls Prepare directly, so the voices must do it, and on another thread: the
    // maker spins until release is set further down.
    voices.SetPrepareClips(true);
    const VoiceId id = voices.Start({clip, nullptr, 1.0f, true});
    // Filled with ones so that a zero afterwards proves Render wrote silence.
    std::vector<float> out(10, 1.0f);
    voices.Render(out.data(), 10, 1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_NEAR(voices.Time(id), 0.01f, 1e-4f) << "time runs on while the clip is made";
    release = true;
    ASSERT_TRUE(WaitUntilReady(*clip));
    voices.Render(out.data(), 10, 1);
    EXPECT_FLOAT_EQ(out[5], 0.5f);
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace engine
