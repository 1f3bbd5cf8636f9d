/*
 * Schedules the phone notifications that `NotificationManager` declares. Start launches a routine
 * that waits and then calls UpdateNotifications, which replaces the four reminders with a freshly
 * shuffled set. The welcome notice is a separate call with its own channel. Without phone services
 * both do nothing.
 */
#include "services/NotificationManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"

namespace loopvard {

engine::Handle<NotificationManager> NotificationManager::notificationInstance;

namespace {

engine::NotificationChannel Channel(const char* id) {
    // The welcome and reminder channels differ only in their id.
    return {.id = id,
            .name = "Default Channel",
            .description = "Loopvard notifications",
            .importance = 3};
}

// The fetched "show_notifications" switch turned the notifications off.
bool NotificationsSwitchedOff() {
    FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    // Until the configuration has been fetched the switch counts as on, so a player who is offline
    // still gets reminders.
    if (firebase == nullptr || !firebase->remoteConfigFetched) {
        return false;
    }
    const auto* remoteConfig = firebase->GetComponent<FirebaseRemoteConfig>();
    return remoteConfig != nullptr && !remoteConfig->GetRemoteConfigBoolValue("show_notifications");
}

}  // namespace

void NotificationManager::Awake() {
    engine::KeepFirstInstance(notificationInstance, this);
}

void NotificationManager::Start() {
    StartRoutine(InitNotifications());
}

engine::Routine NotificationManager::InitNotifications() {
    // A fetch that ends after this wait no longer affects this run of UpdateNotifications. The
    // routine uses the component afterwards, so the component must outlive the wait.
    co_await engine::WaitForSeconds{5.0f};
    UpdateNotifications();
}

void NotificationManager::SendWelcomeNotification() {
    engine::PhoneServices* services = engine::PhoneServices::Current();
    if (services == nullptr) {
        return;
    }
    engine::LocalNotifications& notifications = services->notifications();
    // Registered first because the send below names the channel by its id.
    notifications.RegisterChannel(Channel(welcomeMessageID));
    const engine::Notification welcome{
        .title = "Welcome to Loopvard!",
        .text = "We're so glad to have you buckled up and on board. We hope you enjoy the game!",
        .color = textColor,
        .fireTime = engine::Time::Now().AddMinutes(WELCOME_MINUTES),
        .smallIcon = "small_icon",
        .largeIcon = "large_icon"};
    notifications.SendNotification(welcome, welcomeMessageID);
}

void NotificationManager::UpdateNotifications() {
    if (NotificationsSwitchedOff()) {
        return;
    }
    engine::PhoneServices* services = engine::PhoneServices::Current();
    if (services == nullptr) {
        return;
    }
    // A random order of the four texts, each order equally likely.
    std::vector<int> order;
    // Draws from 0 to 3 and drops repeats: 2, 2, 0, 3, 1 gives the order 2, 0, 3, 1.
    while (order.size() < 4) {
        const int index = engine::Random::Range(0, 4);
        if (std::find(order.begin(), order.end(), index) == order.end()) {
            order.push_back(index);
        }
    }
    engine::LocalNotifications& notifications = services->notifications();
    notifications.RegisterChannel(Channel(standardChannelID));
    // Read once, so all four delays count from the same moment.
    const engine::DateTime now = engine::Time::Now();
    std::array<engine::Notification, 4> reminders;
    for (int slot = 0; slot < 4; ++slot) {
        // Title and text must use the same index, as some texts finish their title's sentence.
        // With the order 2, 0, 3, 1, slot 0 takes pair 2 after 24 hours and slot 3 takes pair 1
        // after 168.
        reminders[slot] = {.title = titleNotifications[order[slot]],
                           .text = textNotifications[order[slot]],
                           .color = textColor,
                           .fireTime = now.AddHours(REMINDER_HOURS[slot]),
                           .smallIcon = "small_icon",
                           .largeIcon = "large_icon"};
    }
    // Clears ids 6553 to 6556 before they are used again, so an earlier set does not fire beside
    // the new one.
    for (int slot = 0; slot < 4; ++slot) {
        notifications.CancelNotification(FIRST_REMINDER_ID + slot);
    }
    for (int slot = 0; slot < 4; ++slot) {
        notifications.SendNotification(reminders[slot], standardChannelID,
                                       FIRST_REMINDER_ID + slot);
    }
    engine::Log::Info("Notifications Updated");
}

}  // namespace loopvard
