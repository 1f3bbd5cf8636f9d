#pragma once

#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// Something that draws 2D over the 3D scene (a UI canvas, a full-screen
// cover). Register it with RenderSystem::AddOverlaySource; each rendered
// frame it appends its quads, sources in ascending overlayOrder (ties in
// the order they were added), quads in the order appended.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual int overlayOrder() const { return 0; }
    // `screen` is the screen size in pixels.
    virtual void BuildOverlay(std::vector<OverlayQuad>& quads, glm::ivec2 screen) = 0;
};

}  // namespace engine
