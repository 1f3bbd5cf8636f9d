/*
 * Drives a train along its curves in fixed steps. MoveVehicle spends the distance set by the step
 * before, moving the lead car from piece to piece, and UpdateTrailingCars places the other cars by
 * walking back through the remembered pieces. The mean direction of the cars gives the pitch from
 * which UpdatePhysics works out the next speed and distance. When a remembered piece has moved
 * under a trailing car, UnhookTrailingCars makes that car the lead of its own train and
 * TransferControl starts it with the state it needs.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "ride/VehicleMovement.h"
#include "services/AudioManager.h"

namespace loopvard {

namespace {

// Rounds of piece changes one step may make; the rest waits for the next step.
constexpr int MAX_MOVE_ROUNDS = 101;
// A remembered piece that turned or lifted this much splits the train there.
constexpr float SPLIT_YAW_DEGREES = 1.0f;
constexpr float SPLIT_HEIGHT = 0.1f;
// The chain lift holds a car within this of its minimum speed.
constexpr float CHAIN_BAND = 0.5f;
constexpr float CHAIN_RELEASE_MARGIN = 0.05f;
constexpr float PASS_BY_SPEED_FACTOR = 1.1f;
// Share of its distance a train covers while the riding view is on.
constexpr float RIDING_VIEW_SLOWDOWN = 0.6f;

// The train's pitch as a share of straight up (+1) or down (-1).
float SlopeFactor(float x) {
    // The share is linear in the angle, not a sine: 45 and 135 both give 0.5, 180 gives 0, 270
    // gives -1 and 315 gives -0.5. Angles outside 0 to 360 count as level.
    if (x >= 0.0f && x <= 90.0f) {
        return x / 90.0f;
    }
    if (x > 90.0f && x <= 270.0f) {
        return (180.0f - x) / 90.0f;
    }
    if (x > 270.0f && x <= 360.0f) {
        return (x - 360.0f) / 90.0f;
    }
    return 0.0f;
}

void Face(engine::Transform* car, engine::Vector3 backwards) {
    // A zero vector has no direction to look in, so the car keeps its rotation.
    if (backwards.sqrMagnitude() > 0.0f) {
        car->SetEulerAngles(engine::Quaternion::LookRotation(backwards).eulerAngles());
    }
}

void ShowCar(engine::Transform* car) {
    for (engine::Transform* child : car->children()) {
        const std::string& name = child->gameObject()->name();
        if ((name == "Vehicle" || name == "ShadowContainer") &&
            !child->gameObject()->activeSelf()) {
            child->gameObject()->SetActive(true);
        }
    }
}

}  // namespace

// The slot must lie within the memory. An unused slot, an index outside the list or an entry that
// is gone gives null.
engine::Transform* VehicleMovement::PieceOfSlot(int slot) const {
    const int index = trackPieceMemory[static_cast<std::size_t>(slot)];
    if (index < 0 || index >= static_cast<int>(trackPieces.size())) {
        return nullptr;
    }
    const auto& entry = trackPieces[static_cast<std::size_t>(index)];
    return entry ? entry->transform()->parent() : nullptr;
}

BezierCurve* VehicleMovement::CurveOfSlot(int slot) const {
    const engine::Transform* piece = PieceOfSlot(slot);
    return piece != nullptr ? piece->gameObject()->GetComponent<BezierCurve>() : nullptr;
}

void VehicleMovement::FixedUpdate() {
    if (!driveMotion) {
        return;
    }
    if (gameManager && gameManager->GetCurrentGameType() == "LooseCoaster" &&
        gameManager->menuStoppingPlaytime && gameManager->trackComplete == 0) {
        return;
    }
    // Moving comes first, so the physics works with the pitch of the cars where they now stand.
    MoveVehicle();
    UpdatePhysics();
}

void VehicleMovement::MoveVehicle() {
    for (int round = 0; round < MAX_MOVE_ROUNDS && distanceToMove > 0.0f && bezierCurve; ++round) {
        // With 3 to move and 1 left on the curve, 1 is spent here, the next piece is entered and
        // the last 2 are covered there. An exact fit stays on this piece, at its end.
        if (distanceToMove > distanceLeftOnCurve) {
            distanceToMove -= distanceLeftOnCurve;
            totalTravelDistance += distanceLeftOnCurve;
            // Cleared before the search, because a crash started there adds this value to the
            // spacing of the car that takes over. A piece that is found sets it to its own length.
            distanceLeftOnCurve = 0.0f;
            const engine::Vector3 end = bezierCurve->D;
            transform()->SetPosition(end);
            FindNextTrackPiece(end);
            continue;
        }
        // The distance from the curve's start must be worked out before the remainder is reduced:
        // length 10 with 4 left and 1 to move gives 7.
        const float t = bezierCurve->FindTValue(
            distanceOfCurrentTrack - distanceLeftOnCurve + distanceToMove, distanceOfCurrentTrack);
        distanceLeftOnCurve -= distanceToMove;
        totalTravelDistance += distanceToMove;
        distanceToMove = 0.0f;
        transform()->SetPosition(bezierCurve->DeCasteljausAlgorithm(t));
        // The car's forward axis points back along the track.
        const engine::Vector3 backwards = -bezierCurve->BezierDerivative(t);
        Face(transform(), backwards);
        // The list starts anew with the lead car, and UpdateTrailingCars adds one vector for each
        // car it places.
        carAngleVectors.clear();
        carAngleVectors.push_back(backwards);
        UpdateTrailingCars();
    }
}

void VehicleMovement::UpdatePhysics() {
    const float dt = engine::Time::fixedDeltaTime();
    const float s = SlopeFactor(xAngleCenterGravity);
    const float v = previousVelocity;
    // Drag grows with the square of the speed and works against the motion, while gravity slows a
    // climb and speeds up a descent. Mass cancels out of the slope part: a factor of 0.5 with
    // gravity 10 gives -5 before drag.
    const float a = (carFrontArea * v * v * (carDragCoefficient * -0.5f * airDensity) -
                     s * (massOfVehicle * gravityAcceleration)) /
                    massOfVehicle;
    const float next = v + dt * a;
    vehicleSpeed = next;
    // The lower bound is what carries the train up a climb: gravity cannot slow it below this
    // speed. The clamped value also becomes the starting speed of the next step.
    if (next < minVehicleSpeed) {
        vehicleSpeed = minVehicleSpeed;
    } else if (next > maxVehicleSpeed) {
        vehicleSpeed = maxVehicleSpeed;
    } else if (next > PASS_BY_SPEED_FACTOR * minVehicleSpeed && vehicleHasBeenPulledUpLift &&
               gameManager) {
        gameManager->PlayCoasterSound();
    }

    const float u = vehicleSpeed;
    // A car that has left the track handed the chain-lift loop back at take-off.
    if (!carInFlight) {
        UpdateChainLift(u);
    }

    previousVelocity = u;
    // Added, not assigned, so distance left over when MoveVehicle runs out of rounds is kept for
    // the next step.
    distanceToMove += u * dt;
    if (gameManager && gameManager->vehicleCamera && gameManager->vehicleCamera->enabled()) {
        // Only the distance shrinks; previousVelocity keeps the full speed, so the physics is the
        // same in either view.
        distanceToMove *= RIDING_VIEW_SLOWDOWN;
    }
}

// Switching on and off at different speeds keeps the sound from flickering. With a minimum speed
// of 2 the chain comes on below 2.5 and goes off above 2.55; in between it stays as it is.
void VehicleMovement::UpdateChainLift(float u) {
    if (liftChainOn && u > minVehicleSpeed + CHAIN_BAND + CHAIN_RELEASE_MARGIN) {
        liftChainOn = false;
        if (audioManager) {
            audioManager->TurnOnChainLoop(false, this);
        }
    } else if (u - minVehicleSpeed < CHAIN_BAND && !liftChainOn) {
        liftChainOn = true;
        if (audioManager) {
            audioManager->TurnOnChainLoop(true, this);
        }
        vehicleHasBeenPulledUpLift = true;
    }
}

// Child order is the order of the cars in the train. The list is rebuilt before each use because
// splitting a train changes the children.
void VehicleMovement::CollectTrailingCars() {
    trailingCars.clear();
    for (engine::Transform* child : transform()->children()) {
        if (NameContains(child->gameObject(), "VehicleRoot")) {
            trailingCars.push_back(child);
        }
    }
}

void VehicleMovement::UpdateTrailingCars() {
    CollectTrailingCars();
    for (int k = 0; k < numberCars; ++k) {
        // Distance to go back from the lead car. With a spacing of 2, the second trailing car
        // needs 4; if the lead is 1 into its piece, 3 remain, and on a previous piece of length 5
        // the car stands at 5 - 3 = 2.
        float d = static_cast<float>(k + 1) * distanceToNextCar;
        int m = 0;
        float c = distanceOfCurrentTrack - distanceLeftOnCurve;
        BezierCurve* curve = bezierCurve;
        bool onPiece = false;
        while (d > 0.0f) {
            if (c > d) {
                onPiece = true;
                break;
            }
            // The walk back can go no further than the oldest remembered piece.
            if (m + 1 >= trackPieceMemoryDepth) {
                engine::Log::Info("Rear Cars Too Far Back!");
                break;
            }
            ++m;
            d -= c;
            curve = CurveOfSlot(m);
            c = curve != nullptr ? curve->trackLength : 0.0f;
        }
        if (curve == nullptr) {
            break;
        }
        const float along = onPiece ? c - d : c;
        if (onPiece && PieceMovedUnderCar(m)) {
            // The new lead needs the distance still ahead of it on its piece, so 2 along a length
            // of 5 passes on 3. The cars behind it now belong to that train, so the loop ends.
            UnhookTrailingCars(k, m, curve->trackLength - along);
            break;
        }
        if (k >= static_cast<int>(trailingCars.size())) {
            break;
        }
        engine::Transform* car = trailingCars[static_cast<std::size_t>(k)];
        const float t = curve->FindTValue(along, curve->trackLength);
        car->SetPosition(curve->DeCasteljausAlgorithm(t));
        const engine::Vector3 backwards = -curve->BezierDerivative(t);
        Face(car, backwards);
        carAngleVectors.push_back(backwards);
        // Cars appear one by one as the train pulls out: with a spacing of 2 and a buffer of 1,
        // the third trailing car shows once the lead has travelled 7.
        if (!allCarsActive && totalTravelDistance >= static_cast<float>(k + 1) * distanceToNextCar +
                                                         bufferBeforeTrailingCarsAppear) {
            ShowCar(car);
            if (k >= numberCars - 1) {
                allCarsActive = true;
            }
        }
    }
    engine::Vector3 sum;
    for (const engine::Vector3& v : carAngleVectors) {
        sum = sum + v;
    }
    // A split has already lowered numberCars to the cars that stay, so the divisor matches the
    // vectors gathered so far. A zero mean leaves the last pitch in force.
    const engine::Vector3 mean = sum / static_cast<float>(numberCars + 1);
    if (mean.sqrMagnitude() > 0.0f) {
        xAngleCenterGravity = engine::Quaternion::LookRotation(mean).eulerAngles().x;
    }
}

bool VehicleMovement::PieceMovedUnderCar(int slot) const {
    const engine::Transform* piece = PieceOfSlot(slot);
    if (piece == nullptr) {
        return false;
    }
    const auto& remembered = trackPositionMemory[static_cast<std::size_t>(slot)];
    // DeltaAngle takes the short way round, so a yaw going from 359.5 to 0.2 counts as 0.7 and
    // does not split the train.
    const float yawChange =
        engine::Mathf::Abs(engine::Mathf::DeltaAngle(remembered[0], piece->eulerAngles().y));
    const float heightChange = engine::Mathf::Abs(piece->position().y - remembered[1]);
    return yawChange >= SPLIT_YAW_DEGREES || heightChange >= SPLIT_HEIGHT;
}

// Makes trailing car k a lead of its own, with the cars behind it as its children, which is where
// CollectTrailingCars will look for them. An index with no car changes nothing.
void VehicleMovement::UnhookTrailingCars(int trailingCarToBecomeLeader, int memoryIndexOfLeadCar,
                                         float remainingDistanceOnCurce) {
    CollectTrailingCars();
    const std::vector<engine::Transform*>& cars = trailingCars;
    const int k = trailingCarToBecomeLeader;
    if (cars.empty() || k < 0 || k >= static_cast<int>(cars.size())) {
        return;
    }
    engine::Transform* leader = cars[static_cast<std::size_t>(k)];
    leader->SetParent(transform()->parent(), true);
    for (std::size_t j = static_cast<std::size_t>(k) + 1; j < cars.size(); ++j) {
        cars[j]->SetParent(leader, true);
    }
    std::array<int, trackPieceMemoryDepth> memory{};
    PositionMemory positions{};
    for (int i = 0; i < trackPieceMemoryDepth; ++i) {
        // The memory is shifted so that the new lead's piece lands in slot 0: with index 2, slot 0
        // takes slot 2. Slots that would read past the end repeat the oldest one.
        const auto from = static_cast<std::size_t>(
            engine::Mathf::Min(i + memoryIndexOfLeadCar, trackPieceMemoryDepth - 1));
        memory[static_cast<std::size_t>(i)] = trackPieceMemory[from];
        positions[static_cast<std::size_t>(i)] = trackPositionMemory[from];
    }
    // The new lead stands on the moved piece: it remembers the piece as it is
    // now, or its own cars would split off again at once over the same move.
    if (const engine::Transform* piece = PieceOfSlot(memoryIndexOfLeadCar)) {
        positions[0] = {piece->eulerAngles().y, piece->position().y};
    }
    // With 5 trailing cars and k = 2, 3 leave and 2 stay, and the new lead gets 3 - 1 = 2 trailing
    // cars, as it does not count itself.
    const int carsLeaving = static_cast<int>(cars.size()) - k;
    numberCars -= carsLeaving;
    if (auto* movement = leader->gameObject()->GetComponent<VehicleMovement>()) {
        // The memory holds indices into this car's list.
        movement->trackPieces = trackPieces;
        if (!movement->gameManager) {
            movement->gameManager = gameManager;
        }
        movement->TransferControl(carsLeaving - 1, memory, positions,
                                  CurveOfSlot(memoryIndexOfLeadCar), remainingDistanceOnCurce,
                                  vehicleSpeed);
    }
}

// Sets the state directly instead of entering the piece through UpdateCurrentTrackPiece, which
// would push the memory and put the car at the curve's start.
void VehicleMovement::TransferControl(
    int numberCarsXfer, const std::array<int, trackPieceMemoryDepth>& trackPieceMemoryXfer,
    const PositionMemory& trackPositionMemoryXfer, engine::Handle<BezierCurve> bezierCurveXfer,
    float distanceLeftOnCurveXfer, float speedXfer) {
    numberCars = numberCarsXfer;
    trackPieceMemory = trackPieceMemoryXfer;
    trackPositionMemory = trackPositionMemoryXfer;
    bezierCurve = bezierCurveXfer;
    distanceLeftOnCurve = distanceLeftOnCurveXfer;
    if (bezierCurve) {
        distanceOfCurrentTrack = bezierCurve->trackLength;
        currentTrackEndPosition = bezierCurve->D;
    }
    // Both speeds are set because UpdatePhysics continues from previousVelocity, so the new train
    // rolls on at the old one's pace.
    vehicleSpeed = previousVelocity = speedXfer;
    driveMotion = true;
    controlTransferred = true;
}

}  // namespace loopvard
