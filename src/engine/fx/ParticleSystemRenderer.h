#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshRenderer;

// Draws the particle system on its object in the world: one quad per
// particle, facing the main camera, showing a sprite in the system's start
// colour, through a MeshRenderer it adds to the object.
class ParticleSystemRenderer : public Component {
public:
    void Awake() override;
    void OnDisable() override;
    // Rebuilds the quads from the live particles (once per frame); each
    // shows the whole of `sprite` (plain squares when null).
    void Refresh(const TexturePtr& sprite);

private:
    MeshPtr mesh_;
    MeshRenderer* renderer_ = nullptr;
    // The quads being built; swapped with the mesh's, so both keep their room.
    MeshData building_;
};

}  // namespace engine
