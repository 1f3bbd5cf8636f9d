/*
 * Checks the reminders and the welcome message that the notification manager schedules, by reading
 * them back from the file-based scheduler. The clock is set to a fixed start, so fire times can be
 * compared with known offsets. Create adds a manager and runs one frame; a test then either waits
 * for the reminders that follow by themselves or calls UpdateNotifications directly.
 * ExpectReminders compares all four slots with the time they were counted from.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/FileLocalNotifications.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NotificationManager.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class NotificationManagerTest : public ::testing::Test {
protected:
    NotificationManagerTest()
        : engine_(engine::EngineOptions{.seed = 3, .persistentDataPath = dir_.str()}) {
        auto& services = engine::AddDesktopPhoneServices(engine_);
        // The tests need the file-based class for its list of entries and channels. The cast gives
        // null for any other class, and the tests would then dereference null.
        schedule_ = dynamic_cast<engine::FileLocalNotifications*>(&services.notifications());
        // start_ is declared last, but all members are built before this body runs, so it can be
        // used here.
        engine::Time::SetNow(start_);
    }

    NotificationManager* Create() {
        auto* manager =
            engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        engine_.RunFrame(kFrame);
        return manager;
    }

    // Adding 0.5 rounds to the nearest frame instead of cutting off: 4.9 seconds are 294 frames
    // and 0.2 seconds are 12.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            engine_.RunFrame(kFrame);
        }
    }

    // The remote switch as a fetch left it.
    void FetchedWithoutShowNotifications() {
        engine::GameObject* object = engine::GameObject::Create("FirebaseManager");
        auto* firebase = object->AddComponent<FirebaseManager>();
        firebase->SetEnabled(false);  // its start chain is not under test
        object->AddComponent<FirebaseRemoteConfig>();
        // Set by hand in place of a real fetch. Nothing supplies a value for show_notifications,
        // so the switch reads as off.
        firebase->remoteConfigFetched = true;
    }

    void ExpectReminders(const NotificationManager& manager, engine::DateTime from) {
        ASSERT_EQ(schedule_->scheduled().size(), 4u);
        const int hours[] = {24, 48, 96, 168};
        for (int slot = 0; slot < 4; ++slot) {
            // Each slot has a fixed id, 6553 to 6556, and fires one, two, four or seven days after
            // the base time.
            const auto* entry = schedule_->Find(6553 + slot);
            ASSERT_NE(entry, nullptr) << slot;
            EXPECT_EQ(entry->channelId, "standard_message");
            EXPECT_EQ(entry->notification.fireTime.Ticks(), from.AddHours(hours[slot]).Ticks());
            EXPECT_EQ(entry->notification.color, engine::Color32(230, 72, 46, 255));
            EXPECT_EQ(entry->notification.smallIcon, "small_icon");
            EXPECT_EQ(entry->notification.largeIcon, "large_icon");
            bool paired = false;
            // The texts are dealt to the slots in changing order, so any index will do, but title
            // and text must come from the same one.
            for (int i = 0; i < 4; ++i) {
                paired |= entry->notification.title == manager.titleNotifications[i] &&
                          entry->notification.text == manager.textNotifications[i];
            }
            EXPECT_TRUE(paired) << entry->notification.title;
        }
    }

    test::TempDir dir_;
    engine::Engine engine_;
    engine::FileLocalNotifications* schedule_ = nullptr;
    const engine::DateTime start_{2024, 3, 10, 9, 0, 0, engine::DateTimeKind::Local};
};

TEST_F(NotificationManagerTest, RemindersFiveSecondsAfterTheStart) {
    NotificationManager* manager = Create();
    // Together with the frame in Create this makes 295 frames, just short of the 300 in five
    // seconds; the next 12 go past it.
    Seconds(4.9f);
    EXPECT_TRUE(schedule_->scheduled().empty());
    Seconds(0.2f);
    // The exact frame of scheduling is not known, so the base time is worked back from slot 0.
    // That makes the check of slot 0 true by construction, and its real distance from the start is
    // tested below.
    ExpectReminders(*manager, schedule_->Find(6553)->notification.fireTime.AddHours(-24));
    const auto first = schedule_->Find(6553)->notification.fireTime - start_.AddHours(24);
    EXPECT_NEAR(first.TotalSeconds(), 5.0, 0.05);
}

TEST_F(NotificationManagerTest, AnUpdateAnHourLaterPushesAllFourBack) {
    NotificationManager* manager = Create();
    manager->UpdateNotifications();
    const engine::DateTime later = start_.AddHours(1);
    engine::Time::SetNow(later);
    manager->UpdateNotifications();
    // Still four entries, all counted from the later time: the second update replaces the
    // reminders under the same ids instead of adding to them.
    ExpectReminders(*manager, later);
    // and a later run of the game finds the same four in the file
    EXPECT_EQ(engine::FileLocalNotifications(dir_.str()).scheduled().size(), 4u);
}

TEST_F(NotificationManagerTest, EveryTextReachesEverySlot) {
    NotificationManager* manager = Create();
    std::set<std::pair<int, std::string>> seen;
    // Sixteen is four slots times four titles. If each order is equally likely, a given pair is
    // absent from all 200 rounds with a chance of 0.75 to the power of 200, which is practically
    // nil.
    for (int i = 0; i < 200; ++i) {
        manager->UpdateNotifications();
        for (int slot = 0; slot < 4; ++slot) {
            seen.insert({slot, schedule_->Find(6553 + slot)->notification.title});
        }
        std::set<std::string> titles;
        for (const auto& entry : schedule_->scheduled()) {
            titles.insert(entry.notification.title);
        }
        ASSERT_EQ(titles.size(), 4u);  // each order uses every text once
    }
    EXPECT_EQ(seen.size(), 16u);
}

TEST_F(NotificationManagerTest, FetchedSwitchOffKeepsWhatIsScheduled) {
    NotificationManager* manager = Create();
    manager->UpdateNotifications();
    const auto before = schedule_->Find(6553)->notification.fireTime;
    FetchedWithoutShowNotifications();
    engine::Time::SetNow(start_.AddHours(5));
    manager->UpdateNotifications();
    EXPECT_EQ(schedule_->scheduled().size(), 4u);
    // Had the update gone through, the reminder would have moved five hours later. An unchanged
    // time shows that switching off neither renews nor cancels.
    EXPECT_EQ(schedule_->Find(6553)->notification.fireTime, before);
}

TEST_F(NotificationManagerTest, WelcomeAnHourAheadOnItsOwnChannel) {
    NotificationManager* manager = Create();
    manager->SendWelcomeNotification();
    ASSERT_EQ(schedule_->scheduled().size(), 1u);
    const auto& welcome = schedule_->scheduled()[0];
    EXPECT_EQ(welcome.channelId, "welcome");
    EXPECT_EQ(welcome.notification.title, "Welcome to Loopvard!");
    EXPECT_EQ(welcome.notification.text,
              "We're so glad to have you buckled up and on board. We hope you enjoy the game!");
    EXPECT_NEAR((welcome.notification.fireTime - start_).TotalMinutes(), 60.0, 0.01);
    // One channel in the list means that the welcome message sets up its own and not that of the
    // reminders.
    ASSERT_EQ(schedule_->channels().size(), 1u);
    EXPECT_EQ(schedule_->channels()[0].name, "Default Channel");
    EXPECT_EQ(schedule_->channels()[0].importance, 3);
    EXPECT_NE(manager->textNotifications[2].find("Loopvard"), std::string::npos);
}

TEST_F(NotificationManagerTest, ASecondCopyRemovesItself) {
    NotificationManager* first = Create();
    // The returned pointer is ignored on purpose, since this second manager removes itself.
    Create();
    Seconds(5.5f);
    EXPECT_EQ(NotificationManager::notificationInstance.get(), first);
    EXPECT_EQ(schedule_->scheduled().size(), 4u);
}

}  // namespace
}  // namespace loopvard
