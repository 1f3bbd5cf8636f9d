#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/FadeMixerGroup.h"

namespace loopvard {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FadeTest : public ::testing::Test {
protected:
    FadeTest() : mixer_(std::make_shared<engine::AudioMixer>("Mixer")) {
        mixer_->ExposeVolume("MusicVolume", mixer_->CreateGroup("Music"));
        engine_.RunFrame(kFrame);  // fades read the frame time of the frame they start in
        host_ = engine::GameObject::Create("Audio")->AddComponent<engine::Component>();
    }

    float Decibels() const {
        float value = 0.0f;
        mixer_->GetFloat("MusicVolume", value);
        return value;
    }

    // The parameter after each step of the fade; the first step runs as it
    // starts, every later one in a frame of its own.
    std::vector<float> Run(float duration, float target, int steps) {
        std::vector<float> values;
        host_->StartRoutine(FadeMixerGroup::StartFade(mixer_, "MusicVolume", duration, target));
        values.push_back(Decibels());
        for (int i = 1; i < steps; ++i) {
            engine_.RunFrame(kFrame);
            values.push_back(Decibels());
        }
        return values;
    }

    engine::Engine engine_;
    engine::AudioMixerPtr mixer_;
    engine::Component* host_ = nullptr;
};

struct FadeRow {
    float startDecibels;
    float target;    // linear
    float duration;  // seconds
    int step;        // 1 is the step the fade starts with
    float expectedDecibels;
};

TEST_F(FadeTest, FollowsTheAmplitudeFrameByFrame) {
    const FadeRow rows[] = {
        // full to silence over half a second
        {0.0f, 0.0f, 0.5f, 1, -0.2944f},
        {0.0f, 0.0f, 0.5f, 15, -6.0197f},
        {0.0f, 0.0f, 0.5f, 30, -80.0f},
        // silence up to full over a second: linear in amplitude, not in dB
        {-80.0f, 1.0f, 1.0f, 1, -35.5119f},
        {-80.0f, 1.0f, 1.0f, 6, -19.9922f},
        {-80.0f, 1.0f, 1.0f, 30, -6.0197f},
        {-80.0f, 1.0f, 1.0f, 62, 0.0f},
        // the menu level up to the loose-coaster level
        {-15.5f, 0.23713737f, 0.5f, 1, -15.3814f},
        {-15.5f, 0.23713737f, 0.5f, 15, -13.8711f},
        {-15.5f, 0.23713737f, 0.5f, 31, -12.5f},
        // duration 0 writes the target at once
        {-3.0f, 0.31622776f, 0.0f, 1, -10.0f},
        // above 1 is full volume; shorter than a frame ends in the first step
        {-10.0f, 2.0f, 0.01f, 1, 0.0f},
        // below 0 is silence
        {0.0f, -1.0f, 0.05f, 2, -9.5407f},
        {0.0f, -1.0f, 0.05f, 3, -80.0f},
    };
    for (const FadeRow& row : rows) {
        mixer_->SetFloat("MusicVolume", row.startDecibels);
        const std::vector<float> values = Run(row.duration, row.target, row.step);
        EXPECT_NEAR(values.back(), row.expectedDecibels, 2e-3f)
            << "from " << row.startDecibels << " dB to " << row.target << " over " << row.duration
            << " s, step " << row.step;
        // the fade has ended by the next frame at the latest
        for (int i = 0; i < 70; ++i) {
            engine_.RunFrame(kFrame);
        }
    }
}

TEST_F(FadeTest, EndsOnTheTargetAndStaysThere) {
    mixer_->SetFloat("MusicVolume", 0.0f);
    const std::vector<float> values = Run(0.25f, 0.5f, 40);
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_LE(values[i], values[i - 1] + 1e-6f);  // never overshoots on the way down
    }
    EXPECT_NEAR(values.back(), -6.0206f, 1e-3f);
}

TEST_F(FadeTest, FadesAreNotCancelledAndTheLastToEndWins) {
    mixer_->SetFloat("MusicVolume", 0.0f);
    host_->StartRoutine(FadeMixerGroup::StartFade(mixer_, "MusicVolume", 1.0f, 0.0f));
    engine_.RunFrame(kFrame);
    host_->StartRoutine(FadeMixerGroup::StartFade(mixer_, "MusicVolume", 0.1f, 1.0f));
    for (int i = 0; i < 10; ++i) {
        engine_.RunFrame(kFrame);
    }
    // the short fade is over; the long one keeps writing its own course
    const float midway = Decibels();
    EXPECT_LT(midway, -0.5f);
    for (int i = 0; i < 60; ++i) {
        engine_.RunFrame(kFrame);
    }
    EXPECT_NEAR(Decibels(), -80.0f, 1e-3f);
}

TEST_F(FadeTest, UnknownParameterStartsFromFullAndChangesNothing) {
    host_->StartRoutine(FadeMixerGroup::StartFade(mixer_, "NoSuchVolume", 0.1f, 0.0f));
    for (int i = 0; i < 10; ++i) {
        engine_.RunFrame(kFrame);
    }
    EXPECT_EQ(Decibels(), 0.0f);
}

TEST_F(FadeTest, StopsWithItsHost) {
    mixer_->SetFloat("MusicVolume", 0.0f);
    host_->StartRoutine(FadeMixerGroup::StartFade(mixer_, "MusicVolume", 1.0f, 0.0f));
    const float first = Decibels();
    host_->gameObject()->SetActive(false);
    for (int i = 0; i < 10; ++i) {
        engine_.RunFrame(kFrame);
    }
    EXPECT_EQ(Decibels(), first);
}

}  // namespace
}  // namespace loopvard
