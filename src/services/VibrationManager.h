#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// Haptic feedback, on the root "RuntimeScripts": three kinds of pulse,
// none while the player has switched vibration off.
class VibrationManager : public engine::Component {
public:
    void ButtonVibratePress();
    void VibrateHeavyImpact();
    void NotValidButtonVibratePress();
};

}  // namespace loopvard
