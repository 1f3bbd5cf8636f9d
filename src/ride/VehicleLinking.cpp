/*
 * Keeps track of the piece a car is on and finds the one that follows. FindStartReferences lists
 * the scene's curve point objects, and from then on a piece is known by its index in that list.
 * FindNextTrackPiece looks for a joint at the car's position, and UpdateCurrentTrackPiece enters
 * the piece found and pushes its index into a memory whose slot 0 is the current piece.
 * IsTrackComplete takes the same path hop by hop, with checkingTrack set so that an open end
 * returns false instead of starting a crash.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/RotateTrack.h"
#include "ride/VehicleMovement.h"

namespace loopvard {

namespace {

// List entries are the curve point objects, so the piece is the parent; an entry that is gone or
// has no parent gives null.
engine::GameObject* PieceOf(const engine::Handle<engine::GameObject>& entry) {
    if (!entry || entry->transform()->parent() == nullptr) {
        return nullptr;
    }
    return entry->transform()->parent()->gameObject();
}

void SetMark(engine::GameObject* piece, bool used) {
    if (auto* rotateTrack = piece->GetComponent<RotateTrack>()) {
        rotateTrack->trackUsedInLoop = used;
    }
}

bool IsCurvePoints(const engine::Transform* t) {
    return t->gameObject()->name() == "CurvePoints";
}

}  // namespace

void VehicleMovement::FindStartReferences() {
    // The spawn index counts the children of "Track"; the list also holds the
    // nested lower pieces of crossings, so the start entry is found by object.
    int startEntry = -1;
    bool firstTrack = true;
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (root->name() == "Scene") {
            for (engine::Transform* track : root->transform()->children()) {
                if (track->gameObject()->name() != "Track") {
                    continue;
                }
                const std::vector<engine::Transform*> pieces = track->children();
                for (std::size_t p = 0; p < pieces.size(); ++p) {
                    engine::Transform* piece = pieces[p];
                    if (checkingTrack) {
                        SetMark(piece->gameObject(), false);
                    }
                    for (engine::Transform* child : piece->children()) {
                        if (IsCurvePoints(child)) {
                            if (firstTrack && static_cast<int>(p) == trackIndexToSpawnOn &&
                                startEntry < 0) {
                                // Taken before the entry is added, so it is that entry's index. If
                                // child 0 is a crossing with two curves and child 1 is the spawn
                                // piece, this gives 2, not 1.
                                startEntry = static_cast<int>(trackPieces.size());
                            }
                            trackPieces.emplace_back(child->gameObject());
                            continue;
                        }
                        for (engine::Transform* nested : child->children()) {
                            if (IsCurvePoints(nested)) {
                                // A crossing's lower piece keeps its mark otherwise.
                                if (checkingTrack) {
                                    SetMark(child->gameObject(), false);
                                }
                                trackPieces.emplace_back(nested->gameObject());
                            }
                        }
                    }
                }
                firstTrack = false;
            }
        } else if (root->name() == "RuntimeScripts") {
            gameManager = root->GetComponentInChildren<GameManager>(true);
        }
    }
    // With no start found, -1 goes into slot 0 while the curve and the car's position stay as they
    // were.
    UpdateCurrentTrackPiece(startEntry, true);
    if (trackPieces.empty()) {
        return;
    }
    for (int slot = 0; slot < trackPieceMemoryDepth; ++slot) {
        const int index = trackPieceMemory[static_cast<std::size_t>(slot)];
        if (index < 0 || index >= static_cast<int>(trackPieces.size())) {
            continue;
        }
        if (engine::GameObject* piece = PieceOf(trackPieces[static_cast<std::size_t>(index)])) {
            trackPositionMemory[static_cast<std::size_t>(slot)] = {
                piece->transform()->eulerAngles().y, piece->transform()->position().y};
        }
    }
}

void VehicleMovement::UpdateCurrentTrackPiece(int trackIndex, bool dirForward) {
    // Copied from the back so that no slot is overwritten before it is read: first slots 7, 4, 2
    // become 9, 7, 4 when entry 9 is entered.
    for (int slot = trackPieceMemoryDepth - 1; slot > 0; --slot) {
        trackPieceMemory[static_cast<std::size_t>(slot)] =
            trackPieceMemory[static_cast<std::size_t>(slot - 1)];
        trackPositionMemory[static_cast<std::size_t>(slot)] =
            trackPositionMemory[static_cast<std::size_t>(slot - 1)];
    }
    trackPieceMemory[0] = trackIndex;
    if (trackIndex < 0 || trackIndex >= static_cast<int>(trackPieces.size())) {
        return;
    }
    engine::GameObject* piece = PieceOf(trackPieces[static_cast<std::size_t>(trackIndex)]);
    BezierCurve* curve = piece != nullptr ? piece->GetComponent<BezierCurve>() : nullptr;
    if (curve == nullptr) {
        return;
    }
    bezierCurve = curve;
    distanceLeftOnCurve = distanceOfCurrentTrack = curve->trackLength;
    if (checkingTrack) {
        SetMark(piece, true);
    }
    // The direction is set before A and D are read, because the car is placed at A and leaves at D
    // whichever joint it came in by.
    curve->UpdateTrackDirection(dirForward);
    transform()->SetPosition(curve->A);
    currentTrackEndPosition = curve->D;
    // World yaw: a crossing's lower piece turns with its upper piece.
    trackPositionMemory[0] = {piece->transform()->eulerAngles().y,
                              piece->transform()->position().y};
}

const std::vector<PieceJoints::Joint>& VehicleMovement::JointsOf(std::size_t entry) {
    // The list is filled once per car (or copied from the lead car): entries
    // are made when first searched.
    if (trackJoints.size() > trackPieces.size()) {
        trackJoints.clear();
    }
    for (std::size_t i = trackJoints.size(); i <= entry; ++i) {
        trackJoints.emplace_back(trackPieces[i] ? trackPieces[i]->transform() : nullptr);
    }
    engine::Transform* points = trackPieces[entry]->transform();
    if (trackJoints[entry].curvePoints() != points) {
        trackJoints[entry] = PieceJoints(points);
    }
    return trackJoints[entry].joints();
}

bool VehicleMovement::FindNextTrackPiece(engine::Vector3 previousPosition) {
    const engine::Vector3 joint = transform()->position();
    for (std::size_t i = 0; i < trackPieces.size(); ++i) {
        // The current piece has a joint at this spot too and would match itself.
        if (static_cast<int>(i) == trackPieceMemory[0] || !trackPieces[i]) {
            continue;
        }
        for (const PieceJoints::Joint& end : JointsOf(i)) {
            if (engine::Vector3::Distance(joint, end.position) < samePointThreshold) {
                // Meeting a P0 means driving that curve forwards, meeting a P3 backwards.
                UpdateCurrentTrackPiece(static_cast<int>(i), end.start);
                return true;
            }
        }
    }
    if (checkingTrack) {
        return false;
    }
    // The negative distance ends the loop in MoveVehicle, and clearing driveMotion keeps later
    // fixed steps from driving the car while it flies.
    distanceToMove = -1.0f;
    driveMotion = false;
    transform()->SetPosition(previousPosition);
    StartRoutine(CoasterCrash());
    return false;
}

// Returns the number of hops that bring the walk to list entry 0, or 0 when the track is open or
// the hop limit is reached. Eight pieces in a ring, starting on entry 0, give 8.
int VehicleMovement::IsTrackComplete() {
    checkingTrack = true;
    FindStartReferences();
    for (int hop = 1;; ++hop) {
        transform()->SetPosition(currentTrackEndPosition);
        const bool found = FindNextTrackPiece(currentTrackEndPosition);
        // On the first hop slot 0 can still hold 0 because nothing was found, which proves no
        // loop. This test comes before the limit, so a loop of exactly maxTestHops still counts.
        if (hop != 1 && trackPieceMemory[0] == 0) {
            checkingTrack = false;
            return hop;
        }
        if (!found || hop == maxTestHops) {
            checkingTrack = false;
            return 0;
        }
    }
}

// A failed search leaves slot 0 alone, so during the crash flight this is still the piece the car
// flew off.
engine::GameObject* VehicleMovement::GetLastTrackXform() const {
    const int index = trackPieceMemory[0];
    if (index < 0 || index >= static_cast<int>(trackPieces.size())) {
        return nullptr;
    }
    return PieceOf(trackPieces[static_cast<std::size_t>(index)]);
}

}  // namespace loopvard
