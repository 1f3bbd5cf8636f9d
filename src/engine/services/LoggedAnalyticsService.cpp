/*
 * Writes each event to the shared analytics log as one JSON object, and holds dependency-check
 * callbacks until DeliverCompletions answers them with the status fixed at construction.
 */
#include "engine/services/LoggedAnalyticsService.h"

#include <utility>

#include "engine/core/Json.h"

namespace engine {

LoggedAnalyticsService::LoggedAnalyticsService(AnalyticsLog& log, DependencyStatus status)
    : log_(log), status_(status) {}

void LoggedAnalyticsService::CheckAndFixDependenciesAsync(DependencyCheckDone done) {
    pending_.push_back(std::move(done));
}

void LoggedAnalyticsService::DeliverCompletions() {
    // A completion may ask again; that answer comes in a later frame.
    auto due = std::move(pending_);
    // A moved-from vector has no promised contents, so it is cleared before a callback can add to
    // it.
    pending_.clear();
    for (auto& done : due) {
        done(status_);
    }
}

void LoggedAnalyticsService::LogEvent(std::string_view name,
                                      const AnalyticsParameters& parameters) {
    log_.Append("{\"service\":\"analytics\",\"event\":" + JsonQuote(name) +
                ",\"parameters\":" + AnalyticsParametersJson(parameters) + "}");
}

}  // namespace engine
