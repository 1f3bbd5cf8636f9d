/*
 * Names the dependency states and implements the service without analytics, which holds each
 * check's callback until the next delivery and then answers UnavailableMissing.
 */
#include "engine/services/AnalyticsService.h"

#include <utility>

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

void NullAnalyticsService::CheckAndFixDependenciesAsync(DependencyCheckDone done) {
    pending_.push_back(std::move(done));
}

void NullAnalyticsService::DeliverCompletions() {
    // The queue is emptied before the callbacks run, so one that starts another check is answered
    // in the next delivery, not in this loop.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& done : due) {
        done(DependencyStatus::UnavailableMissing);
    }
}

}  // namespace engine
