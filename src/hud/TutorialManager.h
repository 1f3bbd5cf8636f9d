#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "hud/TutorialData.h"

namespace engine {
class Animator;
}

namespace loopvard {

class CoasterMenuManager;
class LevelTester;

// The hand pointer of the first levels: it points at the piece the solver
// names as the next move and plays its gesture, asks for a sideways swipe
// when the view must turn, and points at stage-clear buttons. It sits on the
// pointer object inside "Canvas/TutorialPointerContainer".
class TutorialManager : public engine::Component {
public:
    engine::Handle<CoasterMenuManager> coasterMenuManager;
    engine::Handle<LevelTester> levelTester;
    engine::Handle<engine::Transform> trackTransform;
    bool knowNextMove = true;
    int trackIndexToMove = 0;
    // "Rotate", "SwipeUp", "SwipeDown" or "DoNothing"; empty: nothing to show.
    std::string animationType;
    float canvasScale = 1.0f;
    float desiredCameraAngle = 1000.0f;
    bool tutorialLevel = false;
    int pointerType = 1;
    bool extendedTutorial = false;
    bool swipeCoroutineActive = false;
    engine::Handle<engine::GameObject> swipeArrowContainer;

    void Awake() override;
    void Start() override;
    void Update() override;

    TutorialData TutorialLevel(int world, int difficulty, int level);
    void NextMove(int trackIndex, const std::string& moveType);
    void TrackMoving() { TurnOffAnimations(); }
    void TrackMoveComplete();
    void PointToButton(engine::GameObject* button, float yOffset);
    void EndTutorial();
    void TurnOffAnimations();

    void EnablePointerUI(bool enable);
    void PlayTapB();
    void TurnOnSwipeArrow(bool enable);
    void SetUpScrollAnimation();
    engine::Vector3 GetSwipePosition() const;
    engine::Vector3 PixelToCanvasPosition(engine::Vector3 pixels) const;
    bool AllPiecesVisible(float a, float b);
    static TutorialData PlayTapTutorial();
    TutorialData PlayCameraRotateTutorial();
    static TutorialData PlayTapTutorial2();
    static TutorialData PlayHeightTutorial();

private:
    engine::Routine WaitForPlayerScroll();
    engine::Routine PointToButtonCoroutine(engine::Handle<engine::GameObject> button,
                                           float yOffset);
    void CameraLesson();
    void MoveLesson();
    void AllPointersToAlphaZero();
    void SetBool(const char* name, bool value);
    void PlacePointer(engine::Vector3 canvasPosition);
    float CanvasWidth() const;
    float CanvasHeight() const;
    float ViewAngle() const;
    void FindLevelTester();
};

}  // namespace loopvard
