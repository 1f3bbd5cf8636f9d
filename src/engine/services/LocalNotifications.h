#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/math/Color.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
};

struct Notification {
    std::string title;
    std::string text;
    Color32 color;
    DateTime fireTime;  // local
    std::string smallIcon;
    std::string largeIcon;
};

// The phone's local notifications: channels, and notifications scheduled on
// a channel under an identifier until they fire or are cancelled.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // Registering an id again replaces the channel's settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules with an identifier of the service's choosing and returns it.
    virtual int SendNotification(const Notification& notification, std::string_view channelId) = 0;
    // Schedules under `id`, replacing what that id held.
    virtual void SendNotification(const Notification& notification, std::string_view channelId,
                                  int id) = 0;
    // Cancelling an id that holds nothing does nothing.
    virtual void CancelNotification(int id) = 0;

    // Between the two, a service that stores its schedule may keep the
    // changes in memory and store them once, when the hold ends.
    virtual void HoldWrites() {}
    virtual void WriteHeld() {}
};

// No notifications: nothing is kept, and every automatic identifier is 0.
class NullLocalNotifications final : public LocalNotifications {
public:
    void RegisterChannel(const NotificationChannel&) override {}
    int SendNotification(const Notification&, std::string_view) override { return 0; }
    void SendNotification(const Notification&, std::string_view, int) override {}
    void CancelNotification(int) override {}
};

}  // namespace engine
