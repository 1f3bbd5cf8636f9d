#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/SdlGlWindow.h"

namespace engine {

// Draws frames with OpenGL 3.3 core into an SDL window: one lit, coloured
// pass per camera (opaque first, then blended back to front), then the 2D
// overlay. Meshes and textures are uploaded on first use and after each
// change, and freed once their last owner lets them go.
class GlRenderBackend : public RenderBackend {
public:
    // Draws into `window` (whose context must be current) and owns it.
    // Throws std::runtime_error when the shaders cannot be built.
    explicit GlRenderBackend(std::unique_ptr<SdlGlWindow> window);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void Draw(const RenderFrame& frame) override;
    bool Capture(PixelImage& image) override;
    void Present() override;

    SdlGlWindow& window() { return *window_; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t revision = 0;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        std::uint64_t revision = 0;
        GLuint name = 0;
    };
    struct OverlayVertex {
        float x, y, u, v, r, g, b, a;
    };

    const GpuMesh& Upload(const Mesh& mesh);
    GLuint Upload(const Texture& texture);
    void FreeReleased();
    void DrawPass(const CameraPass& pass, const Lighting& lighting);
    void DrawItem(const engine::DrawItem& item);
    void DrawOverlay(const std::vector<OverlayQuad>& quads, glm::ivec2 screen);
    // The drawn picture, bottom row first, averaged over its samples.
    void ReadBackBuffer(int width, int height, std::uint8_t* rgba);

    std::unique_ptr<SdlGlWindow> window_;  // first in, last out: GL resources go before it
    glm::ivec2 lastSize_{0};
    GLuint sceneProgram_ = 0;
    GLuint overlayProgram_ = 0;
    GLuint overlayVao_ = 0;
    GLuint overlayVbo_ = 0;
    GLuint whiteTexture_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::vector<OverlayVertex> overlayVertices_;
};

}  // namespace engine
