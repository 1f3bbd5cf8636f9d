/*
 * Plays a few patterns on the logging form of haptics and checks its count per pattern, its total
 * and a pattern's readable name.
 */
#include <gtest/gtest.h>

#include "engine/services/Haptics.h"

namespace engine {
namespace {

TEST(HapticsTest, LoggedHapticsCountsEachPattern) {
    LoggedHaptics haptics;
    haptics.Play(HapticPattern::MediumImpact);
    haptics.Play(HapticPattern::MediumImpact);
    haptics.Play(HapticPattern::Warning);
    EXPECT_EQ(haptics.count(HapticPattern::MediumImpact), 2);
    // A pattern that was not played counts as zero and is not an error.
    EXPECT_EQ(haptics.count(HapticPattern::HeavyImpact), 0);
    EXPECT_EQ(haptics.count(HapticPattern::Warning), 1);
    EXPECT_EQ(haptics.total(), 3);
    EXPECT_EQ(HapticPatternName(HapticPattern::HeavyImpact), "heavy impact");
}

}  // namespace
}  // namespace engine
