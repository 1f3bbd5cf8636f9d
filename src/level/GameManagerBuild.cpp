/*
 * Turns a level record into a playable scene. BuildLevel drives the work: it resets the session
 * counters, fills gameLevelData from the catalogue or the builder, and then places depot, ground
 * tiles, track and scenery. The placement methods read that shared record, so it must be settled
 * before they run, including the move to another difficulty when the requested level does not
 * exist. Pieces are made from the recipes that TrackTemplate and NatureTemplate look up by name,
 * and they hang under fixed scene containers that ClearPreviousLevel empties before the next
 * build.
 */
#include <cstdint>

#include "builder/BuildManager.h"
#include "catalogue/GameLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders.h"
#include "hud/CoasterMenuManager.h"
#include "hud/TutorialManager.h"
#include "level/CameraManager.h"
#include "level/GameManager.h"
#include "level/LevelBuildRules.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "level/TouchHandler.h"
#include "menus/GameReviewManager.h"
#include "services/FirebaseManager.h"
#include "state/GameValues.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

// Tested by exclusion, so an unfamiliar or empty type counts as ordinary. The answer decides both
// whether the depot is shown and whether the first track entry is treated as the fixed station.
bool IsOrdinaryLayout(const std::string& levelType) {
    return levelType != "CrashCourse" && levelType != "Builder";
}

bool ListHolds(const std::vector<std::int32_t>& list, int index) {
    for (std::int32_t entry : list) {
        if (entry == index) {
            return true;
        }
    }
    return false;
}

engine::Quaternion Yaw(float degrees) {
    return engine::Quaternion::Euler(0.0f, degrees, 0.0f);
}

// The station must never turn: no ray may reach any of its colliders. The
// first box collider (the touch target) is switched off; the rest keep their
// contacts with crashing cars but let rays pass.
void MakeUntouchable(engine::GameObject* piece) {
    bool firstBox = true;
    for (engine::Collider* collider : piece->GetComponentsInChildren<engine::Collider>(true)) {
        collider->ignoreRaycasts = true;
        // The cast is tried only until a box is found, so colliders of other shapes that come
        // earlier do not use up the flag, and a second box stays enabled.
        if (firstBox && engine::ComponentAs<engine::BoxCollider>(collider) != nullptr) {
            collider->SetEnabled(false);
            firstBox = false;
        }
    }
}

}  // namespace

