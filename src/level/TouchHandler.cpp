/*
 * Turns touches, or the mouse when there are none, into taps, height swipes on a piece, horizontal
 * scrolling and holds on trees. Each frame Update reads one pointer, handles its start or end, and
 * then lets GestureStep judge the drag. `activePress` marks a press that is still undecided;
 * crossing the swipe threshold clears it, so its release no longer counts as a tap. Pieces are
 * found by a ray from the main camera and sorted by the name of the collider's parent. A
 * horizontal swipe leaves its result in `scrollDistanceInDegrees` and, on release, in
 * `swipeSpeed`.
 */
#include "level/TouchHandler.h"

#include <cmath>

#include "builder/BuildManager.h"
#include "builder/NatureBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "hud/CoasterMenuManager.h"
#include "level/CameraManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

constexpr int MOUSE_POINTER = -1;

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A missing main camera and a ray that hits nothing give the same empty answer, so callers need
// one check.
std::optional<engine::RaycastHit> RayFromMainCamera(engine::Vector2 point) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera == nullptr ||
        !engine::Physics::Raycast(*camera, engine::Vector3(point.x, point.y, 0.0f), hit)) {
        return std::nullopt;
    }
    return hit;
}

// Climbs the given number of parents and answers null when the hierarchy ends sooner.
engine::GameObject* ParentOf(engine::GameObject* object, int levels) {
    engine::Transform* t = object->transform();
    for (int i = 0; i < levels && t != nullptr; ++i) {
        t = t->parent();
    }
    return t != nullptr ? t->gameObject() : nullptr;
}

bool IsOverUI(int pointerId) {
    const engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system nothing counts as UI, and presses reach the world.
    return events != nullptr && events->IsPointerOverGameObject(pointerId);
}

}  // namespace

void TouchHandler::Awake() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        const std::string& name = root->name();
        if (name == "RuntimeScripts") {
            gameManager = root->GetComponentInChildren<GameManager>(true);
            natureBuilder = root->GetComponentInChildren<NatureBuilder>(true);
        } else if (name == "Canvas") {
            StartRoutine(ReadCanvasScale(root->GetComponent<engine::Canvas>()));
            coasterMenuManager = root->GetComponentInChildren<CoasterMenuManager>(true);
            if (engine::Transform* marker =
                    FindChildNamed(root->transform(), "TouchAnimationContainer")) {
                touchMarker = marker->gameObject()->GetComponentInChildren<engine::Animator>(true);
            }
        }
    }
}

void TouchHandler::Start() {
    StartRoutine(SetupSwipeMeasure());
}

float TouchHandler::ScreenDpi() {
    const float dpi = engine::Screen::dpi();
    // A screen that reports no density would otherwise make both the scroll measure and the swipe
    // threshold zero.
    return dpi > 0.0f ? dpi : FALLBACK_DPI;
}

engine::Routine TouchHandler::SetupSwipeMeasure() {
    co_await engine::NextFrame{};
    GameValues* values = GameValues::instance;
    if (values != nullptr) {
        // Runs while no swipe setting has been saved. The setting starts as on, and a remote value
        // replaces it just when the remote configuration has already been fetched. Saving the flag
        // keeps later starts from asking again.
        if (!values->autoSwipeSaved) {
            engine::Log::Info("Never saved swipe");
            values->autoSwipeSaved = true;
            values->autoSwipeEnabled = true;
            FirebaseManager* firebase = FirebaseManager::firebaseInstance;
            if (firebase != nullptr && firebase->remoteConfigFetched) {
                if (auto* remote = firebase->GetComponent<FirebaseRemoteConfig>()) {
                    values->autoSwipeEnabled =
                        remote->GetRemoteConfigBoolValue("autoswipe_horizontal_scroll");
                    engine::Log::Info(std::string("Swipe fetched: ") +
                                      (values->autoSwipeEnabled ? "True" : "False"));
                }
            }
            SaveSystem::SaveGameData(*values);
        }
        autoSwipeEnabled = values->autoSwipeEnabled;
    }
    engine::Log::Info(std::string("Start swipe: ") + (autoSwipeEnabled ? "True" : "False"));
    // Pixels of drag per degree of turn: the length of a quarter-turn drag divided by 90. Auto
    // swipe doubles it, so the same drag turns half as far while the finger is down.
    pixelsPerDegree =
        ScreenDpi() * DRAG_INCHES_PER_QUARTER / 90.0f * (autoSwipeEnabled ? 2.0f : 1.0f);
}

