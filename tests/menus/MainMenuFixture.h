/*
 * Runs the real main menu without a window, so tests can drive it with scripted touches and read
 * the resulting scene objects. A test normally saves a player, opens the menu and then alternates
 * input with frames; nothing moves unless Run is called. Touches are queued under a frame number
 * and reach the engine when that frame polls its input. The game keeps part of its state in static
 * fields, so the fixture resets those before each test, and the save file lives in a folder of the
 * fixture's own.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/EventSystem.h"
#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"
#include "menus/WorldLoader.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RunServices.h"
#include "scenes/WorldScenes.h"
#include "services/FirebaseManager.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard::test {

// Input a test feeds by frame: each action runs when its frame is sampled.
class MenuInput : public engine::InputBackend {
public:
    using Action = std::function<void(engine::InputState&)>;
    // The frame is an absolute number, normally taken from NextFrame. An action queued for a frame
    // already past runs at the next poll.
    void At(std::int64_t frame, Action action) { queue_.emplace_back(frame, std::move(action)); }
    void Poll(engine::InputState& state, std::int64_t frame) override {
        // Actions that are not yet due are moved here in their old order and become the new queue,
        // so each action runs once.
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

// The app's systems headless, the game's scenes and a data folder; a test
// writes the player it needs, then opens the main menu as the app starts.
class MainMenuTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Static fields outlive a test within the same process, so they are put back here; otherwise a
    // level chosen in one test would show up in the next.
    MainMenuTest() {
        VolatileGameValues::currentWorldNumber = 0;
        VolatileGameValues::difficultyLevel = 0;
        VolatileGameValues::currentLevelNumber = 0;
        VolatileGameValues::firstload = true;
        VolatileGameValues::levelsInWorld.clear();
        SaveSystem::saveFileOpen = false;
        SaveSystem::saveFileGuarded = false;
        engine.AddSystem(std::make_unique<engine::RenderSystem>(
            std::make_unique<engine::NullRenderBackend>(engine::NullRenderBackend::Frames::Skip)));
        auto feed = std::make_unique<MenuInput>();
        // The raw pointer is taken before the feed is moved into the input system, which owns it
        // from then on. It is valid only as long as the engine.
        input = feed.get();
        engine.AddSystem(std::make_unique<engine::InputSystem>(std::move(feed)));
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::AddUISystems(engine);
        engine.AddSystem(std::make_unique<engine::AnimatorSystem>());
        engine::AddAudioSystem(engine, false);
        engine::AddDesktopPhoneServices(engine);
        engine::AddDesktopRemoteConfig(engine);
        engine.scenes().RegisterScene("MainMenu", [] {
            scenes::CreateRunServicesOnce();
            scenes::BuildMainMenuScene();
        });
        scenes::RegisterWorldScenes(engine.scenes());
    }

    // Opens the main menu and runs `frames` frames (3 lay it out and build the pages).
    void OpenMenu(int frames = 4) {
        ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
        Run(frames);
        // The manager exists only once the scene is loaded, so menu stays null until this point
        // and tests must not use it earlier.
        menu = FindInRoot<MainMenuManager>("RuntimeScripts");
        ASSERT_NE(menu, nullptr);
    }

    // A player state written as the game saves it, before the menu reads it.
    void SavePlayer(const std::function<void(GameValues&)>& edit) {
        engine::GameObject* holder = engine::GameObject::Create("SavedPlayer");
        auto* values = holder->AddComponent<GameValues>();
        // These values give a usable player; edit runs after them, so a test can override any of
        // them and needs to name only what it cares about.
        values->hintsAvailable = 10;
        values->unlockedCoasterCars = {"StandardBlue"};
        values->coasterCarCounts = {2};
        values->lastCarUsed = "StandardBlue";
        values->unlockedTracks = {"WhiteSleeperMetalSupports"};
        values->lastTrackUsed = "WhiteSleeperMetalSupports";
        values->gameDataRevision = 5;
        edit(*values);
        ASSERT_TRUE(SaveSystem::SaveGameData(*values));
        // The holder serves only to write the file. It is destroyed and a frame is run, so the
        // menu later works with its own loaded GameValues.
        engine::Destroy(holder);
        Run(1);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }
    // The number of the first frame that the next Run will process, which is where new input has
    // to be queued.
    std::int64_t NextFrame() const { return engine::Time::frameCount() + 1; }
    std::string Scene() { return engine.scenes().GetActiveScene().name(); }
    engine::Transform* Canvas() { return FindRootObject("Canvas")->transform(); }
    // Gives nullptr for a path that does not exist; many callers use the result directly, so a
    // renamed scene object shows up there.
    engine::Transform* At(const std::string& path) {
        engine::GameObject* found = engine::GameObject::FindByPath(path);
        return found != nullptr ? found->transform() : nullptr;
    }

    // A press and release on the object at `path`, now.
    void Tap(const std::string& path) {
        // The point is worked out from the current layout, so the object must already be laid out
        // and in place when Tap is called.
        const auto point = engine::ResolveUIPoint(path);
        ASSERT_TRUE(point.has_value()) << path;
        const engine::Vector2 p = *point;
        const std::int64_t frame = NextFrame();
        input->At(frame, [p](engine::InputState& s) { s.TouchDown(0, p); });
        input->At(frame + 1, [p](engine::InputState& s) { s.TouchUp(0, p); });
        // Two frames cover the press and the release and no more; a test that waits for a scroll
        // or a scene change has to run further frames itself.
        Run(2);
    }

    // Declared before the engine because members are initialized in order and the engine's options
    // read its path; it is also destroyed after the engine.
    TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 5, .persistentDataPath = dir.str()}};
    MenuInput* input = nullptr;
    MainMenuManager* menu = nullptr;
};

}  // namespace loopvard::test
