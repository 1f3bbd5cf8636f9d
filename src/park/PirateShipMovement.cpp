/*
 * Sails one ship round the segments under "Track". Start finds the route and loads the starting
 * segment; each Update passes a distance to SailAlongRoute, which calls GoToNextTrack at segment
 * ends. The speed is read afresh each frame, so a change by PiratesBayGameManager takes effect on
 * the next Update.
 */
#include "park/PirateShipMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "park/RouteSailing.h"

namespace loopvard {

void PirateShipMovement::Start() {
    engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        return;
    }
    for (engine::Transform* child : parent->children()) {
        // The search doesn't stop at a match, so the last child of that name wins.
        if (child->gameObject()->name() == "Track") {
            trackTransform = child;
        }
    }
    if (!trackTransform) {
        return;
    }
    // Counted once, here; GoToNextTrack wraps by this number.
    numberOfTracks = trackTransform->childCount();
    engine::Transform* segment = trackTransform->GetChild(trackNumberToStartOn);
    engine::Transform* points = segment != nullptr ? segment->GetChild(0) : nullptr;
    if (points != nullptr && points->GetChild(0) != nullptr) {
        transform()->SetPosition(points->GetChild(0)->position());
    }
    // Must come before the call below, which loads the segment trackNumber names.
    trackNumber = trackNumberToStartOn;
    UpdateCurrentTrackPiece();
}

void PirateShipMovement::UpdateCurrentTrackPiece() {
    engine::Transform* segment = trackTransform ? trackTransform->GetChild(trackNumber) : nullptr;
    bezierCurve = segment != nullptr ? segment->gameObject()->GetComponent<BezierCurve>() : nullptr;
    distanceOfCurrentTrack = bezierCurve ? bezierCurve->trackLength : 0.0f;
    distanceLeftOnCurve = distanceOfCurrentTrack;
}

void PirateShipMovement::GoToNextTrack() {
    ++trackNumber;
    if (trackNumber >= numberOfTracks) {
        trackNumber = 0;
    }
    UpdateCurrentTrackPiece();
}

void PirateShipMovement::Update() {
    SailAlongRoute(*this, shipSpeed * engine::Time::deltaTime());
}

}  // namespace loopvard
