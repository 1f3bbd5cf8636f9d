/*
 * Checks the engine system that gives access to the phone services, first with its null forms and
 * then with desktop forms that write into the persistent data folder. The system is reached
 * through PhoneServices::Current() once it has been added to an engine. Running a frame delivers
 * pending analytics answers and, at its end, stores the notifications that were held during it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/services/FileLocalNotifications.h"
#include "engine/services/PhoneServices.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(PhoneServicesTest, StartsWithNullForms) {
    Engine engine;
    EXPECT_EQ(PhoneServices::Current(), nullptr);
    PhoneServices& services = engine.AddSystem(std::make_unique<PhoneServices>());
    EXPECT_EQ(PhoneServices::Current(), &services);
    EXPECT_NE(dynamic_cast<NullHaptics*>(&services.haptics()), nullptr);
    // The null form schedules nothing and returns 0, which differs from the automatic ids of the
    // file form, as those start at 1.
    EXPECT_EQ(services.notifications().SendNotification({}, "c"), 0);
    EXPECT_EQ(services.attribution().MediaSource(), "");
    EXPECT_EQ(services.analyticsLog(), nullptr);
}

// The calls made after the frame has run leave their files in the folder straight away, with no
// further frame needed.
TEST(PhoneServicesTest, DesktopFormsWriteIntoThePersistentFolder) {
    loopvard::test::TempDir dir;
    Engine engine(EngineOptions{.persistentDataPath = dir.str()});
    PhoneServices& services = AddDesktopPhoneServices(engine);

    DependencyStatus status = DependencyStatus::UnavailableOther;
    bool answered = false;
    services.analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        status = s;
        answered = true;
    });
    EXPECT_FALSE(answered);
    engine.RunFrame(1.0f / 60.0f);  // the answer comes in the next frame
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, DependencyStatus::Available);

    services.analytics().LogEvent("e", {});
    services.notifications().SendNotification({}, "c", 1);
    services.haptics().Play(HapticPattern::Warning);
    // The cast to a reference throws if the service is of another type, so this also proves that
    // the desktop form was installed.
    EXPECT_EQ(dynamic_cast<LoggedHaptics&>(services.haptics()).total(), 1);
    EXPECT_TRUE(Files::Exists(dir.str() + "/analytics.log"));
    EXPECT_TRUE(Files::Exists(dir.str() + "/notifications.json"));
}

// Schedules three notifications in its Update; reads the file back in its LateUpdate.
class Scheduler : public Component {
public:
    explicit Scheduler(std::string folder) : folder_(std::move(folder)) {}
    // Sends three notes in one frame, which would mean three writes of the file if they were not
    // held.
    void Update() override {
        auto& notifications = PhoneServices::Current()->notifications();
        for (int id = 1; id <= 3; ++id) {
            Notification note;
            note.title = "n" + std::to_string(id);
            notifications.SendNotification(note, "c", id);
        }
    }
    // Runs after Update in the same frame and opens the folder with a separate object, so it sees
    // what is on disk and not what the service has in memory.
    void LateUpdate() override {
        storedWithinTheFrame = FileLocalNotifications(folder_).scheduled().size();
    }
    // Starts at a number the test cannot produce, so the expected 0 also proves that LateUpdate
    // ran.
    std::size_t storedWithinTheFrame = 99;

private:
    std::string folder_;
};

// Looks at the file twice: from inside the frame, where nothing is stored yet, and after RunFrame
// returns, when all three notes have to be there.
TEST(PhoneServicesTest, AFramesNotificationsAreStoredWhenItEnds) {
    loopvard::test::TempDir dir;
    Engine engine(EngineOptions{.persistentDataPath = dir.str()});
    AddDesktopPhoneServices(engine);
    auto* scheduler = GameObject::Create("Scheduler")->AddComponent<Scheduler>(dir.str());
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(scheduler->storedWithinTheFrame, 0u);  // held until the frame ends
    FileLocalNotifications reread(dir.str());
    EXPECT_EQ(reread.scheduled().size(), 3u);
}

}  // namespace
}  // namespace engine
