/*
 * Carries a car through its crash, from the open end of the track to its removal. CoasterCrash
 * hands the trailing cars to a new lead, then flies the car one fixed step at a time until the
 * flight time runs out or CarCollision cuts it short. It then plays the explosion, hides the car
 * and looks for cars that still run to decide what to report. The object outlives the crash by a
 * short delay, so markedForDestruction is what tells it from a live car.
 */
#include <string>

#include "builder/LevelBuilder.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/Particles.h"
#include "ride/CrashFlight.h"
#include "ride/VehicleMovement.h"
#include "services/AudioManager.h"

namespace loopvard {

// Angles are in radians. The tests run in order, so a name holding both "2m" and "3m" takes the
// first value; a name with none of the three, such as the empty one, takes the last.
float CrashFlight::LaunchAngle(std::string_view pieceName) {
    if (pieceName.find("2m") != std::string_view::npos) {
        return 0.3488889f;
    }
    if (pieceName.find("3m") != std::string_view::npos) {
        return 0.4361111f;
    }
    if (pieceName.find("4m") != std::string_view::npos) {
        return 0.5233334f;
    }
    return 0.2616667f;
}

engine::Routine VehicleMovement::CoasterCrash() {
    carFlightTime = CrashFlight::flightSeconds;
    carInFlight = true;
    ReleaseChainLift();
    // The first trailing car becomes a lead on the same piece, one car spacing further from its
    // end. This comes before the flight moves this transform, because the trailing cars are its
    // children and would fly along.
    UnhookTrailingCars(0, 0, distanceLeftOnCurve + distanceToNextCar);
    SlowCarDown(false);

    engine::Vector3 overheadDirectionVector;
    float angle = CrashFlight::LaunchAngle("");
    if (engine::GameObject* piece = GetLastTrackXform()) {
        const engine::Vector3 origin = piece->transform()->position();
        const engine::Vector3 end = bezierCurve ? bezierCurve->D : origin;
        overheadDirectionVector = {end.x - origin.x, 0.0f, end.z - origin.z};
        angle = CrashFlight::LaunchAngle(piece->name());
    }
    float horizontalVelocity = vehicleSpeed * engine::Mathf::Cos(angle);
    const float initialVerticalVelocity = vehicleSpeed * engine::Mathf::Sin(angle);
    const float initialHeight = transform()->position().y;
    float previousHeight = initialHeight;
    float flyTime = 0.0f;
    co_await engine::WaitFixedStep{};

    while (carFlightTime >= 0.0f) {
        const float dt = engine::Time::fixedDeltaTime();
        carFlightTime -= dt;
        flyTime += dt;
        horizontalVelocity += -(carFrontArea * horizontalVelocity * horizontalVelocity *
                                (carDragCoefficient * CrashFlight::dragShare * airDensity)) /
                              massOfVehicle;
        engine::Vector3 position = transform()->position();
        position.x += horizontalVelocity * overheadDirectionVector.x * dt;
        position.z += horizontalVelocity * overheadDirectionVector.z * dt;
        // Height comes from the total flight time instead of summed steps, so rounding does not
        // pile up: launched upwards at 5 with gravity 10, the car is back at its initial height
        // after 1 second.
        position.y = initialHeight + initialVerticalVelocity * flyTime -
                     0.5f * gravityAcceleration * flyTime * flyTime;
        transform()->SetPosition(position);

        const float w = (position.y - previousHeight) / dt;
        const float target =
            engine::Mathf::Atan2(w, horizontalVelocity) * CrashFlight::degreesPerRadian;
        const engine::Vector3 euler = transform()->localEulerAngles();
        // Angles from 180 up are made negative: 350 becomes -10, so the turn towards a target of 5
        // covers 15 degrees instead of 345 the other way.
        const float pitch = euler.x >= 180.0f ? euler.x - 360.0f : euler.x;
        const float rate = w >= 0.0f ? CrashFlight::risingPitchRate : CrashFlight::fallingPitchRate;
        transform()->SetLocalEulerAngles(
            {engine::Mathf::MoveTowards(pitch, target, rate * dt), euler.y, euler.z});
        previousHeight = transform()->position().y;
        co_await engine::WaitFixedStep{};
    }

    if (engine::Transform* first = transform()->GetChild(0)) {
        for (engine::Transform* child : first->children()) {
            const std::string& name = child->gameObject()->name();
            if (name == "TrackExplosion") {
                if (explosionPosUpdated) {
                    child->SetPosition(explosionPosition);
                }
                PlayParticles(child->gameObject());
            } else if (name == "Vehicles" || name == "PersonContainer") {
                child->gameObject()->SetActive(false);
            }
        }
    }
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "ShadowContainer") {
            child->gameObject()->SetActive(false);
        }
    }
    if (audioManager) {
        audioManager->PlayCrash();
    }

    // A car that is marked or about to be destroyed counts as gone. Finding one of the same train
    // settles both flags, so the search can stop there.
    bool trainLive = false;
    bool anyLive = false;
    if (engine::Transform* cars = transform()->parent()) {
        for (engine::Transform* other : cars->children()) {
            if (other == transform() || other->gameObject()->destroyPending()) {
                continue;
            }
            auto* movement = other->gameObject()->GetComponent<VehicleMovement>();
            if (movement == nullptr || movement->markedForDestruction) {
                continue;
            }
            anyLive = true;
            if (movement->trainInstanceId == trainInstanceId) {
                trainLive = true;
                break;
            }
        }
    }
    if (gameManager && gameManager->GetCurrentGameType() == "LooseCoaster" && !trainLive) {
        gameManager->LostCoaster();
    }
    if (!anyLive && audioManager) {
        audioManager->TurnOffChainLift(CrashFlight::chainFadeSeconds);
    }
    // The builder's test train has crashed at the open end: building goes on.
    if (!anyLive && gameManager &&
        gameManager->currentLevelNumber == GameManager::BUILDER_LEVEL_NUMBER) {
        if (auto* placer = gameManager->GetComponent<LevelBuilder>()) {
            placer->EnableBuildButtons();
        }
    }
    // Set before the wait, so a car that finishes its crash during the delay no longer counts this
    // one as live.
    markedForDestruction = true;
    co_await engine::WaitForSeconds{CrashFlight::removalDelay};
    engine::Destroy(gameObject());
}

void VehicleMovement::CarCollision(engine::Vector3 contactPosition) {
    explosionPosUpdated = true;
    // A negative time fails the loop test in CoasterCrash, so the flight ends when that routine
    // next resumes and the explosion follows.
    carFlightTime = -1.0f;
    explosionPosition = contactPosition;
}

}  // namespace loopvard
