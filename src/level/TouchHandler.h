#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class Animator;
class Canvas;
class Collider;
}  // namespace engine

namespace loopvard {

class CoasterMenuManager;
class GameManager;
class NatureBuilder;

// Reads the first finger on the board and turns it into a tap (handed to the
// level session or the builder), a vertical swipe (raise or lower the piece it
// began on), a horizontal swipe (turns the camera) or a hold on a tree. On the
// desktop the left mouse button stands in for the finger when no finger is down.
class TouchHandler : public engine::Component {
public:
    static constexpr float holdThreshold = 0.2f;
    static constexpr float TREE_HOLD_SECONDS = 1.0f;
    static constexpr float SWIPE_THRESHOLD_DP = 16.0f;
    static constexpr float DRAG_INCHES_PER_QUARTER = 1.7f;
    static constexpr float MAX_SCROLL_STEP_SPEED = 135.0f;
    // Some displays (and headless runs) report no density; assume the baseline.
    static constexpr float FALLBACK_DPI = 160.0f;

    engine::Handle<GameManager> gameManager;
    engine::Handle<CoasterMenuManager> coasterMenuManager;
    engine::Handle<NatureBuilder> natureBuilder;
    bool activePress = false;
    bool activeHorizontalSwipe = false;
    float pressTime = 0.0f;
    engine::Vector2 startTouch;
    float scrollDistanceInDegrees = 0.0f;
    float prevScrollDistanceInDegrees = 0.0f;
    float lastScrollPositionX = 0.0f;
    float swipeStartTime = 0.0f;
    float swipeSpeed = 0.0f;
    float canvasScale = 1.0f;
    engine::Handle<engine::GameObject> firstTouchPiece;
    bool touchStartedOverUI = true;
    engine::Handle<engine::Animator> touchMarker;
    bool autoSwipeEnabled = false;
    float pixelsPerDegree = 0.0f;
    float maxScrollSpeed = 90.0f;

    bool ActiveHorizontalSwipe() const { return activeHorizontalSwipe; }
    float ScrollDistanceInDegrees() const { return scrollDistanceInDegrees; }
    float SwipeSpeed() const { return swipeSpeed; }
    float MaxScrollSpeed() const { return maxScrollSpeed; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void ResetTouchHandler();
    // "Track", "Vehicle", "Marker", "TrackDirArrow", "Tunnel", "Tree", "Rock",
    // "Ground" or "Undefined", by the name of the collider's parent.
    static std::string GetColliderType(const engine::Collider& collider);
    // The screen density the swipe measures use.
    static float ScreenDpi();

private:
    enum class Phase { None, Began, Held, Ended };
    struct Pointer {
        Phase phase = Phase::None;
        engine::Vector2 position;
        bool overUI = false;
    };
    Pointer ReadPointer() const;
    // The finger's (or held mouse's) position, if either is down.
    std::optional<engine::Vector2> HeldPosition() const;
    void TouchBegan();
    void EndOfTouch(engine::Vector2 releasePoint);
    void Release(engine::Vector2 releasePoint);
    void GestureStep();
    void CalculateScrollDistanceInDegrees(float currentDistance);
    void PlayPressMarker();
    void PlaySwipeMarker(bool up);
    void StopMarkers();
    void PlaceMarker();
    engine::Routine SetupSwipeMeasure();
    engine::Routine ReadCanvasScale(engine::Handle<engine::Canvas> canvas);
};

}  // namespace loopvard
