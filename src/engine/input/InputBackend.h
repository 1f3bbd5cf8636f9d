#pragma once

#include <cstdint>

namespace engine {

class InputState;

// A source of input events (the window's devices, a script, nothing).
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Reports this frame's events into `state` (BeginFrame has been called).
    virtual void Poll(InputState& state, std::int64_t frame) = 0;
};

// Reports nothing: no touches, no buttons.
class NullInputBackend : public InputBackend {
public:
    void Poll(InputState&, std::int64_t) override {}
};

}  // namespace engine
