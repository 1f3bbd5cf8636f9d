#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// A gondola: hangs level below its pin on the turning wheel.
class FerrisWheelMovement : public engine::Component {
public:
    static constexpr float HANG_BELOW_PIN = 0.2f;

    engine::Handle<engine::Transform> pinToFollow;

    void Update() override;
};

}  // namespace loopvard
