/*
 * Carries the answer of the dependency check over to the game loop and opens analytics only there.
 * Start gives the callback a shared atomic, Update polls it, and DependencyCheckCompleted sets
 * `app` before it starts remote configuration.
 */
#include "services/FirebaseManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/services/PhoneServices.h"
#include "services/FirebaseRemoteConfig.h"

namespace loopvard {

engine::Handle<FirebaseManager> FirebaseManager::firebaseInstance;

// A copy brought by a later scene removes itself; its Start never runs.
void FirebaseManager::Awake() {
    engine::KeepFirstInstance(firebaseInstance, this);
}

void FirebaseManager::Start() {
    engine::Log::Info("Firebase: starting the analytics services");
    engine::PhoneServices* services = engine::PhoneServices::Current();
    if (services == nullptr) {
        engine::Log::Warning("Firebase: no analytics service in this run");
        return;
    }
    services->analytics().CheckAndFixDependenciesAsync(
        [status = dependencyStatus_](engine::DependencyStatus s) {
            status->store(static_cast<int>(s));
        });
    // Does not wait for the dependency check, so the second service starts even when that check
    // fails.
    StartRoutine(InitializeSecondAnalytics());
}

void FirebaseManager::Update() {
    // Takes the answer and resets the slot in one atomic step, so an answer is handled once and
    // none is lost between a read and a reset.
    const int status = dependencyStatus_->exchange(kNoAnswer);
    if (status != kNoAnswer) {
        DependencyCheckCompleted(static_cast<engine::DependencyStatus>(status));
    }
}

void FirebaseManager::DependencyCheckCompleted(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error(std::string("Firebase: could not resolve all dependencies: ") +
                           engine::DependencyStatusName(status));
        return;
    }
    app = &engine::PhoneServices::Current()->analytics();
    if (auto* remote = GetComponent<FirebaseRemoteConfig>()) {
        remote->InitializeFirebaseRemoteConfig();
    }
    engine::Log::Info("Firebase: services ready");
}

}  // namespace loopvard
