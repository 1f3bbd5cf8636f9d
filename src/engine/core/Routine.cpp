/*
 * Provides the coroutine side of routines: pooled frames, ownership of handles, and the passing of
 * control between nested routines. Awaiting a routine points the shared state's leaf at the inner
 * one and runs it; when that ends, FinalAwaiter points leaf back at the parent and continues
 * there. The wait types record what they wait for through detail::Suspend, and control returns to
 * whoever resumed the routine. The frame pool has no lock, so routines must be created and
 * destroyed on one thread.
 */
#include "engine/core/Routine.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {

// Freed routine frames by size; kept for the next routine of that size.
struct FramePool {
    std::vector<std::pair<std::size_t, std::vector<void*>>> bySize;

    // The reference is good only until a new size is added, which may move the lists.
    std::vector<void*>& FreeOf(std::size_t size) {
        for (auto& [frameSize, frames] : bySize) {
            if (frameSize == size) {
                return frames;
            }
        }
        return bySize.emplace_back(size, std::vector<void*>{}).second;
    }
};

// Never destroyed: a routine may end during the program's exit, after the
// statics, and its frame still comes back here.
FramePool& Frames() {
    static auto* pool = new FramePool;
    return *pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::vector<void*>& free = Frames().FreeOf(size);
    if (free.empty()) {
        return ::operator new(size);
    }
    void* frame = free.back();
    free.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    try {
        // Growing the list can throw, which must not leave this noexcept function; the frame is
        // then freed instead.
        Frames().FreeOf(size).push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        p.state->wait = RoutineWait::None;
        // Returning the handle transfers control directly, so long chains of nested routines do
        // not deepen the stack.
        return p.continuation;
    }
    if (p.state != nullptr) {
        p.state->wait = RoutineWait::Done;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // One state serves the whole chain: if A awaits B and B awaits C, leaf is C, and the scheduler
    // resumes C without visiting A or B.
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = handle_;
    return handle_;
}

void NextFrame::await_suspend(Routine::Handle h) {
    detail::Suspend(h, RoutineWait::NextFrame, 0.0, {});
}
void WaitFrames::await_suspend(Routine::Handle h) {
    detail::Suspend(h, RoutineWait::Frames, frames, {});
}
void WaitForSeconds::await_suspend(Routine::Handle h) {
    detail::Suspend(h, RoutineWait::Seconds, seconds, {});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    detail::Suspend(h, RoutineWait::SecondsRealtime, seconds, {});
}
void WaitFixedStep::await_suspend(Routine::Handle h) {
    detail::Suspend(h, RoutineWait::FixedStep, 0.0, {});
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) {
    detail::Suspend(h, RoutineWait::EndOfFrame, 0.0, {});
}
void WaitUntil::await_suspend(Routine::Handle h) {
    detail::Suspend(h, RoutineWait::Until, 0.0, condition);
}

}  // namespace engine
