/*
 * A two-component float vector passed by value, with conversions to and from glm for the
 * operations that borrow its maths. Simple arithmetic is inline; anything needing a square root or
 * clamping is defined in the .cpp. Equality is tolerant, so it suits comparing positions but not
 * exact change detection.
 */
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so a glm vector does not turn into this type unnoticed.
    constexpr explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    constexpr glm::vec2 glm() const { return {x, y}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const;
    // Avoids the square root; enough for comparing lengths against a squared limit.
    float sqrMagnitude() const { return x * x + y * y; }
    // Zero when the length is 1e-5 or less, so callers need not check first.
    Vector2 normalized() const;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Returns the target itself once it is within maxDistance.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero, so the caller must rule it out.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Equal when closer than 1e-5, as the game compares positions.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Tolerant equality is not transitive: x values 0, 0.6e-5 and 1.2e-5 match their neighbours,
    // but the first and last differ.
    bool operator!=(Vector2 o) const { return !(*this == o); }
};

// A free function, because a member operator cannot have the float on its left.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace engine
