#pragma once

#include "engine/core/Component.h"
#include "engine/core/Templates.h"

namespace loopvard {

// The Ferris wheel: hangs eight gondolas from its pins at the start and
// turns slowly for as long as the scene lives.
class FerrisWheelController : public engine::Component {
public:
    static constexpr int GONDOLAS = 8;
    static constexpr float DEGREES_PER_SECOND = -15.0f;  // about the wheel's own z

    engine::Recipe ferrisWheelVehiclePrefab;

    void Start() override;
    void Update() override;
};

}  // namespace loopvard
