/*
 * Runs the remote config fetch against scripted answers and checks what it leaves behind: the
 * fetched flag on the manager, the values that can be read and the lines in the log. A test adds
 * the config system to the engine, puts the manager and the config component on one game object,
 * starts the fetch and steps frames until the answer has arrived. The last test does not start the
 * fetch by hand but lets the manager's own start chain reach it, with a file as the server.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

using engine::FetchFailureReason;
using engine::FetchResult;
using engine::LastFetchStatus;

class FirebaseRemoteConfigTest : public ::testing::Test {
protected:
    FirebaseRemoteConfigTest()
        : engine(
              engine::EngineOptions{.seed = 1, .persistentDataPath = dir.str(), .dataPath = ""}) {}

    // The service object with a server that answers `result`.
    void Create(FetchResult result) {
        // The lambda holds its own copy of the answer, so it stays valid after Create has
        // returned.
        engine.AddSystem(
            std::make_unique<engine::RemoteConfig>([result] { return result; }, 0.25f));
        engine::GameObject* object = engine::GameObject::Create("FirebaseManager");
        manager = object->AddComponent<FirebaseManager>();
        remote = object->AddComponent<FirebaseRemoteConfig>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(1.0f / 60.0f);
        }
    }

    // Built before the engine, whose options read its path, and destroyed after it.
    test::TempDir dir;
    engine::Engine engine;
    FirebaseManager* manager = nullptr;
    FirebaseRemoteConfig* remote = nullptr;
};

TEST_F(FirebaseRemoteConfigTest, ASuccessfulFetchSetsTheFlagAndServerValuesWin) {
    FetchResult server;
    // The server sends this one key, so the other two reads below show what happens to keys it
    // leaves out.
    server.values["tutorial_pointer_type"] = engine::RemoteConfigValue::FromLong(2);
    Create(server);
    // Capturing starts before the fetch so that none of its lines are missed.
    engine::LogCapture log;
    remote->InitializeFirebaseRemoteConfig();
    // Five frames in, the answer is still on its way: the flag is false and the default 1 is read.
    // After 35 frames in all, the server's 2 has replaced it.
    Frames(5);
    EXPECT_FALSE(manager->remoteConfigFetched);
    EXPECT_EQ(remote->GetRemoteConfigIntValue("tutorial_pointer_type"), 1) << "the default";
    Frames(30);
    EXPECT_TRUE(manager->remoteConfigFetched);
    EXPECT_EQ(remote->GetRemoteConfigIntValue("tutorial_pointer_type"), 2);
    EXPECT_TRUE(remote->GetRemoteConfigBoolValue("loose_coasters")) << "a default stays";
    EXPECT_FALSE(remote->GetRemoteConfigBoolValue("show_notifications")) << "no default";
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
}

TEST_F(FirebaseRemoteConfigTest, FailedFetchesAreLoggedAndLeaveTheFlagFalse) {
    struct Case {
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* line;
    };
    const Case cases[] = {
        {LastFetchStatus::Failure, FetchFailureReason::Throttled, "Fetch throttled until "},
        {LastFetchStatus::Failure, FetchFailureReason::Error, "Fetch failed for unknown reason"},
        {LastFetchStatus::Pending, FetchFailureReason::Unknown, "Latest Fetch call still pending."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case gets a directory and an engine of its own, so no flag or value carries over.
        // Frames would step the fixture's engine, which is why the loop below runs caseEngine
        // itself.
        test::TempDir caseDir;
        engine::Engine caseEngine(
            engine::EngineOptions{.seed = 1, .persistentDataPath = caseDir.str(), .dataPath = ""});
        FetchResult server;
        server.status = c.status;
        server.reason = c.reason;
        // The task is faulted in all three cases, so the general error line is expected each time,
        // while status and reason select the specific one.
        server.task = engine::TaskState::Faulted;
        caseEngine.AddSystem(
            std::make_unique<engine::RemoteConfig>([server] { return server; }, 0.25f));
        engine::GameObject* object = engine::GameObject::Create("FirebaseManager");
        auto* m = object->AddComponent<FirebaseManager>();
        auto* r = object->AddComponent<FirebaseRemoteConfig>();
        engine::LogCapture log;
        r->InitializeFirebaseRemoteConfig();
        for (int i = 0; i < 120; ++i) {
            caseEngine.RunFrame(1.0f / 60.0f);
        }
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(log.Contains("Fetch encountered an error."));
        EXPECT_FALSE(m->remoteConfigFetched);
    }
}

TEST_F(FirebaseRemoteConfigTest, TheStartChainRunsThroughTheAnalyticsCheckAndACopyRemovesItself) {
    engine::AddDesktopPhoneServices(engine);
    // This file takes the part of the server. The default of loose_coasters is true, so reading
    // false at the end proves that the value came from here.
    ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Combine(dir.str(), "remote_config.json"),
                                            R"({"loose_coasters": false})"));
    engine::AddDesktopRemoteConfig(engine);
    engine::GameObject* object = engine::GameObject::Create("FirebaseManager");
    manager = object->AddComponent<FirebaseManager>();
    remote = object->AddComponent<FirebaseRemoteConfig>();
    // Stops at the flag, and after 120 frames at the latest, so a broken chain fails the assertion
    // below instead of hanging.
    for (int i = 0; i < 120 && !manager->remoteConfigFetched; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(manager->remoteConfigFetched);
    EXPECT_NE(manager->app, nullptr);
    EXPECT_FALSE(remote->GetRemoteConfigBoolValue("loose_coasters"));

    // a scene loaded again brings a second service object
    engine::GameObject* copy = engine::GameObject::Create("FirebaseManager");
    copy->AddComponent<FirebaseManager>();
    // Two frames let the copy find the first instance and withdraw. The static instance must still
    // be the first manager, with its fetched flag intact, or a reload would lose the state of the
    // fetch.
    Frames(2);
    EXPECT_EQ(FirebaseManager::firebaseInstance.get(), manager);
    EXPECT_TRUE(FirebaseManager::firebaseInstance->remoteConfigFetched);
}

}  // namespace
}  // namespace loopvard
