#pragma once

#include "scenes/WorldLooks.h"

namespace loopvard::scenes {

// The land and water around a world's board, as the root object
// "Surroundings": a beach under and around the tiles, shallows and foam
// along its shore, and the sea out past any view. It is only drawn: nothing
// in it has a collider, and it lies below the tiles' top, so it never
// catches a tap or hides the board.
void BuildSurroundings(const WorldLook& look);

}  // namespace loopvard::scenes
