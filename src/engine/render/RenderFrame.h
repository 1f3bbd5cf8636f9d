#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// One mesh to draw: world matrix and colour, and a texture multiplying it by
// the mesh's texture coordinates (alpha below 1 or a texture blends).
struct DrawItem {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;
};

// Everything one camera sees, in the order cameras draw (lowest depth first).
struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<DrawItem> items;
};

// The scene's light: one directional light and an ambient term.
struct Lighting {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    glm::vec3 color{0.0f};                   // colour times intensity; zero when there is none
    glm::vec3 ambient{0.0f};
};

// A screen-space quad of the 2D overlay, drawn after every camera, in list
// order, blended, without depth. Corners are pixels from the lower-left of
// the screen, in the order lower-left, upper-left, upper-right, lower-right
// of the picture; uv gives (u0, v0, u1, v1) of the texture with v = 0 at the
// texture's top row. Without a texture the quad is plain colour.
struct OverlayQuad {
    std::array<glm::vec2, 4> corners{};
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;
    // Only pixels inside clipRect (x, y, width, height in pixels) are drawn
    // when clip is set.
    bool clip = false;
    glm::vec4 clipRect{0.0f};
};

struct RenderFrame {
    glm::ivec2 screenSize{0};
    Lighting lighting;
    std::vector<CameraPass> passes;
    std::vector<OverlayQuad> overlay;
};

}  // namespace engine
