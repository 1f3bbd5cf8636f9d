/*
 * Makes each sound in kGameSounds once for the whole suite and checks the samples themselves:
 * length and level, that no two sounds are alike, that loops join and that making a sound again
 * gives the same data. The clips are stored in table order, so one index pairs a clip with its
 * table entry throughout. CharacterOf reduces a clip to three measures for the comparison between
 * sounds; the other checks walk the samples or compare them directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "services/GameSounds.h"

namespace loopvard {
namespace {

// What a listener tells sounds apart by: how long, how loud, how high.
struct Character {
    float length;
    float rms;
    // Counts sign changes and not cycles, so a plain 440 Hz tone comes to about 880.
    float crossingsPerSecond;
};

// The squares are summed in double because a long clip adds up very many small values, which a
// float sum would round away. The clip must not be empty, as both results divide by its size or
// length.
Character CharacterOf(const engine::AudioClip& clip) {
    double energy = 0.0;
    int crossings = 0;
    const std::vector<float>& data = clip.data();
    for (std::size_t i = 0; i < data.size(); ++i) {
        energy += static_cast<double>(data[i]) * data[i];
        // Zero counts as positive, so the samples -0.1, 0.0, 0.1 make one crossing and not two.
        if (i > 0 && (data[i - 1] < 0.0f) != (data[i] < 0.0f)) {
            ++crossings;
        }
    }
    return {clip.length(), static_cast<float>(std::sqrt(energy / data.size())),
            crossings / clip.length()};
}

// The tolerance is a share of the larger value, which makes the order of the arguments irrelevant:
// 10 and 9.6 are near at 0.05, since 0.4 is below 0.5. Two zeros are near as well.
bool Near(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b));
}

class GameSoundsTest : public ::testing::Test {
protected:
    // Runs once before the first test. The tests share these clips and must leave them unchanged.
    static void SetUpTestSuite() {
        for (const GameSoundInfo& info : kGameSounds) {
            clips_.push_back(MakeGameSound(info.sound));
        }
    }
    static void TearDownTestSuite() { clips_.clear(); }
    static std::vector<engine::AudioClipPtr> clips_;
};

std::vector<engine::AudioClipPtr> GameSoundsTest::clips_;

TEST_F(GameSoundsTest, EverySoundIsAudibleNamedAndInRange) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
        const engine::AudioClip& clip = *clips_[i];
        SCOPED_TRACE(std::string(kGameSounds[i].name));
        EXPECT_EQ(clip.name(), kGameSounds[i].name);
        // insert reports false for a name that is already in the set, which catches duplicates.
        EXPECT_TRUE(names.insert(clip.name()).second);
        EXPECT_GT(clip.length(), 0.04f);
        // music loops run for a while, effects are short
        if (kGameSounds[i].group == SoundGroup::Music ||
            kGameSounds[i].group == SoundGroup::Music3) {
            EXPECT_GE(clip.length(), 10.0f);
        } else {
            EXPECT_LE(clip.length(), 3.5f);
        }
        float peak = 0.0f;
        for (float sample : clip.data()) {
            // Needed before the maximum is taken: std::max(peak, NaN) keeps peak, so a broken
            // sample would go unnoticed.
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_NEAR(peak, 0.9f, 1e-4f);
        EXPECT_GT(CharacterOf(clip).rms, 0.02f);
    }
}

TEST_F(GameSoundsTest, SoundsAreTellApart) {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        const Character a = CharacterOf(*clips_[i]);
        for (std::size_t j = i + 1; j < clips_.size(); ++j) {
            const Character b = CharacterOf(*clips_[j]);
            // All three measures have to agree before two sounds count as alike; a clear
            // difference in one is enough to tell them apart.
            const bool alike = Near(a.length, b.length, 0.05f) && Near(a.rms, b.rms, 0.1f) &&
                               Near(a.crossingsPerSecond, b.crossingsPerSecond, 0.1f);
            EXPECT_FALSE(alike) << clips_[i]->name() << " sounds like " << clips_[j]->name();
        }
    }
}

TEST_F(GameSoundsTest, LoopsJoinWithoutAClick) {
    for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
        if (!kGameSounds[i].loop) {
            continue;
        }
        const std::vector<float>& data = clips_[i]->data();
        // the jump from the last sample to the first is no bigger than the
        // biggest jump inside the clip
        float biggest = 0.0f;
        for (std::size_t s = 1; s < data.size(); ++s) {
            biggest = std::max(biggest, std::abs(data[s] - data[s - 1]));
        }
        EXPECT_LE(std::abs(data.front() - data.back()), biggest) << kGameSounds[i].name;
    }
}

TEST_F(GameSoundsTest, SameSamplesOnEveryRun) {
    // 22 is the position of Crash01 in kGameSounds, so adding or moving a sound before it means
    // changing this index.
    EXPECT_EQ(MakeGameSound(GameSound::Crash01)->data(), clips_[22]->data());
    EXPECT_EQ(GameSoundInfoOf(GameSound::Crash01).name, "crash01");
}

TEST_F(GameSoundsTest, ASoundMadeLateIsTheSameSound) {
    for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
        const engine::AudioClipPtr late = MakeGameSoundLate(kGameSounds[i].sound);
        SCOPED_TRACE(std::string(kGameSounds[i].name));
        // Has to come before data() is read. Right after the call the samples are not ready, yet
        // data() below must deliver the complete set, equal to the clip made at once.
        EXPECT_FALSE(late->ready());
        EXPECT_EQ(late->name(), clips_[i]->name());
        EXPECT_EQ(late->frequency(), clips_[i]->frequency());
        EXPECT_EQ(late->samples(), clips_[i]->samples());
        EXPECT_EQ(late->data(), clips_[i]->data());
    }
}

TEST(GameSoundGroupsTest, EachGroupHasItsParameter) {
    EXPECT_EQ(SoundGroupInfoOf(SoundGroup::ChainLift).exposedParam, "ChainLiftVolume");
    EXPECT_EQ(GameSoundInfoOf(GameSound::BonusBackgroundMusic).group, SoundGroup::Music3);
    EXPECT_EQ(GameSoundInfoOf(GameSound::LevelFailMusic).group, SoundGroup::Music2);
    EXPECT_TRUE(GameSoundInfoOf(GameSound::RotatingGears).loop);
    EXPECT_TRUE(GameSoundInfoOf(GameSound::CoasterChainLift).loop);
}

}  // namespace
}  // namespace loopvard
