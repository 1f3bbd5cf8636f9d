#pragma once

#include <string_view>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/AnalyticsValue.h"

namespace engine {

// The engine's own analytics: custom events by name, with or without data.
class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;
    virtual void CustomEvent(std::string_view name) = 0;
    virtual void CustomEvent(std::string_view name, const AnalyticsParameters& data) = 0;
};

class NullEngineAnalytics final : public EngineAnalytics {
public:
    void CustomEvent(std::string_view) override {}
    void CustomEvent(std::string_view, const AnalyticsParameters&) override {}
};

// Desktop form: a line of the analytics log per event.
class LoggedEngineAnalytics final : public EngineAnalytics {
public:
    explicit LoggedEngineAnalytics(AnalyticsLog& log) : log_(log) {}
    void CustomEvent(std::string_view name) override;
    void CustomEvent(std::string_view name, const AnalyticsParameters& data) override;

private:
    AnalyticsLog& log_;
};

}  // namespace engine
