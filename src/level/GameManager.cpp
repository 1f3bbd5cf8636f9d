/*
 * Brings the level session up and finds the objects it works with by name. Awake() registers the
 * session's figures for the state dump and fills the handles from the scene's root objects.
 * Start() then builds a level: the one chosen before the scene opened or, when none was chosen,
 * one worked out from the scene's name and the load values. The object lookups search afresh on
 * each call and can give null, so callers test the result before use.
 */
#include "level/GameManager.h"

#include "builder/BuildManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/render/Camera.h"
#include "hud/CoasterMenuManager.h"
#include "level/LevelBuildRules.h"
#include "level/SceneLookup.h"
#include "menus/GameReviewManager.h"
#include "menus/WorldLoader.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/GameConstants.h"
#include "state/GameValues.h"
#include "state/LoadGame.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

void GameManager::Awake() {
    const engine::Handle<GameManager> self = this;
    engine::Engine::Current().stateDump().Add("level", [self] {
        if (!self) {
            return engine::JsonValue();
        }
        engine::JsonValue v = engine::JsonValue::MakeObject();
        v.Set("world", self->currentWorldNumber);
        v.Set("difficulty", self->currentDifficultyLevel);
        v.Set("level", self->currentLevelNumber);
        v.Set("numberOfMoves", self->numberOfMoves);
        v.Set("movesForThreeStars", self->movesForThreeStars);
        v.Set("trackComplete", self->trackComplete);
        v.Set("piecesOfTrack", self->piecesOfTrack);
        v.Set("trainsOnTrack", self->trainsOnTrack);
        v.Set("pieceSkins", self->PieceSkinsJson());
        return v;
    });
    // The loop has no early exit, so of two roots with the same name the later one sets the
    // handle. An absent root leaves its handle empty, which is why Start() tests before use.
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        const std::string& name = root->name();
        if (name == "LoadingScreenCanvas") {
            worldLoader = root->GetComponentInChildren<WorldLoader>(true);
        } else if (name == "CameraManager") {
            overheadCamera = root->GetComponentInChildren<engine::Camera>(true);
        } else if (name == "Audio") {
            audioManager = root->GetComponentInChildren<AudioManager>(true);
        } else if (name == "RuntimeScripts") {
            gameReviewManager = root->GetComponentInChildren<GameReviewManager>(true);
        }
    }
}

void GameManager::Start() {
    engine::Application::SetTargetFrameRate(60);
    StopAllRoutines();
    currentWorldNumber = VolatileGameValues::currentWorldNumber;
    currentDifficultyLevel = VolatileGameValues::difficultyLevel;
    currentLevelNumber = VolatileGameValues::currentLevelNumber;
    // A 0 in either number means no level was chosen. The other branch then has to supply the
    // numbers, the world sizes and the saved game itself before it can build.
    if (currentWorldNumber != 0 && currentLevelNumber != 0) {
        BuildLevel();
        if (audioManager) {
            if (GameValues::instance && GameValues::instance->musicDisabled) {
                audioManager->TurnOffMusic();
            } else {
                audioManager->TurnOnMusic(0.5f);
            }
        }
    } else {
        const std::string& sceneName = gameObject()->scene().name();
        currentWorldNumber = sceneName.find("Pirates") != std::string::npos ? 2 : 1;
        currentDifficultyLevel = loadDifficulty;
        currentLevelNumber = loadLevel;
        // Appends one entry per world up to the current one, so world 2 adds two entries of 144.
        for (int world = 1; world <= currentWorldNumber; ++world) {
            VolatileGameValues::levelsInWorld.push_back(144);
        }
        if (worldLoader) {
            worldLoader->FadeOutLoadingScreen();
        }
        // Comes before the coin display and the build, so both run after the save has been read.
        LoadGame();
        if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
            menus->UpdatePlayerCoins();
        }
        VolatileGameValues::firstload = false;
        BuildLevel();
    }
    if (audioManager) {
        audioManager->TurnOffChainLift(0.01f);
    }
    if (runInLandscapeMode) {
        if (overheadCamera) {
            overheadCamera->SetOrthographicSize(6.0f);
        }
        if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
            menus->RunInLandscapeMode();
        }
    }
    // Each call adds 0.5 to puzzleTimer, the first after 0.1 s: calls at 0.1, 0.6 and 1.1 s bring
    // it to 1.5.
    InvokeRepeating("HalfSecondEvent", 0.1f, 0.5f, [this] { HalfSecondEvent(); });
    if (GameValues::instance) {
        LowerTicketThreshold(GameConstants::starsToUnlockTickets,
                             GameValues::instance->totalTicketsEarned,
                             GetPlayerTotalStarsGameManager(0));
    }
    FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    // Until the remote values have been fetched, the default of true stands.
    if (firebase != nullptr && firebase->remoteConfigFetched) {
        if (auto* remote = firebase->GetComponent<FirebaseRemoteConfig>()) {
            showRotateInstructions = remote->GetRemoteConfigBoolValue("show_rotate_instructions");
        }
    }
}

// Asks for the last root called Canvas, while GetCanvasXform() uses FindRootObject(), so the two
// may give different objects when several roots share that name.
CoasterMenuManager* GameManager::GetCoasterMenuManager() const {
    engine::GameObject* canvas = FindLastRootObject("Canvas");
    return canvas != nullptr ? canvas->GetComponent<CoasterMenuManager>() : nullptr;
}

engine::GameObject* GameManager::GetCanvasXform() const {
    return FindRootObject("Canvas");
}

engine::Transform* GameManager::GetTrackTransform() const {
    engine::GameObject* scene = FindRootObject("Scene");
    return scene != nullptr ? FindChildNamed(scene->transform(), "Track") : nullptr;
}

BuildManager* GameManager::GetBuildManager() const {
    return GetComponent<BuildManager>();
}

int GameManager::LoadGame() {
    // Inside the class LoadGame names the method, so the component type needs its namespace in
    // front. Without a loader the result is 0.
    auto* loader = FindInRoot<loopvard::LoadGame>("RuntimeScripts");
    return loader != nullptr ? loader->LoadGameData() : 0;
}

engine::Routine GameManager::TurnOffBuilderMenuAfter1Frame() {
    co_await engine::NextFrame{};
    // Looked up after the wait, since a pointer taken before it could be stale a frame later.
    if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
        menus->TurnOnBuilderMenu(false);
    }
}

engine::Transform* GameManager::FirstSceneChild(std::string_view name) const {
    return sceneTransform ? FindChildNamed(sceneTransform, name) : nullptr;
}

engine::Transform* GameManager::LastSceneChild(std::string_view name) const {
    // Goes through every child so that a later match replaces an earlier one: with matches at
    // positions 0 and 3, the one at 3 is returned.
    engine::Transform* last = nullptr;
    if (sceneTransform) {
        for (engine::Transform* child : sceneTransform->children()) {
            if (child->gameObject()->name() == name) {
                last = child;
            }
        }
    }
    return last;
}

}  // namespace loopvard
