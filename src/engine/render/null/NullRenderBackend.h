#pragma once

#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace engine {

// The headless backend: takes every frame and draws nothing. It keeps the
// counts of the last frame so tests can see what would have been drawn.
class NullRenderBackend : public RenderBackend {
public:
    void Draw(const RenderFrame& frame) override;
    // No pixels: always false.
    bool Capture(PixelImage& image) override;
    void Present() override {}

    std::size_t framesDrawn() const { return framesDrawn_; }
    const RenderFrame& lastFrame() const { return lastFrame_; }

private:
    std::size_t framesDrawn_ = 0;
    RenderFrame lastFrame_;
};

}  // namespace engine
