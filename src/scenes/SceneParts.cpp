/*
 * Small builders that the scene code puts its objects together from. AddEmpty is the base: the
 * mesh and emitter builders create their object through it, then add components. Placed works on
 * bare mesh data, before any object exists.
 */
#include "scenes/SceneParts.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "level/MaterialTint.h"

namespace loopvard::scenes {

engine::GameObject* AddMesh(const std::string& name, engine::Transform* parent,
                            const engine::MeshData& mesh, engine::Color color,
                            engine::Vector3 localPosition, engine::Vector3 localEuler) {
    // Makes a new mesh on each call; to share one among many objects, create it once and use the
    // other overload.
    return AddMesh(name, parent, engine::Mesh::Create(mesh), color, localPosition, localEuler);
}

engine::GameObject* AddMesh(const std::string& name, engine::Transform* parent,
                            engine::MeshPtr mesh, engine::Color color,
                            engine::Vector3 localPosition, engine::Vector3 localEuler) {
    engine::GameObject* object = AddEmpty(name, parent, localPosition);
    object->transform()->SetLocalEulerAngles(localEuler);
    object->AddComponent<engine::MeshRenderer>(std::move(mesh), color);
    // The tint gets the same colour as the renderer, so both start out in agreement.
    object->AddComponent<MaterialTint>()->baseColor = color;
    return object;
}

engine::GameObject* AddEmpty(const std::string& name, engine::Transform* parent,
                             engine::Vector3 localPosition) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    // Set after parenting, so the position counts from the parent's origin.
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

engine::MeshData Placed(engine::MeshData mesh, engine::Quaternion rotation,
                        engine::Vector3 offset) {
    for (glm::vec3& v : mesh.vertices) {
        v = (rotation * engine::Vector3(v) + offset).glm();
    }
    // Normals are directions, so they turn but take no offset. With 90 degrees about x and offset
    // (0, 1, 0), a vertex (0, 1, 0) lands at (0, 1, 1), while a normal (0, 1, 0) becomes (0, 0,
    // 1).
    for (glm::vec3& n : mesh.normals) {
        n = (rotation * engine::Vector3(n)).glm();
    }
    return mesh;
}

}  // namespace loopvard::scenes

namespace loopvard::scenes {

engine::GameObject* AddEmitter(const std::string& name, engine::Transform* parent,
                               engine::Color color, engine::Vector3 localPosition) {
    engine::GameObject* emitter = AddEmpty(name, parent, localPosition);
    auto* particles = emitter->AddComponent<engine::ParticleSystem>();
    // A short puff that the game plays when it asks; a steady stream only
    // while emission is switched on.
    // It woke playing, before it could be told not to.
    particles->Stop(true);
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    particles->main.duration = 0.5f;
    particles->main.startLifetime = 0.7f;
    particles->main.startSpeed = 1.2f;
    particles->main.startSize = 0.25f;
    particles->main.startColor = color;
    particles->main.gravityModifier = 0.1f;
    // Particles already in the air stay where they are when the emitter moves.
    particles->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    particles->emission.rateOverTime = 24.0f;
    // A full puff is 12 particles at once plus 24 a second for 0.5 seconds, about 24 in all. The
    // last fade by 1.2 seconds, the duration plus one lifetime.
    particles->emission.bursts = {{.time = 0.0f, .count = 12}};
    particles->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    particles->shape.radius = 0.3f;
    emitter->AddComponent<engine::ParticleSystemRenderer>();
    return emitter;
}

}  // namespace loopvard::scenes
