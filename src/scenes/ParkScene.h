#pragma once

#include "engine/core/GameObject.h"
#include "scenes/WorldLooks.h"

namespace loopvard::scenes {

// The park round a world's board, under the level root: the walkable path
// ring with its piers, "Attractions" (the waypoint object first, then the
// six destinations; in the first world with the Ferris wheel and the
// swinging ship, and the log flume beside them) and the strolling guests.
void BuildPark(const WorldLook& look, engine::Transform* scene);

// Child 1 of "DepotContainer": where guests gather for the roller coaster,
// on the path past the station's platform for every depot place and turn.
void AddGatheringPoint(engine::Transform* depotContainer);

}  // namespace loopvard::scenes
