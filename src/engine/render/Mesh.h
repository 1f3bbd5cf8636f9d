#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Bounds.h"
#include "engine/render/MeshData.h"

namespace engine {

// Shared geometry. Many renderers may show one mesh; a backend uploads it
// once and again only after its data changes, and frees its copy when the
// last owner lets the mesh go. Always held through a shared pointer.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    static std::shared_ptr<Mesh> Create(MeshData data = {});

    const MeshData& data() const { return *data_; }
    // The same geometry for sharing (a mesh collider keeps it).
    std::shared_ptr<const MeshData> sharedData() const { return data_; }
    // Replaces the geometry and recomputes the bounds.
    void SetData(MeshData data);
    // The same, handing the old geometry back in `data` so that a mesh
    // remade every frame reuses its room.
    void SwapData(MeshData& data);

    // Local bounds of the vertices.
    const Bounds& bounds() const { return bounds_; }

    // Unique for the life of the program; the revision changes with the data.
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

private:
    explicit Mesh(MeshData data);

    std::shared_ptr<MeshData> data_;
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t revision_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
