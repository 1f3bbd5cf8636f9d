/*
 * Drives the camera rig through a live level by writing swipe state into the touch object, running
 * frames and reading the rig's yaw. The first tests cover play: dragging, snapping to a quarter
 * turn, coasting and stopping. The later ones cover the finish views, which start from the
 * session's trackComplete value and the chosen view name. Frames matter throughout, since a
 * written value takes effect only when a frame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/LevelSessionFixture.h"

namespace loopvard {
namespace {

class CameraManagerTest : public test::LevelSessionTest {
protected:
    // The yaw is set before the touch movement is reset, so the swipe state starts over from the
    // new angle rather than from the one the level opened with.
    void OpenAtRest(float yaw) {
        Open();
        Run(3);
        rig->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        rig->ResetCameraTouchMovement();
    }
    float RigYaw() const { return rig->transform()->eulerAngles().y; }
    // A drag of `degrees` and its release at `speed` degrees per second.
    void Flick(float degrees, float speed, bool autoSwipe) {
        // The drag is applied by the one frame run here, so the yaw read straight after a Flick is
        // the dragged angle. The release is only written, and acts in the next frame the caller
        // runs.
        touch->autoSwipeEnabled = autoSwipe;
        touch->activeHorizontalSwipe = true;
        touch->scrollDistanceInDegrees = degrees;
        Run(1);
        touch->activeHorizontalSwipe = false;
        touch->swipeSpeed = speed;
    }
};

TEST_F(CameraManagerTest, ANegativeFlickFromRestSnapsTheShortWayToTheQuarterBelow) {
    OpenAtRest(0);
    Flick(-10, -60, true);
    // Yaw is read in the range 0 to 360, so 10 degrees below 0 shows as 350.
    EXPECT_NEAR(RigYaw(), 350.0f, 1e-3f);
    float lowest = 360.0f;
    int frames = 0;
    Run(1);
    EXPECT_TRUE(rig->moveToNextOrdinal);
    // The frame cap ends the loop if the snap never settles.
    while (rig->moveToNextOrdinal && frames < 120) {
        Run(1);
        ++frames;
        lowest = std::min(lowest, RigYaw());
        // Catches two errors: overshooting 270 by more than half a degree, and turning the long
        // way, which would pass through 0.
        EXPECT_GE(RigYaw(), 269.5f);
    }
    EXPECT_FALSE(rig->moveToNextOrdinal);
    EXPECT_NEAR(RigYaw(), 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->currentOrdinalRotationAngle, 270.0f);
    // A quick settle: the snap starts at 270 degrees per second with a 1/6 s smooth time.
    EXPECT_LT(frames, 60);
    // The next flick goes on from the new rest quarter.
    Flick(-5, -60, true);
    Run(90);
    EXPECT_NEAR(RigYaw(), 180.0f, 1e-3f);
}

TEST_F(CameraManagerTest, AFlickSnapsNextToTheRestQuarterNotTheDraggedAngle) {
    OpenAtRest(90);
    // Rounding 160 to the nearest quarter first would make 180 the rest angle and send the snap on
    // to 270.
    Flick(70, 60, true);  // dragged to 160
    Run(90);
    EXPECT_NEAR(RigYaw(), 180.0f, 1e-3f);
}

TEST_F(CameraManagerTest, ASlowReleaseWithAutoSwipeStaysWhereTheDragLeftIt) {
    OpenAtRest(0);
    Flick(12, 20, true);  // doubled: 40, not above the snap speed
    Run(30);
    EXPECT_NEAR(RigYaw(), 12.0f, 1e-3f);
    EXPECT_FALSE(rig->moveToNextOrdinal);
    EXPECT_FALSE(rig->coasting);
}

TEST_F(CameraManagerTest, WithoutAutoSwipeTheViewCoastsAndATouchStopsIt) {
    OpenAtRest(0);
    Flick(10, 90, false);
    Run(2);
    EXPECT_TRUE(rig->coasting);
    const float early = RigYaw();
    Run(6);
    const float later = RigYaw();
    EXPECT_GT(later, early);
    EXPECT_LT(rig->swipeSpeed, 90.0f);
    // The view was still turning up to here, so an unchanged yaw five frames later shows that the
    // stop worked.
    rig->StopCoasting();
    Run(5);
    EXPECT_NEAR(RigYaw(), later, 1e-3f);
}

TEST_F(CameraManagerTest, SwipesDoNotTurnACompletedLevel) {
    OpenAtRest(0);
    session->trackComplete = 1;
    Flick(30, 0, true);
    EXPECT_NEAR(RigYaw(), 0.0f, 1e-3f);
}

TEST_F(CameraManagerTest, TheViewButtonCyclesAndSavesEachPress) {
    OpenAtRest(0);
    const std::string first = rig->finishCamType;
    std::vector<std::string> seen;
    for (int press = 0; press < 3; ++press) {
        rig->ChangeViewPress();
        // The save is read back after each press, so a choice written only at the end of the cycle
        // would fail.
        const auto saved = SaveSystem::LoadGameData();
        ASSERT_TRUE(saved);
        ASSERT_TRUE(saved->coasterCompleteCamType);
        EXPECT_EQ(*saved->coasterCompleteCamType, rig->finishCamType);
        seen.push_back(rig->finishCamType);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"RotateFollowCoaster", "StandardRotate", "RideCoaster"}));
    EXPECT_EQ(rig->finishCamType, first);
    EXPECT_TRUE(VolatileGameValues::playerChangedRollerCoasterView);
    // The saved choice holds at the next level's reset.
    values->coasterCompleteCamType = "StandardRotate";
    // The last press left the ride view active, so the reset has to take the name from the stored
    // values.
    rig->ResetCamera();
    EXPECT_EQ(rig->finishCamType, "StandardRotate");
}

TEST_F(CameraManagerTest, ANewPlayerRidesTheCoasterBeforeTheRemoteDefaultArrives) {
    OpenAtRest(0);
    EXPECT_EQ(rig->finishCamType, "RideCoaster");
    EXPECT_EQ(CameraManager::CamNumToString(0), "StandardRotate");
    EXPECT_EQ(CameraManager::CamNumToString(2), "RotateFollowCoaster");
    // A number outside the known views falls back to the ride view.
    EXPECT_EQ(CameraManager::CamNumToString(7), "RideCoaster");
}

TEST_F(CameraManagerTest, TheStandardFinishViewOrbitsTwentyDegreesASecond) {
    OpenAtRest(0);
    rig->finishCamType = "StandardRotate";
    Run(1);  // a step with the level unfinished lets the finish view run
    session->trackComplete = 1;
    const float start = RigYaw();
    // Sixty frames are one second.
    Run(60);
    EXPECT_NEAR(RigYaw() - start, 20.0f, 0.5f);
    EXPECT_NEAR(rig->transform()->position().y, 0.0f, 1e-5f);
}

TEST_F(CameraManagerTest, AResetWhileTheOldLevelIsStillCompleteShowsNoFinishView) {
    OpenAtRest(0);
    session->trackComplete = 1;
    // Unlike the orbit test, no frame runs with the level unfinished after this reset, so the
    // finish view stays held back.
    rig->ResetCamera();
    Run(60);
    EXPECT_NEAR(RigYaw(), 0.0f, 1e-3f);
}

TEST_F(CameraManagerTest, AFailedLevelAlwaysOrbits) {
    OpenAtRest(0);
    rig->finishCamType = "RideCoaster";
    Run(1);
    session->trackComplete = 2;
    Run(10);
    // Failing (2) replaces the chosen view itself, not just the movement.
    EXPECT_EQ(rig->finishCamType, "StandardRotate");
    EXPECT_GT(RigYaw(), 0.0f);
}

}  // namespace
}  // namespace loopvard
