#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"

namespace engine {

// Plugs input into the frame loop: each frame, before Update, the state
// advances and the backend reports its events.
//   engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<ScriptedInputBackend>(...)));
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(std::unique_ptr<InputBackend> backend = nullptr);

    void SampleInput() override;

    InputState& state() { return state_; }
    InputBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<InputBackend> backend);

private:
    InputState state_;
    std::unique_ptr<InputBackend> backend_;
};

}  // namespace engine
