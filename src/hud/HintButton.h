#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;
class CoasterMenuManager;

// The HUD's hint button: asks the level menus for a hint.
class HintButton : public engine::Component {
public:
    engine::Handle<CoasterMenuManager> coasterMenuManager;
    engine::Handle<AudioManager> audioManager;

    void Awake() override;
    void HintButtonPressed();
};

}  // namespace loopvard
