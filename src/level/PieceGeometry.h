#pragma once

#include <array>
#include <string_view>

#include "engine/math/Vector3.h"

namespace loopvard {

// The shape of every track piece kind. A piece's origin is its cell centre at
// y = level + 0.3; its two ends lie 0.2 above the origin on the cell edges, one
// unit from the centre. Control points are at yaw 0, relative to the origin,
// P0 first: the +z end of flat straights (the station included, so trains
// leave it toward -z, where piece 1 stands), the low -z end of hills and the
// -x end of turns.
struct PieceKind {
    std::string_view trackType;
    bool straight = true;
    // Height levels from the P0 end to the other end.
    int rise = 0;
    std::array<engine::Vector3, 4> controlPoints{};
};

// Handle length of a quarter circle of radius 1 drawn as one cubic.
inline constexpr float TURN_HANDLE = 0.5523f;
inline constexpr float PIECE_END_HEIGHT = 0.2f;
inline constexpr float PIECE_GROUND_HEIGHT = 0.3f;
inline constexpr float CELL_SIZE = 2.0f;

namespace detail {
constexpr PieceKind Hill(std::string_view type, int levels) {
    const float top = PIECE_END_HEIGHT + static_cast<float>(levels);
    return {.trackType = type,
            .straight = true,
            .rise = levels,
            .controlPoints = {
                {{0, PIECE_END_HEIGHT, -1}, {0, PIECE_END_HEIGHT, 0}, {0, top, 0}, {0, top, 1}}}};
}
}  // namespace detail

inline constexpr std::array<PieceKind, 6> PIECE_KINDS = {{
    {.trackType = "StraightFlat",
     .straight = true,
     .rise = 0,
     .controlPoints = {{{0, PIECE_END_HEIGHT, 1},
                        {0, PIECE_END_HEIGHT, 1.0f / 3.0f},
                        {0, PIECE_END_HEIGHT, -1.0f / 3.0f},
                        {0, PIECE_END_HEIGHT, -1}}}},
    {.trackType = "TurnFlat",
     .straight = false,
     .rise = 0,
     .controlPoints = {{{-1, PIECE_END_HEIGHT, 0},
                        {-1 + TURN_HANDLE, PIECE_END_HEIGHT, 0},
                        {0, PIECE_END_HEIGHT, 1 - TURN_HANDLE},
                        {0, PIECE_END_HEIGHT, 1}}}},
    detail::Hill("Hill1m", 1),
    detail::Hill("Hill2m", 2),
    detail::Hill("Hill3m", 3),
    detail::Hill("Hill4m", 4),
}};
static_assert(PIECE_KINDS.size() == 6);

// The kind of a level record's `trackType`; null for a type outside the table.
const PieceKind* FindPieceKind(std::string_view trackType);

// The point at t (0..1) along a piece's rail curve, relative to its origin at yaw 0.
engine::Vector3 PieceCurvePoint(const PieceKind& kind, float t);

// A point given relative to a piece at yaw 0, placed at `origin` turned by `yawDegrees`
// (yaw 90 carries +z onto +x).
engine::Vector3 PlacePiecePoint(engine::Vector3 local, engine::Vector3 origin, float yawDegrees);

}  // namespace loopvard
