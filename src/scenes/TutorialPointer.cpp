/*
 * Builds the tutorial's hand pointer and its sideways arrows under the level canvas. Each gesture
 * is a looping clip that moves or scales the one Hand picture, and an animator controller
 * assembled in code ties each clip to a boolean of the same name. Turning a boolean on plays its
 * gesture and turning it off returns the hand to rest, so a driver needs just the gesture names.
 * The clips find the picture by the name "Hand", so the tracks and the object under the pointer
 * must keep that name in common.
 */
#include "scenes/TutorialPointer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "hud/TutorialManager.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

using engine::AnimatedProperty;
using engine::AnimationTrack;
using engine::GameObject;

constexpr engine::Vector2 HAND_SIZE{130, 130};
// The hand's fingertip sits on the pointer's position.
constexpr engine::Vector2 HAND_AT{35, -60};
const engine::Color SEEN{1, 1, 1, 1};

// The picture is built with alpha 0, so a gesture clip needs this key to make the hand visible
// while it plays.
AnimationTrack Shown() {
    return {"Hand", AnimatedProperty::Color, {{0, {1, 1, 1, 1}}}};
}

engine::AnimationClipPtr Looping(float seconds, std::vector<AnimationTrack> tracks) {
    // Sets the loop flag on a copy, leaving the clip that Clip returned as it was.
    auto clip = std::make_shared<engine::AnimationClip>(*Clip(seconds, std::move(tracks)));
    clip->loop = true;
    return clip;
}

engine::AnimationClipPtr TapClip(float press) {
    // The hand shrinks to the press scale in 0.3 s and grows back over the next 0.5 s. Ending at
    // the starting scale keeps the loop free of a jump.
    return Looping(0.8f, {Shown(),
                          {"Hand",
                           AnimatedProperty::LocalScale,
                           {{0, {1, 1, 1}}, {0.3f, {press, press, 1}}, {0.8f, {1, 1, 1}}}}});
}

engine::AnimationClipPtr SlideClip(engine::Vector2 from, engine::Vector2 to) {
    // Offsets are added to the resting place. SwipeUp goes from y -60 - 80 = -140 to -60 + 120 =
    // 60 in 0.8 s, then holds there until 1.0 s before the loop starts over.
    return Looping(1.0f, {Shown(),
                          {"Hand",
                           AnimatedProperty::AnchoredPosition,
                           {{0, {HAND_AT.x + from.x, HAND_AT.y + from.y}},
                            {0.8f, {HAND_AT.x + to.x, HAND_AT.y + to.y}},
                            {1.0f, {HAND_AT.x + to.x, HAND_AT.y + to.y}}}}});
}

// A state per gesture, entered while its boolean is on and left for the
// rest state when it goes off.
engine::AnimatorControllerPtr Gestures() {
    const std::vector<std::pair<std::string, engine::AnimationClipPtr>> gestures = {
        {"Tap", TapClip(0.85f)},
        {"SwipeUp", SlideClip({0, -80}, {0, 120})},
        {"SwipeDown", SlideClip({0, 120}, {0, -80})},
        {"SwipeLeft", SlideClip({180, 0}, {-180, 0})},
        {"TapB", TapClip(0.75f)},
        {"SwipeUpB", SlideClip({0, -100}, {0, 160})},
        {"SwipeDownB", SlideClip({0, 160}, {0, -100})},
        {"HorizontalSwipe", SlideClip({240, 0}, {-240, 0})},
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"Rest", Clip(0.1f, {})});
    for (const auto& [name, clip] : gestures) {
        controller->states.push_back({name, clip});
        // State, parameter and both transitions share the gesture's name, so a new gesture needs
        // just one more entry in the list.
        controller->parameters.push_back({name, engine::AnimatorControllerParameter::Type::Bool});
        controller->transitions.push_back(
            {"", name, {{engine::AnimatorCondition::Mode::If, name}}});
        controller->transitions.push_back(
            {name, "Rest", {{engine::AnimatorCondition::Mode::IfNot, name}}});
    }
    return controller;
}

}  // namespace

void AddTutorialPointer(engine::Transform* canvas) {
    // Positions are canvas units from the canvas's lower-left corner.
    GameObject* container = AddUIRect("TutorialPointerContainer", canvas, {0, 0}, {0, 0});
    AnchorAt(container, {0, 0});
    GameObject* pointer = AddUIRect("Pointer", container->transform(), {0, 0}, {0, 0});
    pointer->AddComponent<engine::CanvasGroup>();
    pointer->AddComponent<engine::Animator>()->runtimeAnimatorController = Gestures();
    AddPicture("Hand", pointer->transform(), HAND_AT, HAND_SIZE, "Hand", {1, 1, 1, 0});

    GameObject* arrows = AddUIRect("SwipeArrowContainer", container->transform(), {0, 0}, {0, 0});
    AnchorAt(arrows, {0, 0});
    GameObject* scroll =
        AddPicture("ScrollArrows", arrows->transform(), {0, 0}, {620, 130}, "ArrowLeft", SEEN);
    // Level with the swipe the hand shows, a fifth of the way up.
    auto* rect = engine::AsRect(scroll->transform());
    rect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    arrows->SetActive(false);
    pointer->AddComponent<TutorialManager>();
}

}  // namespace loopvard::scenes
