/*
 * Reads and changes the clock of the current engine. Setters clamp values that would upset the
 * frame loop, and Now() can run from a chosen date instead of the system clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
Clock& C() {
    return Engine::Current().clock();
}
}  // namespace

// The same call gives the fixed step (0.02 by default) inside a fixed step and the frame's delta
// outside it, so shared movement code works in both.
float Time::deltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
// A non-positive step would never end the fixed-step loop.
void Time::SetFixedDeltaTime(float seconds) {
    C().fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    C().maximumDeltaTime = std::max(0.0f, seconds);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero is allowed and a negative scale becomes zero, so scaled time can't be made to run
    // backwards.
    C().timeScale = std::max(0.0f, scale);
}
int Time::frameCount() {
    return static_cast<int>(C().frameCount);
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}

DateTime Time::Now() {
    const Clock& clock = C();
    if (clock.nowBase) {
        // If now was set to 12:00:00 at unscaled time 10, a read at 25 gives 12:00:15. Unscaled
        // time makes this independent of timeScale, and the value stays the same within a frame.
        return clock.nowBase->AddTicks(static_cast<std::int64_t>(
            (clock.unscaledTime - clock.nowBaseSetAt) * TimeSpan::TicksPerSecond));
    }
    return DateTime::SystemNow();
}

void Time::SetNow(DateTime localNow) {
    C().nowBase = localNow;
    // The moment of setting is stored too, so only time elapsed since then is added.
    C().nowBaseSetAt = C().unscaledTime;
}

void Time::ClearNow() {
    C().nowBase.reset();
}

}  // namespace engine
