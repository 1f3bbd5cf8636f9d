#include "level/GameManager.h"

#include <algorithm>
#include <initializer_list>

#include "builder/BuildManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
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
        for (int world = 1; world <= currentWorldNumber; ++world) {
            VolatileGameValues::levelsInWorld.push_back(144);
        }
        if (worldLoader) {
            worldLoader->FadeOutLoadingScreen();
        }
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
    InvokeRepeating("HalfSecondEvent", 0.1f, 0.5f, [this] { HalfSecondEvent(); });
    if (GameValues::instance) {
        LowerTicketThreshold(GameConstants::starsToUnlockTickets,
                             GameValues::instance->totalTicketsEarned,
                             GetPlayerTotalStarsGameManager(0));
    }
    FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    if (firebase != nullptr && firebase->remoteConfigFetched) {
        if (auto* remote = firebase->GetComponent<FirebaseRemoteConfig>()) {
            showRotateInstructions = remote->GetRemoteConfigBoolValue("show_rotate_instructions");
        }
    }
}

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
    auto* loader = FindInRoot<loopvard::LoadGame>("RuntimeScripts");
    return loader != nullptr ? loader->LoadGameData() : 0;
}

engine::Routine GameManager::TurnOffBuilderMenuAfter1Frame() {
    co_await engine::NextFrame{};
    if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
        menus->TurnOnBuilderMenu(false);
    }
}

void GameManager::DestroyAllCars(engine::Transform* carsTransform) {
    for (engine::Transform* car : carsTransform->children()) {
        engine::Destroy(car->gameObject());
    }
    if (audioManager) {
        audioManager->TurnOffChainLift(1.5f);
        audioManager->FadeOutCoasterScreams();
    }
    trainsOnTrack = 0;
    coastersLaunched = 0;
    trainTimer = 1000.0f;
}

void GameManager::PlaceNewTrain(bool leadCar, int trainsOnTrackNow, int spawnTrackNumber,
                                const std::string& gameType) {
    // The car's drive settings (lead car, skin, count, spawn piece) are the
    // coaster car's to take; here the train is only put under "Cars".
    (void)leadCar;
    (void)trainsOnTrackNow;
    (void)spawnTrackNumber;
    (void)gameType;
    engine::Transform* parent = LastSceneChild("Cars");
    if (parent == nullptr) {
        parent = transform();
    }
    if (rideVehicle1Prefab) {
        engine::Instantiate(rideVehicle1Prefab, engine::Vector3::zero(),
                            engine::Quaternion::identity(), parent);
    }
}

int GameManager::EarnedStarsInWorld(int worldNumber, int starsEarnedThisLevel) const {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return 0;
    }
    if (worldNumber == 3) {
        return values->creatorsPlaceTotalStars +
               (currentLevelNumber == BUILDER_LEVEL_NUMBER ? starsEarnedThisLevel : 0);
    }
    const auto& stars = worldNumber == 1 ? values->seaSideLevelStars : values->piratesBayLevelStars;
    const bool playingThisWorld = worldNumber == currentWorldNumber;
    bool entryFound = false;
    int total = 0;
    for (const auto& entry : stars) {
        const bool current = playingThisWorld && entry[0] == currentDifficultyLevel &&
                             entry[1] == currentLevelNumber;
        if (current) {
            entryFound = true;
            total += std::max(entry[2], starsEarnedThisLevel);
        } else {
            total += entry[2];
        }
    }
    if (playingThisWorld && !entryFound) {
        total += starsEarnedThisLevel;
    }
    return total;
}

int GameManager::GetPlayerTotalStarsGameManager(int starsEarnedInThisLevel) const {
    int total = 0;
    for (int world = 1; world <= GameConstants::totalWorldsInGame; ++world) {
        total += EarnedStarsInWorld(world, starsEarnedInThisLevel);
    }
    return total;
}

void GameManager::BringBackPuzzleMusic() {
    if (!audioManager) {
        return;
    }
    if (!(GameValues::instance && GameValues::instance->musicDisabled)) {
        audioManager->TurnOnMusic(1.0f);
    }
    AudioManager& audio = *audioManager;
    const auto playOnly =
        [](const engine::Handle<engine::AudioSource>& play,
           std::initializer_list<const engine::Handle<engine::AudioSource>*> stop) {
            if (!play || play->isPlaying()) {
                return;
            }
            play->Play();
            for (const auto* source : stop) {
                if (*source)
                    (*source)->Stop();
            }
        };
    if (GetCurrentGameType() == "LooseCoaster") {
        playOnly(audio.bonusBackgroundMusic,
                 {&audio.seaSideBackgroundMusic, &audio.piratesBackgroundMusic});
    } else if (currentWorldNumber == 2) {
        playOnly(audio.piratesBackgroundMusic, {&audio.bonusBackgroundMusic});
    } else if (currentWorldNumber == 1) {
        playOnly(audio.seaSideBackgroundMusic, {&audio.bonusBackgroundMusic});
    }
}

engine::Transform* GameManager::FirstSceneChild(std::string_view name) const {
    return sceneTransform ? FindChildNamed(sceneTransform, name) : nullptr;
}

engine::Transform* GameManager::LastSceneChild(std::string_view name) const {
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
