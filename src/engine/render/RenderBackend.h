#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// What draws a frame. The null backend draws nothing; the GL backend draws
// into its window.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws the frame into the back buffer.
    virtual void Draw(const RenderFrame& frame) = 0;
    // Reads the frame just drawn (call between Draw and Present). Answers
    // false when the backend has no pixels.
    virtual bool Capture(PixelImage& image) = 0;
    // Shows the frame.
    virtual void Present() = 0;
    // False for a backend that throws frames away: the render system then
    // builds none (no gathering, sorting or matrices) and calls only Present.
    virtual bool drawsFrames() const { return true; }
};

}  // namespace engine
