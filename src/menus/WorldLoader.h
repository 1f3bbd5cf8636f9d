#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The scene loader on "LoadingScreenCanvas": covers and uncovers the screen
// around scene switches and reloads.
class WorldLoader : public engine::Component {
public:
    // Uncovers the screen: the loading cover under this object is switched off.
    void FadeOutLoadingScreen();
};

}  // namespace loopvard
