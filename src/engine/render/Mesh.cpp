#include "engine/render/Mesh.h"

#include "engine/render/Revision.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(MeshData data) {
    return std::shared_ptr<Mesh>(new Mesh(std::move(data)));
}

Mesh::Mesh(MeshData data) : id_(detail::NextRevision()), revision_(0) {
    SetData(std::move(data));
}

void Mesh::SetData(MeshData data) {
    bounds_ = data.ComputeBounds();
    data_ = std::make_shared<const MeshData>(std::move(data));
    revision_ = detail::NextRevision();
}

}  // namespace engine
