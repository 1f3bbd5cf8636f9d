/*
 * Draw counts the frames and copies the newest; Capture clears the image and returns false.
 */
#include "engine/render/null/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Draw(const RenderFrame& frame) {
    ++framesDrawn_;
    lastFrame_ = frame;
}

bool NullRenderBackend::Capture(PixelImage& image) {
    image = PixelImage{};
    return false;
}

}  // namespace engine
