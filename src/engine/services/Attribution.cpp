/*
 * Turns attribution events into single JSON lines of the analytics log, with the values nested in
 * an object of their own.
 */
#include "engine/services/Attribution.h"

#include "engine/core/Json.h"

namespace engine {

LoggedAttribution::LoggedAttribution(AnalyticsLog& log, std::string mediaSource)
    : log_(log), mediaSource_(std::move(mediaSource)) {}

void LoggedAttribution::TrackEvent(std::string_view name, const AttributionValues& values) {
    std::string object = "{";
    // Nothing merges keys: one given twice appears twice, in order. No values give {}.
    for (const auto& [key, value] : values) {
        if (object.size() > 1) {
            object += ',';
        }
        object += JsonQuote(key) + ":" + JsonQuote(value);
    }
    object += '}';
    log_.Append("{\"service\":\"attribution\",\"event\":" + JsonQuote(name) +
                ",\"values\":" + object + "}");
}

}  // namespace engine
