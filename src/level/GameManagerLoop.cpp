/*
 * Runs a level while it is being played: it launches trains, tests the circuit, passes taps and
 * swipes to the pieces, undoes moves and counts lost coasters. The parts meet in trackComplete,
 * which is 0 during play, 1 once SendTestVehicle finds a closed circuit and 2 when LostCoaster has
 * used up the coasters. A value other than 0 blocks tapping and height changes. Trains are spaced
 * by trainTimer and limited by trainsOnTrack, both of which LaunchCoaster updates.
 */
#include "builder/BuildManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "level/SessionRules.h"
#include "ride/VehicleMovement.h"
#include "services/AudioManager.h"
#include "state/GameValues.h"

// The level session's frame loop. Each frame:
//   1. the train timer runs (held while a menu covers a loose-coaster level);
//   2. then at most one of, in this order: launch a loose coaster, launch a
//      standard coaster after completion, act on a tapped piece, run the
//      completion test, rebuild the level, repeat an undo.
// Requests raised by touch input and the pieces wait for their turn.

namespace loopvard {

namespace {

constexpr float LOOSE_LAUNCH_SECONDS = 10.0f;
// Sets the gap between standard trains by track length: 40 pieces give 8 seconds.
constexpr float SECONDS_PER_PIECE = 0.2f;
constexpr int MAX_TRAINS = 2;
constexpr int MAX_LOOSE_LAUNCHES = 3;
constexpr float CHAIN_LIFT_FADE_SECONDS = 1.5f;
constexpr float PASS_SOUND_MIN_SECONDS = 3.25f;
constexpr float PASS_SOUND_MAX_SECONDS = 4.25f;

// Relies on child order: the station is whatever piece stands first under the track. The count is
// tested first, so an empty track never asks for child 0.
bool IsStationPiece(const engine::GameObject* piece, const engine::Transform* track) {
    return track->childCount() > 0 && track->GetChild(0) == piece->transform();
}

}  // namespace

void GameManager::Update() {
    if (!(menuStoppingPlaytime && LooseCoasterLevel())) {
        trainTimer += engine::Time::deltaTime();
    }
    // The limit of two applies to coasters on the track together, the limit of three to launches
    // in the whole level. A loss lowers the first count but not the second.
    if (LooseCoasterLevel() && trainTimer >= LOOSE_LAUNCH_SECONDS && trainsOnTrack < MAX_TRAINS &&
        coastersLaunched < MAX_LOOSE_LAUNCHES && !menuStoppingPlaytime) {
        ++coastersLaunched;
        LaunchCoaster("LooseCoaster");
        return;
    }
    // Asks for trackComplete to be exactly 1, so a failed level, at 2, sends no standard train.
    if (trainTimer >= static_cast<float>(piecesOfTrack) * SECONDS_PER_PIECE && trackComplete == 1 &&
        trainsOnTrack < MAX_TRAINS) {
        LaunchCoaster("Standard");
        return;
    }
    if (pressedTrackPiece) {
        HandleTappedPiece();
        return;
    }
    if (checkTrackNextFrame) {
        // Cleared before the call, so one request gives one test. The two requests below follow
        // the same pattern, which lets UndoButtonPress raise oneMoreUndo again for a later frame.
        checkTrackNextFrame = false;
        SendTestVehicle();
        return;
    }
    if (buildLevel) {
        buildLevel = false;
        BuildLevel();
        return;
    }
    if (oneMoreUndo) {
        oneMoreUndo = false;
        UndoButtonPress();
    }
}

void GameManager::LaunchCoaster(const std::string& gameType) {
    // The count is passed before it is raised, so the first train sees 0 and takes the camera.
    PlaceNewTrain(true, trainsOnTrack, 0, gameType);
    trainTimer = 0.0f;
    ++trainsOnTrack;
}

void GameManager::HandleTappedPiece() {
    engine::GameObject* tapped = pressedTrackPiece;
    // Taken off at once, so a tap on a finished level is dropped and does not come back on the
    // next frame.
    pressedTrackPiece = nullptr;
    if (trackComplete != 0) {
        return;
    }
    if (GetCurrentGameType() == "Builder") {
        // A support's tap is its piece's; a crossing's lower piece stays itself.
        engine::Transform* piece = tapped->transform();
        while (piece != nullptr && !NameContains(piece->gameObject(), "TrackContainer")) {
            piece = piece->parent();
        }
        BuildManager* builder = GetBuildManager();
        if (builder != nullptr && piece != nullptr) {
            builder->TrackPressed(piece->gameObject());
        }
        return;
    }
    engine::Transform* parent = tapped->transform()->parent();
    if (parent == nullptr) {
        return;
    }
    engine::GameObject* target = nullptr;
    // A direct child of the track is the piece itself, and the station is refused except on crash
    // courses. If the parent is a "TrackContainer" instead, the tap landed on something hanging
    // from a piece, and that parent is turned.
    if (parent->gameObject()->name() == "Track") {
        if (!IsStationPiece(tapped, parent) || GetCurrentGameType() == "CrashCourse") {
            target = tapped;
        }
    } else if (NameContains(parent->gameObject(), "TrackContainer")) {
        target = parent->gameObject();
    }
    if (target == nullptr || !rotateTracksOnTouch) {
        return;
    }
    if (auto* piece = target->GetComponentInChildren<RotateTrack>()) {
        piece->Rotate();
    }
}

engine::GameObject* GameManager::CarsParent() const {
    engine::Transform* cars = LastSceneChild("Cars");
    // Falls back to this object, so callers can use the result without a null test.
    return cars != nullptr ? cars->gameObject() : gameObject();
}

void GameManager::PlaceNewTrain(bool leadCar, int trainsOnTrackNow, int spawnTrackNumber,
                                const std::string& gameType) {
    const GameValues* values = GameValues::instance;
    const CarChoice car = ChooseCar(values != nullptr ? values->lastCarUsed : std::string());
    const engine::Recipe* templates[] = {&rideVehicle1Prefab, &rideVehicle2Prefab,
                                         &rideVehicle3Prefab, &rideVehicle4Prefab};
    // Template numbers run from 1 to 4 and the array from 0, so number 1 picks rideVehicle1Prefab.
    // A number outside that range would read beyond the array.
    const engine::Recipe& recipe = *templates[car.templateNumber - 1];
    if (!recipe) {
        return;
    }
    const int cars = values != nullptr
                         ? TrainCarCount(car.carIdentifier, values->unlockedCoasterCars,
                                         values->coasterCarCounts, gameType)
                         : TrainCarCount(car.carIdentifier, {}, {}, gameType);
    engine::GameObject* train = engine::Instantiate(
        recipe, engine::Vector3::zero(), engine::Quaternion::identity(), CarsParent()->transform());
    auto* vehicle = train->GetComponentInChildren<VehicleMovement>(true);
    if (vehicle == nullptr) {
        return;
    }
    vehicle->driveMotion = leadCar;
    vehicle->carSkin = car.carSkin;
    vehicle->trailingVehicle = recipe;
    vehicle->numberCars = cars;
    vehicle->gameType = gameType;
    vehicle->trackIndexToSpawnOn = spawnTrackNumber;
    // Only a train entering an empty track switches the camera on; a second one arriving behind it
    // leaves the view alone.
    if (trainsOnTrackNow == 0) {
        vehicle->turnOnCamera = true;
    }
}

void GameManager::SendTestVehicle() {
    if (!rideVehicle1Prefab) {
        return;
    }
    engine::GameObject* testCar =
        engine::Instantiate(rideVehicle1Prefab, engine::Vector3::zero(),
                            engine::Quaternion::identity(), CarsParent()->transform());
    if (auto* vehicle = testCar->GetComponentInChildren<VehicleMovement>(true)) {
        // The test car is questioned at once and destroyed at the end of this method, so it never
        // rides. A positive answer is kept as the piece count that spaces the trains in Update;
        // zero or less leaves the level in play.
        piecesOfTrack = vehicle->IsTrackComplete();
        if (piecesOfTrack > 0) {
            trackComplete = 1;
            if (audioManager) {
                audioManager->PlayLevelCompleteMusic(GetCurrentGameType());
            }
        }
    }
    engine::Destroy(testCar);
}

void GameManager::LostCoaster() {
    if (!LooseCoasterLevel()) {
        return;
    }
    --numberOfCoasters;
    // Frees a place on the track, so Update may send the next coaster if launches remain.
    --trainsOnTrack;
    if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
        menus->SetMoveCounterValue(numberOfCoasters, GetCurrentGameType());
    }
    // A level already solved (or failed) keeps its state until the next build.
    if (numberOfCoasters <= 0 && trackComplete == 0) {
        trackComplete = 2;
        // Well above the limit of two, which stops further launches in Update until BuildLevel or
        // DestroyAllCars sets the count back to zero.
        trainsOnTrack = 1000;
        if (audioManager) {
            audioManager->PlayLevelFailMusic();
        }
    }
}

