/*
 * Adapts the run's Firebase object to RemoteConfigView. The view holds no pointer of its own, so a
 * service that appears or goes away later is noticed at the next call.
 */
#include "catalogue/RemoteConfigView.h"
#include "engine/core/GameObject.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"

namespace loopvard {

namespace {

// Reads the run's service object afresh at every call. Without the object or
// its remote-configuration component every lookup counts as "not fetched".
class ServiceView final : public RemoteConfigView {
public:
    bool RemoteConfigFetched() const override {
        const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
        // The flag alone is not enough: without the component the getters could only answer 0 and
        // false, which look like real values.
        return firebase != nullptr && firebase->remoteConfigFetched && Remote() != nullptr;
    }
    std::int64_t GetRemoteConfigIntValue(const std::string& key) const override {
        const FirebaseRemoteConfig* remote = Remote();
        return remote != nullptr ? remote->GetRemoteConfigIntValue(key) : 0;
    }
    bool GetRemoteConfigBoolValue(const std::string& key) const override {
        const FirebaseRemoteConfig* remote = Remote();
        return remote != nullptr && remote->GetRemoteConfigBoolValue(key);
    }

private:
    static const FirebaseRemoteConfig* Remote() {
        const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
        return firebase != nullptr ? firebase->GetComponent<FirebaseRemoteConfig>() : nullptr;
    }
};

}  // namespace

const RemoteConfigView& ServiceRemoteConfigView() {
    // Built at the first call and kept until the program ends, so the returned reference can serve
    // as a default argument.
    static const ServiceView view;
    return view;
}

}  // namespace loopvard
