#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "engine/core/Routine.h"

namespace engine {

struct Clock;
class Component;

namespace detail {
struct RoutineState {
    RoutineWait wait = RoutineWait::None;
    std::int64_t frame = 0;      // frame in which the wait began
    std::int64_t frames = 0;     // for Frames
    double until = 0.0;          // for Seconds / SecondsRealtime
    std::int64_t fixedStep = 0;  // for FixedStep
    std::int64_t endPass = 0;    // for EndOfFrame: which end-of-frame pass may resume it
    std::function<bool()> condition;
    std::coroutine_handle<> leaf;
};
// Records what the routine of `h` waits for, from the current engine's clock.
void Suspend(Routine::Handle h, RoutineWait wait, double amount, std::function<bool()> condition);
}  // namespace detail

// Runs the routines of every component; owned by the Engine.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t count() const;

    // The passes of the frame order.
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle top;
        std::unique_ptr<detail::RoutineState> state;
        bool dead = false;
    };
    void Resume(Entry& entry);
    static void MarkDead(Entry& entry);
    template <class Due>
    void Pass(Due due);
    void Sweep();

    const Clock& clock_;
    std::list<Entry> entries_;
    // Swept entries, kept with their state for the next routine started.
    std::list<Entry> spare_;
    std::uint64_t nextId_ = 1;
    std::int64_t endPasses_ = 0;
    bool inEndPass_ = false;
    int passDepth_ = 0;

public:
    // Index of the end-of-frame pass a wait begun now may resume in.
    std::int64_t NextEndPass() const { return inEndPass_ ? endPasses_ + 1 : endPasses_; }
};

}  // namespace engine
