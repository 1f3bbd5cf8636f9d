#pragma once

#include <vector>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/AnalyticsService.h"

namespace engine {

// The desktop analytics service: every event becomes a line of the
// analytics log. A desktop has nothing to check or repair, so the dependency
// check answers in the next frame, with the status the service was made
// with; a headless run thus replays exactly.
class LoggedAnalyticsService final : public AnalyticsService {
public:
    explicit LoggedAnalyticsService(AnalyticsLog& log,
                                    DependencyStatus status = DependencyStatus::Available);

    void CheckAndFixDependenciesAsync(DependencyCheckDone done) override;
    void DeliverCompletions() override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;

private:
    AnalyticsLog& log_;
    DependencyStatus status_;
    std::vector<DependencyCheckDone> pending_;
};

}  // namespace engine
