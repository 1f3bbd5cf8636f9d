/*
 * Runs the pointer lessons of a few early levels. TutorialLevel clears the previous level's state,
 * picks a lesson and arms Update, which runs the camera lesson while desiredCameraAngle is below
 * 360 and the move lesson otherwise. The move lesson is a cycle: a false knowNextMove makes it ask
 * the level tester, NextMove stores a piece and a gesture, later frames show them, and
 * TrackMoveComplete clears the flag again. pointerType selects one of two sets of animator flags.
 * Positions are in canvas units and are applied to the parent, not to this object.
 */
#include "hud/TutorialManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/CoasterMenuManager.h"
#include "level/BezierCurve.h"
#include "level/SceneLookup.h"
#include "ride/LevelTester.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"

namespace loopvard {

namespace {

// A flag that is switched on below has to be listed here, because TurnOffAnimations clears just
// these. Tap, SwipeDown, SwipeUp and SwipeLeft go with pointer type 0, the rest with type 1.
constexpr const char* GESTURES[] = {"Tap",        "TapB",     "SwipeDown", "SwipeUp",
                                    "SwipeDownB", "SwipeUpB", "SwipeLeft", "HorizontalSwipe"};
constexpr float NO_ANGLE = 1000.0f;
constexpr float CAMERA_LESSON_ANGLE = 90.0f;
constexpr float FADE_SECONDS = 0.25f;
// The lesson starts with the rig at three quarter turns, inside this window.
constexpr float HIDDEN_FROM = 153.0f;
constexpr float HIDDEN_TO = 348.0f;
// Pieces this near the canvas's sides ask for a view turn first.
constexpr float LEFT_BAND = 0.1f;
constexpr float RIGHT_BAND = 0.8f;

}  // namespace

void TutorialManager::Awake() {
    if (engine::GameObject* canvas = FindRootObject("Canvas")) {
        coasterMenuManager = canvas->GetComponentInChildren<CoasterMenuManager>(true);
    }
    if (engine::GameObject* scene = FindRootObject("Scene")) {
        trackTransform = FindChildNamed(scene->transform(), "Track");
    }
    FindLevelTester();
}

// The scripts root comes after the canvas in a world scene.
void TutorialManager::FindLevelTester() {
    if (!levelTester) {
        levelTester = FindInRoots<LevelTester>("RuntimeScripts");
    }
}

void TutorialManager::Start() {
    const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    // The remote values are read once, here. If they have not been fetched by now the defaults
    // stay: pointer type 1 and no extended lessons.
    if (firebase != nullptr && firebase->remoteConfigFetched) {
        if (const auto* remote = firebase->GetComponent<FirebaseRemoteConfig>()) {
            pointerType =
                static_cast<int>(remote->GetRemoteConfigIntValue("tutorial_pointer_type"));
            extendedTutorial = remote->GetRemoteConfigBoolValue("tutorial_extended");
        }
        engine::Log::Info("FetchPointer: " + std::to_string(pointerType) +
                          ", FetchExtended: " + (extendedTutorial ? "True" : "False"));
    }
    // The scale has to be known before SetUpScrollAnimation, which sizes the arrows through
    // CanvasWidth and CanvasHeight. With no canvas it stays 1.
    if (engine::GameObject* root = FindRootObject("Canvas")) {
        if (const auto* canvas = root->GetComponent<engine::Canvas>()) {
            canvasScale = canvas->scaleFactor();
        }
    }
    TurnOffAnimations();
    SetUpScrollAnimation();
}

TutorialData TutorialManager::TutorialLevel(int world, int difficulty, int level) {
    // The reset precedes the choice, so a level without a lesson inherits neither a pointer nor a
    // camera goal, and returns NO_CAMERA_ANGLE.
    tutorialLevel = false;
    desiredCameraAngle = NO_ANGLE;
    knowNextMove = true;
    TutorialData data{.cameraAngle = TutorialData::NO_CAMERA_ANGLE, .hideHintButton = false};
    EnablePointerUI(false);
    TurnOffAnimations();
    bool lesson = true;
    if (world == 1 && difficulty == 1 && level == 1) {
        data = PlayTapTutorial();
    } else if (world == 1 && difficulty == 1 && level == 2) {
        data = PlayCameraRotateTutorial();
    } else if (world == 1 && difficulty == 1 && level == 3 && extendedTutorial) {
        data = PlayTapTutorial2();
    } else if (world == 1 && difficulty == 2 && level == 1) {
        data = PlayHeightTutorial();
    } else {
        lesson = false;
    }
    if (lesson) {
        tutorialLevel = true;
        // A false flag makes the first MoveLesson ask for a move. During the camera lesson it just
        // waits, and matters only if moves follow the turn.
        knowNextMove = false;
    }
    if (!coasterMenuManager) {
        if (engine::GameObject* canvas = FindRootObject("Canvas")) {
            coasterMenuManager = canvas->GetComponent<CoasterMenuManager>();
        }
    }
    if (coasterMenuManager) {
        coasterMenuManager->HideHintButton(data.hideHintButton);
    }
    if (tutorialLevel) {
        if (coasterMenuManager) {
            coasterMenuManager->HideRotateInstructions(true);
        }
        EnablePointerUI(true);
    }
    return data;
}

TutorialData TutorialManager::PlayTapTutorial() {
    return {.cameraAngle = 0, .hideHintButton = true};
}

TutorialData TutorialManager::PlayCameraRotateTutorial() {
    // 90 is below 360, which sends Update to CameraLesson. Three quarter turns put the rig at 270
    // degrees, between HIDDEN_FROM and HIDDEN_TO, so the lesson does not count as done at once.
    desiredCameraAngle = CAMERA_LESSON_ANGLE;
    return {.cameraAngle = 3, .hideHintButton = true};
}

TutorialData TutorialManager::PlayTapTutorial2() {
    return {.cameraAngle = 0, .hideHintButton = true};
}

TutorialData TutorialManager::PlayHeightTutorial() {
    return {.cameraAngle = 0, .hideHintButton = false};
}

void TutorialManager::NextMove(int trackIndex, const std::string& moveType) {
    // The index is a child position under the track object. It is not checked here; MoveLesson
    // checks it whenever it uses it, as the pieces may have changed by then.
    trackIndexToMove = trackIndex;
    animationType = moveType;
}

void TutorialManager::TrackMoveComplete() {
    if (tutorialLevel) {
        knowNextMove = false;
    }
}

void TutorialManager::EndTutorial() {
    knowNextMove = true;
    tutorialLevel = false;
    desiredCameraAngle = NO_ANGLE;
    TurnOffAnimations();
}

void TutorialManager::Update() {
    if (!tutorialLevel) {
        return;
    }
    if (desiredCameraAngle < 360.0f) {
        CameraLesson();
    } else {
        MoveLesson();
    }
}

void TutorialManager::CameraLesson() {
    if (pointerType == 1) {
        if (!swipeCoroutineActive) {
            swipeCoroutineActive = true;
            StartRoutine(WaitForPlayerScroll());
        }
    } else if (pointerType == 0) {
        // This call does more than test: without extended lessons it also ends the tutorial.
        if (AllPiecesVisible(ViewAngle(), 0.0f)) {
            desiredCameraAngle = NO_ANGLE;
            TurnOffAnimations();
        } else {
            PlacePointer(GetSwipePosition());
            SetBool("SwipeLeft", true);
        }
    }
}

void TutorialManager::MoveLesson() {
    if (!knowNextMove) {
        FindLevelTester();
        // The solver reads the pieces as they stand: a piece still moving
        // would be recorded off the grid.
        if (levelTester && levelTester->AnyTrackMoving()) {
            return;
        }
        // Set before asking, so the tester is asked once per move and not every frame.
        knowNextMove = true;
        if (levelTester) {
            levelTester->GetNextMove();
        }
        // This also empties animationType, so the pointer shows nothing until NextMove is called
        // after this point.
        TurnOffAnimations();
        return;
    }
    if (animationType.empty()) {
        return;
    }
    engine::Vector3 target = engine::Vector3::zero();
    engine::Transform* track = trackTransform.get();
    if (track != nullptr && trackIndexToMove >= 0 && trackIndexToMove < track->childCount()) {
        if (const auto* curve =
                track->GetChild(trackIndexToMove)->gameObject()->GetComponent<BezierCurve>()) {
            target = curve->GetTrackTouchPoint();
        }
    } else {
        // An index outside the track's children shows no gesture; the last branch below then
        // clears the type, and later frames return early.
        animationType = "DoNothing";
    }
    if (const engine::Camera* camera = engine::Camera::main()) {
        PlacePointer(PixelToCanvasPosition(camera->WorldToScreenPoint(target)));
    }
    // Read back after PlacePointer, so that x tells where the piece is and not where an earlier
    // frame put the swipe.
    const float x = transform()->parent() != nullptr
                        ? engine::AsRect(transform()->parent())->anchoredPosition().x
                        : 0.0f;
    if (animationType == "SwipeUp") {
        SetBool(pointerType == 0 ? "SwipeUp" : "SwipeUpB", pointerType <= 1);
    } else if (animationType == "SwipeDown") {
        SetBool(pointerType == 0 ? "SwipeDown" : "SwipeDownB", pointerType <= 1);
    } else if (animationType == "Rotate") {
        // On a canvas 1000 wide, x below 100 or above 800 asks for a view turn in place of a tap.
        const bool nearEdge = x < LEFT_BAND * CanvasWidth() || x > RIGHT_BAND * CanvasWidth();
        if (pointerType == 0) {
            if (nearEdge) {
                PlacePointer(GetSwipePosition());
            }
            SetBool("Tap", !nearEdge);
            SetBool("SwipeDown", false);
            SetBool("SwipeUp", false);
            SetBool("SwipeLeft", nearEdge);
        } else if (pointerType == 1) {
            if (nearEdge) {
                SetBool("TapB", false);
                SetBool("SwipeDownB", false);
                SetBool("SwipeUpB", false);
                SetBool("HorizontalSwipe", true);
                // Comes after PlacePointer because it moves the parent again, to the fixed spot
                // the arrows need.
                SetUpScrollAnimation();
                TurnOnSwipeArrow(true);
            } else {
                PlayTapB();
            }
        }
    } else if (animationType == "DoNothing") {
        animationType.clear();
    }
}

bool TutorialManager::AllPiecesVisible(float a, float b) {
    (void)b;
    // Angles are compared in 0 to 360, so -90 becomes 270 and counts as hidden, as do the limits
    // themselves.
    if (a < 0.0f) {
        a += 360.0f;
    }
    const bool done = a < HIDDEN_FROM || a > HIDDEN_TO;
    // With extended lessons the tutorial stays on after the turn and goes over to moves; otherwise
    // it ends here.
    if (done && !extendedTutorial) {
        knowNextMove = true;
        tutorialLevel = false;
        desiredCameraAngle = NO_ANGLE;
        TurnOffAnimations();
    }
    return done;
}

engine::Routine TutorialManager::WaitForPlayerScroll() {
    TurnOnSwipeArrow(true);
    SetUpScrollAnimation();
    SetBool("TapB", false);
    SetBool("SwipeDownB", false);
    SetBool("SwipeUpB", false);
    SetBool("HorizontalSwipe", true);
    while (!AllPiecesVisible(ViewAngle(), 0.0f)) {
        co_await engine::NextFrame{};
    }
    auto* group = GetComponent<engine::CanvasGroup>();
    engine::Image* arrows = nullptr;
    if (swipeArrowContainer) {
        if (engine::Transform* found = swipeArrowContainer->transform()->Find("ScrollArrows")) {
            arrows = found->gameObject()->GetComponent<engine::Image>();
        }
    }
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        // Alpha falls by the frame's share of FADE_SECONDS: at 0.125 s a frame it goes 1, 0.5, 0.
        alpha = engine::Mathf::MoveTowards(alpha, 0.0f, engine::Time::deltaTime() / FADE_SECONDS);
        if (group != nullptr) {
            group->alpha = alpha;
        }
        if (arrows != nullptr) {
            arrows->color = {1.0f, 1.0f, 1.0f, alpha};
        }
        if (alpha > 0.0f) {
            co_await engine::NextFrame{};
        }
    }
    if (swipeArrowContainer) {
        swipeArrowContainer->SetActive(false);
    }
    TurnOffAnimations();
    // Full opacity is restored after the fade, or the next gesture on this group would be drawn
    // invisible.
    if (group != nullptr) {
        group->alpha = 1.0f;
    }
    if (arrows != nullptr) {
        arrows->color = engine::Color::white();
    }
    TurnOnSwipeArrow(false);
    // Both are set without a wait between them; a cleared flag with the angle still below 360
    // would let CameraLesson start a second routine.
    swipeCoroutineActive = false;
    desiredCameraAngle = NO_ANGLE;
}

