/*
 * Keeps the single player-state object, stamps the time of play at intervals and records returns
 * after a longer absence.
 */
#include "state/GameValues.h"

#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "state/PlayerStateDump.h"

namespace loopvard {

engine::Handle<GameValues> GameValues::instance;

namespace {
constexpr float kPlayStampSeconds = 15.0f;
constexpr double kAwayMinutes = 7.0;
}  // namespace

// A copy brought by a later scene removes itself; its Start never runs.
void GameValues::Awake() {
    if (engine::KeepFirstInstance(instance, this)) {
        RegisterPlayerStateDump();
    }
}

void GameValues::Start() {
    InvokeRepeating("UpdateGameTime", kPlayStampSeconds, kPlayStampSeconds,
                    [this] { UpdateGameTime(); });
}

void GameValues::UpdateGameTime() {
    lastTimePlayed = engine::Time::Now();
}

void GameValues::UpdatePlayTimes() {
    const engine::DateTime now = engine::Time::Now();
    // Measures the absence only if this runs before the run's first repeating stamp, which would
    // shrink the gap to seconds.
    const engine::TimeSpan gap = now - lastTimePlayed;
    engine::Log::Info("Time since last play: " + gap.ToString());
    if (countdownTolast3PlayTimes > 0) {
        last3PlayTimes = {};
    }
    if (gap.TotalMinutes() > kAwayMinutes) {
        // Shifted from the oldest end, so no entry is overwritten before it is copied: {a, b, c}
        // becomes {now, a, b}.
        last3PlayTimes[2] = last3PlayTimes[1];
        last3PlayTimes[1] = last3PlayTimes[0];
        last3PlayTimes[0] = now;
    }
}

}  // namespace loopvard
