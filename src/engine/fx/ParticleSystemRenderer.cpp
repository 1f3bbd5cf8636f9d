/*
 * Turns the live particles into a single mesh that is rebuilt from scratch on each Refresh. Awake
 * has to run first, because it creates the mesh and finds or adds the renderer that shows it;
 * without a mesh Refresh does nothing. The quads are worked out in the object's local space, so
 * world-simulated particles are converted back into it.
 */
#include "engine/fx/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void ParticleSystemRenderer::Awake() {
    mesh_ = Mesh::Create();
    renderer_ = GetComponent<MeshRenderer>();
    if (renderer_ == nullptr) {
        renderer_ = gameObject()->AddComponent<MeshRenderer>();
    }
    renderer_->SetMesh(mesh_);
}

// Empty data replaces the quads, so the last ones built don't stay in the mesh while the component
// is off.
void ParticleSystemRenderer::OnDisable() {
    if (mesh_) {
        mesh_->SetData(MeshData{});
    }
}

void ParticleSystemRenderer::Refresh(const TexturePtr& sprite) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || !mesh_) {
        return;
    }
    // Camera axes in the object's local space, so the quads face the camera.
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    if (const Camera* camera = Camera::main()) {
        right = transform()->InverseTransformDirection(camera->transform()->right());
        up = transform()->InverseTransformDirection(camera->transform()->up());
    }
    const Vector3 normal = Vector3::Cross(up, right).normalized();
    const bool world = system->main.simulationSpace == ParticleSystem::SimulationSpace::World;
    MeshData& data = building_;
    // The previous swap left the mesh's former arrays here, so they are emptied before new quads
    // go in.
    data.vertices.clear();
    data.normals.clear();
    data.triangles.clear();
    data.uvs.clear();
    Color color = system->main.startColor;
    for (const ParticleSystem::Particle& p : system->particles()) {
        const Vector3 c = world ? transform()->InverseTransformPoint(p.position) : p.position;
        // Half an edge, since corners lie on both sides of the centre: startSize 2 gives 1, and
        // 0.25 once a quarter of the lifetime is left and shrink is on.
        float size = p.startSize * 0.5f;
        if (system->shrink && p.startLifetime > 0.0f) {
            size *= p.remainingLifetime / p.startLifetime;
        }
        // Taken before the corners are added: the second particle gets base 4 and the triangles 4
        // 5 6 and 4 6 7.
        const auto base = static_cast<std::uint32_t>(data.vertices.size());
        const Vector3 corners[4] = {c - right * size - up * size, c - right * size + up * size,
                                    c + right * size + up * size, c + right * size - up * size};
        for (const Vector3& v : corners) {
            data.vertices.push_back(v.glm());
            data.normals.push_back(normal.glm());
        }
        // Same order as the corners, bottom left and then clockwise, with v being 0 along the top
        // edge.
        data.uvs.insert(data.uvs.end(), {{0, 1}, {0, 0}, {1, 0}, {1, 1}});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            data.triangles.push_back(base + i);
        }
    }
    renderer_->SetColor(color);
    renderer_->SetTexture(sprite);
    mesh_->SwapData(data);
}

}  // namespace engine
