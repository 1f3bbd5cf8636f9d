/*
 * Builds the objects that hold the player state and loads the player when the loader component
 * starts.
 */
#include "state/StartupLoader.h"

#include "engine/core/GameObject.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NotificationManager.h"
#include "services/SceneAudio.h"
#include "state/GameValues.h"
#include "state/LoadGame.h"

namespace loopvard {

void StartupLoader::Start() {
    // The search begins at this component's own object, so LoadGame must sit on it or beneath it;
    // otherwise nothing is loaded.
    if (auto* loader = GetComponentInChildren<LoadGame>()) {
        loader->LoadGameData();
    }
}

void CreatePlayerStateObjects() {
    engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
    engine::GameObject* firebase = engine::GameObject::Create("FirebaseManager");
    firebase->AddComponent<FirebaseManager>();
    firebase->AddComponent<FirebaseRemoteConfig>();
    engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    CreateSceneAudio();
    engine::GameObject* scripts = engine::GameObject::Create("RuntimeScripts");
    // Parented to the object that receives StartupLoader, which is how Start finds it.
    engine::GameObject::Create("LoadGame", scripts->transform())->AddComponent<LoadGame>();
    scripts->AddComponent<StartupLoader>();
}

}  // namespace loopvard
