/*
 * Builds meshes for simple solids, a flat plane and a 2D profile swept along a path. The shapes
 * add vertices with normals first, then join them by index through AddTriangle, which settles the
 * winding from an outward direction, so callers need not order corners by facing. Vertices are
 * shared where shading should be smooth and doubled where an edge should look sharp. Sweep cleans
 * its profile and path with BuildProfile and BuildFrames, then places one ring of vertices per
 * path point and joins neighbouring rings.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine::primitives {
namespace {

std::uint32_t AddVertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Adds the triangle wound so that its front faces `outward`; a triangle
// without area is dropped.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                 const glm::vec3& outward) {
    const glm::vec3& pa = mesh.vertices[a];
    const glm::vec3 n = glm::cross(mesh.vertices[b] - pa, mesh.vertices[c] - pa);
    // The cross product's length is twice the area, and it is compared squared, so a length up to
    // about 1e-6 counts as no area.
    if (glm::dot(n, n) <= 1e-12f) {
        return;
    }
    // Swapping two corners reverses the cross product, which then points to the outward side.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
    }
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// Corners must follow the outline in order, either way round, because the quad is split along the
// diagonal from a to c.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
             const glm::vec3& outward) {
    AddTriangle(mesh, a, b, c, outward);
    AddTriangle(mesh, a, c, d, outward);
}

glm::vec3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

float SegmentAngle(int i, int segments) {
    return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
}

// A fan around a centre vertex. `facing` is 1 for up or -1 for down and becomes the normal's y.
// The disc has its own rim vertices, so the edge to a side wall stays sharp.
void AddDisc(MeshData& mesh, float radius, float y, float facing, int segments) {
    const glm::vec3 normal{0.0f, facing, 0.0f};
    const std::uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
        AddVertex(mesh, Ring(SegmentAngle(i, segments), radius, y), normal);
    }
    for (int i = 0; i < segments; ++i) {
        // The last segment wraps back to the first rim vertex: with 8 segments, 7 joins to 0.
        const auto next = static_cast<std::uint32_t>((i + 1) % segments);
        AddTriangle(mesh, centre, first + static_cast<std::uint32_t>(i), first + next, normal);
    }
}

}  // namespace

// Each face gets its own four vertices, 24 in all, so normals stay flat across it. For size (2, 4,
// 6), the +x face has centre (1, 0, 0), u (0, 2, 0) and v (0, 0, 3), so corner a is (1, -2, -3).
MeshData Box(const glm::vec3& size) {
    MeshData mesh;
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal{0.0f};
            normal[axis] = sign;
            glm::vec3 u{0.0f};
            glm::vec3 v{0.0f};
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            const glm::vec3 centre = normal * h[axis];
            const std::uint32_t a = AddVertex(mesh, centre - u - v, normal);
            const std::uint32_t b = AddVertex(mesh, centre + u - v, normal);
            const std::uint32_t c = AddVertex(mesh, centre + u + v, normal);
            const std::uint32_t d = AddVertex(mesh, centre - u + v, normal);
            AddQuad(mesh, a, b, c, d, normal);
        }
    }
    return mesh;
}

MeshData Cylinder(float radius, float height, int segments) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    MeshData mesh;
    const float half = height * 0.5f;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float angle = SegmentAngle(i, segments);
        const glm::vec3 normal = Ring(angle, 1.0f, 0.0f);
        // Vertices go in pairs, bottom then top, so segment i starts at 2 * i and its top is one
        // further on.
        AddVertex(mesh, Ring(angle, radius, -half), normal);
        AddVertex(mesh, Ring(angle, radius, half), normal);
    }
    for (int i = 0; i < segments; ++i) {
        const auto lo = first + static_cast<std::uint32_t>(2 * i);
        const auto next = first + static_cast<std::uint32_t>(2 * ((i + 1) % segments));
        const glm::vec3 outward = mesh.normals[lo] + mesh.normals[next];
        AddQuad(mesh, lo, lo + 1, next + 1, next, outward);
    }
    AddDisc(mesh, radius, -half, -1.0f, segments);
    AddDisc(mesh, radius, half, 1.0f, segments);
    return mesh;
}

MeshData Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const float half = height * 0.5f;
    // The normal is at right angles to the sloping side: for radius 3 and height 4 it leans 0.8
    // outward and 0.6 up.
    const auto slant = [&](float angle) {
        return glm::normalize(
            glm::vec3{std::cos(angle) * height, radius, std::sin(angle) * height});
    };
    for (int i = 0; i < segments; ++i) {
        const float a0 = SegmentAngle(i, segments);
        const float a1 = SegmentAngle(i + 1, segments);
        const glm::vec3 mid = slant((a0 + a1) * 0.5f);
        const std::uint32_t b0 = AddVertex(mesh, Ring(a0, radius, -half), slant(a0));
        const std::uint32_t b1 = AddVertex(mesh, Ring(a1, radius, -half), slant(a1));
        // One apex per segment, since a single shared tip could hold only one normal; each takes
        // the direction of its segment's middle.
        const std::uint32_t apex = AddVertex(mesh, {0.0f, half, 0.0f}, mid);
        AddTriangle(mesh, b0, b1, apex, mid);
    }
    AddDisc(mesh, radius, -half, -1.0f, segments);
    return mesh;
}

MeshData Sphere(float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    MeshData mesh;
    // Rows run from the top pole (j = 0) to the bottom one (j = rings), both included, giving
    // (rings + 1) * segments vertices. Each pole is a full row of vertices at one place.
    for (int j = 0; j <= rings; ++j) {
        const float polar = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i < segments; ++i) {
            const float azimuth = SegmentAngle(i, segments);
            const glm::vec3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth)};
            AddVertex(mesh, normal * radius, normal);
        }
    }
    const auto at = [segments](int j, int i) {
        // The column wraps so the last segment joins the first: with 3 segments, at(1, 3) is 3,
        // the same as at(1, 0).
        return static_cast<std::uint32_t>(j * segments + (i % segments));
    };
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = at(j, i);
            const std::uint32_t b = at(j, i + 1);
            const std::uint32_t c = at(j + 1, i + 1);
            const std::uint32_t d = at(j + 1, i);
            const glm::vec3 outward =
                mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
            // At the poles one side of the quad collapses to a point and that
            // half is dropped as having no area.
            AddQuad(mesh, a, b, c, d, outward);
        }
    }
    return mesh;
}

// A single quad centred on the origin in the xz plane, facing +y only.
MeshData Plane(float width, float depth) {
    MeshData mesh;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const float x = width * 0.5f;
    const float z = depth * 0.5f;
    const std::uint32_t a = AddVertex(mesh, {-x, 0.0f, -z}, up);
    const std::uint32_t b = AddVertex(mesh, {-x, 0.0f, z}, up);
    const std::uint32_t c = AddVertex(mesh, {x, 0.0f, z}, up);
    const std::uint32_t d = AddVertex(mesh, {x, 0.0f, -z}, up);
    AddQuad(mesh, a, b, c, d, up);
    return mesh;
}

namespace {

struct ProfileVertex {
    glm::vec2 position;
    glm::vec2 normal;
};

struct ProfileEdge {
    std::size_t from;
    std::size_t to;
};

struct Profile {
    std::vector<ProfileVertex> vertices;
    std::vector<ProfileEdge> edges;
};

// The normal lies to the right of the direction of travel: going along +x gives (0, -1). A closed
// profile listed counter-clockwise therefore has its normals pointing out.
glm::vec2 EdgeNormal(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = glm::normalize(b - a);
    return {d.y, -d.x};
}

// Turns the profile polyline into vertices with normals and the edges
// between them, splitting vertices at sharp corners.
Profile BuildProfile(const std::vector<glm::vec2>& points, bool closed) {
    std::vector<glm::vec2> pts;
    for (const glm::vec2& p : points) {
        // Repeated points would make edges of zero length, which cannot be normalized.
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-6f) {
            pts.push_back(p);
        }
    }
    // A closed outline may repeat its first point at the end; the wrap-around already supplies
    // that edge.
    if (closed && pts.size() > 1 && glm::distance(pts.front(), pts.back()) <= 1e-6f) {
        pts.pop_back();
    }
    Profile profile;
    const std::size_t n = pts.size();
    // For no points n - 1 wraps around, but the check below returns before it is used.
    const std::size_t edgeCount = closed ? n : n - 1;
    if (n < 2 || (closed && n < 3)) {
        return profile;
    }
    std::vector<glm::vec2> edgeNormals(edgeCount);
    for (std::size_t e = 0; e < edgeCount; ++e) {
        edgeNormals[e] = EdgeNormal(pts[e], pts[(e + 1) % n]);
    }
    // Corners turning by more than 60 degrees are split: a right angle has a dot of 0, below 0.5,
    // while a 45 degree bend has about 0.71 and stays smooth.
    const float smoothLimit = std::cos(glm::radians(60.0f));
    // For each point: the vertex that the edge arriving at it uses, and the
    // one the edge leaving it uses (the same one where the corner is smooth).
    std::vector<std::size_t> arriving(n);
    std::vector<std::size_t> leaving(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasIn = closed || i > 0;
        const bool hasOut = closed || i + 1 < n;
        const glm::vec2 in = hasIn ? edgeNormals[(i + edgeCount - 1) % edgeCount] : glm::vec2{};
        const glm::vec2 out = hasOut ? edgeNormals[i % edgeCount] : glm::vec2{};
        if (hasIn && hasOut && glm::dot(in, out) < smoothLimit) {
            arriving[i] = profile.vertices.size();
            profile.vertices.push_back({pts[i], in});
            leaving[i] = profile.vertices.size();
            profile.vertices.push_back({pts[i], out});
            continue;
        }
        const glm::vec2 sum = in + out;
        // At the ends of an open profile one of the two normals is zero, so the sum is simply the
        // normal of the only edge there.
        const glm::vec2 normal = glm::dot(sum, sum) > 1e-12f ? glm::normalize(sum) : out;
        arriving[i] = leaving[i] = profile.vertices.size();
        profile.vertices.push_back({pts[i], normal});
    }
    for (std::size_t e = 0; e < edgeCount; ++e) {
        // A closed square yields 8 vertices, and its first edge runs from vertex 1 (leaving corner
        // 0) to vertex 2 (arriving at corner 1).
        profile.edges.push_back({leaving[e], arriving[(e + 1) % n]});
    }
    return profile;
}

struct Frame {
    glm::vec3 origin;
    glm::vec3 right;
    glm::vec3 up;
};

// Removes the part of `up` that lies along the tangent, which must have unit length for this to
// work.
glm::vec3 PerpendicularUp(const glm::vec3& up, const glm::vec3& tangent) {
    glm::vec3 projected = up - glm::dot(up, tangent) * tangent;
    if (glm::dot(projected, projected) < 1e-10f) {
        // The path runs along `up`: fall back to world forward, then right.
        const glm::vec3 fallback =
            std::abs(tangent.z) < 0.9f ? glm::vec3{0.0f, 0.0f, 1.0f} : glm::vec3{1.0f, 0.0f, 0.0f};
        projected = fallback - glm::dot(fallback, tangent) * tangent;
    }
    return glm::normalize(projected);
}

// Gives each distinct path point a right and up at right angles to the path. Fewer than two
// distinct points have no direction and give no frames.
std::vector<Frame> BuildFrames(const std::vector<glm::vec3>& path) {
    std::vector<glm::vec3> pts;
    for (const glm::vec3& p : path) {
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-6f) {
            pts.push_back(p);
        }
    }
    std::vector<Frame> frames;
    if (pts.size() < 2) {
        return frames;
    }
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    for (std::size_t k = 0; k < pts.size(); ++k) {
        const glm::vec3& before = pts[k == 0 ? 0 : k - 1];
        const glm::vec3& after = pts[std::min(k + 1, pts.size() - 1)];
        // Inner points use the line between both neighbours, so the ring there leans halfway into
        // a bend; end points use their only segment.
        glm::vec3 tangent = after - before;
        if (glm::dot(tangent, tangent) < 1e-12f) {
            // A path that doubles straight back on itself: keep the last segment's way.
            tangent = pts[k] - before;
        }
        tangent = glm::normalize(tangent);
        // Each frame starts from the previous one's up instead of world up, which keeps the
        // profile from flipping where the path turns vertical.
        up = PerpendicularUp(up, tangent);
        frames.push_back({pts[k], glm::cross(up, tangent), up});
    }
    return frames;
}

}  // namespace

// The ends stay open, without caps. A closed square along 3 path points gives 3 rings of 8
// vertices and 2 spans of 4 quads; an unusable profile or path gives an empty mesh.
MeshData Sweep(const std::vector<glm::vec2>& profilePoints, const std::vector<glm::vec3>& path,
               bool closedProfile) {
    MeshData mesh;
    const Profile profile = BuildProfile(profilePoints, closedProfile);
    const std::vector<Frame> frames = BuildFrames(path);
    if (profile.edges.empty() || frames.empty()) {
        return mesh;
    }
    const auto ringSize = static_cast<std::uint32_t>(profile.vertices.size());
    for (const Frame& f : frames) {
        for (const ProfileVertex& v : profile.vertices) {
            const glm::vec3 position = f.origin + f.right * v.position.x + f.up * v.position.y;
            const glm::vec3 normal = f.right * v.normal.x + f.up * v.normal.y;
            AddVertex(mesh, position, normal);
        }
    }
    for (std::uint32_t k = 0; k + 1 < frames.size(); ++k) {
        // Rings lie one after another, so the same profile vertex in the next ring is ringSize
        // further on.
        const std::uint32_t ring = k * ringSize;
        const std::uint32_t next = ring + ringSize;
        for (const ProfileEdge& e : profile.edges) {
            const auto from = static_cast<std::uint32_t>(e.from);
            const auto to = static_cast<std::uint32_t>(e.to);
            const glm::vec3 outward = mesh.normals[ring + from] + mesh.normals[ring + to] +
                                      mesh.normals[next + from] + mesh.normals[next + to];
            AddQuad(mesh, ring + from, ring + to, next + to, next + from, outward);
        }
    }
    return mesh;
}

}  // namespace engine::primitives
