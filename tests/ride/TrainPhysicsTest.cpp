/*
 * Checks the speed arithmetic of a single car by writing its pitch, speed and drag fields, calling
 * UpdatePhysics directly and comparing the result with hand-worked values. Speed carries from one
 * call to the next through previousVelocity, so a loop of calls stands for time passing at STEP
 * seconds each. Distance goes into distanceToMove, which the tests read without moving the car.
 * The later tests hand the car the session as gameManager before checking the pass-by sound, the
 * riding view and the slow settings.
 */
#include <cmath>

#include "engine/render/Camera.h"
#include "ride/RideFixture.h"

namespace loopvard {
namespace {

using test::RideFixture;

// Seconds that one UpdatePhysics call integrates over; the expected values below are built on it.
constexpr float STEP = 0.02f;
// Drag deceleration per v squared with the default car: 0.5 * 1.225 * 0.23 / 34.
constexpr float DRAG = 0.5f * 1.225f * 0.23f / 34.0f;

class TrainPhysicsTest : public RideFixture {
protected:
    // The frame runs before a test writes any field, so the component's own start-up cannot
    // overwrite the test's values.
    TrainPhysicsTest() {
        car = engine::GameObject::Create("TestVehicleRoot", cars)->AddComponent<VehicleMovement>();
        Run(1);
    }
    VehicleMovement* car = nullptr;
};

// Pitch is in degrees from 0 to 360: 90 is straight up and 270 straight down, so values above 180
// speed the car up.
struct SpeedCase {
    const char* name;
    float pitch;  // xAngleCenterGravity
    float speed;  // previousVelocity
    float expected;
};

// With the minimum lowered out of the way, one step integrates drag and slope.
TEST_F(TrainPhysicsTest, OneStepFollowsDragAndSlope) {
    // The slope's share of gravity grows evenly with the angle instead of following its sine: 45 /
    // 90 gives 0.5, where the sine would give 0.71. Climbing 45 at speed 10 loses 0.02 * (0.414 +
    // 4.9) = 0.106, which leaves about 9.894.
    const SpeedCase cases[] = {
        {"flat at the start speed", 0, 5.5f, 5.5f - STEP * DRAG * 5.5f * 5.5f},
        {"climbing 45", 45, 10, 10 - STEP * (DRAG * 100 + 0.5f * 9.8f)},
        {"straight up", 90, 10, 10 - STEP * (DRAG * 100 + 9.8f)},
        {"past vertical, 135", 135, 10, 10 - STEP * (DRAG * 100 + 0.5f * 9.8f)},
        {"upside down falling, 225", 225, 10, 10 - STEP * (DRAG * 100 - 0.5f * 9.8f)},
        {"straight down", 270, 10, 10 - STEP * (DRAG * 100 - 9.8f)},
        {"descending 45", 315, 10, 10 - STEP * (DRAG * 100 - 0.5f * 9.8f)},
        {"level as 360", 360, 10, 10 - STEP * DRAG * 100},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        car->minVehicleSpeed = -1000.0f;
        car->xAngleCenterGravity = c.pitch;
        car->previousVelocity = c.speed;
        car->distanceToMove = 0.0f;
        car->UpdatePhysics();
        EXPECT_NEAR(car->vehicleSpeed, c.expected, 1e-4f);
        EXPECT_NEAR(car->previousVelocity, c.expected, 1e-4f);
        // Distance uses the speed after the step, not before it. In the first case that is 0.10995
        // instead of 0.11, a gap wider than the tolerance.
        EXPECT_NEAR(car->distanceToMove, c.expected * STEP, 1e-5f);
    }
}

TEST_F(TrainPhysicsTest, FlatRideSlowsButNeverBelowTheMinimum) {
    car->previousVelocity = 5.5f;
    car->UpdatePhysics();
    // DRAG * 5.5 * 5.5 is 0.1253, the deceleration of the first step.
    EXPECT_NEAR((5.5f - car->vehicleSpeed) / STEP, 0.1253f, 0.001f);
    // Drag alone takes about 30 seconds, or 1,500 steps, to bring 5.5 down to 3.25, so 20,000
    // steps leave a long stretch resting on the minimum.
    for (int i = 0; i < 20000; ++i) {
        car->UpdatePhysics();
    }
    EXPECT_FLOAT_EQ(car->vehicleSpeed, 3.25f);
}

TEST_F(TrainPhysicsTest, AClimbSettlesAtTheMinimumWithTheChainOn) {
    car->previousVelocity = 5.5f;
    car->xAngleCenterGravity = 30;
    int steps = 0;
    // At 30 degrees the car loses about 3.36 a second, so the chain engages after some 26 steps.
    // The bound of 1000 ends the loop if it does not.
    while (!car->liftChainOn && steps < 1000) {
        car->UpdatePhysics();
        ++steps;
    }
    ASSERT_TRUE(car->liftChainOn);
    EXPECT_LT(car->vehicleSpeed - 3.25f, 0.5f);
    EXPECT_TRUE(car->vehicleHasBeenPulledUpLift);
    for (int i = 0; i < 200; ++i) {
        car->UpdatePhysics();
    }
    EXPECT_FLOAT_EQ(car->vehicleSpeed, 3.25f);
    EXPECT_TRUE(car->liftChainOn);
}

// The chain comes on below the minimum + 0.5 and goes off only above the minimum + 0.55.
TEST_F(TrainPhysicsTest, ChainLiftHasHysteresis) {
    // 3.76 appears twice with opposite results: between 3.75 and 3.80 the chain keeps the state it
    // had, so chainBefore decides.
    const struct {
        bool chainBefore;
        float speed;
        bool chainAfter;
    } cases[] = {
        {false, 3.74f, true}, {false, 3.76f, false}, {true, 3.76f, true},
        {true, 3.79f, true},  {true, 3.81f, false},
    };
    for (const auto& c : cases) {
        car->liftChainOn = c.chainBefore;
        car->xAngleCenterGravity = 0;
        car->carDragCoefficient = 0;  // hold the speed exactly
        car->previousVelocity = c.speed;
        car->UpdatePhysics();
        EXPECT_EQ(car->liftChainOn, c.chainAfter) << c.speed << " from " << c.chainBefore;
    }
}

TEST_F(TrainPhysicsTest, ADescentReachesTerminalSpeedAndTheCapHolds) {
    car->previousVelocity = 3.25f;
    car->xAngleCenterGravity = 330;  // 30 degrees down
    for (int i = 0; i < 5000; ++i) {
        car->UpdatePhysics();
    }
    // Speed settles where drag equals the slope's pull: 30 / 90 of 9.8 is 3.27, and the root of
    // 3.27 / DRAG is about 28.1.
    EXPECT_NEAR(car->vehicleSpeed, std::sqrt(9.8f / 3.0f / DRAG), 0.05f);

    // One step of drag takes only about 1.9 off 150, so the exact 100 comes from the cap.
    car->previousVelocity = 150;
    car->UpdatePhysics();
    EXPECT_FLOAT_EQ(car->vehicleSpeed, 100);
}

TEST_F(TrainPhysicsTest, PassBySoundOnlyAfterTheChainHasPulledTheCar) {
    car->gameManager = session;
    car->previousVelocity = 8;
    car->UpdatePhysics();
    EXPECT_FALSE(session->coasterSoundTimeout);
    // The speed is set back to 8 as well, so the flag is the one input that differs between the
    // two calls.
    car->vehicleHasBeenPulledUpLift = true;
    car->previousVelocity = 8;
    car->UpdatePhysics();
    EXPECT_TRUE(session->coasterSoundTimeout);
}

TEST_F(TrainPhysicsTest, RidingViewCoversSixtyPercent) {
    car->gameManager = session;
    engine::GameObject* view = engine::GameObject::Create("VehicleCamera");
    auto* camera = view->AddComponent<engine::Camera>();
    session->vehicleCamera = camera;
    const struct {
        bool enabled;
        float share;
    } cases[] = {{true, 0.6f}, {false, 1.0f}};
    // The same camera is switched through its enabled flag. At speed 5 a step adds 0.1, or 0.06
    // while the riding view is on.
    for (const auto& c : cases) {
        camera->SetEnabled(c.enabled);
        car->distanceToMove = 0;
        car->carDragCoefficient = 0;
        car->previousVelocity = 5;
        car->UpdatePhysics();
        EXPECT_NEAR(car->distanceToMove, 5 * STEP * c.share, 1e-6f) << c.enabled;
    }
}

TEST_F(TrainPhysicsTest, SlowSettingsByLevel) {
    car->gameManager = session;
    // The slow gravities are 9.8 / 8 and 9.8 / 6. The last row repeats the first row's level with
    // the setting off, and since it follows slow rows it also shows the normal values coming back.
    const struct {
        int world, difficulty, level;
        bool enable;
        float speed, gravity;
    } cases[] = {
        {1, 1, 4, true, 0.8f, 1.225f},
        {1, 1, 5, true, 1.2f, 1.6333333f},
        {2, 1, 4, true, 1.2f, 1.6333333f},
        {1, 1, 4, false, 3.25f, 9.8f},
    };
    for (const auto& c : cases) {
        session->currentWorldNumber = c.world;
        session->currentDifficultyLevel = c.difficulty;
        session->currentLevelNumber = c.level;
        car->SlowCarDown(c.enable);
        EXPECT_EQ(car->carTravellingSlow, c.enable);
        EXPECT_FLOAT_EQ(car->minVehicleSpeed, c.speed);
        EXPECT_FLOAT_EQ(car->initialCarVelocity, c.speed);
        EXPECT_FLOAT_EQ(car->gravityAcceleration, c.gravity);
    }
}

TEST_F(TrainPhysicsTest, SlowSettingsEndOnceTheLevelIsSolved) {
    car->gameManager = session;
    car->SlowCarDown(true);
    Run(2);
    EXPECT_TRUE(car->carTravellingSlow);
    // The test does not call SlowCarDown(false): the car notices the solved track during its own
    // frame update and restores the normal values itself.
    session->trackComplete = 1;
    Run(1);
    EXPECT_FALSE(car->carTravellingSlow);
    EXPECT_FLOAT_EQ(car->minVehicleSpeed, 3.25f);
    EXPECT_FLOAT_EQ(car->gravityAcceleration, 9.8f);
}

}  // namespace
}  // namespace loopvard
