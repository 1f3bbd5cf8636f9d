#include "AppScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "scenes/WorldScenes.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NotificationManager.h"
#include "shop/IronSourceManager.h"
#include "state/GameValues.h"
#include "state/StartupLoader.h"

namespace loopvard {

namespace {

// A world scene opened first (--scene) brings the run-wide services the main
// menu would have made; the level session then loads the player itself.
void CreateRunServicesOnce() {
    if (GameValues::instance) {
        return;
    }
    engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
    engine::GameObject* firebase = engine::GameObject::Create("FirebaseManager");
    firebase->AddComponent<FirebaseManager>();
    firebase->AddComponent<FirebaseRemoteConfig>();
    engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    // Until the main menu's builder exists, the start scene holds the player
    // state and loads it as the main menu will.
    engine.scenes().RegisterScene("MainMenu", [] { CreatePlayerStateObjects(); });
    engine.scenes().RegisterScene("SeasidePark", [] {
        CreateRunServicesOnce();
        scenes::BuildSeasideParkScene();
    });
    engine.scenes().RegisterScene("PiratesBay", [] {
        CreateRunServicesOnce();
        scenes::BuildPiratesBayScene();
    });
}

}  // namespace loopvard
