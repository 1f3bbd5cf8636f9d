#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace loopvard {

// The cubic path a car follows over one track piece (or one segment of an
// ambient ride's route). The four points are objects of the piece, re-read
// every frame so the curve follows the piece as it turns or lifts. All
// arithmetic is single precision.
class BezierCurve : public engine::Component {
public:
    engine::Handle<engine::Transform> startPoint;
    engine::Handle<engine::Transform> controlPointStart;
    engine::Handle<engine::Transform> controlPointEnd;
    engine::Handle<engine::Transform> endPoint;
    int numberOfSegments = 8;
    float trackLength = 0.0f;
    bool trackForward = true;
    // The control polygon in the direction of travel: a car enters at A.
    engine::Vector3 A;
    engine::Vector3 B;
    engine::Vector3 C;
    engine::Vector3 D;

    void Start() override;
    void Update() override;

    void UpdateTrackPosition();
    void UpdateTrackDirection(bool trackDirection);

    engine::Vector3 DeCasteljausAlgorithm(float t) const;
    engine::Vector3 BezierDerivative(float t) const;
    engine::Vector3 DeCasteljausAlgorithmDerivative(float t) const;
    float GetArcLengthIntegrand(float t) const;
    float GetLengthSimpsons(float tStart, float tEnd) const;
    float GetLengthNaive(float tStart, float tEnd) const;
    // Curve parameter at arc length `d` from A (Newton's method, unclamped).
    float FindTValue(float d, float totalLength) const;

    engine::Vector3 GetTrackStartPosition() const { return A; }
    engine::Vector3 GetTrackEndPosition() const { return D; }
    // The tutorial pointer's target: the child "TrackTouchPoint", else the origin.
    engine::Vector3 GetTrackTouchPoint() const;

private:
    void ReadPoints();
};

}  // namespace loopvard
