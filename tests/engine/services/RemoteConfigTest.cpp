/*
 * Exercises remote configuration from the source to the reader. A fetch sends its source on a trip
 * off the frame, the answer reaches the callback during a later frame, and fetched values stay
 * aside until activation makes them current. Some tests drive the whole service through an engine,
 * stepping frames to let the delay pass; others call FetchFromFile directly to see how bad files
 * and odd numbers come back. Sources held open by a promise let the tests decide when a slow trip
 * ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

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

    // Advances simulated time by n steps of 1/60 s, so 10 frames are about 0.17 s and 60 are 1 s,
    // however quickly they really run.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(1.0f / 60.0f);
        }
    }

    // Has to stay declared before engine: members are built in declaration order, and the engine's
    // options read dir.str(). It is also destroyed after the engine for the same reason.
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
    // The desktop delay has to end between these two checks: after about 0.17 s nothing has
    // arrived, after about 0.33 s the task is complete.
    Frames(10);
    EXPECT_FALSE(done) << "not before the delay";
    Frames(10);
    ASSERT_EQ(done, TaskState::Completed);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("tutorial_pointer_type").LongValue(), 1) << "fetched, not active yet";

    bool activated = false;
    // Activation swaps the values in during the call itself, so the reads below need no frame. The
    // callback is checked only after one more frame has run.
    rc.ActivateAsync([&] { activated = true; });
    EXPECT_EQ(rc.GetValue("tutorial_pointer_type").LongValue(), 2);
    EXPECT_FALSE(rc.GetValue("loose_coasters").BooleanValue());
    EXPECT_TRUE(rc.GetValue("label").BooleanValue());
    // A key found neither in the file nor among the defaults reads as false and 0 instead of
    // failing.
    EXPECT_FALSE(rc.GetValue("no_such_key").BooleanValue());
    EXPECT_EQ(rc.GetValue("no_such_key").LongValue(), 0);
    Frames(1);
    EXPECT_TRUE(activated);
}

TEST_F(RemoteConfigTest, AMissingOrBrokenFileIsAFailedFetch) {
    for (const char* content : {"", "[1, 2]", "{not json"}) {
        SCOPED_TRACE(content);
        const std::string path = Files::Combine(dir.str(), "remote_config.json");
        // Empty content stands for the missing file, so nothing is written. That case must stay
        // first, because the later ones leave their file in the folder.
        if (*content != '\0') {
            ASSERT_TRUE(Files::WriteAllText(path, content));
        }
        const FetchResult r = FetchFromFile(path);
        EXPECT_EQ(r.status, LastFetchStatus::Failure);
        EXPECT_EQ(r.reason, FetchFailureReason::Error);
        EXPECT_EQ(r.task, TaskState::Faulted);
    }
}

TEST_F(RemoteConfigTest, HostileFilesAreFailedFetches) {
    const std::string path = Files::Combine(dir.str(), "remote_config.json");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Each entry puts something different at the same path. The huge file is well-formed JSON of
    // over 3 MB, so its failure can't be blamed on syntax. Opening a pipe for reading normally
    // blocks until a writer comes, and /dev/zero never ends, so a plain read would hang on either.
    // Deep nesting can exhaust the stack of a recursive parser, and 1e400 lies beyond the largest
    // double, about 1.8e308.
    const Case cases[] = {
        {"huge",
         [&] {
             std::ofstream out(path);
             out << "{";
             for (int i = 0; i < 200000; ++i) {
                 out << "\"k" << i << "\": " << i << ", ";
             }
             out << "\"end\": 0}";
         }},
        {"a pipe with no writer", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
        {"nested past any use",
         [&] { ASSERT_TRUE(Files::WriteAllText(path, std::string(100000, '[') + "1")); }},
        {"a number no double holds",
         [&] { ASSERT_TRUE(Files::WriteAllText(path, R"({"default_camera_view": 1e400})")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever kind of entry the previous case left, since mkfifo and create_symlink
        // fail on an existing path. For a link this removes the link and not its target.
        std::filesystem::remove_all(path);
        c.make();
        const FetchResult r = FetchFromFile(path);
        EXPECT_EQ(r.status, LastFetchStatus::Failure);
        EXPECT_EQ(r.task, TaskState::Faulted);
    }
}

TEST_F(RemoteConfigTest, NumbersOutOfTheIntegerRangeReadAsZero) {
    const std::string path = Files::Combine(dir.str(), "remote_config.json");
    // The first number is about 1e20, above the 64-bit limit of about 9.2e18, and the second is
    // far below the lower limit. The third is a valid tiny double that truncates to 0. The plain 3
    // shows that odd neighbours don't spoil a good value.
    ASSERT_TRUE(Files::WriteAllText(
        path, R"({"big": 99999999999999999999, "low": -1e300, "tiny": 1e-320, "n": 3})"));
    const FetchResult r = FetchFromFile(path);
    ASSERT_EQ(r.status, LastFetchStatus::Success);
    EXPECT_EQ(r.values.at("big").LongValue(), 0);
    EXPECT_EQ(r.values.at("low").LongValue(), 0);
    EXPECT_EQ(r.values.at("tiny").LongValue(), 0);
    EXPECT_EQ(r.values.at("n").LongValue(), 3);
}

// A source that does not come back until the test lets it.
RemoteConfigSource HeldSource(std::shared_future<void> release) {
    // The lambda keeps its own copy of the shared future, so it can go on waiting after the
    // caller's handle is gone.
    return [release] {
        release.wait();
        return FetchResult{};
    };
}

TEST_F(RemoteConfigTest, TheFrameNeverWaitsForASlowTrip) {
    std::promise<void> release;
    RemoteConfig& rc =
        engine.AddSystem(std::make_unique<RemoteConfig>(HeldSource(release.get_future()), 0.1f));
    std::optional<TaskState> done;
    rc.FetchAsync(TimeSpan(0), [&](TaskState s) { done = s; });
    Frames(60);  // well past the delay: each frame returned on its own
    EXPECT_FALSE(done);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    release.set_value();
    // The worker may be slow to wake on a loaded machine: give it seconds, not frames.
    for (int i = 0; i < 5000 && !done; ++i) {
        Frames(1);
        if (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_EQ(done, TaskState::Completed);
}

TEST_F(RemoteConfigTest, ATripStillOutWhenTheServiceGoesIsAbandoned) {
    std::promise<void> release;
    auto rc = std::make_unique<RemoteConfig>(HeldSource(release.get_future()), 0.0f);
    bool called = false;
    rc->FetchAsync(TimeSpan(0), [&](TaskState) { called = true; });
    // If destruction waited for the trip, the test would hang here, because the source is released
    // only on the next line.
    rc.reset();  // returns at once although the trip is out
    release.set_value();
    EXPECT_FALSE(called);
}

TEST_F(RemoteConfigTest, ASecondFetchWithinTheExpiryIsAnsweredFromTheCache) {
    // Atomic because the source raises it away from the thread that runs the frames and reads it
    // here.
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
    // Ten frames outlast the 0.1 s delay, so the first answer is already cached. This request
    // accepts results up to twelve hours old and is answered within two frames with no new trip.
    rc.FetchAsync(TimeSpan(12, 0, 0), [&](TaskState) { ++answers; });
    Frames(2);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(trips, 1);
    // A zero expiry makes the cached answer too old at once, which forces the second trip.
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
    // The whole text must be a number, so "12abc" gives 0 and not 12. Truth goes by accepted
    // words, whatever their case, and by "1"; "2" is not true although it isn't zero.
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
