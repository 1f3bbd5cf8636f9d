#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The scene loader on "LoadingScreenCanvas": covers and uncovers the screen
// around scene switches and reloads.
class WorldLoader : public engine::Component {
public:
    static constexpr float LOADING_ANIMATION_SECONDS = 1.5f;

    // Uncovers the screen: the loading cover under this object is switched off.
    void FadeOutLoadingScreen();
    // Covers the screen at once and uncovers it again after the loading animation.
    void PlayLoadingAnimation();
};

}  // namespace loopvard
