#include "hud/TutorialManager.h"

namespace loopvard {

TutorialData TutorialManager::TutorialLevel(int world, int difficulty, int level) {
    (void)world;
    (void)difficulty;
    (void)level;
    return TutorialData{.cameraAngle = TutorialData::NO_CAMERA_ANGLE};
}

void TutorialManager::NextMove(int trackIndex, const std::string& moveType) {
    nextMoveTrackIndex = trackIndex;
    nextMoveType = moveType;
}

void TutorialManager::PointToButton(engine::GameObject* button, float yOffset) {
    pointedButton = button;
    pointedYOffset = yOffset;
    pointerAnimating = true;
}

}  // namespace loopvard
