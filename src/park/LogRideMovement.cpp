/*
 * Carries one log round the flume: Start puts it on its segment's first curve point, then each
 * Update hands SailAlongRoute a distance, and that calls back GoToNextTrack whenever the segment
 * runs out.
 */
#include "park/LogRideMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "level/SceneLookup.h"
#include "park/RouteSailing.h"

namespace loopvard {

engine::Transform* LogRideMovement::Segment() const {
    engine::Transform* flume = transform()->parent();
    return flume != nullptr ? flume->GetChild(trackNumber) : nullptr;
}

void LogRideMovement::Start() {
    engine::Transform* segment = Segment();
    if (segment == nullptr) {
        return;
    }
    if (engine::Transform* points = FindChildNamed(segment, "CurvePoints")) {
        if (engine::Transform* first = points->GetChild(0)) {
            transform()->SetPosition(first->position());
        }
    }
    LoadSegment();
}

void LogRideMovement::LoadSegment() {
    engine::Transform* segment = Segment();
    bezierCurve = segment != nullptr ? segment->gameObject()->GetComponent<BezierCurve>() : nullptr;
    // With no curve the length is 0, so SailAlongRoute passes over the segment without using up
    // distance.
    distanceOfCurrentTrack = bezierCurve ? bezierCurve->trackLength : 0.0f;
    distanceLeftOnCurve = distanceOfCurrentTrack;
}

void LogRideMovement::GoToNextTrack() {
    ++trackNumber;
    // Segment 3 steps to 4 and wraps to 0; an unset 1000 also lands on 0.
    if (trackNumber >= SEGMENTS) {
        trackNumber = 0;
    }
    LoadSegment();
}

void LogRideMovement::Update() {
    SailAlongRoute(*this, SPEED * engine::Time::deltaTime());
}

}  // namespace loopvard
