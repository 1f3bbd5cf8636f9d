#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Attribution.h"
#include "engine/services/EngineAnalytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/InAppReview.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/RewardedVideo.h"
#include "engine/services/SecondaryAnalytics.h"
#include "engine/services/UrlOpener.h"

namespace engine {

class Engine;

// The phone's services the game talks to, handed to the engine as objects.
// Each starts as its null form; the app replaces them with desktop forms.
class PhoneServices final : public EngineSystem {
public:
    PhoneServices();
    ~PhoneServices() override;

    // The current engine's services; null when it has none.
    static PhoneServices* Current();

    AnalyticsService& analytics() { return *analytics_; }
    EngineAnalytics& engineAnalytics() { return *engineAnalytics_; }
    Attribution& attribution() { return *attribution_; }
    SecondaryAnalytics& secondaryAnalytics() { return *secondaryAnalytics_; }
    Haptics& haptics() { return *haptics_; }
    LocalNotifications& notifications() { return *notifications_; }
    RewardedVideo& rewardedVideo() { return *rewardedVideo_; }
    UrlOpener& urlOpener() { return *urlOpener_; }
    InAppReview& inAppReview() { return *inAppReview_; }

    void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    void SetEngineAnalytics(std::unique_ptr<EngineAnalytics> service);
    void SetAttribution(std::unique_ptr<Attribution> service);
    void SetSecondaryAnalytics(std::unique_ptr<SecondaryAnalytics> service);
    void SetHaptics(std::unique_ptr<Haptics> service);
    void SetNotifications(std::unique_ptr<LocalNotifications> service);
    void SetRewardedVideo(std::unique_ptr<RewardedVideo> service);
    void SetUrlOpener(std::unique_ptr<UrlOpener> service);
    void SetInAppReview(std::unique_ptr<InAppReview> service);

    // The log the desktop analytics forms write to, kept here so it outlives
    // them; null until the desktop forms are installed. Set it once, before
    // the services that write to it.
    AnalyticsLog* analyticsLog() { return analyticsLog_.get(); }
    AnalyticsLog& SetAnalyticsLog(std::unique_ptr<AnalyticsLog> log);

    // Delivers the analytics dependency check's answer, the video events and
    // the review operations on the game loop.
    void FrameUpdate() override;
    // A frame's changes to the notification schedule are stored once, when
    // the frame ends.
    void FrameBegin() override;
    void FrameEnd() override;

private:
    // Declared first so that it goes after every service that writes to it.
    std::unique_ptr<AnalyticsLog> analyticsLog_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<EngineAnalytics> engineAnalytics_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<SecondaryAnalytics> secondaryAnalytics_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<RewardedVideo> rewardedVideo_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<InAppReview> inAppReview_;
};

// Adds phone services in their desktop forms to `engine`, writing
// "analytics.log" and "notifications.json" in its persistent data folder;
// `videosUnavailable` leaves the rewarded videos never ready. Pages are only
// logged, and review requests succeed.
PhoneServices& AddDesktopPhoneServices(Engine& engine, bool videosUnavailable = false);

}  // namespace engine
