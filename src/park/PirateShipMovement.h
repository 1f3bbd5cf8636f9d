#pragma once

#include "engine/core/Component.h"
#include "level/BezierCurve.h"

namespace loopvard {

// A pirate ship sailing round its route, the child "Track" of its parent,
// whose children are the route's curve segments in sailing order.
class PirateShipMovement : public engine::Component {
public:
    static constexpr float CRUISING_SPEED = 1.5f;
    static constexpr float CELEBRATION_SPEED = 3.0f;

    int trackNumberToStartOn = 0;
    engine::Handle<BezierCurve> bezierCurve;
    float distanceLeftOnCurve = 0.0f;
    float distanceOfCurrentTrack = 0.0f;
    int numberOfTracks = 0;
    int trackNumber = 0;
    float shipSpeed = CRUISING_SPEED;  // units per second along the route
    engine::Handle<engine::Transform> trackTransform;

    void Start() override;
    void Update() override;

    void UpdateCurrentTrackPiece();
    // Loads the segment after this one (after the last, the first).
    void GoToNextTrack();
};

}  // namespace loopvard
