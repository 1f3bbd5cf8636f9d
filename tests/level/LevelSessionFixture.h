/*
 * Gives level tests a running game session that they step by hand. The constructor adds the engine
 * systems and resets static game state, Open loads a scene and finds its scripts, and Run advances
 * time in fixed frames. Input queued with FrameInput::At reaches the game through the InputSystem
 * when Run gets to its frame. Open must come before Track, Place or LayThreePieces, since these go
 * through session, which is null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/PhoneServices.h"
#include "level/CameraManager.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "level/TouchHandler.h"
#include "scenes/WorldScenes.h"
#include "services/FirebaseManager.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard::test {

// Input a test feeds by frame: each action runs when its frame is sampled.
class FrameInput : public engine::InputBackend {
public:
    using Action = std::function<void(engine::InputState&)>;
    // Entries need not be queued in frame order. One whose frame has already passed runs at the
    // next poll.
    void At(std::int64_t frame, Action action) { queue_.emplace_back(frame, std::move(action)); }
    // Runs the due actions in the order they were queued and keeps the rest, so each action runs
    // once.
    void Poll(engine::InputState& state, std::int64_t frame) override {
        std::vector<std::pair<std::int64_t, Action>> later;
        for (auto& [due, action] : queue_) {
            if (due <= frame) {
                action(state);
            } else {
                later.emplace_back(due, std::move(action));
            }
        }
        queue_ = std::move(later);
    }

private:
    std::vector<std::pair<std::int64_t, Action>> queue_;
};

// A headless world scene ("SeasidePark", or "PiratesBay" for world 2) with
// physics, fed input and a fresh player; the test lays its own pieces under
// "Track".
class LevelSessionTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    LevelSessionTest() {
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        auto feed = std::make_unique<FrameInput>();
        // The raw pointer is taken before the move, because the InputSystem owns the feed
        // afterwards. It must not be deleted here.
        input = feed.get();
        engine.AddSystem(std::make_unique<engine::InputSystem>(std::move(feed)));
        engine::AddDesktopPhoneServices(engine);
        // These flags are static and outlive a single test, so each fixture sets them again to
        // keep tests independent of their order.
        SaveSystem::saveFileOpen = false;
        VolatileGameValues::playerChangedRollerCoasterView = false;
        // A level is chosen in the main menu, whose start has cleared the flag.
        VolatileGameValues::firstload = false;
    }

    // The level choice is written before the scene loads, because the scene's builder reads
    // currentWorldNumber to decide which world to build. The ASSERT checks leave only this
    // function, so a test goes on after a failed Open unless it checks for that itself.
    void Open(int difficulty = 1, int level = 1, int world = 1) {
        VolatileGameValues::currentWorldNumber = world;
        VolatileGameValues::difficultyLevel = difficulty;
        VolatileGameValues::currentLevelNumber = level;
        scenes::RegisterWorldScenes(engine.scenes());
        engine.scenes().RegisterScene("SeasideParkWithPlayer", [] {
            // Created only when no instance exists, so loading the scene again does not add a
            // second set of values.
            if (!GameValues::instance) {
                engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
                engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
            }
            if (VolatileGameValues::currentWorldNumber == 2) {
                scenes::BuildPiratesBayScene();
            } else {
                scenes::BuildSeasideParkScene();
            }
        });
        ASSERT_TRUE(engine.scenes().LoadScene("SeasideParkWithPlayer"));
        // The scripts are looked up after two frames, once the loaded scene has had time to start.
        Run(2);
        session = FindInRoot<GameManager>("RuntimeScripts");
        touch = FindInRoot<TouchHandler>("RuntimeScripts");
        rig = FindInRoot<CameraManager>("CameraManager");
        values = GameValues::instance;
        ASSERT_NE(session, nullptr);
        ASSERT_NE(values, nullptr);
        // Removes the level the scene built for itself, so that a test finds only the pieces it
        // lays.
        session->ClearPreviousLevel();
        Run(1);
        // The level numbers stand as asked even where the catalogue has no record.
        session->currentDifficultyLevel = difficulty;
        session->currentLevelNumber = level;
    }

    // Steps whole frames of 1/60 s: Run(30) is half a second of game time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }
    // The frame number the next RunFrame samples.
    std::int64_t NextFrame() const { return engine::Time::frameCount() + 1; }

    engine::Transform* Track() { return session->GetTrackTransform(); }
    // Sets the piece under Track and then builds its support from the same position and yaw. The
    // type name must fit the recipe, so pass it for anything but a flat straight.
    engine::GameObject* Place(const engine::Recipe& recipe, engine::Vector3 at, float yaw,
                              const std::string& type = "StraightFlat") {
        engine::GameObject* piece =
            engine::Instantiate(recipe, at, engine::Quaternion::Euler(0, yaw, 0), Track());
        session->BuildSupportForTrack(at, piece, yaw, type);
        return piece;
    }
    // A station and two loose pieces, each on its own cell.
    void LayThreePieces() {
        station = Place(session->flatStraightTrack, {0, 0.3f, -4}, 90);
        first = Place(session->flatStraightTrack, {-2, 0.3f, 0}, 0);
        second = Place(session->flatStraightTrack, {2, 0.3f, 2}, 0);
        Run(1);
    }
    static float Yaw(const engine::GameObject* piece) {
        return piece->transform()->eulerAngles().y;
    }

    // Declared before engine on purpose: the engine's options read its path, and members are
    // destroyed in reverse order, so the directory outlives the engine.
    TempDir dir;
    // A fixed seed makes the engine's random choices repeat from run to run.
    engine::Engine engine{engine::EngineOptions{.seed = 5, .persistentDataPath = dir.str()}};
    // None of these pointers owns its object. Apart from input they stay null until Open or
    // LayThreePieces sets them.
    FrameInput* input = nullptr;
    GameManager* session = nullptr;
    TouchHandler* touch = nullptr;
    CameraManager* rig = nullptr;
    GameValues* values = nullptr;
    engine::GameObject* station = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
};

}  // namespace loopvard::test
