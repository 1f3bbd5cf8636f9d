/*
 * Stateless scalar functions that the vector, quaternion and colour code build on. Short ones are
 * inline and the rest live in the .cpp. Smoothing keeps its state in a velocity owned by the
 * caller, so one motion must pass the same variable on each call.
 */
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers in the game's vocabulary: angles in degrees, floats throughout.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float, not the rounding step near 1 that the standard library calls
    // epsilon; it is far too small to serve as a general tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    // The most negative int has no positive counterpart, so it must not be passed.
    static int Abs(int v) { return v < 0 ? -v : v; }
    // When either argument is NaN the comparison fails and b is returned; Max does the same.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // Zero counts as positive, so the result is 1 or -1 and never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Flooring before the cast matters below zero: -1.5 gives -2, where the cast alone would give
    // -1. The result must fit an int.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float v);
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }

    // Expects lo <= hi. A NaN value fails both tests and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // A t outside [0, 1] extrapolates: from 0 to 10, t 1.5 gives 15.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b as a fraction in [0, 1]; 0 when the two are equal.
    static float InverseLerp(float a, float b, float v);
    // Expects a non-negative maxDelta; a negative one moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta);
    static bool Approximately(float a, float b);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // A triangle wave that climbs from 0 to length and back, with a period of twice the length.
    static float PingPong(float t, float length);
    // Shortest signed difference from `current` to `target`, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t);
    // Returns `target` as given once it is less than maxDelta away; before that, the result may
    // lie outside [0, 360).
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Critically damped spring toward `target`; `velocity` carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);
    // SmoothDamp toward the equivalent of `target` nearest to `current`, so an
    // angle goes the short way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime, float maxSpeed = Infinity);
};

}  // namespace engine
