#pragma once

#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace engine {

// The headless backend: draws nothing. By default it takes every frame and
// keeps the counts of the last one, so tests can see what would have been
// drawn; a run that only needs the game to go on (--headless) asks for no
// frames at all, and the render system then skips building them.
class NullRenderBackend : public RenderBackend {
public:
    enum class Frames { Keep, Skip };
    explicit NullRenderBackend(Frames frames = Frames::Keep) : frames_(frames) {}

    void Draw(const RenderFrame& frame) override;
    // No pixels: always false.
    bool Capture(PixelImage& image) override;
    void Present() override {}
    bool drawsFrames() const override { return frames_ == Frames::Keep; }

    std::size_t framesDrawn() const { return framesDrawn_; }
    const RenderFrame& lastFrame() const { return lastFrame_; }

private:
    Frames frames_;
    std::size_t framesDrawn_ = 0;
    RenderFrame lastFrame_;
};

}  // namespace engine
