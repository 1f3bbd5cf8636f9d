#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/DateTime.h"

namespace engine {

// The frame clock of one Engine. Game code reads it through Time's statics.
struct Clock {
    double time = 0.0;          // scaled seconds at the start of this frame
    double unscaledTime = 0.0;  // real seconds at the start of this frame
    double fixedTime = 0.0;     // scaled seconds of the last fixed step
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    int targetFrameRate = -1;  // -1: the platform's default
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    // When set, "now" is this value plus the unscaled time since it was set.
    std::optional<DateTime> nowBase;
    double nowBaseSetAt = 0.0;
};

// Statics over the current Engine's clock. Inside FixedUpdate, deltaTime and
// time are the fixed step's values, as the game expects.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Local now: the system clock, or the value tests set (advancing with
    // unscaled frame time from the moment it was set).
    static DateTime Now();
    static void SetNow(DateTime localNow);
    static void ClearNow();
};

}  // namespace engine
