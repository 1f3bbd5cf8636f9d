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
    // When the render system builds no frame, the canvases are still brought
    // up to date at this point of the frame, as a drawn frame would.
    void Render() override;
};

// Adds the event system and the canvas overlay to an engine (after its input
// and render systems), and lets scripted input aim at UI objects by path.
void AddUISystems(Engine& engine);

}  // namespace engine
