#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace loopvard {

// The rate panel "Canvas"/"RatingMenu": a Rate button and a no-thanks
// button on a panel that slides up from below the screen.
class RatingMenuManager : public engine::Component {
public:
    static constexpr float SLIDE_SPEED = 7500.0f;  // canvas units per second

    float canvasScale = 1.0f;
    engine::Handle<engine::Transform> menuPanel;
    bool animateMenu = false;
    float currentMenuLocation = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void RatingsMenuToInitialPosition();
    void OpenRatingMenu();
    void TurnBackgroundOn(bool on);
};

}  // namespace loopvard
