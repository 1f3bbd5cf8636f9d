/*
 * Evaluates a cubic Bezier curve and turns a distance along it into a curve parameter. ReadPoints
 * copies the four scene points into A to D in the order of travel, and the maths works on those
 * copies, so results are as fresh as the last read. FindTValue rests on a chain of the other
 * methods: the derivative, its magnitude as the speed, Simpson's rule for the length, and Newton's
 * method to invert it.
 */
#include "level/BezierCurve.h"

#include "engine/math/Mathf.h"

namespace loopvard {

using engine::Vector3;

namespace {
constexpr float NEWTON_STOP = 0.005f;
constexpr int NEWTON_MAX_STEPS = 1001;

Vector3 Lerp(Vector3 p, Vector3 q, float t) {
    const float u = 1.0f - t;
    return {u * p.x + t * q.x, u * p.y + t * q.y, u * p.z + t * q.z};
}

// A point object that went missing keeps the last value read.
void ReadInto(Vector3& target, const engine::Handle<engine::Transform>& point) {
    if (point) {
        target = point->position();
    }
}
}  // namespace

// A curve is created running forward; the length does not depend on the direction.
void BezierCurve::Start() {
    ReadPoints();
    // Needs the points just read. The length is measured once here; later reads do not renew it.
    trackLength = GetLengthSimpsons(0.0f, 1.0f);
}

void BezierCurve::Update() {
    ReadPoints();
}

void BezierCurve::UpdateTrackPosition() {
    ReadPoints();
}

void BezierCurve::UpdateTrackDirection(bool trackDirection) {
    if (trackDirection == trackForward) {
        return;
    }
    trackForward = trackDirection;
    ReadPoints();
}

void BezierCurve::ReadPoints() {
    if (trackForward) {
        ReadInto(A, startPoint);
        ReadInto(B, controlPointStart);
        ReadInto(C, controlPointEnd);
        ReadInto(D, endPoint);
    } else {
        // The control points swap along with the ends, which keeps the shape and reverses only the
        // direction.
        ReadInto(A, endPoint);
        ReadInto(B, controlPointEnd);
        ReadInto(C, controlPointStart);
        ReadInto(D, startPoint);
    }
}

Vector3 BezierCurve::DeCasteljausAlgorithm(float t) const {
    const Vector3 ab = Lerp(A, B, t);
    const Vector3 bc = Lerp(B, C, t);
    const Vector3 cd = Lerp(C, D, t);
    return Lerp(Lerp(ab, bc, t), Lerp(bc, cd, t), t);
}

Vector3 BezierCurve::BezierDerivative(float t) const {
    const float u = 1.0f - t;
    return (B - A) * (3.0f * u * u) + (C - B) * (6.0f * u * t) + (D - C) * (3.0f * t * t);
}

Vector3 BezierCurve::DeCasteljausAlgorithmDerivative(float t) const {
    // The same derivative as BezierDerivative, multiplied out in powers of t.
    return (B - A) * 3.0f + (A - B * 2.0f + C) * (6.0f * t) +
           (-A + B * 3.0f - C * 3.0f + D) * (3.0f * t * t);
}

float BezierCurve::GetArcLengthIntegrand(float t) const {
    return DeCasteljausAlgorithmDerivative(t).magnitude();
}

float BezierCurve::GetLengthSimpsons(float tStart, float tEnd) const {
    // Simpson's rule needs an even, positive count. With 8 segments, samples 1, 3, 5 and 7 weigh
    // 4, and 2, 4 and 6 weigh 2.
    const int n = numberOfSegments;
    const float h = (tEnd - tStart) / static_cast<float>(n);
    const float ends = GetArcLengthIntegrand(tStart) + GetArcLengthIntegrand(tEnd);
    if (n < 2) {
        return h / 3.0f * ends;
    }
    float odd = 0.0f;
    for (int i = 1; i < n; i += 2) {
        odd += GetArcLengthIntegrand(tStart + static_cast<float>(i) * h);
    }
    float even = 0.0f;
    for (int i = 2; i < n; i += 2) {
        even += GetArcLengthIntegrand(tStart + static_cast<float>(i) * h);
    }
    return h / 3.0f * (ends + 4.0f * odd + 2.0f * even);
}

float BezierCurve::GetLengthNaive(float tStart, float tEnd) const {
    const int n = numberOfSegments;
    if (n < 1) {
        return 0.0f;
    }
    const float step = (tEnd - tStart) / static_cast<float>(n);
    float length = 0.0f;
    Vector3 previous = DeCasteljausAlgorithm(tStart);
    for (int i = 1; i <= n; ++i) {
        const Vector3 next = DeCasteljausAlgorithm(tStart + static_cast<float>(i) * step);
        length += Vector3::Distance(previous, next);
        previous = next;
    }
    return length;
}

float BezierCurve::FindTValue(float d, float totalLength) const {
    // The first guess treats the speed as even, so half the length starts at 0.5. totalLength must
    // not be 0.
    float t = d / totalLength;
    float next = t;
    for (int step = 0; step < NEWTON_MAX_STEPS; ++step) {
        const float s = GetLengthSimpsons(0.0f, t);
        // The length error divided by the speed at t is the correction to t; NEWTON_STOP is
        // therefore in units of t, not of length.
        next = t - (s - d) / GetArcLengthIntegrand(t);
        if (engine::Mathf::Abs(next - t) < NEWTON_STOP) {
            return t;
        }
        t = next;
    }
    return next;
}

Vector3 BezierCurve::GetTrackTouchPoint() const {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "TrackTouchPoint") {
            return child->position();
        }
    }
    return Vector3::zero();
}

}  // namespace loopvard