void TutorialManager::PointToButton(engine::GameObject* button, float yOffset) {
    if (pointerType != 1 || button == nullptr) {
        return;
    }
    StartRoutine(PointToButtonCoroutine(button, yOffset));
}

// The button may be destroyed during the three frames of waiting. The handle can be tested for
// that afterwards; a plain pointer could not.
engine::Routine TutorialManager::PointToButtonCoroutine(engine::Handle<engine::GameObject> button,
                                                        float yOffset) {
    co_await engine::WaitFrames{3};
    if (!button) {
        co_return;
    }
    PlayTapB();
    // The button's position is taken as pixels as it stands, while MoveLesson projects a piece
    // through the camera first. The offset is added after the conversion, so it is in canvas
    // units.
    engine::Vector3 at = PixelToCanvasPosition(button->transform()->position());
    at.y += yOffset;
    PlacePointer(at);
}

void TutorialManager::TurnOffAnimations() {
    for (const char* gesture : GESTURES) {
        SetBool(gesture, false);
    }
    TurnOnSwipeArrow(false);
    AllPointersToAlphaZero();
    animationType.clear();
}

void TutorialManager::AllPointersToAlphaZero() {
    for (engine::Transform* child : transform()->children()) {
        if (auto* image = child->gameObject()->GetComponent<engine::Image>()) {
            image->color = {1.0f, 1.0f, 1.0f, 0.0f};
        }
    }
}

