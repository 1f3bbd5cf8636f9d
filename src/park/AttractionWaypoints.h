#pragma once

#include <string>

#include "engine/core/Component.h"
#include "park/GuestData.h"

namespace loopvard {

class GameManager;

// The first child of "Attractions": one child per destination ("ShopA",
// "ShopB", "DeadEnd1", "DeadEnd2", "AttractionA", "AttractionB"), whose child
// 1 is where a guest bound for it walks first. Chooses guests' destinations.
class AttractionWaypoints : public engine::Component {
public:
    engine::Handle<GameManager> gameManager;

    void Awake() override;

    // A destination other than the last one; the roller coaster only while
    // the circuit is complete, and then three times in four.
    GuestData GetNewTarget(const std::string& lastAttractionVisited);
};

}  // namespace loopvard
