/*
 * Connects the canvases to the engine's frame, drawing and scripted input.
 */
#include "engine/ui/CanvasOverlay.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/scripted/ScriptedInputBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void CanvasOverlay::BuildOverlay(std::vector<OverlayQuad>& quads, glm::ivec2 screen) {
    (void)screen;
    // The quads are built from the current rectangles and tints, so the update must come first.
    UpdateAllCanvases();
    BuildCanvasOverlay(quads);
}

void CanvasOverlay::Render() {
    RenderSystem* render = RenderSystem::Current();
    // Runs only if this overlay is registered with a render system that builds no frames;
    // otherwise the canvases would be updated here as well as in BuildOverlay.
    if (render != nullptr && !render->buildsFrames() && render->HasOverlaySource(this)) {
        UpdateAllCanvases();
    }
}

void AddUISystems(Engine& engine) {
    if (engine.GetSystem<EventSystem>() == nullptr) {
        engine.AddSystem(std::make_unique<EventSystem>());
    }
    if (engine.GetSystem<CanvasOverlay>() == nullptr) {
        auto& overlay = engine.AddSystem(std::make_unique<CanvasOverlay>());
        // The render system must already be there: a later call finds the overlay in place and
        // skips this registration.
        if (auto* render = engine.GetSystem<RenderSystem>()) {
            render->AddOverlaySource(&overlay);
        }
    }
    if (auto* input = engine.GetSystem<InputSystem>()) {
        // Other input backends give null here and are left as they are.
        if (auto* scripted = dynamic_cast<ScriptedInputBackend*>(&input->backend())) {
            scripted->SetPointResolver(ResolveUIPoint);
        }
    }
}

}  // namespace engine
