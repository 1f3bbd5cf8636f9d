#pragma once

#include <memory>

#include "Options.h"
#include "engine/core/Engine.h"

namespace loopvard {

// Where frame times come from.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Waits as the clock needs and returns the delta of the next frame in seconds.
    virtual float NextFrame() = 0;
};

// Picks and installs the backends for a run: the frame clock, input and
// the window and renderer. Throws std::invalid_argument with a message
// for the user when a backend cannot be set up (e.g. an unreadable input script).
std::unique_ptr<FrameClock> InstallPlatform(engine::Engine& engine, const Options& options);

}  // namespace loopvard
