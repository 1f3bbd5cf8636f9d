/*
 * Gathers named pieces of state into one JSON object and writes it to a file. Contributors are
 * stored as callbacks and run at each Collect, so the result shows the state at that moment, not
 * at registration.
 */
#include "engine/core/StateDump.h"

#include "engine/core/Files.h"

namespace engine {

void StateDump::Add(const std::string& key, Contributor contributor) {
    for (auto& [k, c] : contributors_) {
        if (k == key) {
            c = std::move(contributor);
            return;
        }
    }
    contributors_.emplace_back(key, std::move(contributor));
}

JsonValue StateDump::Collect() const {
    JsonValue state = JsonValue::MakeObject();
    for (const auto& [key, contributor] : contributors_) {
        state.Set(key, contributor());
    }
    return state;
}

bool StateDump::WriteTo(const std::string& path) const {
    return Files::WriteAtomic(path, Collect().ToString() + "\n");
}

}  // namespace engine
