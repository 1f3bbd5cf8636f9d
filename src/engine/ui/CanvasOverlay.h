#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/OverlaySource.h"

namespace engine {

class Engine;

// Draws the canvases over the 3D scene: at each rendered frame the canvases
// are brought up to date and their quads appended to the overlay.
class CanvasOverlay : public EngineSystem, public OverlaySource {
public:
    void BuildOverlay(std::vector<OverlayQuad>& quads, glm::ivec2 screen) override;
};

// Adds the event system and the canvas overlay to an engine (after its input
// and render systems), and lets scripted input aim at UI objects by path.
void AddUISystems(Engine& engine);

}  // namespace engine
