#include "engine/render/gl/SdlGlWindow.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/gl/DriverAllocations.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlGlWindow::SdlGlWindow(const WindowSettings& settings) {
    const gl::DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("cannot start SDL video");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The pixel format is fixed when the window is made, so each sample count
    // the driver refuses costs a new window; the last try asks for none.
    for (int samples = std::max(settings.multisamples, 0);;
         samples = samples > 2 ? samples / 2 : 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        const char* failure = Open(settings);
        if (failure == nullptr) {
            break;
        }
        if (samples == 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            Fail(failure);
        }
    }
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &multisamples_);
    // The frame driver paces frames itself; waiting for vertical sync as well
    // would halve the rate on displays slower than the target.
    SDL_GL_SetSwapInterval(0);
}

const char* SdlGlWindow::Open(const WindowSettings& settings) {
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return "cannot open a window";
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return "cannot create an OpenGL 3.3 context";
    }
    return nullptr;
}

SdlGlWindow::~SdlGlWindow() {
    const gl::DriverAllocations driver;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void SdlGlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
