/*
 * Drives the ride button through the opened builder and watches what it does to the builder state,
 * the session's trackComplete, the menu containers and the cars in the scene. One test rides a
 * closed circuit and stops again, one sends a test train along an unfinished track, and one loads
 * an open coaster that claims to be further along than it is. OpenRideBuilder has to come first,
 * because the menu pointer is looked up in the scene it opens.
 */
#include <gtest/gtest.h>

#include "builder/BuilderFixture.h"
#include "builder/BuilderMenuManager.h"
#include "builder/CoasterSlotFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "state/VolatileGameValues.h"

namespace loopvard {
namespace {

class BuilderMenuRide : public test::BuilderTest {
protected:
    void OpenRideBuilder() {
        OpenBuilder();
        menu = FindInRoot<BuilderMenuManager>("Canvas");
        ASSERT_NE(menu, nullptr);
    }
    // The sixteen presses close the loop, which callers confirm by the state having moved on to
    // "PlacingNature".
    void BuildSeasideCircuit() {
        StartSeasideTrack();
        for (const char* type :
             {"TurnRight", "Straight", "TurnRight", "Straight", "Straight", "Straight", "TurnLeft",
              "TurnLeft", "TrackUp", "Straight", "TurnLeft", "TrackDown", "Straight", "TrackDown",
              "Straight", "TurnRight"}) {
            Press(type);
        }
    }
    engine::Transform* MenuPart(const char* path) { return menu->transform()->Find(path); }
    std::string RideLabel() {
        return MenuPart("UpperRightButtonContainer/LaunchCoasterButton")
            ->gameObject()
            ->GetComponentInChildren<engine::Text>(true)
            ->text;
    }
    int Cars() { return SceneChild("Cars")->childCount(); }
    bool UndoOn() {
        return FindRootObject("Canvas")
            ->transform()
            ->Find("BuilderMenu/LowerLeftButtonContainer/UndoButton")
            ->gameObject()
            ->GetComponent<engine::Button>()
            ->interactable;
    }

    BuilderMenuManager* menu = nullptr;
};

TEST_F(BuilderMenuRide, ARideStartsOnTheCircuitAndStopUndoesIt) {
    OpenRideBuilder();
    BuildSeasideCircuit();
    ASSERT_EQ(builder->builderState, "PlacingNature");
    menu->CameraPress();  // to the top-down preset
    Run(240);
    ASSERT_EQ(menu->builderCamTargetIndex, 1);

    Press("Ride");
    EXPECT_EQ(builder->builderState, "RidingCoaster");
    EXPECT_EQ(session->trackComplete, 1);
    EXPECT_EQ(RideLabel(), "STOP");
    // The build buttons go away for the ride, but the container holding the ride button stays,
    // since the same button has to stop the ride.
    EXPECT_FALSE(MenuPart("LowerRightContainer")->gameObject()->activeSelf());
    EXPECT_TRUE(MenuPart("UpperRightButtonContainer")->gameObject()->activeSelf());
    Run(240);
    EXPECT_GT(Cars(), 0) << "trains launched";

    Press("Ride");
    EXPECT_EQ(builder->builderState, "PlacingNature");
    EXPECT_EQ(session->trackComplete, 0);
    EXPECT_EQ(RideLabel(), "RIDE!");
    EXPECT_TRUE(MenuPart("LowerRightContainer")->gameObject()->activeSelf());
    Run(240);
    EXPECT_EQ(Cars(), 0);
    engine::Camera* camera = engine::Camera::main();
    EXPECT_LT(engine::Quaternion::Angle(camera->transform()->localRotation(),
                                        engine::Quaternion::Euler(menu->buildingCameraAngleV3s[1])),
              0.05f)
        << "back at the preset chosen before the ride";
}

TEST_F(BuilderMenuRide, ATestTrainHoldsTheButtonsUntilItCrashesAndCoolsDown) {
    OpenRideBuilder();
    StartSeasideTrack();
    Press("TurnRight");
    Press("Straight");
    ASSERT_EQ(builder->builderState, "PlacingTrack");
    Press("Ride");
    EXPECT_EQ(Cars(), 1);
    EXPECT_EQ(Buttons(), "-----");
    EXPECT_FALSE(UndoOn());
    EXPECT_EQ(RideLabel(), "RIDE!") << "no ride on an open track";
    Run(30);
    // Sampled half a second after launch. A press that launched again would raise the value, so
    // the smaller reading below shows that the countdown simply went on.
    const float cooldown = menu->coasterLaunchCooldown;
    Press("Ride");  // within 1.5 s: nothing
    EXPECT_LE(Cars(), 1);
    EXPECT_LT(menu->coasterLaunchCooldown, cooldown);
    // The limit of 900 frames, 15 seconds at 60 per second, turns a crash that never comes into a
    // failure instead of a hang.
    int frames = 0;
    while (!UndoOn() && frames < 900) {
        Run(1);
        ++frames;
    }
    EXPECT_TRUE(UndoOn()) << "the crash hands the buttons back";
    EXPECT_NE(Buttons(), "-----");
}

TEST_F(BuilderMenuRide, AnOpenCoasterRebuiltInPlacingNatureGetsOnlyATestTrain) {
    OpenRideBuilder();
    PlayerCoasterData c;
    c.worldNumber = 1;
    c.builderState = "PlacingNature";
    c.depotPosition = {4, -0.2f, -2};
    c.completeLoopPos = {4, 0.5f, -1};
    // The three lists run in parallel, one entry per piece. Two pieces cannot close a loop, so the
    // stored state "PlacingNature" contradicts the track.
    c.trackTypeList = {"Straight", "Turn"};
    c.trackPositionList = {{4, 0.3f, -2}, {4, 0.3f, -4}};
    c.trackRotationList = {{0, 0, 0}, {0, 0, 0}};
    ASSERT_TRUE(CoasterSlotFile::Write(1, CoasterSaveData(c)));
    VolatileGameValues::builderLoadedFromSlot = 1;
    ASSERT_TRUE(engine.scenes().LoadScene("SeasideParkWithPlayer"));
    Run(3);
    // The slot number is global and outlives the scene, so it is cleared once the load has used
    // it.
    VolatileGameValues::builderLoadedFromSlot = 0;
    // Loading replaced the scene's objects, so the pointers taken from the first scene must be
    // looked up again before use.
    builder = FindInRoot<BuildManager>("RuntimeScripts");
    session = FindInRoot<GameManager>("RuntimeScripts");
    menu = FindInRoot<BuilderMenuManager>("Canvas");
    ASSERT_EQ(builder->builderState, "PlacingNature");
    menu->RideButtonPressed();
    EXPECT_EQ(builder->builderState, "PlacingNature");
    EXPECT_EQ(session->trackComplete, 0);
    EXPECT_EQ(RideLabel(), "RIDE!");
    Run(1);
    EXPECT_EQ(Cars(), 1) << "a test train instead";
}

}  // namespace
}  // namespace loopvard
