#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// An unmarked button that forgets the player: taps must outrun a decay of
// one a second by eight, so nine taps within half a second always reset and
// seven never do.
class HiddenButton : public engine::Component {
public:
    static constexpr int TAPS_TO_RESET = 8;
    static constexpr float DECAY_SECONDS = 1.0f;

    int buttonCounter = 0;
    float buttonTimer = 0.0f;

    void Start() override;
    void Update() override;
    void HiddenButtonPressed();
};

}  // namespace loopvard
