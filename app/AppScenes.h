#pragma once

#include "engine/core/Engine.h"

namespace loopvard {

// Registers the game's scenes with the engine.
void RegisterScenes(engine::Engine& engine);

}  // namespace loopvard
