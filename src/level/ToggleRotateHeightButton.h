#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace loopvard {

class GameManager;

// The HUD button that switches taps between turning pieces and doing nothing
// (only vertical swipes move pieces then); its first child shows the mode.
class ToggleRotateHeightButton : public engine::Component {
public:
    engine::SpritePtr heightIcon;
    engine::SpritePtr rotateIcon;
    engine::Handle<GameManager> gameManager;

    void Awake() override;
    void ToggleRotateHeightButtonPressed();
};

}  // namespace loopvard