void TutorialManager::EnablePointerUI(bool enable) {
    // Only the children are switched, so this object stays active and its Update goes on.
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(enable);
    }
}

void TutorialManager::PlayTapB() {
    SetBool("TapB", true);
    SetBool("SwipeDownB", false);
    SetBool("SwipeUpB", false);
    SetBool("HorizontalSwipe", false);
    TurnOnSwipeArrow(false);
}

void TutorialManager::TurnOnSwipeArrow(bool enable) {
    if (swipeArrowContainer) {
        swipeArrowContainer->SetActive(enable);
    }
}

void TutorialManager::SetUpScrollAnimation() {
    engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        return;
    }
    if (engine::Transform* arrows = FindChildNamed(parent, "SwipeArrowContainer")) {
        swipeArrowContainer = arrows->gameObject();
    }
    const float w = CanvasWidth();
    const float h = CanvasHeight();
    // On a 1000 by 2000 canvas the parent goes to (500, 700) and the arrow container to (-500,
    // -700), which undoes the parent's shift while the container takes the size of the whole
    // canvas.
    engine::AsRect(parent)->SetAnchoredPosition({w / 2.0f, h / 2.0f - 300.0f});
    if (swipeArrowContainer) {
        auto* rect = engine::AsRect(swipeArrowContainer->transform());
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({-w / 2.0f, -(h / 2.0f - 300.0f)});
    }
}

