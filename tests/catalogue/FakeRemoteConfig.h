/*
 * Answers remote-configuration reads from fields that a test fills in. A key that was not set
 * reads as 0 or false, and the getters answer the same way whether fetched is true or not.
 */
#pragma once

#include <map>
#include <string>

#include "catalogue/RemoteConfigView.h"

namespace loopvard {

// A remote-configuration view with values set by the test.
class FakeRemoteConfig final : public RemoteConfigView {
public:
    bool fetched = false;
    std::map<std::string, std::int64_t> ints;
    std::map<std::string, bool> bools;

    bool RemoteConfigFetched() const override { return fetched; }
    std::int64_t GetRemoteConfigIntValue(const std::string& key) const override {
        auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
    bool GetRemoteConfigBoolValue(const std::string& key) const override {
        auto it = bools.find(key);
        return it == bools.end() ? false : it->second;
    }
};

}  // namespace loopvard
