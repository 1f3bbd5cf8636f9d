#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The free builder's controller. The level session hands over to it for the
// builder level number.
class BuildManager : public engine::Component {
public:
    void InitBuildingLevel() { buildingStarted = true; }
    void LoadBuilderLevelFromSlot(int slot) { loadedSlot = slot; }

    bool buildingStarted = false;
    int loadedSlot = 0;
};

}  // namespace loopvard
