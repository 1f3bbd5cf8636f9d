/*
 * Holds the phone services behind their interfaces and passes the engine's frame calls on to them.
 * Each service slot starts with a null form, so accessors and frame methods dereference without a
 * check; AddDesktopPhoneServices fills the slots with desktop forms before the engine takes the
 * object over. FrameBegin opens the hold on notification writes, FrameUpdate delivers pending
 * answers, and FrameEnd closes the hold.
 */
#include "engine/services/PhoneServices.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/FileLocalNotifications.h"
#include "engine/services/LoggedAnalyticsService.h"

namespace engine {

// Only analyticsLog_ is left empty here, as the null forms are built without a log.
PhoneServices::PhoneServices()
    : analytics_(std::make_unique<NullAnalyticsService>()),
      engineAnalytics_(std::make_unique<NullEngineAnalytics>()),
      attribution_(std::make_unique<NullAttribution>()),
      secondaryAnalytics_(std::make_unique<NullSecondaryAnalytics>()),
      haptics_(std::make_unique<NullHaptics>()),
      notifications_(std::make_unique<NullLocalNotifications>()),
      rewardedVideo_(std::make_unique<NullRewardedVideo>()),
      urlOpener_(std::make_unique<NullUrlOpener>()),
      inAppReview_(std::make_unique<NullInAppReview>()) {}

PhoneServices::~PhoneServices() = default;

PhoneServices* PhoneServices::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<PhoneServices>() : nullptr;
}

// Replacing a service destroys the old one at once, so a reference from analytics() must not be
// kept across this call. The argument must not be null, since the accessor and FrameUpdate
// dereference the slot unchecked. The other service setters replace their slots in the same way.
void PhoneServices::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
    analytics_ = std::move(service);
}
void PhoneServices::SetEngineAnalytics(std::unique_ptr<EngineAnalytics> service) {
    engineAnalytics_ = std::move(service);
}
void PhoneServices::SetAttribution(std::unique_ptr<Attribution> service) {
    attribution_ = std::move(service);
}
void PhoneServices::SetSecondaryAnalytics(std::unique_ptr<SecondaryAnalytics> service) {
    secondaryAnalytics_ = std::move(service);
}
void PhoneServices::SetHaptics(std::unique_ptr<Haptics> service) {
    haptics_ = std::move(service);
}
void PhoneServices::SetNotifications(std::unique_ptr<LocalNotifications> service) {
    notifications_ = std::move(service);
}

void PhoneServices::SetRewardedVideo(std::unique_ptr<RewardedVideo> service) {
    rewardedVideo_ = std::move(service);
}

void PhoneServices::SetUrlOpener(std::unique_ptr<UrlOpener> service) {
    urlOpener_ = std::move(service);
}

void PhoneServices::SetInAppReview(std::unique_ptr<InAppReview> service) {
    inAppReview_ = std::move(service);
}

void PhoneServices::FrameUpdate() {
    analytics_->DeliverCompletions();
    rewardedVideo_->DeliverEvents(Time::unscaledDeltaTime());
    inAppReview_->DeliverCompletions();
}

void PhoneServices::FrameBegin() {
    notifications_->HoldWrites();
}

void PhoneServices::FrameEnd() {
    notifications_->WriteHeld();
}

// LoggedAnalyticsService keeps a plain reference to the log, so a second call here would leave a
// service built on the first log with a dangling one.
AnalyticsLog& PhoneServices::SetAnalyticsLog(std::unique_ptr<AnalyticsLog> log) {
    analyticsLog_ = std::move(log);
    return *analyticsLog_;
}

PhoneServices& AddDesktopPhoneServices(Engine& engine, bool videosUnavailable) {
    auto services = std::make_unique<PhoneServices>();
    // The log is installed first because the four services after it are built on it. It lives on
    // the heap, so the reference stays valid when `services` is moved into the engine.
    AnalyticsLog& log =
        services->SetAnalyticsLog(std::make_unique<AnalyticsLog>(engine.persistentDataPath()));
    services->SetAnalytics(std::make_unique<LoggedAnalyticsService>(log));
    services->SetEngineAnalytics(std::make_unique<LoggedEngineAnalytics>(log));
    services->SetAttribution(std::make_unique<LoggedAttribution>(log));
    services->SetSecondaryAnalytics(std::make_unique<LoggedSecondaryAnalytics>(log));
    services->SetHaptics(std::make_unique<LoggedHaptics>());
    services->SetNotifications(
        std::make_unique<FileLocalNotifications>(engine.persistentDataPath()));
    services->SetRewardedVideo(std::make_unique<TimedRewardedVideo>(videosUnavailable));
    services->SetUrlOpener(std::make_unique<LoggedUrlOpener>());
    services->SetInAppReview(std::make_unique<DesktopInAppReview>());
    return engine.AddSystem(std::move(services));
}

}  // namespace engine
