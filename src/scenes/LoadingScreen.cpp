/*
 * Builds the canvas that hides a scene while another one loads: a root carrying the canvas, the
 * alpha group, the animator and the loader, and below it a screen with the picture, the progress
 * bar and an input blocker. The animation clips reach the objects by their names along the path
 * from the root, so a name changed in the builder must change in the clips too. The builder hands
 * the animator and the mixer to the loader at the end, when the objects below the root exist.
 */
#include "scenes/LoadingScreen.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/WorldLoader.h"
#include "scenes/CanvasParts.h"

namespace loopvard::scenes {

namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 REFERENCE_SCREEN{1080.0f, 1920.0f};
// Drawn for the loader's reference width; its height covers tall phones.
constexpr Vector2 PICTURE_SIZE{1152.0f, 2048.0f};
constexpr float BAR_HEIGHT = 44.0f;
// The frame is added on both sides of the fill, so the groove is 44 + 2 * 8 = 60 high.
constexpr float BAR_FRAME = 8.0f;
constexpr float FADE_SECONDS = 0.3f;
const Color BACKDROP{0.1f, 0.2f, 0.36f, 1.0f};
const Color BAR_GROOVE{0.05f, 0.09f, 0.18f, 1.0f};
const Color SKY_TEXT{0.85f, 0.93f, 1.0f, 1.0f};

// Above every other canvas of a scene: the screen is covered while loading.
constexpr int LOADING_SORTING_ORDER = 100;

// Three states driven by two triggers: "Idle" has no tracks, "Start" fades the screen in and "End"
// fades it out. The blocker tracks have a single key at 0, so they switch at the start of their
// clip, not along the fade.
engine::AnimatorControllerPtr LoadingController() {
    const engine::AnimationTrack blockOn{
        "LoadingScreen/InputBlocker", AnimatedProperty::Active, {{0.0f, {1.0f}}}};
    const engine::AnimationTrack blockOff{
        "LoadingScreen/InputBlocker", AnimatedProperty::Active, {{0.0f, {0.0f}}}};
    // The screen and the blocker are on from time 0, so touches are held off from the beginning of
    // the fade and not just once the picture is opaque.
    auto start = Clip(FADE_SECONDS,
                      {{"LoadingScreen", AnimatedProperty::Active, {{0.0f, {1.0f}}}},
                       blockOn,
                       {"", AnimatedProperty::Alpha, {{0.0f, {0.0f}}, {FADE_SECONDS, {1.0f}}}}});
    // The blocker goes first, so the scene takes touches again while the picture still fades. The
    // screen itself must stay active until the alpha has run out: the key at 0.3 * 0.99 = 0.297 s
    // keeps it at 1 until just before the last key turns it off.
    auto end = Clip(FADE_SECONDS,
                    {blockOff,
                     {"", AnimatedProperty::Alpha, {{0.0f, {1.0f}}, {FADE_SECONDS, {0.0f}}}},
                     {"LoadingScreen",
                      AnimatedProperty::Active,
                      {{0.0f, {1.0f}}, {FADE_SECONDS * 0.99f, {1.0f}}, {FADE_SECONDS, {0.0f}}}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    using Param = engine::AnimatorControllerParameter;
    controller->parameters = {{"Start", Param::Type::Trigger}, {"End", Param::Type::Trigger}};
    controller->states = {{"Idle", Clip(FADE_SECONDS, {})}, {"Start", start}, {"End", end}};
    // A second trigger of the state already running would replay it.
    using Mode = engine::AnimatorCondition::Mode;
    // "Idle" leads to both fades, so a scene can begin with "End" without having played "Start".
    // Nothing leads back to "Idle"; from then on the two fades only alternate.
    controller->transitions = {{"Idle", "Start", {{Mode::If, "Start"}}},
                               {"End", "Start", {{Mode::If, "Start"}}},
                               {"Idle", "End", {{Mode::If, "End"}}},
                               {"Start", "End", {{Mode::If, "End"}}}};
    return controller;
}

}  // namespace

// The animator and the loader sit on the root because the "End" clip deactivates "LoadingScreen";
// the clips never switch off the root itself.
engine::GameObject* BuildLoadingScreenCanvas(engine::AudioMixerPtr mixer) {
    GameObject* root = GameObject::Create<engine::RectTransform>("LoadingScreenCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = REFERENCE_SCREEN;
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = LOADING_SORTING_ORDER;
    root->AddComponent<engine::CanvasGroup>();

    GameObject* screen = AddUIRect("LoadingScreen", root->transform(), {0, 0}, {0, 0});
    // Anchors in opposite corners with a size of zero make the rectangle follow its parent's size.
    engine::AsRect(screen->transform())->SetAnchors({0, 0}, {1, 1});
    GameObject* picture =
        AddPicture("LoadingPicture", screen->transform(), {0, 0}, PICTURE_SIZE, "", BACKDROP);
    const float grooveWidth = WorldLoader::endBarWidth + 2.0f * BAR_FRAME;
    GameObject* bar =
        AddPicture("LoadingBar", picture->transform(), {0, -420},
                   {grooveWidth, BAR_HEIGHT + 2.0f * BAR_FRAME}, "RoundedPanel", BAR_GROOVE);
    GameObject* fill = AddPicture("LoadingBarFill", bar->transform(), {BAR_FRAME, 0},
                                  {WorldLoader::endBarWidth, BAR_HEIGHT}, "RoundedPanel", GOLD);
    // With anchor and pivot at the left middle, the offset of 8 counts from the groove's left
    // edge, and a change of the width moves only the right end of the fill.
    auto* fillRect = engine::AsRect(fill->transform());
    fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    fillRect->SetPivot({0, 0.5f});
    AddLabel("Title", picture->transform(), {0, 160}, {1000, 200}, "LOOPVARD", 150, GOLD);
    AddLabel("LoadingText", picture->transform(), {0, -320}, {800, 90}, "Loading", 56, SKY_TEXT);
    // Takes the touches meant for the scene below while it is covered.
    GameObject* blocker = AddUIRect("InputBlocker", screen->transform(), {0, 0}, {0, 0});
    engine::AsRect(blocker->transform())->SetAnchors({0, 0}, {1, 1});
    // Fully clear, yet an image, so that there is something on the canvas for a touch to land on.
    blocker->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = LoadingController();
    auto* loader = root->AddComponent<WorldLoader>();
    loader->transition = animator;
    loader->audioMixer = std::move(mixer);
    return root;
}

}  // namespace loopvard::scenes
