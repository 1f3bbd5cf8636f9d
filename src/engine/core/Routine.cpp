#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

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
        return p.continuation;
    }
    if (p.state != nullptr) {
        p.state->wait = RoutineWait::Done;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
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
