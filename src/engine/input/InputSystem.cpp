/*
 * Each frame ages the input state first and then lets the backend add events, since BeginFrame
 * would wipe edges reported before it. A null backend is replaced by the silent one, so sampling
 * needs no check.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) {
    SetBackend(std::move(backend));
}

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullInputBackend>();
}

void InputSystem::SampleInput() {
    const Clock& clock = Engine::Current().clock();
    state_.BeginFrame(clock.unscaledDeltaTime);
    backend_->Poll(state_, clock.frameCount);
}

}  // namespace engine
