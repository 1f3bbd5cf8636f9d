#pragma once

#include <cstdint>
#include <string>

namespace loopvard {

// What the level variants read of remote configuration. The game's view reads
// the run's remote-configuration service; tests hand in their own.
class RemoteConfigView {
public:
    virtual ~RemoteConfigView() = default;
    virtual bool RemoteConfigFetched() const = 0;
    virtual std::int64_t GetRemoteConfigIntValue(const std::string& key) const = 0;
    virtual bool GetRemoteConfigBoolValue(const std::string& key) const = 0;
};

// The view of the run's remote-configuration service. With no service object
// it answers "not fetched", so lookups take the built-in variants.
const RemoteConfigView& ServiceRemoteConfigView();

}  // namespace loopvard
