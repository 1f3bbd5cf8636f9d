#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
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
    EXPECT_EQ(services.notifications().SendNotification({}, "c"), 0);
    EXPECT_EQ(services.attribution().MediaSource(), "");
    EXPECT_EQ(services.analyticsLog(), nullptr);
}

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
    EXPECT_EQ(dynamic_cast<LoggedHaptics&>(services.haptics()).total(), 1);
    EXPECT_TRUE(Files::Exists(dir.str() + "/analytics.log"));
    EXPECT_TRUE(Files::Exists(dir.str() + "/notifications.json"));
}

}  // namespace
}  // namespace engine
