#pragma once

#include "engine/services/AnalyticsLog.h"

namespace engine {

// A second analytics service the game only initialises.
class SecondaryAnalytics {
public:
    virtual ~SecondaryAnalytics() = default;
    virtual void Initialize() = 0;
};

class NullSecondaryAnalytics final : public SecondaryAnalytics {
public:
    void Initialize() override {}
};

// Desktop form: the initialisation is a line of the analytics log.
class LoggedSecondaryAnalytics final : public SecondaryAnalytics {
public:
    explicit LoggedSecondaryAnalytics(AnalyticsLog& log) : log_(log) {}
    void Initialize() override;

private:
    AnalyticsLog& log_;
};

}  // namespace engine
