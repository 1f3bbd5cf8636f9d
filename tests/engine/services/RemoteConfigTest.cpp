#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/services/RemoteConfig.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest()
        : engine(EngineOptions{.seed = 1, .persistentDataPath = dir.str(), .dataPath = ""}) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(1.0f / 60.0f);
        }
    }

    loopvard::test::TempDir dir;
    Engine engine;
};

TEST_F(RemoteConfigTest, FileValuesArriveAfterTheDelayAndOnlyActivationMakesThemCurrent) {
    ASSERT_TRUE(Files::WriteAllText(Files::Combine(dir.str(), "remote_config.json"),
                                    R"({"tutorial_pointer_type": 2, "loose_coasters": false,
                                        "label": "yes"})"));
    RemoteConfig& rc = AddDesktopRemoteConfig(engine);
    rc.SetDefaultsAsync({{"tutorial_pointer_type", RemoteConfigValue::FromLong(1)},
                         {"loose_coasters", RemoteConfigValue::FromBool(true)}},
                        nullptr);
    EXPECT_EQ(rc.GetValue("tutorial_pointer_type").LongValue(), 1) << "defaults at once";

    std::optional<TaskState> done;
    rc.FetchAsync(TimeSpan(12, 0, 0), [&](TaskState s) { done = s; });
    Frames(10);
    EXPECT_FALSE(done) << "not before the delay";
    Frames(10);
    ASSERT_EQ(done, TaskState::Completed);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("tutorial_pointer_type").LongValue(), 1) << "fetched, not active yet";

    bool activated = false;
    rc.ActivateAsync([&] { activated = true; });
    EXPECT_EQ(rc.GetValue("tutorial_pointer_type").LongValue(), 2);
    EXPECT_FALSE(rc.GetValue("loose_coasters").BooleanValue());
    EXPECT_TRUE(rc.GetValue("label").BooleanValue());
    EXPECT_FALSE(rc.GetValue("no_such_key").BooleanValue());
    EXPECT_EQ(rc.GetValue("no_such_key").LongValue(), 0);
    Frames(1);
    EXPECT_TRUE(activated);
}

TEST_F(RemoteConfigTest, AMissingOrBrokenFileIsAFailedFetch) {
    for (const char* content : {"", "[1, 2]", "{not json"}) {
        SCOPED_TRACE(content);
        const std::string path = Files::Combine(dir.str(), "remote_config.json");
        if (*content != '\0') {
            ASSERT_TRUE(Files::WriteAllText(path, content));
        }
        const FetchResult r = FetchFromFile(path);
        EXPECT_EQ(r.status, LastFetchStatus::Failure);
        EXPECT_EQ(r.reason, FetchFailureReason::Error);
        EXPECT_EQ(r.task, TaskState::Faulted);
    }
}

TEST_F(RemoteConfigTest, ASecondFetchWithinTheExpiryIsAnsweredFromTheCache) {
    std::atomic<int> trips = 0;
    RemoteConfig& rc = engine.AddSystem(std::make_unique<RemoteConfig>(
        [&trips] {
            ++trips;
            return FetchResult{};
        },
        0.1f));
    int answers = 0;
    rc.FetchAsync(TimeSpan(12, 0, 0), [&](TaskState) { ++answers; });
    Frames(10);
    rc.FetchAsync(TimeSpan(12, 0, 0), [&](TaskState) { ++answers; });
    Frames(2);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(trips, 1);
    rc.FetchAsync(TimeSpan(0), [&](TaskState) { ++answers; });
    Frames(10);
    EXPECT_EQ(trips, 2) << "an expired cache goes to the server";
}

TEST(RemoteConfigValueTest, ConversionsOfText) {
    struct Case {
        const char* text;
        std::int64_t asLong;
        bool asBool;
    };
    const Case cases[] = {{"2", 2, false},     {"1", 1, true},      {"TRUE", 0, true},
                          {"on", 0, true},     {"false", 0, false}, {"-7", -7, false},
                          {"12abc", 0, false}, {"", 0, false}};
    for (const Case& c : cases) {
        const RemoteConfigValue v = RemoteConfigValue::FromText(c.text);
        EXPECT_EQ(v.LongValue(), c.asLong) << c.text;
        EXPECT_EQ(v.BooleanValue(), c.asBool) << c.text;
    }
}

}  // namespace
}  // namespace engine