engine::Routine TouchHandler::ReadCanvasScale(engine::Handle<engine::Canvas> canvas) {
    co_await engine::WaitFrames{2};
    // The handle is checked after the wait because the canvas may be gone by then.
    if (canvas) {
        canvasScale = canvas->scaleFactor();
    }
}

TouchHandler::Pointer TouchHandler::ReadPointer() const {
    Pointer pointer;
    if (engine::Input::touchCount() > 0) {
        // One finger on the UI marks the whole pointer as over it, though position and phase come
        // from the first touch alone.
        for (const engine::Touch& touch : engine::Input::touches()) {
            pointer.overUI = pointer.overUI || IsOverUI(touch.fingerId);
        }
        const engine::Touch first = engine::Input::GetTouch(0);
        pointer.position = first.position;
        switch (first.phase) {
            case engine::TouchPhase::Began:
                pointer.phase = Phase::Began;
                break;
            case engine::TouchPhase::Ended:
            // A touch cancelled by the system takes the release path too, so the press doesn't
            // stay open.
            case engine::TouchPhase::Canceled:
                pointer.phase = Phase::Ended;
                break;
            default:
                pointer.phase = Phase::Held;
                break;
        }
        // Returning here gives touches priority over the mouse.
        return pointer;
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    pointer.position = engine::Vector2(mouse.x, mouse.y);
    if (engine::Input::GetMouseButtonDown(0)) {
        pointer.phase = Phase::Began;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        pointer.phase = Phase::Ended;
    } else if (engine::Input::GetMouseButton(0)) {
        pointer.phase = Phase::Held;
    }
    // The UI is asked just when a button is involved; an idle mouse hovering over it doesn't
    // count.
    pointer.overUI = pointer.phase != Phase::None && IsOverUI(MOUSE_POINTER);
    return pointer;
}

// Empty once the mouse button is up, so GestureStep sees no drag in that case.
std::optional<engine::Vector2> TouchHandler::HeldPosition() const {
    if (engine::Input::touchCount() > 0) {
        return engine::Input::GetTouch(0).position;
    }
    if (engine::Input::GetMouseButton(0)) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        return engine::Vector2(mouse.x, mouse.y);
    }
    return std::nullopt;
}

void TouchHandler::Update() {
    const Pointer pointer = ReadPointer();
    if (pointer.phase != Phase::None && !pointer.overUI) {
        if (pointer.phase == Phase::Began) {
            // The start point must be set before TouchBegan, which casts its ray from it.
            startTouch = pointer.position;
            activePress = true;
            touchStartedOverUI = false;
            TouchBegan();
            StopMarkers();
            if (auto* rig = FindInRoot<CameraManager>("CameraManager")) {
                rig->StopCoasting();
            }
        } else if (pointer.phase == Phase::Ended) {
            EndOfTouch(pointer.position);
        }
    } else if (pointer.phase == Phase::None && activePress) {
        // The press is still open though no pointer is left, as after lifting the finger over the
        // UI, where the branch above is skipped. No release point is known, so the start point
        // stands in for it.
        EndOfTouch(startTouch);
    }
    // Runs after the release handling, so a press that ended this frame can't become a swipe.
    GestureStep();
}

// Sorts by the parent's name, case-sensitively, and the first match wins: "SupportTunnel" is a
// "Track", since "Support" is tested before "Tunnel". Ground alone needs the exact name.
// TouchBegan and Release both branch on the returned strings, so the spellings must agree.
std::string TouchHandler::GetColliderType(const engine::Collider& collider) {
    const engine::Transform* parent = collider.transform()->parent();
    if (parent == nullptr) {
        return "Undefined";
    }
    const std::string& name = parent->gameObject()->name();
    if (Contains(name, "Track") || Contains(name, "Support"))
        return "Track";
    if (Contains(name, "VehicleRoot"))
        return "Vehicle";
    if (Contains(name, "Marker"))
        return "Marker";
    if (Contains(name, "Arrow"))
        return "TrackDirArrow";
    if (Contains(name, "Tunnel"))
        return "Tunnel";
    if (Contains(name, "Tree"))
        return "Tree";
    if (Contains(name, "Rock"))
        return "Rock";
    if (name == "GroundTouchable")
        return "Ground";
    return "Undefined";
}

