/*
 * Formats engine events as JSON lines for the analytics log; the form without data leaves the
 * "data" member out, while empty data still writes {}.
 */
#include "engine/services/EngineAnalytics.h"

#include "engine/core/Json.h"

namespace engine {

void LoggedEngineAnalytics::CustomEvent(std::string_view name) {
    log_.Append("{\"service\":\"engine\",\"event\":" + JsonQuote(name) + "}");
}

void LoggedEngineAnalytics::CustomEvent(std::string_view name, const AnalyticsParameters& data) {
    log_.Append("{\"service\":\"engine\",\"event\":" + JsonQuote(name) +
                ",\"data\":" + AnalyticsParametersJson(data) + "}");
}

}  // namespace engine
