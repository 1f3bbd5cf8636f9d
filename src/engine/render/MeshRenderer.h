#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws a mesh at its object's pose in one colour, lit by the scene's
// lights. A colour with alpha below 1 is blended (blob shadows, fades).
// Switching the component off (SetEnabled(false)) or deactivating its object
// hides it.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr mesh, Color color = Color::white())
        : mesh_(std::move(mesh)), color_(color) {}

    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    // This renderer's own material colour; other renderers of the same mesh
    // keep theirs.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    // A picture over the mesh by its texture coordinates, multiplying the
    // colour; textured renderers blend (soft-edged sprites). Null: none.
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }

private:
    MeshPtr mesh_;
    Color color_ = Color::white();
    TexturePtr texture_;
};

}  // namespace engine