void TouchHandler::TouchBegan() {
    const auto hit = RayFromMainCamera(startTouch);
    if (!hit) {
        return;
    }
    const std::string type = GetColliderType(*hit->collider);
    engine::GameObject* parent = ParentOf(hit->gameObject(), 1);
    if (type == "Track" || type == "Marker" || type == "TrackDirArrow" || type == "Tunnel" ||
        type == "Rock") {
        firstTouchPiece = parent;
    } else if (type == "Tree") {
        // A tree's collider lies three levels below the object that stands for the tree; the other
        // kinds use the direct parent.
        firstTouchPiece = ParentOf(hit->gameObject(), 3);
    } else if (type == "Vehicle") {
        // A vehicle reacts as soon as it is pressed and is not kept as a piece for swipes.
        firstTouchPiece = nullptr;
        if (gameManager) {
            gameManager->CarPressed(parent);
        }
    }
}

void TouchHandler::EndOfTouch(engine::Vector2 releasePoint) {
    // The flag is cleared just when a press starts outside the UI, so one that began on the UI
    // ends without a tap. Setting it again afterwards stops the same press from being released
    // twice.
    if (!touchStartedOverUI) {
        Release(releasePoint);
    }
    touchStartedOverUI = true;
    activePress = false;
}

void TouchHandler::Release(engine::Vector2 releasePoint) {
    // A tap is a press that never became a swipe and was shorter than `holdThreshold`. It acts on
    // what lies under the release point, not on the piece first touched.
    if (activePress && pressTime < holdThreshold) {
        if (const auto hit = RayFromMainCamera(releasePoint)) {
            const std::string type = GetColliderType(*hit->collider);
            engine::GameObject* parent = ParentOf(hit->gameObject(), 1);
            BuildManager* builder = FindInRoot<BuildManager>("RuntimeScripts");
            if (type == "Track") {
                if (gameManager) {
                    // A tapped track is just stored on the manager here; the other kinds are
                    // passed straight to the builder.
                    gameManager->pressedTrackPiece = parent;
                }
            } else if (builder != nullptr) {
                if (type == "Marker") {
                    builder->MarkerPressed(parent);
                } else if (type == "TrackDirArrow") {
                    builder->TrackDirArrowPressed(parent);
                } else if (type == "Tunnel") {
                    builder->TunnelPressed(parent);
                } else if (type == "Tree") {
                    builder->TreePressed(ParentOf(hit->gameObject(), 3));
                } else if (type == "Rock") {
                    builder->RockPressed(parent);
                } else if (type == "Ground") {
                    builder->GroundPressed(hit->point);
                }
            }
            PlayPressMarker();
        }
    } else if (activeHorizontalSwipe) {
        // Auto swipe takes the mean speed of the whole swipe: 45 degrees in 0.5 seconds give 90
        // per second. Otherwise the last step counts: 2 degrees over a 0.02 second frame give 100.
        // When no time has passed, the earlier speed stays.
        if (autoSwipeEnabled) {
            const float duration = engine::Time::time() - swipeStartTime;
            if (duration > 0.0f) {
                swipeSpeed = scrollDistanceInDegrees / duration;
            }
        } else {
            const float frameTime = engine::Time::deltaTime();
            if (frameTime > 0.0f) {
                swipeSpeed = (scrollDistanceInDegrees - prevScrollDistanceInDegrees) / frameTime;
            }
        }
    }
    pressTime = 0.0f;
    activeHorizontalSwipe = false;
    if (natureBuilder) {
        // Must come before the piece is cleared, so the builder learns which one was let go. The
        // piece is null when the press touched none or a height swipe used it up.
        natureBuilder->NatureBeingHeld(firstTouchPiece, false);
    }
    firstTouchPiece = nullptr;
}

