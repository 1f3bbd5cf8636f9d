/*
 * Finds a piece kind by name, evaluates its rail curve and places the resulting point in the
 * level.
 */
#include "level/PieceGeometry.h"

#include "engine/math/Mathf.h"

namespace loopvard {

const PieceKind* FindPieceKind(std::string_view trackType) {
    for (const PieceKind& kind : PIECE_KINDS) {
        if (kind.trackType == trackType) {
            return &kind;
        }
    }
    // A found pointer leads into the constant table, so it stays valid and must not be freed.
    return nullptr;
}

engine::Vector3 PieceCurvePoint(const PieceKind& kind, float t) {
    const auto& p = kind.controlPoints;
    const float u = 1.0f - t;
    // The weights add up to 1: t = 0 gives P0, t = 1 gives P3, and t = 0.5 weighs the points 1/8,
    // 3/8, 3/8, 1/8.
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) +
           p[3] * (t * t * t);
}

engine::Vector3 PlacePiecePoint(engine::Vector3 local, engine::Vector3 origin, float yawDegrees) {
    const float radians = yawDegrees * engine::Mathf::Deg2Rad;
    const float c = engine::Mathf::Cos(radians);
    const float s = engine::Mathf::Sin(radians);
    return {origin.x + local.x * c + local.z * s, origin.y + local.y,
            origin.z - local.x * s + local.z * c};
}

}  // namespace loopvard
