#pragma once

#include "engine/core/GameObject.h"
#include "scenes/WorldLooks.h"

namespace loopvard {
class GameManager;
}

namespace loopvard::scenes {

// The depot's cannon, "CannonContainer", sunk in the station's roof: its
// barrel hidden until it rises, an animation with the trigger "CannonFire"
// whose end reports the shot, and smoke at the muzzle.
void AddDepotCannon(engine::Transform* depotContainer);

// "PirateShipsContainer" under the level root: ships sailing their routes
// round the island.
void AddPirateShips(const WorldLook& look, engine::Transform* scene);

// Puts a cannon on the world's first kind of rock, so that the scenery joins
// the celebration.
void AddSceneryCannons(GameManager& session);

}  // namespace loopvard::scenes
