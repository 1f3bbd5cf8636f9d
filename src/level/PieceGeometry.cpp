#include "level/PieceGeometry.h"

#include "engine/math/Mathf.h"

namespace loopvard {

const PieceKind* FindPieceKind(std::string_view trackType) {
    for (const PieceKind& kind : PIECE_KINDS) {
        if (kind.trackType == trackType) {
            return &kind;
        }
    }
    return nullptr;
}

engine::Vector3 PlacePiecePoint(engine::Vector3 local, engine::Vector3 origin, float yawDegrees) {
    const float radians = yawDegrees * engine::Mathf::Deg2Rad;
    const float c = engine::Mathf::Cos(radians);
    const float s = engine::Mathf::Sin(radians);
    return {origin.x + local.x * c + local.z * s, origin.y + local.y,
            origin.z - local.x * s + local.z * c};
}

}  // namespace loopvard
