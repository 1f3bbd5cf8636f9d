/*
 * Keeps delayed and repeating calls in a list and runs those due by the shared clock. Cancelling
 * only marks entries dead; Sweep erases them once no pass is running, so RunDue's loop never loses
 * the entry it stands on.
 */
#include "engine/core/Invokes.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
// Lets a call run slightly early: one due at 1.0 runs at clock time 0.999995.
constexpr double kTimeSlack = 1e-5;
}

void Invokes::Add(Component& owner, const std::string& name, float delay, float rate,
                  std::function<void()> call) {
    Entry& e = entries_.emplace_back();
    e.owner = &owner;
    e.name = name;
    e.due = clock_.time + delay;
    e.rate = rate;
    e.call = std::move(call);
    // A call added while the due calls run waits for the next pass.
    e.addedInPass = passDepth_ > 0 ? passes_ : -1;
}

void Invokes::Cancel(const Component& owner, const std::string& name) {
    for (Entry& e : entries_) {
        if (e.owner == &owner && e.name == name) {
            e.dead = true;
        }
    }
    Sweep();
}

void Invokes::CancelAll(const Component& owner) {
    for (Entry& e : entries_) {
        if (e.owner == &owner) {
            e.dead = true;
        }
    }
    Sweep();
}

bool Invokes::IsInvoking(const Component& owner, const std::string& name) const {
    for (const Entry& e : entries_) {
        if (!e.dead && e.owner == &owner && e.name == name) {
            return true;
        }
    }
    return false;
}

void Invokes::RunDue() {
    ++passDepth_;
    try {
        for (Entry& e : entries_) {
            if (e.dead || e.addedInPass == passes_ || clock_.time + kTimeSlack < e.due) {
                continue;
            }
            if (e.rate > 0.0f) {
                // Stepping from the old due time avoids drift; a late call catches up by one run
                // per pass.
                e.due += e.rate;
            } else {
                // Marked before the call, so a one-time call that throws is not run again.
                e.dead = true;
            }
            e.call();
        }
    } catch (...) {
        --passDepth_;
        ++passes_;
        Sweep();
        throw;
    }
    --passDepth_;
    ++passes_;
    Sweep();
}

void Invokes::Sweep() {
    if (passDepth_ == 0) {
        entries_.remove_if([](const Entry& e) { return e.dead; });
    }
}

}  // namespace engine
