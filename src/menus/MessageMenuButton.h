#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// A button of the message box.
class MessageMenuButton : public engine::Component {
public:
    // Plays every particle system on and below the button.
    void PlayUnlockParticles();
};

}  // namespace loopvard
