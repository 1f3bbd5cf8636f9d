/*
 * Holds the vector operations that need a square root, trigonometry or shared helpers, for both
 * vector types. Lengths and cross products come from glm. Functions that divide by a length check
 * it first and fall back to zero or the target, so degenerate vectors do not spread NaN.
 */
#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Vectors this short or shorter normalise to zero, since their direction is mostly rounding noise.
constexpr float kNormalizeEpsilon = 1e-5f;

// MoveTowards of either vector type.
template <class V>
V StepTowards(V current, V target, float maxDistance) {
    V delta = target - current;
    float distance = delta.magnitude();
    // Landing exactly on the target avoids overshoot. The zero test still matters for a negative
    // maxDistance, where the first test fails and the division would be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    // From (0, 0) to (3, 4) with a limit of 2.5, the step is half of the distance 5 and ends at
    // (1.5, 2).
    return current + delta / distance * maxDistance;
}

}  // namespace

float Vector2::magnitude() const {
    return glm::length(glm());
}

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

float Vector3::magnitude() const {
    return glm::length(glm());
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero();
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return Vector3(glm::cross(a.glm(), b.glm()));
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // One square root of the product gives both lengths multiplied, so neither input needs to be
    // normalised.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push parallel vectors slightly past 1, where acos would return NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    // Only the side that `axis` points to matters, not its length. About up, forward to right is
    // +90 and right to forward is -90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // Per axis, sharing one speed limit by clamping the offset first.
    Vector3 offset = ClampMagnitude(current - target, maxSpeed * Mathf::Max(0.0001f, smoothTime));
    Vector3 clampedCurrent = target + offset;
    Vector3 result;
    // No maxSpeed is passed, as the offset is already limited as a whole; limiting each axis would
    // bend the direction.
    result.x = Mathf::SmoothDamp(clampedCurrent.x, target.x, velocity.x, smoothTime, deltaTime);
    result.y = Mathf::SmoothDamp(clampedCurrent.y, target.y, velocity.y, smoothTime, deltaTime);
    result.z = Mathf::SmoothDamp(clampedCurrent.z, target.z, velocity.z, smoothTime, deltaTime);
    return result;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) {
        return zero();
    }
    // Dividing by the squared length makes a unit normal unnecessary: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 times the normal, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A near-zero normal projects to zero, which leaves v unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Compares squares to skip the square root for vectors already short enough. An infinite limit
    // passes v through.
    if (sqr > maxLength * maxLength) {
        return v.normalized() * maxLength;
    }
    return v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0).
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

}  // namespace engine
