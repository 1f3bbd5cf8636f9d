#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/MeshData.h"

// Procedural meshes: the game ships no model files, so every shape is made
// here. Each shape is centred on its local origin unless told otherwise, and
// has outward normals.
namespace engine::primitives {

// A box of the given full size.
MeshData Box(const glm::vec3& size);
// An upright cylinder (axis y) from y = -height/2 to +height/2, with caps.
MeshData Cylinder(float radius, float height, int segments = 24);
// An upright cone: base disc at y = -height/2, apex at +height/2.
MeshData Cone(float radius, float height, int segments = 24);
// A sphere of `rings` latitude bands and `segments` longitude slices.
MeshData Sphere(float radius, int rings = 12, int segments = 24);
// A flat rectangle in the x-z plane, facing +y.
MeshData Plane(float width, float depth);

// A 2D profile swept along a 3D path (rails, tubes, tunnels). Profile points
// are (sideways, up) offsets in the path's frame, where sideways is to the
// right of the direction of travel. Each profile edge faces to its right
// when walked from point i to i + 1, so a closed profile listed
// counter-clockwise (seen looking along the path) faces outwards. Corners
// sharper than 60 degrees get split normals; gentler ones are smoothed.
// The frame is carried along the path without twisting, starting with its
// up as close to world up as the path allows. Repeated path points are
// ignored; fewer than two distinct points or profile points give no mesh.
MeshData Sweep(const std::vector<glm::vec2>& profile, const std::vector<glm::vec3>& path,
               bool closedProfile);

}  // namespace engine::primitives
