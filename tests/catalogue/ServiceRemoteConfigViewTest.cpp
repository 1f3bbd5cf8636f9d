/*
 * Checks that the level layouts follow remote config values once a service object has fetched
 * them, and that the built-in layouts apply when there is no such object. The fixture owns the
 * engine, CreateService adds a canned server answer plus an object with both components, and
 * Frames lets time pass. A test must create the service, initialise it and then run enough frames
 * before fetched values show in GameLevels.
 */
#include <gtest/gtest.h>

#include "catalogue/GameLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// The catalogue's own view of the run's service object: the level variants
// follow its fetched flag and its values, and a missing object means "not
// fetched".
class ServiceRemoteConfigViewTest : public ::testing::Test {
protected:
    ServiceRemoteConfigViewTest()
        : engine(
              engine::EngineOptions{.seed = 1, .persistentDataPath = dir.str(), .dataPath = ""}) {}

    void CreateService(engine::FetchResult server) {
        engine.AddSystem(
            std::make_unique<engine::RemoteConfig>([server] { return server; }, 0.25f));
        engine::GameObject* object = engine::GameObject::Create("FirebaseManager");
        manager = object->AddComponent<FirebaseManager>();
        remote = object->AddComponent<FirebaseRemoteConfig>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(1.0f / 60.0f);
    }

    // Declared before the engine because the constructor reads its path while initialising the
    // engine, and members are initialised in declaration order.
    test::TempDir dir;
    engine::Engine engine;
    FirebaseManager* manager = nullptr;
    FirebaseRemoteConfig* remote = nullptr;
};

TEST_F(ServiceRemoteConfigViewTest, NoServiceObjectTakesTheBuiltInLayouts) {
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(6).lockedTracks.size(), 4u);
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(4).levelType, "LooseCoaster");
}

TEST_F(ServiceRemoteConfigViewTest, FetchedValuesChooseTheLayout) {
    engine::FetchResult server;
    server.values["seaside_easy_level_02"] = engine::RemoteConfigValue::FromLong(1);
    server.values["loose_coasters"] = engine::RemoteConfigValue::FromBool(false);
    CreateService(server);
    remote->InitializeFirebaseRemoteConfig();
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(2).lockedTracks.size(), 18u) << "not yet fetched";
    // 40 frames are about 0.67 s, well past the 0.25 s delay of the canned answer.
    Frames(40);
    ASSERT_TRUE(manager->remoteConfigFetched);
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(2).lockedTracks.size(), 13u);
    // The server sends nothing for this level, yet the count is 6 here and 4 without a service
    // object: a fetched default is not the built-in choice.
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(6).lockedTracks.size(), 6u) << "the default 0";
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(1).trackType.size(), 12u) << "the default 1";
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(4).levelType, "");
    EXPECT_EQ(GameLevels::GetLevelDataWorld1Easy(16).levelType, "LooseCoaster");
}

}  // namespace
}  // namespace loopvard
