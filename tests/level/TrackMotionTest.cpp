/*
 * Checks the frame-by-frame motion of track pieces as plain functions of current value, target and
 * frame time, with no level or engine running.
 */
#include <gtest/gtest.h>

#include "level/TrackMotion.h"

namespace loopvard {
namespace {

// The exact comparison works only because the last step stops on the target. A step that overshot
// would never match, and the limit of 100 frames ends the loop then.
TEST(TrackMotionTest, QuarterTurnLandsExactlyOnTheTarget) {
    float yaw = 0.0f;
    int frames = 0;
    while (yaw != -90.0f && frames < 100) {
        yaw = TrackMotion::StepYaw(yaw, -90.0f, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(yaw, -90.0f);
    // 300 degrees per second: 90 degrees take 0.3 s, 18 frames at 60 per second.
    EXPECT_EQ(frames, 18);
}

// The rise grows evenly up to the halfway point: 22.5 of 45 degrees give half of 0.55.
TEST(TrackMotionTest, HopPeaksHalfwayThroughTheTurn) {
    EXPECT_FLOAT_EQ(TrackMotion::HopRise(0, -90), 0.0f);
    EXPECT_FLOAT_EQ(TrackMotion::HopRise(-90, -90), 0.0f);
    EXPECT_FLOAT_EQ(TrackMotion::HopRise(-45, -90), 0.55f);
    EXPECT_FLOAT_EQ(TrackMotion::HopRise(180, 270), 0.0f);
    EXPECT_NEAR(TrackMotion::HopRise(-22.5f, -90), 0.275f, 1e-6f);
}

TEST(TrackMotionTest, HeightStepsLandOnTheTarget) {
    float h = 0.3f;
    for (int i = 0; i < 20 && h != 1.3f; ++i) {
        h = TrackMotion::StepHeight(h, 1.3f, 1.0f / 60.0f);
    }
    EXPECT_EQ(h, 1.3f);
}

// Both bounds are included, so 0 and 5 pass.
TEST(TrackMotionTest, HeightRangeKeepsPiecesBetweenGroundAndMaximum) {
    EXPECT_TRUE(TrackMotion::HeightInRange(0.3f, 5));
    EXPECT_TRUE(TrackMotion::HeightInRange(4.3f, 5));
    EXPECT_TRUE(TrackMotion::HeightInRange(5.0f, 5));
    EXPECT_TRUE(TrackMotion::HeightInRange(0.0f, 5));
    EXPECT_FALSE(TrackMotion::HeightInRange(5.3f, 5));
    EXPECT_FALSE(TrackMotion::HeightInRange(-0.7f, 5));
}

// A full turn is added from -180 down: -270 becomes 90, while -90 and positive yaws stay.
TEST(TrackMotionTest, HintYawRaisesTurnsOfHalfATurnOrMore) {
    EXPECT_EQ(TrackMotion::HintYaw(-180), 180);
    EXPECT_EQ(TrackMotion::HintYaw(-270), 90);
    EXPECT_EQ(TrackMotion::HintYaw(-90), -90);
    EXPECT_EQ(TrackMotion::HintYaw(270), 270);
}

}  // namespace
}  // namespace loopvard
