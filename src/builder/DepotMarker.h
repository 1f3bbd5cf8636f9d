#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// A depot marker: its child "MapMarker" spins to catch the eye.
class DepotMarker : public engine::Component {
public:
    static constexpr float SPIN_SPEED = -120.0f;  // degrees per second

    engine::Handle<engine::Transform> mapMarker;

    void Start() override;
    void Update() override;
};

}  // namespace loopvard
