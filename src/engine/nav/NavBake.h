#pragma once

#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/render/MeshData.h"

namespace engine {

// Detour tile data, allocated by Detour; the nav mesh that takes it frees it.
struct BakedTile {
    unsigned char* data = nullptr;
    int size = 0;
};

// Voxelises the ground triangles (world space) and builds one Detour tile
// from the walkable surface; each obstacle blocks the ground under the hull
// of its footprint, from its lowest to its highest point, kept an agent's
// radius clear. An empty tile when nothing is walkable.
BakedTile BakeTile(const MeshData& geometry, const std::vector<MeshData>& obstacles,
                   const NavMeshBuildSettings& settings);

}  // namespace engine
