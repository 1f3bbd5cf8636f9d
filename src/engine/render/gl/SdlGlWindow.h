#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace engine {

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Loopvard";
    // Samples per pixel asked for smooth edges; fewer (down to none) when the
    // driver has no such format.
    int multisamples = 4;
};

// A resizable SDL window with an OpenGL 3.3 core context made current.
// Throws std::runtime_error when no window or context can be had, even
// without multisampling.
class SdlGlWindow {
public:
    explicit SdlGlWindow(const WindowSettings& settings);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    // Size of the drawable area in pixels (may exceed the window's size in
    // points on high-density displays).
    glm::ivec2 DrawableSize() const;
    // Samples per pixel the driver granted (0: no multisampling).
    int multisamples() const { return multisamples_; }
    void Swap();

private:
    // Makes the window and its context with the attributes set; null when
    // done, else what failed (and nothing is left open).
    const char* Open(const WindowSettings& settings);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int multisamples_ = 0;
};

}  // namespace engine
