#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class AudioManager;
class CoasterMenuManager;
class RatingMenuManager;
class VibrationManager;

// The level interface's rate button: opens the rate panel and hides itself.
class OpenRateMenuButton : public engine::Component {
public:
    engine::Handle<RatingMenuManager> ratingMenuManager;
    engine::Handle<CoasterMenuManager> coasterMenuManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<VibrationManager> vibrationManager;

    void Start() override;
    void RateMenuGameButtonPress();
};

}  // namespace loopvard
