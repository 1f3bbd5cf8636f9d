/*
 * Checks a notification schedule that is kept as JSON in notifications.json inside a data folder.
 * Changes go to memory and are written to the file at once, unless HoldWrites has put writing off
 * until WriteHeld or the destructor. Constructing a second object on the same folder loads the
 * file again, which is how the tests see what was really stored. Ids are either given by the
 * caller or taken from a counter that is stored with the schedule.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/FileLocalNotifications.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The text has quotes and a line break so that it has to be escaped in JSON and restored on
// reading. The title and hour are what tell one note from another.
Notification Note(std::string title, int hour) {
    return {.title = std::move(title),
            .text = "text \"quoted\"\nnext line",
            .color = Color32(230, 72, 46, 255),
            .fireTime = DateTime(2024, 5, 1, hour, 30, 0, DateTimeKind::Local),
            .smallIcon = "small_icon",
            .largeIcon = "large_icon"};
}

// Everything set on a notification has to survive being written by one object and loaded by
// another, as do the channels and the id counter.
TEST(FileLocalNotificationsTest, KeepsTheScheduleInTheDataFolder) {
    loopvard::test::TempDir dir;
    {
        FileLocalNotifications notifications(dir.str());
        notifications.RegisterChannel({"welcome", "Default Channel", "Loopvard notifications", 3});
        // The first automatic id is 1. The explicit 6553 on the next line does not move the
        // counter, which is why the reloaded schedule hands out 2 further down.
        EXPECT_EQ(notifications.SendNotification(Note("Welcome", 10), "welcome"), 1);
        notifications.SendNotification(Note("Reminder", 11), "standard_message", 6553);
    }
    EXPECT_TRUE(Files::Exists(dir.str() + "/notifications.json"));

    // A later run finds what the earlier one scheduled.
    FileLocalNotifications reread(dir.str());
    ASSERT_EQ(reread.scheduled().size(), 2u);
    const auto* reminder = reread.Find(6553);
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->channelId, "standard_message");
    EXPECT_EQ(reminder->notification.title, "Reminder");
    EXPECT_EQ(reminder->notification.text, "text \"quoted\"\nnext line");
    EXPECT_EQ(reminder->notification.color, Color32(230, 72, 46, 255));
    EXPECT_EQ(reminder->notification.fireTime,
              DateTime(2024, 5, 1, 11, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(reminder->notification.smallIcon, "small_icon");
    EXPECT_EQ(reminder->notification.largeIcon, "large_icon");
    // One channel, although two were used: sending to "standard_message" without registering it is
    // accepted and does not create it.
    ASSERT_EQ(reread.channels().size(), 1u);
    EXPECT_EQ(reread.channels()[0].description, "Loopvard notifications");
    // automatic identifiers go on from where the last run stopped
    EXPECT_EQ(reread.SendNotification(Note("Again", 12), "welcome"), 2);
}

// An id names one slot in the schedule. Sending to it again replaces the entry, and cancelling an
// id that is not there changes nothing.
TEST(FileLocalNotificationsTest, SameIdReplacesAndCancelRemoves) {
    loopvard::test::TempDir dir;
    FileLocalNotifications notifications(dir.str());
    notifications.SendNotification(Note("First", 1), "standard_message", 6554);
    notifications.SendNotification(Note("Second", 2), "standard_message", 6554);
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    EXPECT_EQ(notifications.Find(6554)->notification.title, "Second");

    notifications.CancelNotification(6554);
    notifications.CancelNotification(42);  // nothing there: nothing happens
    EXPECT_TRUE(notifications.scheduled().empty());
    // Loads the file anew, to show that the cancellation reached the disk and not just this
    // object's memory.
    EXPECT_TRUE(FileLocalNotifications(dir.str()).scheduled().empty());
}

// Explicit ids 1 and 2 are taken while the counter still stands at 1, so the automatic id moves on
// to 3, and the next one is 4. Without the skip, an automatic note would replace an explicit one.
TEST(FileLocalNotificationsTest, AutomaticIdsSkipTakenOnes) {
    loopvard::test::TempDir dir;
    FileLocalNotifications notifications(dir.str());
    notifications.SendNotification(Note("Explicit", 1), "c", 1);
    notifications.SendNotification(Note("Explicit", 1), "c", 2);
    EXPECT_EQ(notifications.SendNotification(Note("Auto", 1), "c"), 3);
    EXPECT_EQ(notifications.SendNotification(Note("Auto", 1), "c"), 4);
}

// The stored counter starts at the largest 32-bit int. That id is still handed out, after which
// counting goes back to 1, finds it taken and gives 2. The file has no channels or notifications,
// and loading accepts that as an empty schedule.
TEST(FileLocalNotificationsTest, AutomaticIdsPastTheLargestIntStartAgainAtOne) {
    loopvard::test::TempDir dir;
    ASSERT_TRUE(
        Files::WriteAllText(dir.str() + "/notifications.json", R"({"nextId": 2147483647})"));
    FileLocalNotifications notifications(dir.str());
    notifications.SendNotification(Note("Taken", 1), "c", 1);
    EXPECT_EQ(notifications.SendNotification(Note("Last", 1), "c"), 2147483647);
    EXPECT_EQ(notifications.SendNotification(Note("Wrapped", 1), "c"), 2);
}

// Content that cannot be used must not stop the schedule from opening, and it has to leave a line
// in the log. Damage is judged per entry, so a good notification is kept beside bad ones.
TEST(FileLocalNotificationsTest, UnreadableFileStartsAnEmptySchedule) {
    struct Case {
        const char* content;
        // How many notifications remain after loading.
        std::size_t kept;
    };
    // The second case is valid JSON but has an array at the top where an object is needed. In the
    // third, entry 7 stays, entry 8 is dropped because 400 exceeds a colour channel's limit of
    // 255, and the last is dropped for having no id.
    const Case cases[] = {
        {"not json", 0},
        {"[1, 2]", 0},
        // one good entry, one with a colour out of range, one without an id
        {R"({"nextId": 5, "channels": [], "notifications": [
            {"id": 7, "channel": "c", "title": "t", "text": "x", "color": [1, 2, 3, 4],
             "fireTime": "", "fireTimeTicks": 638500000000000000, "smallIcon": "s",
             "largeIcon": "l"},
            {"id": 8, "channel": "c", "title": "t", "text": "x", "color": [1, 2, 3, 400],
             "fireTimeTicks": 1, "smallIcon": "s", "largeIcon": "l"},
            {"channel": "c"}]})",
         1},
    };
    for (const Case& c : cases) {
        loopvard::test::TempDir dir;
        Files::WriteAllText(dir.str() + "/notifications.json", c.content);
        // Has to exist before the schedule is constructed, because the file is loaded, and the
        // problem logged, in the constructor.
        LogCapture log;
        FileLocalNotifications notifications(dir.str());
        EXPECT_EQ(notifications.scheduled().size(), c.kept) << c.content;
        EXPECT_FALSE(log.lines().empty());
    }
}

// Parses the file with the general JSON parser and not the schedule's own loader, so a mistake
// made alike in saving and loading would still show.
TEST(FileLocalNotificationsTest, FileIsJsonWithEveryField) {
    loopvard::test::TempDir dir;
    FileLocalNotifications notifications(dir.str());
    notifications.SendNotification(Note("Welcome", 10), "welcome", 9);
    const auto doc = ParseJson(*Files::ReadAllText(notifications.path()));
    ASSERT_TRUE(doc);
    const JsonValue& entry = (*doc->Find("notifications")->array())[0];
    EXPECT_EQ(entry.Find("id")->integer(), 9);
    // The month comes first: this is 1 May at 10:30, in a form that does not depend on the
    // machine's locale.
    EXPECT_EQ(*entry.Find("fireTime")->string(), "05/01/2024 10:30:00");
    EXPECT_EQ(entry.Find("color")->array()->size(), 4u);
}

// During a hold, four changes leave no file at all, while scheduled() already shows their result.
// WriteHeld then stores the final state, so the cancelled note 1 does not appear in it.
TEST(FileLocalNotificationsTest, HeldChangesAreWrittenOnceTheHoldEnds) {
    loopvard::test::TempDir dir;
    const std::string file = dir.str() + "/notifications.json";
    FileLocalNotifications notifications(dir.str());
    notifications.HoldWrites();
    notifications.RegisterChannel({"welcome", "Default Channel", "Loopvard notifications", 3});
    notifications.SendNotification(Note("First", 1), "welcome", 1);
    notifications.SendNotification(Note("Second", 2), "welcome", 2);
    notifications.CancelNotification(1);
    EXPECT_FALSE(Files::Exists(file));
    ASSERT_EQ(notifications.scheduled().size(), 1u);  // the schedule itself is current

    // Writes the pending state and also ends the hold. The cancellation at the end of the test
    // reaches the file without another call.
    notifications.WriteHeld();
    FileLocalNotifications reread(dir.str());
    ASSERT_EQ(reread.scheduled().size(), 1u);
    EXPECT_EQ(reread.Find(2)->notification.title, "Second");
    EXPECT_EQ(reread.channels().size(), 1u);

    // after the hold, a change is written at once again
    notifications.CancelNotification(2);
    EXPECT_TRUE(FileLocalNotifications(dir.str()).scheduled().empty());
}

// The inner block ends without WriteHeld, so the destructor is what has to save the held note.
// Otherwise it would be lost on a normal shutdown.
TEST(FileLocalNotificationsTest, ClosingTheScheduleWritesWhatIsHeld) {
    loopvard::test::TempDir dir;
    {
        FileLocalNotifications notifications(dir.str());
        notifications.HoldWrites();
        notifications.SendNotification(Note("Held", 1), "c", 4);
    }
    FileLocalNotifications reread(dir.str());
    ASSERT_NE(reread.Find(4), nullptr);
    EXPECT_EQ(reread.Find(4)->notification.title, "Held");
}

}  // namespace
}  // namespace engine
