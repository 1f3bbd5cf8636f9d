/*
 * Owns geometry behind a shared pointer and gives it a new revision and fresh bounds at each
 * change. SetData allocates a new block, so holders of the old one keep it.
 */
#include "engine/render/Mesh.h"

#include <utility>

#include "engine/render/Revision.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(MeshData data) {
    return std::shared_ptr<Mesh>(new Mesh(std::move(data)));
}

Mesh::Mesh(MeshData data) : id_(detail::NextRevision()), revision_(0) {
    SetData(std::move(data));
}

void Mesh::SetData(MeshData data) {
    // Must come before the move below empties `data`.
    bounds_ = data.ComputeBounds();
    data_ = std::make_shared<MeshData>(std::move(data));
    revision_ = detail::NextRevision();
}

void Mesh::SwapData(MeshData& data) {
    // A mesh collider may share the old geometry: it keeps it untouched.
    if (data_.use_count() != 1) {
        SetData(std::move(data));
        data = MeshData{};
        return;
    }
    bounds_ = data.ComputeBounds();
    std::swap(*data_, data);
    revision_ = detail::NextRevision();
}

}  // namespace engine
