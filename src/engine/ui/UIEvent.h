#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of calls bound to a UI event (a button's press, a scroll's end of
// drag). Listeners run in the order they were added.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Walks a copy, so a listener may add or clear listeners.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& listener : snapshot) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
