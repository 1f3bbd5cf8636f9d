/*
 * Runs started routines and resumes each when its wait is due. Start runs a routine at once up to
 * its first wait, where Suspend stamps the current clock counters into its state; the Resume
 * passes later compare those stamps with the clock. Finished, stopped or failed entries are only
 * marked dead, and Sweep destroys them once no pass is active. The clock has to advance between
 * passes for time, frame and fixed-step waits to come due.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Float frame times drift; a wait of 0.5 s at 1/60 s frames must still take 30 frames.
constexpr double kTimeSlack = 1e-5;
}  // namespace

void detail::Suspend(Routine::Handle h, RoutineWait wait, double amount,
                     std::function<bool()> condition) {
    Engine& engine = Engine::Current();
    const Clock& clock = engine.clock();
    RoutineState& s = *h.promise().state;
    s.leaf = h;
    s.wait = wait;
    s.frame = clock.frameCount;
    s.fixedStep = clock.fixedStepCount;
    s.endPass = engine.routines().NextEndPass();
    // At least one frame: WaitFrames{0} acts like 1. A wait of 3 begun in frame 10 is due in frame
    // 13.
    s.frames = wait == RoutineWait::Frames
                   ? std::max<std::int64_t>(1, static_cast<std::int64_t>(amount))
                   : 0;
    s.until =
        wait == RoutineWait::SecondsRealtime ? clock.unscaledTime + amount : clock.time + amount;
    s.condition = std::move(condition);
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        // Leaves the owners' counters alone, so the owners need not still exist.
        e.top.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle top = routine.release();
    if (!top) {
        return {};
    }
    if (spare_.empty()) {
        entries_.emplace_back();
    } else {
        // Moves a used list node over, reusing its memory and its state object.
        entries_.splice(entries_.end(), spare_, spare_.begin());
    }
    Entry& e = entries_.back();
    e.id = RoutineId{nextId_++};
    e.owner = &owner;
    e.top = top;
    e.dead = false;
    ++owner.runningRoutines_;
    if (e.state) {
        *e.state = detail::RoutineState{};
    } else {
        e.state = std::make_unique<detail::RoutineState>();
    }
    e.state->leaf = top;
    top.promise().state = e.state.get();
    // Copied now because Sweep may recycle the entry before the return.
    RoutineId id = e.id;
    // Holds off sweeping while the routine runs, since it may stop itself and its frame must not
    // be destroyed under it.
    ++passDepth_;
    Resume(e);
    --passDepth_;
    Sweep();
    return id;
}

void RoutineScheduler::Resume(Entry& e) {
    e.state->wait = RoutineWait::None;
    try {
        e.state->leaf.resume();
    } catch (...) {
        // A coroutine that has thrown cannot be resumed again, so it is retired before the
        // exception travels on.
        MarkDead(e);
        throw;
    }
    if (e.state->wait == RoutineWait::Done) {
        MarkDead(e);
    }
}

void RoutineScheduler::MarkDead(Entry& e) {
    // Once only: after a stop, the owner may already be gone.
    if (!e.dead) {
        e.dead = true;
        --e.owner->runningRoutines_;
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            MarkDead(e);
        }
    }
    // Does nothing during a pass; the outermost pass sweeps when it ends.
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.runningRoutines_ == 0) {
        return;
    }
    for (Entry& e : entries_) {
        if (e.owner == &owner) {
            MarkDead(e);
        }
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) {
            return !e.dead;
        }
    }
    return false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) {
        n += e.dead ? 0 : 1;
    }
    return n;
}

template <class Due>
void RoutineScheduler::Pass(Due due) {
    ++passDepth_;
    try {
        // Routines started during the pass are appended and reached by this same loop. List
        // iterators stay valid, and the stamps keep new frame and fixed-step waits from being due
        // yet.
        for (Entry& e : entries_) {
            if (!e.dead && due(*e.state)) {
                Resume(e);
            }
        }
    } catch (...) {
        --passDepth_;
        Sweep();
        throw;
    }
    --passDepth_;
    Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
    Pass([this](const detail::RoutineState& s) {
        return s.wait == RoutineWait::FixedStep && clock_.fixedStepCount > s.fixedStep;
    });
}

void RoutineScheduler::ResumeFrame() {
    Pass([this](detail::RoutineState& s) {
        if (clock_.frameCount <= s.frame) {
            return false;
        }
        switch (s.wait) {
            case RoutineWait::NextFrame:
                return true;
            case RoutineWait::Frames:
                return clock_.frameCount >= s.frame + s.frames;
            case RoutineWait::Seconds:
                // With until at 10.5, a clock that drifted to 10.499995 still counts as due.
                return clock_.time + kTimeSlack >= s.until;
            case RoutineWait::SecondsRealtime:
                return clock_.unscaledTime + kTimeSlack >= s.until;
            case RoutineWait::Until:
                // An empty condition counts as true, so the wait ends in the next frame.
                return !s.condition || s.condition();
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndPass_ = true;
    Pass([this](const detail::RoutineState& s) {
        return s.wait == RoutineWait::EndOfFrame && s.endPass <= endPasses_;
    });
    inEndPass_ = false;
    ++endPasses_;
}

void RoutineScheduler::Sweep() {
    if (passDepth_ > 0) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->dead) {
            // An awaited Routine held in its parent's frame is destroyed along with it, so
            // destroying the top is enough.
            it->top.destroy();
            // Releases whatever the condition captured, as the state itself is kept for reuse.
            it->state->condition = nullptr;
            // The iterator steps on before the node moves; otherwise the loop would continue
            // inside spare_.
            spare_.splice(spare_.end(), entries_, it++);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
