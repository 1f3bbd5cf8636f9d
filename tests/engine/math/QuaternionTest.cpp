/*
 * Pins down the rotation conventions, namely axis directions, Euler order and the range angles
 * read back in, along with the angle, rounding and smoothing helpers of Mathf. Rotations are
 * mostly judged by where they carry a vector or by the angles they read back.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Quaternion, YawNinetyCarriesForwardOntoRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    // Positive pitch tips the nose down; positive roll turns +x toward +y.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // A product applies its rightmost factor first: 50 about z, then 30 about x, then 40 about y.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) *
                        Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(q == manual);
}

struct EulerCase {
    Vector3 in;
    Vector3 readBack;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, LandsInZeroTo360) {
    // Goes through a quaternion and back, so the angles may differ from those put in while the
    // rotation is the same: -90 yaw reads back as 270.
    Vector3 e = Quaternion::Euler(GetParam().in).eulerAngles();
    ExpectNear(e, GetParam().readBack);
    // ExpectNear would let -0.0005 pass for 0, so the range is checked exactly. A full turn must
    // read as 0, not 360.
    for (float v : {e.x, e.y, e.z}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 360.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EulerReadBack,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{0, 450, 0}, {0, 90, 0}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{0, -180, 0}, {0, 180, 0}},
                      // Beyond 90 pitch the same rotation reads back the other way round.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // Straight down: roll folds into yaw.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}));

TEST(Quaternion, LookRotationFacesTheDirection) {
    ExpectNear(Quaternion::LookRotation(Vector3(1, 0, 0)).eulerAngles(), {0, 90, 0});
    ExpectNear(Quaternion::LookRotation(Vector3(0, 0, -1)).eulerAngles(), {0, 180, 0});
    Vector3 dir = Vector3(1, -1, 2).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
    // A zero vector has no direction to face, so the result is no rotation at all.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    // Straight up leaves yaw and roll open, so only the facing is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Mathf, AngleAndRangeHelpers) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-90, 360), 270);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // A step of 3 would pass the target, so it stops on it.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershoot) {
    // SmoothDamp keeps its speed here between calls, so one variable must serve the whole run. 300
    // steps make 5 seconds.
    float velocity = 0;
    float x = 0;
    float previous = 0;
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 10, velocity, 0.3f, 1.0f / 60);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
