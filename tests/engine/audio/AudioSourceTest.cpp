/*
 * Checks audio sources on game objects against an audio system with a null backend, where voices
 * run in engine time without a device. The fixture adds the system, runs one frame and gives a
 * source a half-second clip. Tests call the source and then look both at its own state and at the
 * system's count of playing voices, which also includes one-shots. The last two tests use their
 * own engine, one without an audio system.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

AudioClipPtr Clip(float seconds) {
    // At 6000 Hz a 1/60 s frame is exactly 100 samples, so a 0.5 s clip of 3000 samples ends after
    // 30 frames.
    const int frequency = 6000;
    return std::make_shared<const AudioClip>(
        "clip", frequency, std::vector<float>(static_cast<std::size_t>(seconds * frequency), 0.5f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
        : audio_(engine_.AddSystem(
              std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()))) {
        engine_.RunFrame(kFrame);
        object_ = GameObject::Create("Speaker");
        source_ = object_->AddComponent<AudioSource>();
        source_->SetClip(Clip(0.5f));
    }

    // Steps the engine until the source stops and returns the frame count. The cap of 1000 ends
    // the loop for a looping source, and that test expects exactly this number.
    int FramesWhilePlaying() {
        int frames = 0;
        while (source_->isPlaying() && frames < 1000) {
            engine_.RunFrame(kFrame);
            ++frames;
        }
        return frames;
    }

    // Must stay ahead of audio_, whose reference is bound to the system that this engine takes in.
    Engine engine_;
    AudioSystem& audio_;
    GameObject* object_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForItsClipsLengthInFrames) {
    EXPECT_FALSE(source_->isPlaying());
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(FramesWhilePlaying(), 30);
    EXPECT_EQ(audio_.voices().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndLoopNeverEnds) {
    source_->Play();
    for (int i = 0; i < 20; ++i) {
        engine_.RunFrame(kFrame);
    }
    // Restarting after 20 frames discards that progress, so the full 30 frames follow.
    source_->Play();
    EXPECT_NEAR(source_->time(), 0.0f, 1e-6f);
    EXPECT_EQ(FramesWhilePlaying(), 30);
    EXPECT_EQ(audio_.voices().playingCount(), 0);  // the first voice went with the restart

    source_->SetLoop(true);
    source_->Play();
    EXPECT_EQ(FramesWhilePlaying(), 1000);
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithIt) {
    source_->Play();
    source_->PlayOneShot(Clip(2.0f));
    source_->PlayOneShot(Clip(2.0f));
    // One voice for the source's clip and one for each one-shot; Stop ends all three.
    EXPECT_EQ(audio_.voices().playingCount(), 3);
    source_->Stop();
    EXPECT_EQ(audio_.voices().playingCount(), 0);

    source_->PlayOneShot(Clip(0.1f));
    EXPECT_FALSE(source_->isPlaying());  // a one-shot is not the source's clip
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectSilencesIt) {
    source_->SetLoop(true);
    source_->Play();
    // Deactivating silences the voice at once, with no frame in between, whereas the check after
    // Destroy follows a frame.
    object_->SetActive(false);
    EXPECT_EQ(audio_.voices().playingCount(), 0);

    object_->SetActive(true);
    source_->Play();
    Destroy(object_);
    engine_.RunFrame(kFrame);
    EXPECT_EQ(audio_.voices().playingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeReachesThePlayingVoice) {
    AudioVoices& voices = audio_.voices();
    // With samples of 1.0 the rendered output equals the gain, so 0.25 can be read directly.
    source_->SetClip(
        std::make_shared<const AudioClip>("one", 44100, std::vector<float>(100, 1.0f)));
    source_->Play();
    source_->SetVolume(0.25f);
    float out[2];
    voices.Render(out, 1, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    // Volumes above 1 are clamped to 1.
    source_->SetVolume(3.0f);
    EXPECT_EQ(source_->volume(), 1.0f);
}

TEST(AudioSourceWithoutSystemTest, StaysSilent) {
    Engine engine;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Clip(1.0f));
    // Without an audio system Play has no effect, and the source does not report itself as
    // playing.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

TEST(AudioSystemTest, HeadlessGetsTheNullBackendAndKeepsAssets) {
    Engine engine;
    // Passing false selects the null backend.
    AudioSystem& audio = AddAudioSystem(engine, false);
    EXPECT_STREQ(audio.backend().name(), "null");
    EXPECT_EQ(AudioSystem::Current(), &audio);
    audio.AddClip(Clip(1.0f));
    audio.AddMixer(std::make_shared<AudioMixer>("Mixer"));
    EXPECT_NE(audio.FindClip("clip"), nullptr);
    EXPECT_NE(audio.FindMixer("Mixer"), nullptr);
    EXPECT_EQ(audio.FindClip("other"), nullptr);
}

}  // namespace
}  // namespace engine
