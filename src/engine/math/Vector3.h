/*
 * A three-component float vector for positions, directions and scales, mirroring Vector2 and
 * converting to it and to glm. Inline arithmetic returns new values, and the compound operators
 * are written in terms of it. Functions with degenerate cases are defined in the .cpp. Damped
 * motion relies on a velocity that the caller keeps from one call to the next.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// x right, y up, z forward (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, which places the point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    // Implicit, since widening loses nothing and z becomes 0. The way back is explicit because it
    // drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr glm::vec3 glm() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const;
    // Cheaper than magnitude() and sufficient for zero checks and comparing lengths.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Zero for a vector too short to normalise.
    Vector3 normalized() const;
    // Changes the vector in place; one too short to normalise becomes zero.
    void Normalize() { *this = normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the operands negates the result. Up cross forward is right.
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to);
    // Signed angle in degrees about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Clamps t to [0, 1]; the unclamped variant extrapolates beyond the ends.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Covers at most maxDistance in a straight line and does not overshoot.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    // `velocity` is read and updated on each call, so keep one per moving value and start it at
    // zero for a motion from rest.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);
    // Multiplies component by component; this is neither a dot nor a cross product.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The part of v along onNormal, which may have any length; zero when onNormal is nearly zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // What remains of v after removing its part along the normal, so (1, 2, 3) on the ground plane
    // with normal up gives (1, 0, 3).
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Shortens v to maxLength keeping its direction; shorter vectors are returned as they are.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor must not be zero; no check is made.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Equal when closer than 1e-5, as the game compares positions.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // The negation of the tolerant equality, so tiny movements below 1e-5 do not count as a
    // difference.
    bool operator!=(Vector3 o) const { return !(*this == o); }
};

// Lets the scalar stand on the left, as in 2.0f * v, with the same result as v * 2.0f.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine
