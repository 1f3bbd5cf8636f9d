#pragma once

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/render/MeshData.h"

namespace engine {

// Detour tile data, allocated by Detour; the nav mesh that takes it frees it.
struct BakedTile {
    unsigned char* data = nullptr;
    int size = 0;
};

// Voxelises the triangles (world space) and builds one Detour tile from the
// walkable surface; an empty tile when nothing is walkable.
BakedTile BakeTile(const MeshData& geometry, const NavMeshBuildSettings& settings);

}  // namespace engine
