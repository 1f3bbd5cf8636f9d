#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "alloc/CountingAllocator.h"
#include "catalogue/GameLevels.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/CanvasOverlay.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "level/SolvedPoseSearch.h"
#include "scenes/WorldScenes.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NotificationManager.h"
#include "state/GameValues.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The engine as `loopvard --headless` makes it, on one level of a world.
class HeadlessLevel {
public:
    HeadlessLevel() {
        engine.AddSystem(std::make_unique<engine::RenderSystem>(
            std::make_unique<engine::NullRenderBackend>(engine::NullRenderBackend::Frames::Skip)));
        engine.AddSystem(
            std::make_unique<engine::InputSystem>(std::make_unique<engine::NullInputBackend>()));
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine.AddSystem(std::make_unique<engine::NavMeshSystem>());
        engine::AddUISystems(engine);
        engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
        engine.AddSystem(std::make_unique<engine::ParticleSystemUpdater>());
        engine::AddAudioSystem(engine, false);
        engine::AddDesktopPhoneServices(engine);
        engine::AddDesktopRemoteConfig(engine);
        // The world scenes as a first --scene opens them: with the run's services.
        engine.scenes().RegisterScene("SeasidePark", [] {
            CreateRunServices();
            scenes::BuildSeasideParkScene();
        });
        engine.scenes().RegisterScene("PiratesBay", [] {
            CreateRunServices();
            scenes::BuildPiratesBayScene();
        });
        // An earlier game of this process left its own.
        VolatileGameValues::currentWorldNumber = 0;
        VolatileGameValues::difficultyLevel = 0;
        VolatileGameValues::currentLevelNumber = 0;
        VolatileGameValues::firstload = true;
        VolatileGameValues::levelsInWorld.clear();
    }

    // Opens the level, turns and lifts every piece into its solved pose and
    // sends the test car; true once two trains ride.
    bool RideSolved(int world, int difficulty, int level) {
        scenes::SetWorldSceneStart({.difficulty = difficulty, .level = level});
        if (!engine.scenes().LoadScene(world == 1 ? "SeasidePark" : "PiratesBay")) {
            return false;
        }
        Run(3);
        GameManager* session = FindInRoot<GameManager>("RuntimeScripts");
        if (session == nullptr) {
            return false;
        }
        const GameLevelData data = GameLevels::GetLevelData(world, difficulty, level);
        const auto pose = test::FindSolvedPose(data, {.heightMoves = difficulty > 1});
        if (!pose) {
            return false;
        }
        Pose(*session, data, *pose);
        Run(1);
        session->SendTestVehicle();
        engine::Transform* cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
        for (int frame = 0; frame < 60 * 60 && cars->childCount() < 2; ++frame) {
            Run(1);
        }
        return session->trackComplete == 1 && cars->childCount() == 2;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }

private:
    // A piece sunk under another hangs below it in the tree: each record's
    // piece is found by where it was laid, parents posed before children.
    static void Pose(GameManager& session, const GameLevelData& data,
                     const test::SolvedPose& pose) {
        struct Placed {
            engine::Transform* piece;
            std::size_t record;
            int depth;
        };
        engine::Transform* track = session.GetTrackTransform();
        std::vector<Placed> placed;
        for (const BezierCurve* curve :
             track->gameObject()->GetComponentsInChildren<BezierCurve>(true)) {
            engine::Transform* piece = curve->transform();
            for (std::size_t i = 0; i < data.trackCoordinates.size(); ++i) {
                if (engine::Vector3::Distance(piece->position(), data.trackCoordinates[i]) <
                    0.01f) {
                    int depth = 0;
                    for (engine::Transform* up = piece; up != track; up = up->parent()) {
                        ++depth;
                    }
                    placed.push_back({piece, i, depth});
                }
            }
        }
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
        for (const Placed& p : placed) {
            const engine::Vector3 at = data.trackCoordinates[p.record];
            p.piece->SetPositionAndRotation({at.x, pose.height[p.record], at.z},
                                            engine::Quaternion::Euler(0, pose.yaw[p.record], 0));
        }
    }

    static void CreateRunServices() {
        if (GameValues::instance) {
            return;
        }
        engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
        engine::GameObject* firebase = engine::GameObject::Create("FirebaseManager");
        firebase->AddComponent<FirebaseManager>();
        firebase->AddComponent<FirebaseRemoteConfig>();
        engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    }

    test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 7, .persistentDataPath = dir.str()}};
};

TEST(SteadyFrames, AllocateNothingWhileTrainsRide) {
    struct Case {
        const char* name;
        int world, difficulty, level;
    };
    const Case cases[] = {
        {"Seaside Park easy 1", 1, 1, 1},
        {"Pirates Bay hard 19, the heaviest level", 2, 3, 19},
    };
    engine::Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessLevel game;
        ASSERT_TRUE(game.RideSolved(c.world, c.difficulty, c.level));
        // Lists and caches reach their size within the first laps; half a
        // minute of riding covers them.
        game.Run(1800);
        const std::size_t before = test::AllocationCount();
        game.Run(600);
        EXPECT_EQ(test::AllocationCount() - before, 0u);
    }
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace loopvard