// Runs from Update when the buildLevel flag is set, which LoadLevelCoroutine does once its wait is
// over. The order inside matters: reset, record, fallback to another level, screen text, scene,
// then builder set-up.
void GameManager::BuildLevel() {
    // LoadNextLevel ignores presses while this flag is set, so clearing it here is what lets the
    // player leave the new level.
    levelLoadUnderWay = false;
    ClearPreviousLevel();
    if (auto* touch = GetComponentInChildren<TouchHandler>(true)) {
        touch->ResetTouchHandler();
    }
    puzzleTimer = 0.0f;
    // Far above the launch delays used in Update, so the first train need not wait. A circuit of
    // 40 pieces asks for 8 seconds, and 1000 already passes that.
    trainTimer = 1000.0f;
    trackComplete = 0;
    trainsOnTrack = 0;
    numberOfMoves = 0;
    // LostCoaster counts this down and fails the level at zero. It equals the number of loose
    // launches Update allows, so a level ends when the third coaster is lost.
    numberOfCoasters = 3;
    coastersLaunched = 0;

    const bool builderLevel = currentLevelNumber == BUILDER_LEVEL_NUMBER;
    // Zero stands for a blank builder level and other values for a saved layout. The local copy
    // serves the tests further down, and the shared value goes back to zero at the end, so one
    // request serves one build.
    const int builderSlot = VolatileGameValues::builderLoadedFromSlot;
    if (builderLevel) {
        // A fresh record drops the last level's coordinates; without it the placement code below
        // would lay the previous puzzle's pieces into the builder.
        gameLevelData = GameLevelData{};
        gameLevelData.levelType = "Builder";
        if (builderSlot != 0) {
            if (BuildManager* builder = GetBuildManager()) {
                builder->LoadBuilderLevelFromSlot(builderSlot);
            }
        }
    } else {
        gameLevelData = GameLevels::GetLevelData(currentWorldNumber, currentDifficultyLevel,
                                                 currentLevelNumber);
    }
    CoasterMenuManager* menus = GetCoasterMenuManager();
    if (menus != nullptr) {
        menus->SetCounterType(gameLevelData.levelType);
    }

    // LoadNextLevel raises the level number without checking that such a level exists. An empty
    // coordinate list is how the overrun shows up here. The builder is exempt, because a blank
    // layout is normal for it.
    if (gameLevelData.trackCoordinates.empty() && gameLevelData.levelType != "Builder") {
        const GameValues* values = GameValues::instance;
        // Indices taken from saved data are checked before use.
        const auto unlocked = [this](const DifficultyUnlockArray* list) {
            // Worlds count from 1 and the list from 0, so world 2 reads element 1. World 0 gives
            // -1 and counts as locked, as do a missing list and one that is too short.
            const int index = currentWorldNumber - 1;
            return list != nullptr && index >= 0 && index < static_cast<int>(list->size()) &&
                   (*list)[static_cast<std::size_t>(index)];
        };
        currentDifficultyLevel = NextDifficultyPastLastLevel(
            currentDifficultyLevel, unlocked(values ? &values->mediumLevelsUnlockedArray : nullptr),
            unlocked(values ? &values->hardLevelsUnlockedArray : nullptr));
        currentLevelNumber = 1;
        gameLevelData = GameLevels::GetLevelData(currentWorldNumber, currentDifficultyLevel, 1);
    }

    // Stays at its default values when the canvas or the tutorial manager is not found, and the
    // camera code below then works from the default cameraAngle.
    TutorialData tutorial;
    if (engine::GameObject* canvas = GetCanvasXform()) {
        auto* canvasMenus = canvas->GetComponent<CoasterMenuManager>();
        // Tap-to-turn is the puzzle's control; the builder lays pieces instead.
        if (canvasMenus != nullptr && showRotateInstructions && !builderLevel) {
            canvasMenus->HideRotateInstructions(false);
        }
        if (auto* tutorialManager = canvas->GetComponentInChildren<TutorialManager>(true)) {
            tutorial = tutorialManager->TutorialLevel(currentWorldNumber, currentDifficultyLevel,
                                                      currentLevelNumber);
        }
        // Comes after the fallback above, so the label shows the level being built and not the
        // number that ran past the end.
        if (canvasMenus != nullptr) {
            canvasMenus->UpdateLevelText(currentDifficultyLevel, currentLevelNumber);
        }
    }

    BringBackPuzzleMusic();

    showReviewThisLevel = false;
    if (const GameValues* values = GameValues::instance) {
        // Widened to 64 bits before the addition, so a saved counter at the largest 32-bit value
        // cannot overflow.
        const std::int64_t counter = std::int64_t{values->playerLevelCounter} + 1;
        const bool dayPassed =
            (engine::Time::Now() - values->lastTimeReviewRequested).TotalHours() > 24.0;
        // The counter must be at least 7 and divisible by 4, so the first match is 8, then 12 and
        // 16; 7 itself leaves a remainder of 3. The window is loaded now and shown later by
        // LoadNextLevel.
        if (counter >= 7 && counter % 4 == 0 && dayPassed && values->reviewScreenShown) {
            showReviewThisLevel = true;
            if (gameReviewManager) {
                gameReviewManager->LoadReviewWindow();
            }
        }
    }

    const int randomQuarter = engine::Random::Range(0, 4);
    const int quarter = CameraStartQuarter(tutorial.cameraAngle, randomQuarter);
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (root->name() != "CameraManager") {
            continue;
        }
        // The turn is counted from the identity rotation and not from where the camera stood in
        // the last level. Quarter 3 then gives 270 degrees on every build.
        root->transform()->SetRotation(engine::Quaternion::identity());
        root->transform()->Rotate(engine::Vector3::up(), 90.0f * static_cast<float>(quarter));
        if (auto* rig = root->GetComponent<CameraManager>()) {
            rig->ResetCamera();
        }
    }

    movesForThreeStars = gameLevelData.movesForThreeStars;

    const std::string& levelType = gameLevelData.levelType;
    // Three cases follow. Ordinary levels show the depot and hide the ground tiles under it; crash
    // courses and blank builder levels move the depot but keep it hidden; a builder level loaded
    // from a slot leaves the depot alone here.
    if (IsOrdinaryLayout(levelType)) {
        PlaceDepot(gameLevelData.depotCoordinates, gameLevelData.depotRotation, true);
        if (currentWorldNumber == 2) {
            PlaceDepotTiles6x5(gameLevelData.depotCoordinates.x, gameLevelData.depotCoordinates.z);
        } else {
            PlaceDepotTiles5x5(gameLevelData.depotCoordinates.x, gameLevelData.depotCoordinates.z);
        }
    } else if (!(levelType == "Builder" && builderSlot != 0)) {
        PlaceDepot(gameLevelData.depotCoordinates, gameLevelData.depotRotation, false);
    }

    PlaceTrackPieces();
    PlaceNature();

    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->LevelStartedEvent(currentWorldNumber, currentDifficultyLevel, currentLevelNumber);
    }

    if (levelType == "Builder") {
        // A slot was already loaded near the top, so only the blank builder level needs its
        // initial set-up, and it gets it after the old scene is cleared.
        if (builderSlot == 0) {
            if (BuildManager* builder = GetBuildManager()) {
                builder->InitBuildingLevel();
            }
        }
    } else {
        StartRoutine(TurnOffBuilderMenuAfter1Frame());
    }
    VolatileGameValues::builderLoadedFromSlot = 0;
}

