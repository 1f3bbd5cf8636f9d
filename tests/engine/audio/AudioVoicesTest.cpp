/*
 * Checks the voice list directly, without an engine or sources. Start takes a clip, an optional
 * mixer group, a volume and a loop flag, and returns an id for later queries. Time then moves in
 * one of two ways: a backend or Advance steps it, or Render moves it by the frames it mixes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoices.h"
#include "engine/audio/null/NullAudioBackend.h"

namespace engine {
namespace {

AudioClipPtr ConstantClip(float level, int samples, int frequency) {
    return std::make_shared<const AudioClip>("constant", frequency,
                                             std::vector<float>(samples, level));
}

TEST(AudioVoicesTest, NullBackendPlaysAClipForItsLength) {
    AudioVoices voices;
    NullAudioBackend backend;
    backend.Open(voices);
    // half a second of clip, stepped in 60 Hz frames
    const VoiceId id = voices.Start({ConstantClip(0.5f, 11025, 22050), nullptr, 1.0f, false});
    // An id of 0 means that no voice was started.
    ASSERT_NE(id, 0u);
    int frames = 0;
    while (voices.IsPlaying(id)) {
        backend.Update(1.0f / 60.0f);
        ++frames;
        // Keeps a voice that never ends from hanging the loop.
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(voices.playingCount(), 0);
}

TEST(AudioVoicesTest, LoopKeepsPlayingAndWrapsItsTime) {
    AudioVoices voices;
    const VoiceId id = voices.Start({ConstantClip(0.5f, 1000, 1000), nullptr, 1.0f, true});
    // 2.25 s through a 1 s clip wraps twice and leaves 0.25 s.
    voices.Advance(2.25f);
    EXPECT_TRUE(voices.IsPlaying(id));
    EXPECT_NEAR(voices.Time(id), 0.25f, 1e-4f);
    voices.Stop(id);
    EXPECT_FALSE(voices.IsPlaying(id));
    EXPECT_EQ(voices.Time(id), 0.0f);
}

TEST(AudioVoicesTest, EmptyClipMakesNoVoice) {
    AudioVoices voices;
    // A clip without samples and a null clip are both refused with id 0.
    EXPECT_EQ(voices.Start({ConstantClip(0.5f, 0, 1000), nullptr, 1.0f, false}), 0u);
    EXPECT_EQ(voices.Start({nullptr, nullptr, 1.0f, false}), 0u);
    EXPECT_EQ(voices.playingCount(), 0);
}

TEST(AudioVoicesTest, RenderAppliesSourceVolumeAndGroupDecibels) {
    AudioMixer mixer("Mixer");
    auto sfx = mixer.CreateGroup("Sfx");
    mixer.ExposeVolume("SfxVolume", sfx);
    mixer.SetFloat("SfxVolume", -20.0f);  // a tenth of the amplitude

    AudioVoices voices(1000);
    voices.Start({ConstantClip(0.8f, 1000, 1000), sfx, 0.5f, false});
    std::vector<float> out(2 * 10);
    // Ten frames of two channels fill 20 floats, each 0.8 * 0.5 * 0.1 = 0.04.
    voices.Render(out.data(), 10, 2);
    for (float sample : out) {
        EXPECT_NEAR(sample, 0.8f * 0.5f * 0.1f, 1e-6f);
    }

    // A change of the mixer reaches a voice that is already sounding.
    mixer.SetFloat("SfxVolume", 0.0f);
    voices.Render(out.data(), 10, 2);
    EXPECT_NEAR(out[0], 0.4f, 1e-6f);
}

TEST(AudioVoicesTest, RenderResamplesSumsAndClips) {
    AudioVoices voices(2000);
    // a 1000 Hz clip read at 2000 Hz output lasts twice as many frames
    const VoiceId ramp = voices.Start(
        {std::make_shared<const AudioClip>("ramp", 1000, std::vector<float>{0.0f, 0.2f, 0.4f}),
         nullptr, 1.0f, false});
    std::vector<float> out(8);
    voices.Render(out.data(), 8, 1);
    // Each output frame moves half a clip sample, and values in between are interpolated: 0.1 lies
    // between 0.0 and 0.2. After the last sample, 0.4, the ramp falls to silence through 0.2.
    const std::vector<float> expected = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    }
    EXPECT_FALSE(voices.IsPlaying(ramp));

    // Two voices of 0.7 sum to 1.4, which is limited to 1.0.
    voices.Start({ConstantClip(0.7f, 100, 2000), nullptr, 1.0f, false});
    voices.Start({ConstantClip(0.7f, 100, 2000), nullptr, 1.0f, false});
    voices.Render(out.data(), 4, 2);
    EXPECT_EQ(out[0], 1.0f);
}

}  // namespace
}  // namespace engine
