#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

namespace engine {

class Component;
struct Clock;

// Timed and repeating calls of every component; owned by the Engine.
class Invokes {
public:
    explicit Invokes(const Clock& clock) : clock_(clock) {}

    void Add(Component& owner, const std::string& name, float delay, float rate,
             std::function<void()> call);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    // Runs every call due; a repeating call runs at most once per pass.
    void RunDue();

private:
    struct Entry {
        Component* owner;
        std::string name;
        double due;
        float rate;  // <= 0: once
        std::function<void()> call;
        std::int64_t addedInPass = -1;
        bool dead = false;
    };
    void Sweep();

    const Clock& clock_;
    std::list<Entry> entries_;
    int passDepth_ = 0;
    std::int64_t passes_ = 0;
};

}  // namespace engine
