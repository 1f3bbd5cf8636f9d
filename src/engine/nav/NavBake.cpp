/*
 * Turns triangle meshes into one block of Detour tile data by running Recast's stages in order.
 * Triangles with valid corners are rasterised into a solid heightfield, filtered and compacted;
 * obstacle hulls are then cut out and the area is shrunk by the agent's radius before regions,
 * contours, polygons and detail heights are built. Agent sizes are counted in cells for Recast but
 * handed to Detour in world units. Each stage reads what earlier ones made, and a stage that
 * reports failure ends the bake with an empty tile.
 */
#include "engine/nav/NavBake.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Each Recast type has its own free function, so overloads let one deleter serve them, and an
// early return frees what was built so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Must be non-zero: a Detour query filter passes a polygon only if its flags share a bit with the
// filter's include flags.
constexpr unsigned short kWalkableFlag = 1;
constexpr int kVertsPerPoly = 6;
// A grid bigger than this (cells) is refused rather than allocated.
constexpr long long kMaxCells = 4096LL * 4096LL;

// Only triangles whose three corners exist are baked.
std::vector<int> ValidTriangles(const MeshData& geometry) {
    std::vector<int> tris;
    const std::size_t count = geometry.vertices.size();
    // A trailing group of one or two indices is left out: with 7 indices t takes 0 and 3, and 6 +
    // 2 < 7 ends the loop.
    for (std::size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
        const std::uint32_t* tri = &geometry.triangles[t];
        if (std::all_of(tri, tri + 3, [&](std::uint32_t i) { return i < count; })) {
            tris.insert(tris.end(), {static_cast<int>(tri[0]), static_cast<int>(tri[1]),
                                     static_cast<int>(tri[2])});
        }
    }
    return tris;
}

// The footprint's convex hull in x-z (Andrew's monotone chain), as Recast's
// convex volume between the lowest and highest vertex; false when flat.
bool FootprintHull(const MeshData& obstacle, std::vector<float>& hull, float& low, float& high) {
    std::vector<glm::vec3> points = obstacle.vertices;
    if (points.size() < 3) {
        return false;
    }
    std::sort(points.begin(), points.end(), [](const glm::vec3& a, const glm::vec3& b) {
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    // Positive when o, a, b turn counter-clockwise with x to the right and z up; zero for points
    // in line or repeated, which the loops below drop along with clockwise turns.
    const auto cross = [](const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<glm::vec3> chain(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(chain[k - 2], chain[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        chain[k++] = points[i];
    }
    // Walks back from the last point but one for the other side of the hull. With lower at k + 1,
    // the pops stop before the end point both sides share.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(chain[k - 2], chain[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        chain[k++] = points[i];
    }
    // The second pass ends on the first point again, so that repeat is cut. Points in one line
    // leave two and are refused.
    chain.resize(k - 1);
    if (chain.size() < 3) {
        return false;
    }
    // Heights come from the full point set, because a peak inside the footprint is not on the
    // hull.
    low = points.front().y;
    high = low;
    for (const glm::vec3& p : points) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    hull.clear();
    for (const glm::vec3& p : chain) {
        hull.insert(hull.end(), {p.x, p.y, p.z});
    }
    return true;
}

// Agent sizes round to the cautious side: height and radius up, climb down. With the defaults that
// gives 2.0 / 0.05 = 40 cells of height, 0.4 / 0.05 = 8 of climb and 0.5 / 0.1 = 5 of radius.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* verts, int vertCount) {
    rcConfig cfg{};
    // The minimum of 0.01 keeps zero or negative cell sizes out of the divisions below.
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    // Flat or edge-on geometry has no depth; Recast needs at least one cell.
    for (int axis = 0; axis < 3; ++axis) {
        const float pad = axis == 1 ? cfg.ch : cfg.cs;
        cfg.bmin[axis] -= pad;
        cfg.bmax[axis] += pad;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

BakedTile BakeTile(const MeshData& geometry, const std::vector<MeshData>& obstacles,
                   const NavMeshBuildSettings& settings) {
    const std::vector<int> tris = ValidTriangles(geometry);
    if (tris.empty()) {
        return {};
    }
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3& v : geometry.vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    const int vertCount = static_cast<int>(geometry.vertices.size());
    const int triCount = static_cast<int>(tris.size() / 3);
    rcConfig cfg = MakeConfig(settings, verts.data(), vertCount);
    // Widened before multiplying, so a huge grid cannot overflow int and slip under the limit. At
    // 0.1 per cell the limit is about 409.6 by 409.6 units.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        return {};
    }
    rcContext ctx(false);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        return {};
    }
    // Starts at zero, the null area; only triangles within the slope limit are raised to walkable.
    // Steep ones are still rasterised, so they stand in the way as solid.
    std::vector<unsigned char> areas(triCount, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(),
                            triCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount,
                              *solid, cfg.walkableClimb)) {
        return {};
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return {};
    }
    // Marked before the erosion, so agents keep their radius off obstacles too.
    std::vector<float> hull;
    for (const MeshData& obstacle : obstacles) {
        float low = 0.0f;
        float high = 0.0f;
        if (FootprintHull(obstacle, hull, low, high)) {
            // The range starts one unit below the obstacle, so ground lying a little under its
            // base is blocked too.
            rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(hull.size() / 3), low - 1.0f,
                                 high, RC_NULL_AREA, *compact);
        }
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return {};
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *detail)) {
        return {};
    }
    if (polys->npolys == 0) {
        return {};
    }
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    // Detour allocates the buffer and copies the polygons into it, so the Recast meshes can be
    // freed on return while the caller takes the tile.
    BakedTile tile;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        return {};
    }
    return tile;
}

}  // namespace engine
