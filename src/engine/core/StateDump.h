#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// Named contributors to the run's inspectable state, written as one JSON
// object by `--dump-state FILE` at exit. Each module adds its own keys:
//   engine.stateDump().Add("player", [] { return PlayerStateJson(); });
class StateDump {
public:
    using Contributor = std::function<JsonValue()>;

    // Adding a key again replaces its contributor (the key keeps its place).
    void Add(const std::string& key, Contributor contributor);
    JsonValue Collect() const;
    // Writes Collect() atomically; false when the file cannot be written.
    bool WriteTo(const std::string& path) const;

private:
    std::vector<std::pair<std::string, Contributor>> contributors_;
};

}  // namespace engine
