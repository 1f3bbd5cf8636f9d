/*
 * Picks the null backend or an OpenGL window and gives the engine a render system built on it.
 */
#include "Window.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/null/NullRenderBackend.h"

namespace loopvard {

SDL_Window* InstallRenderer(engine::Engine& engine, const Options& options) {
    if (options.headless) {
        engine.AddSystem(std::make_unique<engine::RenderSystem>(
            std::make_unique<engine::NullRenderBackend>(engine::NullRenderBackend::Frames::Skip)));
        return nullptr;
    }
    std::unique_ptr<engine::GlRenderBackend> backend;
    try {
        backend = std::make_unique<engine::GlRenderBackend>(std::make_unique<engine::SdlGlWindow>(
            engine::WindowSettings{.width = options.windowWidth, .height = options.windowHeight}));
    } catch (const std::runtime_error& e) {
        throw std::invalid_argument(std::string(e.what()) + " (use --headless to run without one)");
    }
    // The handle is read before the move, which leaves `backend` null. The window object goes into
    // the engine with its backend; the caller gets a plain pointer and owns nothing.
    SDL_Window* window = backend->window().handle();
    engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    return window;
}

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, so DISPLAY="" alone does not make a
        // display.
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace loopvard
