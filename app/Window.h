#pragma once

#include <SDL.h>

#include "Options.h"
#include "engine/core/Engine.h"

namespace loopvard {

// Installs the renderer: the OpenGL window, or for --headless the null
// backend, which opens no display. Returns the window for device input, or
// null when headless. Throws std::invalid_argument with a message for the
// user when no window can be opened.
SDL_Window* InstallRenderer(engine::Engine& engine, const Options& options);

// A display to open the window on: X11 or Wayland, or a video driver the
// user named in SDL_VIDEODRIVER. Without one SDL would quietly draw into an
// invisible offscreen window.
bool DisplayAvailable();

}  // namespace loopvard
