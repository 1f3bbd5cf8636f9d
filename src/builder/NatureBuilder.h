#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The builder's scenery tool: a tree held under the finger turns with it.
class NatureBuilder : public engine::Component {
public:
    void NatureBeingHeld(engine::GameObject* natureXform, bool pressActive) {
        heldNature = pressActive ? natureXform : nullptr;
    }

    engine::Handle<engine::GameObject> heldNature;
};

}  // namespace loopvard
