/*
 * Checks the decibel conversions and the mixer's tree of volume groups. Groups are created by name
 * under the master or a given parent, and an exposed parameter is a second name through which
 * SetFloat and GetFloat reach one group's volume. The effective gain of a group combines its own
 * volume with those of its ancestors.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

namespace engine {
namespace {

TEST(DecibelsTest, ConvertsBothWays) {
    struct Row {
        float linear;
        float decibels;
    };
    // Decibels are 20 times the base-ten logarithm of the linear value: 0.0001 gives 20 * -4 =
    // -80.
    const Row rows[] = {{1.0f, 0.0f},
                        {0.31622776f, -10.0f},
                        {0.0001f, -80.0f},
                        {0.70794576f, -3.0f},
                        {0.1778279f, -15.0f}};
    for (const Row& row : rows) {
        EXPECT_NEAR(LinearToDecibels(row.linear), row.decibels, 1e-4f) << row.linear;
        EXPECT_NEAR(DecibelsToLinear(row.decibels), row.linear, 1e-6f) << row.decibels;
    }
    // Zero and negative values have no logarithm, so both map to the silent constant.
    EXPECT_EQ(LinearToDecibels(0.0f), kSilentDecibels);
    EXPECT_EQ(LinearToDecibels(-1.0f), kSilentDecibels);
}

TEST(AudioMixerTest, ExposedParametersSetTheirGroupsVolume) {
    AudioMixer mixer("Mixer");
    auto music = mixer.CreateGroup("Music");
    auto sfx = mixer.CreateGroup("Sfx");
    mixer.ExposeVolume("MusicVolume", music);
    mixer.ExposeVolume("SfxVolume", sfx);

    // Starts at a value no group has, so the 0 read back must come from the mixer.
    float value = 123.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);  // groups start at full volume

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -15.5f));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -15.5f);
    EXPECT_EQ(music->volumeDecibels(), -15.5f);
    EXPECT_EQ(sfx->volumeDecibels(), 0.0f);
}

TEST(AudioMixerTest, UnknownParameterIsRefusedAndLeavesTheValue) {
    AudioMixer mixer("Mixer");
    mixer.ExposeVolume("MusicVolume", mixer.CreateGroup("Music"));
    float value = 7.0f;
    // Parameter names are case-sensitive, and a failed read leaves the caller's variable as it
    // was.
    EXPECT_FALSE(mixer.SetFloat("musicvolume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("Volume", value));
    EXPECT_EQ(value, 7.0f);
}

TEST(AudioMixerTest, GainMultipliesDownTheGroupTree) {
    AudioMixer mixer("Mixer");
    auto music = mixer.CreateGroup("Music");
    auto jingles = mixer.CreateGroup("Jingles", music);
    // Decibels add where gains multiply: jingles get -6 - 10 - 4 = -20, music -6 - 10 = -16. Music
    // was created without a parent and so hangs under the master.
    mixer.master()->setVolumeDecibels(-6.0f);
    music->setVolumeDecibels(-10.0f);
    jingles->setVolumeDecibels(-4.0f);
    EXPECT_NEAR(jingles->EffectiveGain(), DecibelsToLinear(-20.0f), 1e-6f);
    EXPECT_NEAR(music->EffectiveGain(), DecibelsToLinear(-16.0f), 1e-6f);
    EXPECT_EQ(jingles->parent(), music.get());
    EXPECT_EQ(mixer.FindGroup("Jingles"), jingles);
    EXPECT_EQ(mixer.FindGroup("Missing"), nullptr);
}

TEST(AudioMixerTest, GroupNamesAreUnique) {
    AudioMixer mixer("Mixer");
    mixer.CreateGroup("Music");
    EXPECT_THROW(mixer.CreateGroup("Music"), std::invalid_argument);
    // The master group exists from the start, so its name is already taken.
    EXPECT_THROW(mixer.CreateGroup("Master"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
