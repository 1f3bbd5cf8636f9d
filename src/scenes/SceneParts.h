#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"

namespace loopvard::scenes {

// An object under `parent` drawing `mesh` in `color` (kept as the base of its tint).
engine::GameObject* AddMesh(const std::string& name, engine::Transform* parent,
                            const engine::MeshData& mesh, engine::Color color,
                            engine::Vector3 localPosition = {}, engine::Vector3 localEuler = {});
// The same, showing a mesh that other objects share.
engine::GameObject* AddMesh(const std::string& name, engine::Transform* parent,
                            engine::MeshPtr mesh, engine::Color color,
                            engine::Vector3 localPosition = {}, engine::Vector3 localEuler = {});

// An empty object at a local position.
engine::GameObject* AddEmpty(const std::string& name, engine::Transform* parent,
                             engine::Vector3 localPosition = {});

// `mesh` moved by `rotation`, then `offset`.
engine::MeshData Placed(engine::MeshData mesh, engine::Quaternion rotation, engine::Vector3 offset);

// A particle emitter object (dust, bursts) of the given colour.
engine::GameObject* AddEmitter(const std::string& name, engine::Transform* parent,
                               engine::Color color, engine::Vector3 localPosition = {});

}  // namespace loopvard::scenes