void GameManager::DestroyAllCars(engine::Transform* carsTransform) {
    for (engine::Transform* car : carsTransform->children()) {
        engine::Destroy(car->gameObject());
    }
    if (audioManager) {
        audioManager->TurnOffChainLift(CHAIN_LIFT_FADE_SECONDS);
        audioManager->FadeOutCoasterScreams();
    }
    trainsOnTrack = 0;
    coastersLaunched = 0;
    trainTimer = 1000.0f;
}

void GameManager::PlayCoasterSound() {
    if (coasterSoundTimeout) {
        return;
    }
    // Set before the cooldown starts, so calls from other cars are ignored until the routine
    // clears it. The cooldown runs even without an audio manager.
    coasterSoundTimeout = true;
    if (audioManager) {
        audioManager->PlayCoasterPass();
    }
    StartRoutine(CoasterSoundCooldown());
}

engine::Routine GameManager::CoasterSoundCooldown() {
    // Drawn anew for each sound, so the gaps vary. With a limit of 3.5 seconds and frames of 0.02
    // seconds, the loop lasts about 175 frames.
    const float limit = engine::Random::Range(PASS_SOUND_MIN_SECONDS, PASS_SOUND_MAX_SECONDS);
    float counted = 0.0f;
    while (counted < limit) {
        counted += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    coasterSoundTimeout = false;
}

void GameManager::UndoButtonPress() {
    if (GetCurrentGameType() == "Builder") {
        if (audioManager) {
            audioManager->PlayButtonClick();
        }
        if (BuildManager* builder = GetBuildManager()) {
            builder->UndoBuilderPress(true);
        }
        return;
    }
    if (historyStack.empty()) {
        if (audioManager) {
            audioManager->PlayButtonClick();
        }
        return;
    }
    // A copy and not a reference, because the entry is popped below while its piece index is still
    // needed. Element 0 is the child index under the track and element 1 the kind of move.
    const HistoryEntry entry = historyStack.top();
    engine::Transform* track = GetTrackTransform();
    engine::Transform* pieceTransform = track != nullptr ? track->GetChild(entry[0]) : nullptr;
    RotateTrack* piece = pieceTransform != nullptr
                             ? pieceTransform->gameObject()->GetComponentInChildren<RotateTrack>()
                             : nullptr;
    int answer = 0;
    if (piece == nullptr) {
        // A move whose piece cannot be found is dropped; otherwise it would stay on top and block
        // the older moves.
        historyStack.pop();
        return;
    }
    switch (entry[1]) {
        case RotateTrack::ROTATE:
            answer = piece->UndoRotate();
            break;
        case RotateTrack::MOVE_UP:
            // The flag is the opposite of the recorded move: an upward move is undone with false,
            // a downward one with true.
            answer = piece->UndoHeight(false);
            break;
        case RotateTrack::MOVE_DN:
            answer = piece->UndoHeight(true);
            break;
        default:
            historyStack.pop();
            return;
    }
    // Answer 0 removes the move. Answer 2 also removes the moves directly below it on the same
    // piece and asks for another undo: with pieces 4, 7, 7 from bottom to top, both 7s go and
    // piece 4 is undone on a later frame. Other answers leave the entry on the stack.
    if (answer == 0) {
        historyStack.pop();
    } else if (answer == 2) {
        historyStack.pop();
        if (!historyStack.empty()) {
            while (!historyStack.empty() && historyStack.top()[0] == entry[0]) {
                historyStack.pop();
            }
            oneMoreUndo = true;
        }
    }
}

void GameManager::ChangeTrackHeight(engine::GameObject* track, bool moveUp) {
    if (trackComplete != 0 || track == nullptr || track->transform()->parent() == nullptr) {
        return;
    }
    engine::Transform* parent = track->transform()->parent();
    engine::GameObject* target = track;
    bool allowed = false;
    if (parent->gameObject()->name() == "Track") {
        allowed = !IsStationPiece(track, parent) || GetCurrentGameType() == "CrashCourse";
    } else if (NameContains(parent->gameObject(), "TrackContainer")) {
        target = parent->gameObject();
        allowed = true;
    }
    if (auto* piece = target->GetComponentInChildren<RotateTrack>()) {
        // A refused swipe is still passed on, with false, so the piece learns of it. Difficulty 1
        // refuses height changes for every piece.
        piece->ChangeHeightSwipe(moveUp, allowed && currentDifficultyLevel > 1);
    }
}

void GameManager::CarPressed(engine::GameObject* pressedCar) {
    if (GetCurrentGameType() != "CrashCourse" || pressedCar == nullptr) {
        return;
    }
    engine::GameObject* car = pressedCar;
    engine::Transform* parent = pressedCar->transform()->parent();
    // The press may land on a part of a car. If the parent is not the "Cars" container, the parent
    // is taken as the car; the climb is one level only.
    if (parent != nullptr && parent->gameObject()->name() != "Cars") {
        car = parent->gameObject();
    }
    if (auto* vehicle = car->GetComponentInChildren<VehicleMovement>()) {
        vehicle->CarPressed();
    }
}

bool GameManager::ShouldHintButtonBeAnimated(int movesSoFar) const {
    // A target of zero means none is set, and the button stays still. With a target of 5, it moves
    // from the fifth move on.
    return gameLevelData.movesForThreeStars > 0 && movesSoFar >= gameLevelData.movesForThreeStars;
}

}  // namespace loopvard
