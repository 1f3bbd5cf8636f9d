/*
 * Bodies of the longer scalar helpers, built on one another. The angle functions reduce to their
 * plain counterparts by way of DeltaAngle, which in turn rests on Repeat.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Round(float v) {
    return std::nearbyint(v);
}

float Mathf::InverseLerp(float a, float b, float v) {
    if (a == b) {
        // Avoids dividing by zero. Reversed ends work too: a 10, b 0, v 2.5 gives 0.75.
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger operand. Its tiny floor lets zero match zero, which the
    // strict comparison would otherwise reject.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    // Floor makes negatives wrap upwards: -30 with length 360 becomes 330. The clamp catches
    // rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // With length 3, t 5 stays 5 within the period of 6 and folds back to 1.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, so the short way is -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aims at the unwrapped equivalent, so 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), which keeps the decay stable for large time steps.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Limits speed by pulling the working target to within maxChange of current; the real one is
    // kept for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime,
                      deltaTime, maxSpeed);
}

}  // namespace engine
