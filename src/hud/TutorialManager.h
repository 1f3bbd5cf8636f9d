#pragma once

#include <string>

#include "engine/core/Component.h"
#include "hud/TutorialData.h"

namespace loopvard {

// The pointer tutorial of the first levels. The level build and the pieces
// report to it; levels without a tutorial ask nothing of the build.
class TutorialManager : public engine::Component {
public:
    TutorialData TutorialLevel(int world, int difficulty, int level);
    void TrackMoving() {}
    void TrackMoveComplete() {}
    void NextMove(int trackIndex, const std::string& moveType);
    // The pointer's target among the menu's buttons, and its gestures.
    void PointToButton(engine::GameObject* button, float yOffset);
    void TurnOffAnimations() { pointerAnimating = false; }
    void EndTutorial() { pointerAnimating = false; }

    // The last next move reported by a piece, for the pointer to show.
    int nextMoveTrackIndex = -1;
    std::string nextMoveType;
    engine::Handle<engine::GameObject> pointedButton;
    float pointedYOffset = 0.0f;
    bool pointerAnimating = false;
};

}  // namespace loopvard
