#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/AnalyticsLog.h"

namespace engine {

// Text values in the order given.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The attribution service: named events with text values, and where the
// install came from.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void TrackEvent(std::string_view name, const AttributionValues& values) = 0;
    virtual std::string MediaSource() const = 0;
};

// No attribution: events go nowhere and the install has no known source
// (the empty text).
class NullAttribution final : public Attribution {
public:
    void TrackEvent(std::string_view, const AttributionValues&) override {}
    std::string MediaSource() const override { return {}; }
};

// Desktop form: events become lines of the analytics log; the media source
// is whatever the desktop build was given, "organic" by default.
class LoggedAttribution final : public Attribution {
public:
    static constexpr std::string_view kOrganic = "organic";

    explicit LoggedAttribution(AnalyticsLog& log, std::string mediaSource = std::string(kOrganic));
    void TrackEvent(std::string_view name, const AttributionValues& values) override;
    std::string MediaSource() const override { return mediaSource_; }

private:
    AnalyticsLog& log_;
    std::string mediaSource_;
};

}  // namespace engine
