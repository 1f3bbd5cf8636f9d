#pragma once

#include <string_view>

#include "engine/core/Templates.h"

namespace loopvard::scenes {

// The object template of a track piece kind ("StraightFlat", "TurnFlat",
// "Hill1m".."Hill4m"): root "<kind>TrackContainer" with its skin meshes (shared
// by every piece of the kind), curve points, colliders, burst and touch point.
engine::Recipe TrackPieceTemplate(std::string_view trackType);

// Supports: middle and tunnel supports carry one mesh per skin under
// "MeshContainer"; floor supports are one template per skin (1 to 4), with the
// shadow as child 1 and the dust emitters.
engine::Recipe StraightMiddleSupportsTemplate();
engine::Recipe StraightTunnelSupportsTemplate();
engine::Recipe TurnMiddleSupportsTemplate();
engine::Recipe StraightBottomSupportsTemplate(int skin);
engine::Recipe TurnBottomSupportsTemplate(int skin);

}  // namespace loopvard::scenes
