/*
 * Saves the last frame in two steps: a capture is requested just before that frame runs, and its
 * pixels are collected and written after the run.
 */
#include "Screenshot.h"

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"

namespace loopvard {

void PrepareScreenshot(engine::Engine& engine, const Options& options, std::int64_t frame) {
    auto* render = engine.GetSystem<engine::RenderSystem>();
    // Frames count from 0, so --frames 10 captures at frame 9.
    if (!options.screenshotFile.empty() && options.frames && frame + 1 == *options.frames &&
        render != nullptr) {
        render->CaptureNextFrame();
    }
}

bool WriteScreenshot(engine::Engine& engine, const Options& options, std::string& error) {
    if (options.screenshotFile.empty()) {
        return true;
    }
    auto* render = engine.GetSystem<engine::RenderSystem>();
    engine::PixelImage image;
    // Without a renderer or a finished capture there is nothing to write.
    if (render == nullptr || !render->TakeCapture(image)) {
        error = "no frame to write to '" + options.screenshotFile + "': the run ended early";
        return false;
    }
    return engine::WritePng(options.screenshotFile, image, error);
}

}  // namespace loopvard
