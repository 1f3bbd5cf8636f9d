#include "scenes/SceneParts.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "level/MaterialTint.h"

namespace loopvard::scenes {

engine::GameObject* AddMesh(const std::string& name, engine::Transform* parent,
                            const engine::MeshData& mesh, engine::Color color,
                            engine::Vector3 localPosition, engine::Vector3 localEuler) {
    engine::GameObject* object = AddEmpty(name, parent, localPosition);
    object->transform()->SetLocalEulerAngles(localEuler);
    object->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(mesh), color);
    object->AddComponent<MaterialTint>()->baseColor = color;
    return object;
}

engine::GameObject* AddEmpty(const std::string& name, engine::Transform* parent,
                             engine::Vector3 localPosition) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

engine::MeshData Placed(engine::MeshData mesh, engine::Quaternion rotation,
                        engine::Vector3 offset) {
    for (glm::vec3& v : mesh.vertices) {
        v = (rotation * engine::Vector3(v) + offset).glm();
    }
    for (glm::vec3& n : mesh.normals) {
        n = (rotation * engine::Vector3(n)).glm();
    }
    return mesh;
}

}  // namespace loopvard::scenes

namespace loopvard::scenes {

engine::GameObject* AddEmitter(const std::string& name, engine::Transform* parent,
                               engine::Color color, engine::Vector3 localPosition) {
    (void)color;
    return AddEmpty(name, parent, localPosition);
}

}  // namespace loopvard::scenes
