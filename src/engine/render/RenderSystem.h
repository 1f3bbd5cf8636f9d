#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Plugs rendering into the frame loop: after LateUpdate it gathers the live
// cameras, mesh renderers, lights and overlay sources into a frame and hands
// it to the backend.
//   engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

    // The current engine's render system, or null when it has none.
    static RenderSystem* Current();

    void Render() override;

    RenderBackend& backend() { return *backend_; }
    // False when the backend draws nothing and frames are not built.
    bool buildsFrames() const { return backend_->drawsFrames(); }

    // Sources are not owned; remove one before it goes.
    void AddOverlaySource(OverlaySource* source);
    void RemoveOverlaySource(OverlaySource* source);
    bool HasOverlaySource(const OverlaySource* source) const;

    // Keeps the pixels of the next rendered frame for TakeCapture.
    void CaptureNextFrame() { captureRequested_ = true; }
    // Hands over the captured frame; false when none was captured (nothing
    // rendered since the request, or a backend without pixels).
    bool TakeCapture(PixelImage& image);

    // What the next Render would draw.
    RenderFrame BuildFrame() const;

private:
    std::unique_ptr<RenderBackend> backend_;
    std::vector<OverlaySource*> overlaySources_;
    bool captureRequested_ = false;
    bool captured_ = false;
    PixelImage capture_;
};

}  // namespace engine
