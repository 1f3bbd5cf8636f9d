/*
 * Prepares a coaster car for its ride and looks after its shadow, skin, slow mode and chain-lift
 * sound. Awake collects the audio manager and shadow object, then Start turns a car with
 * driveMotion set into a lead that spawns its trailing cars as children. Lead and trailing cars
 * run the same component, so driveMotion decides which part of Start applies. Update re-places the
 * shadow each frame and leaves slow mode once the track is complete.
 */
#include "ride/VehicleMovement.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"

namespace loopvard {

namespace {

// The slow settings of loose-coaster levels, and the gentler ones of the first.
constexpr float LOOSE_SPEED = 1.2f;
constexpr float LOOSE_GRAVITY = 1.6333333f;
constexpr float FIRST_LOOSE_SPEED = 0.8f;
constexpr float FIRST_LOOSE_GRAVITY = 1.225f;

// The shadow shrinks from full size on the ground to 0.67 at the top height.
constexpr float SHADOW_TOP_HEIGHT = 4.3f;
constexpr float SHADOW_TOP_SIZE = 0.67f;
constexpr float SHADOW_SHRINK_PER_UNIT = 0.07674418f;
constexpr float SHADOW_HEIGHT = 0.01f;

void SetNamedChildrenActive(engine::Transform* parent, std::string_view name, bool active) {
    for (engine::Transform* child : parent->children()) {
        if (child->gameObject()->name() == name) {
            child->gameObject()->SetActive(active);
        }
    }
}

// The shadow's length along the car: full when level, shorter as the car pitches.
float ShadowLength(float pitchDegrees) {
    // DeltaAngle takes the short way round, so 330 degrees counts as 30 and gives 0.1 + 60 * 0.01
    // = 0.7. The lower clamp keeps a sliver of 0.1 when the car points straight up or down.
    const float w = engine::Mathf::Abs(engine::Mathf::DeltaAngle(0.0f, pitchDegrees));
    const float q = w >= 180.0f ? w - 180.0f : w;
    return engine::Mathf::Clamp(0.1f + (90.0f - q) * 0.01f, 0.1f, 1.0f);
}

}  // namespace

void VehicleMovement::Awake() {
    audioManager = FindInRoot<AudioManager>("Audio");
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "ShadowContainer") {
            carShadow = child->gameObject();
        }
    }
}

void VehicleMovement::Start() {
    // A car that was handed control before its own Start must keep that state; running on would
    // overwrite its speeds and distances.
    if (controlTransferred) {
        return;
    }
    FindStartReferences();
    if (gameType == "LooseCoaster") {
        SlowCarDown(true);
    }
    if (driveMotion) {
        distanceToMove = bufferBeforeTrailingCarsAppear = distanceOfCurrentTrack * 0.5f;
        trainInstanceId = gameObject()->GetInstanceID();
        // From here numberCars counts trailing cars only, so a train of 1 spawns none. The max
        // keeps the subtraction from overflowing at the smallest int.
        numberCars = std::max(numberCars, std::numeric_limits<int>::min() + 1) - 1;
        for (int k = 0; k < numberCars && trailingVehicle; ++k) {
            engine::GameObject* car =
                engine::Instantiate(trailingVehicle, engine::Vector3::zero(),
                                    engine::Quaternion::identity(), transform());
            if (auto* movement = car->GetComponent<VehicleMovement>()) {
                // Must be off before the new car's own Start, or that car would spawn a train of
                // its own.
                movement->driveMotion = false;
                movement->carSkin = carSkin;
                movement->trainInstanceId = trainInstanceId;
            }
            // Hidden until it comes out past the middle of the start piece.
            SetNamedChildrenActive(car->transform(), "Vehicle", false);
            SetNamedChildrenActive(car->transform(), "ShadowContainer", false);
        }
        MoveVehicle();
        if (turnOnCamera) {
            if (engine::Transform* first = transform()->GetChild(0)) {
                for (engine::Transform* child : first->children()) {
                    if (child->gameObject()->name() != "VehicleCamera") {
                        continue;
                    }
                    if (auto* camera = child->gameObject()->GetComponent<engine::Camera>()) {
                        camera->gameObject()->SetActive(true);
                        if (gameManager) {
                            gameManager->vehicleCamera = camera;
                        }
                    }
                }
            }
        }
        // The train is built and placed first, since that needs driveMotion on; then it waits
        // until CarPressed turns it on again.
        if (gameType == "CrashCourse") {
            driveMotion = false;
        }
    }
    ShowSkin();
    // Read after SlowCarDown, which may have replaced the starting speed.
    previousVelocity = initialCarVelocity;
}

