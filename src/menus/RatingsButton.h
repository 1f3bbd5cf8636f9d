#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace loopvard {

class AudioManager;
class RatingMenuManager;
class VibrationManager;

// A button of the rate panel: "Rate" sends the player to the store page and
// pays 500 coins when the app regains focus; any other type is no-thanks.
class RatingsButton : public engine::Component {
public:
    std::string buttonType;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<RatingMenuManager> ratingMenuManager;
    bool giveCoinsOnResume = false;

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void RatingsButtonPress();
    void ResumeApplication();
    engine::Routine CloseRatingsMenuWithDelay(float delay);
};

}  // namespace loopvard
