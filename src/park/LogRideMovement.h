#pragma once

#include "engine/core/Component.h"
#include "level/BezierCurve.h"

namespace loopvard {

// A log of the flume, floating round its four segments at 1.5 units a second.
class LogRideMovement : public engine::Component {
public:
    static constexpr int SEGMENTS = 4;
    static constexpr float SPEED = 1.5f;  // units per second

    // 1000 until the flume gives the log its start segment.
    int trackNumber = 1000;
    engine::Handle<BezierCurve> bezierCurve;
    float distanceLeftOnCurve = 0.0f;
    float distanceOfCurrentTrack = 0.0f;

    void Start() override;
    void Update() override;

    // Loads the segment after this one (after the last, the first).
    void GoToNextTrack();

private:
    engine::Transform* Segment() const;
    void LoadSegment();
};

}  // namespace loopvard
