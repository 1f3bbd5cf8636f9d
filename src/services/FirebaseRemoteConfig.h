#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/RemoteConfig.h"

namespace loopvard {

// Remote configuration for the game: hands the in-app defaults to the
// service, fetches once per run with a 12-hour cache, activates the values
// and sets FirebaseManager::remoteConfigFetched. Every completion arrives on
// the game loop. Readers test remoteConfigFetched before each read.
class FirebaseRemoteConfig : public engine::Component {
public:
    void InitializeFirebaseRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(engine::TaskState fetchTask);

    // A key without a fetched value or an in-app default reads 0 and false.
    std::int64_t GetRemoteConfigIntValue(const std::string& key) const;
    bool GetRemoteConfigBoolValue(const std::string& key) const;
};

}  // namespace loopvard
