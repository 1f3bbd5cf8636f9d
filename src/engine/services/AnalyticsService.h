#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/services/AnalyticsValue.h"

namespace engine {

// What the dependency check reports; only Available lets analytics run.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};

const char* DependencyStatusName(DependencyStatus status);

// The analytics service: named events with typed parameters, and its own
// standard events.
class AnalyticsService {
public:
    static constexpr std::string_view kEventUnlockAchievement = "unlock_achievement";
    static constexpr std::string_view kEventAdImpression = "ad_impression";
    static constexpr std::string_view kEventTutorialComplete = "tutorial_complete";
    static constexpr std::string_view kEventLevelEnd = "level_end";

    using DependencyCheckDone = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;

    // Checks (and on a phone repairs) what the service needs, off the game
    // loop. `done` runs once, on the game loop, in a later frame.
    virtual void CheckAndFixDependenciesAsync(DependencyCheckDone done) = 0;
    // Once per frame, on the game loop: runs the completions of finished checks.
    virtual void DeliverCompletions() = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

// No analytics at all: the check reports the service missing, so the game
// keeps no handle and sends nothing.
class NullAnalyticsService final : public AnalyticsService {
public:
    void CheckAndFixDependenciesAsync(DependencyCheckDone done) override;
    void DeliverCompletions() override;
    void LogEvent(std::string_view, const AnalyticsParameters&) override {}

private:
    std::vector<DependencyCheckDone> pending_;
};

}  // namespace engine