// The coordinate list sets the number of pieces and the other lists are matched to it by index. A
// missing rotation becomes 0 degrees, while a missing type becomes an empty name, which has no
// template and is skipped with a warning.
void GameManager::PlaceTrackPieces() {
    engine::Transform* track = FirstSceneChild("Track");
    const bool stationFirst = IsOrdinaryLayout(gameLevelData.levelType);
    const auto& coordinates = gameLevelData.trackCoordinates;
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        const std::string type =
            i < gameLevelData.trackType.size() ? gameLevelData.trackType[i] : "";
        const float rotation =
            i < gameLevelData.trackRotations.size() ? gameLevelData.trackRotations[i] : 0.0f;
        const engine::Recipe* recipe = TrackTemplate(type);
        if (recipe == nullptr || !*recipe) {
            engine::Log::Warning("Level record names an unknown track piece \"" + type + "\"");
            continue;
        }
        engine::GameObject* piece =
            engine::Instantiate(*recipe, coordinates[i], Yaw(rotation), track);
        SetTrackMesh(piece);
        // On ordinary levels the first entry is the station and gets no support column. On crash
        // courses and in the builder, entry 0 is handled like the others.
        if (stationFirst && i == 0) {
            MakeUntouchable(piece);
        } else {
            // The support code compares this piece with those already under the track container,
            // so a crossing is dealt with when the second of its two pieces arrives.
            BuildSupportForTrack(coordinates[i], piece, rotation, type);
        }
        // Counts record entries and not placed children, so the locked and spawn lists still match
        // after an entry has been skipped.
        const int index = static_cast<int>(i);
        auto* rotateTrack = piece->GetComponent<RotateTrack>();
        for (std::int32_t entry : gameLevelData.lockedTracks) {
            if (entry == index) {
                if (rotateTrack != nullptr) {
                    rotateTrack->trackLocked = true;
                }
                // A prefix leaves the rest of the name intact, so substring tests such as the one
                // for "TrackContainer" still succeed. The loop does not stop at a match: an index
                // listed twice gets the prefix twice.
                piece->SetName("LOCK" + piece->name());
            }
        }
        if (rotateTrack != nullptr && ListHolds(gameLevelData.spawnTracks, index)) {
            rotateTrack->spawnCars = true;
        }
    }
}

void GameManager::PlaceNature() {
    engine::Transform* nature = FirstSceneChild("TrackNature");
    const auto& coordinates = gameLevelData.natureCoordinates;
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        // Once the type list runs out, later entries have no type either, so the loop ends. An
        // unknown type skips just its own entry, without the warning that track pieces give.
        if (i >= gameLevelData.natureType.size()) {
            break;
        }
        const float rotation =
            i < gameLevelData.natureRotations.size() ? gameLevelData.natureRotations[i] : 0.0f;
        const engine::Recipe* recipe = NatureTemplate(gameLevelData.natureType[i]);
        if (recipe == nullptr || !*recipe) {
            continue;
        }
        engine::GameObject* item =
            engine::Instantiate(*recipe, coordinates[i], Yaw(rotation), nature);
        // Puzzle scenery takes no taps: the pieces under it stay in reach.
        for (engine::Collider* collider : item->GetComponentsInChildren<engine::Collider>(true)) {
            collider->SetEnabled(false);
        }
    }
}

