#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace loopvard {

// Local notifications that bring the player back: a welcome notice an hour
// after the first start, and four reminders 1, 2, 4 and 7 days ahead that
// are pushed back each time they are scheduled again. A run-wide service
// of the start scene.
class NotificationManager : public engine::Component {
public:
    static engine::Handle<NotificationManager> notificationInstance;
    static constexpr const char* welcomeMessageID = "welcome";
    static constexpr const char* standardChannelID = "standard_message";
    // Identifier of reminder slot 0; slot i uses FIRST_REMINDER_ID + i.
    static constexpr int FIRST_REMINDER_ID = 6553;
    // When each reminder slot fires, in hours from scheduling.
    static constexpr std::array<int, 4> REMINDER_HOURS = {24, 48, 96, 168};
    static constexpr int WELCOME_MINUTES = 60;

    std::array<std::string, 4> textNotifications = {
        "It's more fun if your're screaming with your hands up. Build a coaster now!",
        "Because there are some tight turns and sharp drops waiting for you. Ride a coaster now!",
        "... do on a roller coaster? He braces himself! See for yourself in Loopvard!",
        "There are a bunch of coaster pieces here but no one can figure out how to connect "
        "them. Can you help?",
    };
    std::array<std::string, 4> titleNotifications = {
        "Life Is Like A Roller Coaster",
        "Is Your Seatbelt On?",
        "What Does a Dentist...",
        "Help Wanted",
    };
    engine::Color32 textColor{230, 72, 46, 255};

    void Awake() override;
    void Start() override;

    void SendWelcomeNotification();
    void UpdateNotifications();
    engine::Routine InitNotifications();
};

}  // namespace loopvard