engine::Vector3 TutorialManager::GetSwipePosition() const {
    return {CanvasWidth() / 2.0f + 100.0f, CanvasHeight() * 0.2f, 0.0f};
}

engine::Vector3 TutorialManager::PixelToCanvasPosition(engine::Vector3 pixels) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) {
        return engine::Vector3::zero();
    }
    return {pixels.x / static_cast<float>(camera->pixelWidth()) * CanvasWidth(),
            pixels.y / static_cast<float>(camera->pixelHeight()) * CanvasHeight(), 0.0f};
}

void TutorialManager::PlacePointer(engine::Vector3 canvasPosition) {
    if (engine::Transform* parent = transform()->parent()) {
        engine::AsRect(parent)->SetAnchoredPosition({canvasPosition.x, canvasPosition.y});
    }
}

void TutorialManager::SetBool(const char* name, bool value) {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetBool(name, value);
    }
}

float TutorialManager::CanvasWidth() const {
    // 1080 pixels at a scale of 1.5 are 720 units; the scale must not be 0.
    return static_cast<float>(engine::Screen::width()) / canvasScale;
}

float TutorialManager::CanvasHeight() const {
    return static_cast<float>(engine::Screen::height()) / canvasScale;
}

float TutorialManager::ViewAngle() const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform* rig = camera != nullptr ? camera->transform()->parent() : nullptr;
    // Without a rig the angle is 0, outside the hidden range, so a camera lesson ends and does not
    // wait for ever.
    return rig != nullptr ? rig->localEulerAngles().y : 0.0f;
}

}  // namespace loopvard
