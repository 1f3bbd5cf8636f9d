#include "scenes/RunServices.h"

#include "engine/core/GameObject.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NotificationManager.h"
#include "shop/IronSourceManager.h"
#include "state/GameValues.h"

namespace loopvard::scenes {

// Creates the service objects as one group, with GameValues::instance as the guard for all of
// them.
void CreateRunServicesOnce() {
    // Only GameValues is tested, so a service made elsewhere beforehand would be made again here.
    if (GameValues::instance) {
        return;
    }
    engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
    engine::GameObject* firebase = engine::GameObject::Create("FirebaseManager");
    firebase->AddComponent<FirebaseManager>();
    // Shares the object with FirebaseManager, which is added first.
    firebase->AddComponent<FirebaseRemoteConfig>();
    engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    engine::GameObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
}

}  // namespace loopvard::scenes
