#pragma once

#include <string>

#include "engine/core/Templates.h"
#include "engine/math/Color.h"

namespace loopvard::scenes {

// Scenery items: each root carries TrackNatureMovement; trees and rocks have a
// model with its shadow resizer and a shadow beside it; tunnels cover a
// piece's cell. Only builder items take taps. Dust emitters are the children
// "NatureParticleSystem...".
engine::Recipe TreeTemplate(const std::string& name, float height, engine::Color leaves);
engine::Recipe RockTemplate(const std::string& name, engine::Vector3 scale, engine::Color stone);
// The builder's own trees and rocks carry colliders, so they can be tapped
// and held: a tree's sits three levels down ("Collider"/"TreeTouch"), a
// rock's on a direct child. Tunnels always carry one on a direct child.
engine::Recipe BuilderTreeTemplate(const std::string& name, float height, engine::Color leaves);
engine::Recipe BuilderRockTemplate(const std::string& name, engine::Vector3 scale,
                                   engine::Color stone);
// A straight tunnel along the local z axis (length in cells).
engine::Recipe StraightTunnelTemplate(const std::string& name, float length, float yaw,
                                      engine::Color wall);
// A quarter-turn tunnel over a turn piece turned by `yaw`.
engine::Recipe TurnTunnelTemplate(const std::string& name, float yaw, engine::Color wall);
engine::Recipe DepotTemplate(const std::string& name, engine::Color roof);

}  // namespace loopvard::scenes