void VehicleMovement::ShowSkin() {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != "Vehicle") {
            continue;
        }
        for (engine::Transform* holder : child->children()) {
            if (holder->gameObject()->name() != "Vehicles") {
                continue;
            }
            for (int i = 0; i < holder->childCount(); ++i) {
                // Exactly one model stays visible; a carSkin outside the child range hides them
                // all.
                holder->GetChild(i)->gameObject()->SetActive(i == carSkin);
            }
        }
    }
}

void VehicleMovement::Update() {
    PlaceCarShadow();
    // SlowCarDown(false) clears carTravellingSlow, so the standard settings are restored once and
    // not on every frame.
    if (carTravellingSlow && gameManager && gameManager->trackComplete == 1) {
        SlowCarDown(false);
    }
}

void VehicleMovement::OnDestroy() {
    ReleaseChainLift();
}

// The flag makes repeated calls harmless: the loop is switched off once per switch-on, and
// OnDestroy can call this whatever the car was doing.
void VehicleMovement::ReleaseChainLift() {
    if (!liftChainOn) {
        return;
    }
    liftChainOn = false;
    if (audioManager) {
        audioManager->TurnOnChainLoop(false, this);
    }
}

void VehicleMovement::SlowCarDown(bool enable) {
    carTravellingSlow = enable;
    if (!enable) {
        initialCarVelocity = minVehicleSpeed = minVehicleSpeedStadardSetting;
        gravityAcceleration = gravityAccelerationStandardSetting;
        return;
    }
    // Without a game manager the test is false and the ordinary loose settings apply.
    const bool firstLooseLevel = gameManager && gameManager->currentWorldNumber == 1 &&
                                 gameManager->currentDifficultyLevel == 1 &&
                                 gameManager->currentLevelNumber == 4;
    initialCarVelocity = minVehicleSpeed = firstLooseLevel ? FIRST_LOOSE_SPEED : LOOSE_SPEED;
    gravityAcceleration = firstLooseLevel ? FIRST_LOOSE_GRAVITY : LOOSE_GRAVITY;
}

void VehicleMovement::PlaceCarShadow() {
    if (!carShadow) {
        return;
    }
    const engine::Vector3 car = transform()->position();
    engine::Transform* shadow = carShadow->transform();
    shadow->SetPosition({car.x, SHADOW_HEIGHT, car.z});
    const float pitch = transform()->eulerAngles().x;
    // The shadow is a child of the car, so the opposite pitch cancels the inherited one and keeps
    // it flat on the ground.
    shadow->SetLocalEulerAngles({-pitch, 0.0f, 0.0f});
    // At height 0 this gives 0.67 + 0.33 = 1.0, and at 2.15 about 0.835. There is no clamp, so it
    // goes on shrinking above the top height.
    const float size = SHADOW_TOP_SIZE - SHADOW_SHRINK_PER_UNIT * (car.y - SHADOW_TOP_HEIGHT);
    shadow->SetLocalScale({size, size, size * ShadowLength(pitch)});
}

void VehicleMovement::CarPressed() {
    driveMotion = true;
    if (engine::GameObject* piece = GetLastTrackXform()) {
        if (auto* rotateTrack = piece->GetComponent<RotateTrack>()) {
            rotateTrack->ResetSpawnTimer();
        }
    }
}

// The comparison is strict: with a threshold of 0.05, 1.00 and 1.04 match, but a threshold of 0
// matches nothing.
bool VehicleMovement::FloatsAreSame(float a, float b, float threshold) {
    return engine::Mathf::Abs(a - b) < threshold;
}

}  // namespace loopvard