void TouchHandler::GestureStep() {
    // Stays zero unless a press is open, so neither threshold below can be crossed without one.
    engine::Vector2 drag;
    if (activePress) {
        pressTime += engine::Time::deltaTime();
        if (const auto held = HeldPosition()) {
            drag = *held - startTouch;
        }
        if (firstTouchPiece && pressTime > TREE_HOLD_SECONDS &&
            Contains(firstTouchPiece->name(), "Tree")) {
            // A tree held long enough drops its drag, so moving the finger no longer starts a
            // swipe. The builder is told again in each frame of the hold.
            drag = engine::Vector2();
            if (natureBuilder) {
                natureBuilder->NatureBeingHeld(firstTouchPiece, true);
            }
        }
    } else {
        pressTime = 0.0f;
    }
    // Converts density-independent units to pixels: at 320 dpi each unit is 2 pixels, so the
    // finger travels a similar real distance on different screens.
    const float threshold = ScreenDpi() / 160.0f * SWIPE_THRESHOLD_DP;
    // Tested before the vertical case and clears `activePress`, so a diagonal drag past both
    // limits scrolls instead of changing a height.
    if (std::fabs(drag.x) > threshold) {
        engine::Log::Info("canvasScale: " + std::to_string(canvasScale) +
                          ", dpi: " + std::to_string(ScreenDpi()));
        scrollDistanceInDegrees = 0.0f;
        swipeStartTime = engine::Time::time();
        activePress = false;
        activeHorizontalSwipe = true;
        // Scrolling counts from here, not from the press point, so the distance spent reaching the
        // threshold doesn't make the view jump.
        lastScrollPositionX = HeldPosition().value_or(startTouch).x;
        if (coasterMenuManager) {
            coasterMenuManager->HorizontalSwipeStarted();
        }
    }
    if (std::fabs(drag.y) > threshold && activePress) {
        activePress = false;
        const bool up = drag.y >= 0.0f;
        PlaySwipeMarker(up);
        // The swipe moves the piece touched at the start, wherever the finger is now.
        if (firstTouchPiece && gameManager) {
            gameManager->ChangeTrackHeight(firstTouchPiece, up);
        }
        firstTouchPiece = nullptr;
    } else if (activeHorizontalSwipe) {
        if (const auto held = HeldPosition()) {
            CalculateScrollDistanceInDegrees(held->x - lastScrollPositionX);
            lastScrollPositionX = held->x;
        }
    }
}

void TouchHandler::CalculateScrollDistanceInDegrees(float currentDistance) {
    const float old = scrollDistanceInDegrees;
    // Stored before the early return, so a skipped step leaves both values equal and reads as no
    // movement.
    prevScrollDistanceInDegrees = old;
    const float frameTime = engine::Time::deltaTime();
    if (pixelsPerDegree <= 0.0f || frameTime <= 0.0f) {
        // Before the measure is set up, or in a frame of no time, the view cannot turn.
        return;
    }
    float next = old + currentDistance / pixelsPerDegree;
    // Caps the turning speed, not the distance: 10 degrees in a 0.02 second frame would be 500 per
    // second. Above the limit, the step shrinks to what the limit allows in this frame, in the
    // direction of the drag.
    if (std::fabs(next - old) / frameTime > MAX_SCROLL_STEP_SPEED) {
        next = old + std::copysign(MAX_SCROLL_STEP_SPEED * frameTime, currentDistance);
    }
    scrollDistanceInDegrees = next;
}

void TouchHandler::PlaceMarker() {
    if (auto* rect = engine::AsRect(touchMarker->transform())) {
        // Screen pixels become canvas units: a press at x 300 with a scale of 1.5 lands at 200.
        // Swipe markers also sit at the press point. The callers have already checked
        // `touchMarker`.
        rect->SetAnchoredPosition(startTouch / canvasScale);
    }
}

void TouchHandler::PlayPressMarker() {
    if (!touchMarker) {
        return;
    }
    touchMarker->SetBool("Touch", true);
    PlaceMarker();
}

void TouchHandler::PlaySwipeMarker(bool up) {
    if (!touchMarker) {
        return;
    }
    // The flag stays set after the release; StopMarkers clears it at the next press or on a reset.
    touchMarker->SetBool(up ? "SwipeUp" : "SwipeDown", true);
    PlaceMarker();
}

void TouchHandler::StopMarkers() {
    if (!touchMarker) {
        return;
    }
    touchMarker->SetBool("Touch", false);
    touchMarker->SetBool("SwipeUp", false);
    touchMarker->SetBool("SwipeDown", false);
}

void TouchHandler::ResetTouchHandler() {
    pressTime = 0.0f;
    activePress = false;
    activeHorizontalSwipe = false;
    firstTouchPiece = nullptr;
    // Makes a finger that is still down count as started on the UI, so lifting it triggers
    // nothing. The scroll distance and swipe speed are left as they are.
    touchStartedOverUI = true;
    StopMarkers();
}

}  // namespace loopvard
