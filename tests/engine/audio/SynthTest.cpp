/*
 * Checks the synthesiser that turns tones into clips. A builder is given a length, a loop flag, a
 * sample rate and optionally a noise seed; Add mixes tones in, and Build scales the result to a
 * peak and returns the clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.data()) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST(SynthTest, NoteFrequencies) {
    // Note 69 is 440 Hz and 12 notes double the frequency, so 60 is 440 * 2^(-9/12), about 261.63
    // Hz.
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(NoteFrequency(81), 880.0f);
    EXPECT_NEAR(NoteFrequency(60), 261.6256f, 1e-3f);
}

TEST(SynthTest, ClipHasItsLengthAndIsNormalisedToThePeak) {
    ClipBuilder builder(0.5f, false, 8000);
    // At 8000 Hz the tone covers samples 800 to 2399, hence the silent samples checked on either
    // side. Its amplitude of 3 is scaled down to the peak of 0.8.
    builder.Add({.start = 0.1f, .duration = 0.2f, .frequency = 440.0f, .amplitude = 3.0f});
    const AudioClipPtr clip = builder.Build("tone", 0.8f);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_NEAR(Peak(*clip), 0.8f, 1e-6f);
    // silent before the tone starts and after it ends
    EXPECT_EQ(clip->data()[799], 0.0f);
    EXPECT_EQ(clip->data()[2400], 0.0f);
    EXPECT_NE(clip->data()[1600], 0.0f);
}

TEST(SynthTest, OneShotDropsWhatRunsPastTheEndAndLoopWrapsIt) {
    // The tone runs to 1.2 s in a 1 s clip; looped, the last 0.2 s land on samples 0 to 199, which
    // include sample 100.
    const Tone late{
        .start = 0.9f, .duration = 0.3f, .frequency = 100.0f, .attack = 0.0f, .release = 0.0f};
    ClipBuilder oneShot(1.0f, false, 1000);
    oneShot.Add(late);
    ClipBuilder loop(1.0f, true, 1000);
    loop.Add(late);
    const auto a = oneShot.Build("a");
    const auto b = loop.Build("b");
    EXPECT_EQ(a->data()[100], 0.0f);
    EXPECT_NE(b->data()[100], 0.0f);  // the tail came round to the start
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeed) {
    auto make = [](std::uint32_t seed) {
        ClipBuilder builder(0.1f, false, 8000, seed);
        builder.Add({.duration = 0.1f, .wave = Waveform::Noise, .lowPass = 2000.0f});
        return builder.Build("noise");
    };
    EXPECT_EQ(make(7)->data(), make(7)->data());
    EXPECT_NE(make(7)->data(), make(8)->data());
}

TEST(SynthTest, SilentBuilderStaysSilent) {
    ClipBuilder builder(0.1f, false, 1000);
    // With no tones the peak is 0, so scaling must not divide by it.
    EXPECT_EQ(Peak(*builder.Build("silence")), 0.0f);
    EXPECT_THROW(ClipBuilder(0.0f, false), std::invalid_argument);
}

}  // namespace
}  // namespace engine