// Empties the containers but keeps them, since the next build looks them up by name. A reload
// calls it twice, from LoadLevelCoroutine and again from BuildLevel.
void GameManager::ClearPreviousLevel() {
    trackComplete = 0;
    if (sceneTransform) {
        const std::vector<engine::Transform*> children = sceneTransform->children();
        for (engine::Transform* child : children) {
            const std::string& name = child->gameObject()->name();
            if (name == "Track" || name == "TrackNature") {
                for (engine::Transform* item : child->children()) {
                    engine::Destroy(item->gameObject());
                }
            } else if (name == "Cars") {
                DestroyAllCars(child);
            }
        }
    }
    // History entries refer to pieces by child index under the track, so they would point at the
    // wrong pieces once a new level is laid.
    historyStack = {};
}

void GameManager::PlaceDepot(engine::Vector3 depotPosition, float depotRotation, bool showDepot) {
    engine::Transform* container = FirstSceneChild("DepotContainer");
    if (container == nullptr) {
        return;
    }
    // The container is moved even when the depot stays hidden. Only the y angle is replaced; the x
    // and z angles keep their values.
    container->SetPosition(depotPosition);
    engine::Vector3 euler = container->eulerAngles();
    euler.y = depotRotation;
    container->SetEulerAngles(euler);
    const auto showModel = [&](std::string_view name, float rotation) {
        if (engine::Transform* model = FindChildNamed(container, name)) {
            // Switched off first, so a model left over from the last level disappears. An angle of
            // 90 then shows Depot90 alone, and an angle such as 180 shows neither model.
            model->gameObject()->SetActive(false);
            if (showDepot && depotRotation == rotation) {
                model->gameObject()->SetActive(true);
            }
        }
    };
    showModel("Depot0", 0.0f);
    showModel("Depot90", 90.0f);
    // World 2's depot brings its cannon: hidden with the depot, shown with it.
    if (currentWorldNumber == 2) {
        if (engine::Transform* cannons = FindChildNamed(container, "CannonContainer")) {
            cannons->gameObject()->SetActive(showDepot);
        }
    }
}

void GameManager::PlaceDepotTiles5x5(float xPos, float zPos) {
    PlaceDepotTiles(DepotTilePrefix5x5(xPos, zPos));
}

void GameManager::PlaceDepotTiles6x5(float xPos, float zPos) {
    PlaceDepotTiles(DepotTilePrefix6x5(xPos, zPos));
}

// Hides the ground tiles whose names start with the prefix worked out from the depot's x and z.
// The first pass shows every tile again, so the gap left by the previous level's depot is closed
// before the new one is opened.
void GameManager::PlaceDepotTiles(std::string_view prefix) {
    engine::Transform* ground = LastSceneChild("Ground");
    if (ground == nullptr) {
        return;
    }
    for (engine::Transform* tile : ground->children()) {
        tile->gameObject()->SetActive(true);
    }
    for (engine::Transform* tile : ground->children()) {
        if (NameStartsWith(tile->gameObject(), prefix)) {
            tile->gameObject()->SetActive(false);
        }
    }
}

// Returns a pointer to one of this object's own members, so the caller must not free it. Names
// must match exactly, and an unknown one gives null. Callers also test the recipe itself, as a
// known name may have an empty recipe.
const engine::Recipe* GameManager::TrackTemplate(std::string_view trackType) const {
    if (trackType == "StraightFlat")
        return &flatStraightTrack;
    if (trackType == "TurnFlat")
        return &flatTurnTrack;
    if (trackType == "Hill1m")
        return &hill1mTrack;
    if (trackType == "Hill2m")
        return &hill2mTrack;
    if (trackType == "Hill3m")
        return &hill3mTrack;
    if (trackType == "Hill4m")
        return &hill4mTrack;
    return nullptr;
}

// Follows the same rules as TrackTemplate. Record names and members do not always agree:
// "TunnelVerticalContainer" selects straightVerticalTunnel.
const engine::Recipe* GameManager::NatureTemplate(std::string_view natureType) const {
    if (natureType == "Tree01")
        return &tree01;
    if (natureType == "Tree02")
        return &tree02;
    if (natureType == "Tree03")
        return &tree03;
    if (natureType == "Rock01")
        return &rock01;
    if (natureType == "Rock02")
        return &rock02;
    if (natureType == "TunnelVerticalContainer")
        return &straightVerticalTunnel;
    if (natureType == "TunnelStraightHorizontal")
        return &tunnelStraightHorizontal;
    if (natureType == "TurnTunnel01")
        return &turnTunnel01;
    if (natureType == "TurnTunnel02")
        return &turnTunnel02;
    if (natureType == "TurnTunnel03")
        return &turnTunnel03;
    if (natureType == "TurnTunnel04")
        return &turnTunnel04;
    return nullptr;
}

}  // namespace loopvard
