/*
 * Plays one level from scene load to the loss of its train, with the session and physics running,
 * to show that the loss is counted once. The level is picked through static values, so these must
 * be set before the scene loads. After a short start-up the test steps frame by frame until the
 * coaster count changes or the time limit runs out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "ride/VehicleMovement.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// The level a world scene opens is chosen through the run's shared values.
struct ChosenLevel {
    ChosenLevel(int world, int difficulty, int level) {
        VolatileGameValues::currentWorldNumber = world;
        VolatileGameValues::difficultyLevel = difficulty;
        VolatileGameValues::currentLevelNumber = level;
    }
    // Static values would carry over into the next test. The object is declared before the engine,
    // so this runs after the engine is gone.
    ~ChosenLevel() {
        VolatileGameValues::currentWorldNumber = 0;
        VolatileGameValues::currentLevelNumber = 0;
    }
};

// The first loose-coaster level, unsolved, run by the level session's own loop.
TEST(LooseCoasterLevelTest, ASlowLooseTrainRunsOffTheUnsolvedTrackAndIsLost) {
    const ChosenLevel chosen(1, 1, 4);
    test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    scenes::RegisterWorldScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene("SeasidePark"));
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(1.0f / 60.0f);
        }
    };
    run(3);
    auto* session = FindInRoot<GameManager>("RuntimeScripts");
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(session->GetCurrentGameType(), "LooseCoaster");
    engine::Transform* cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
    ASSERT_GT(cars->childCount(), 0) << "a loose coaster leaves at once";
    // A handle rather than a plain pointer, because the car can vanish during the run and must be
    // tested before each use.
    engine::Handle<VehicleMovement> lead =
        cars->GetChild(0)->gameObject()->GetComponent<VehicleMovement>();
    run(2);
    ASSERT_TRUE(lead);
    EXPECT_TRUE(lead->carTravellingSlow);
    EXPECT_FLOAT_EQ(lead->minVehicleSpeed, 0.8f);
    EXPECT_FLOAT_EQ(lead->gravityAcceleration, 1.225f);

    const int coastersBefore = session->numberOfCoasters;
    bool flew = false;
    // The limit is 3600 frames, one minute of play.
    for (int frame = 0; frame < 60 * 60 && session->numberOfCoasters == coastersBefore; ++frame) {
        // Kept from frame to frame, because the car's own flag cannot be read once the car is
        // gone.
        flew = flew || (lead && lead->carInFlight);
        run(1);
    }
    EXPECT_TRUE(flew);
    EXPECT_EQ(session->numberOfCoasters, coastersBefore - 1) << "the whole train counts once";
    EXPECT_EQ(session->trackComplete, 0);
}

}  // namespace
}  // namespace loopvard
