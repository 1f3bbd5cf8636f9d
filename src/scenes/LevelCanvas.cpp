/*
 * Builds the level's interface canvas in code and returns its root object. The canvas is fitted to
 * the screen first, because later steps measure it; then the HUD with its corner buttons is made,
 * extended with counters, and followed by the other menus and the touch marker. Small rectangle
 * helpers place everything, and two icon makers paint their pixels in memory instead of loading
 * pictures. Buttons pass presses to components through handles, while the marker is driven by
 * boolean animator parameters.
 */
#include "scenes/LevelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "level/CameraManager.h"
#include "level/SceneLookup.h"
#include "level/ToggleRotateHeightButton.h"
#include "level/UndoButton.h"
#include "scenes/HudContents.h"
#include "scenes/StageClearMenu.h"

namespace loopvard::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Sizes and offsets below are in units of this portrait screen; the canvas scaler turns them into
// real pixels.
constexpr Vector2 REFERENCE_SCREEN{1080.0f, 1920.0f};
constexpr Vector2 BUTTON_SIZE{420.0f, 150.0f};
// The HUD's distance from the screen's sides and from its top and bottom.
constexpr float HUD_SIDE_MARGIN = 30.0f;
constexpr float HUD_END_MARGIN = 65.0f;
const Color BUTTON_COLOR{0.98f, 0.71f, 0.16f, 1.0f};
const Color LABEL_COLOR{0.16f, 0.12f, 0.08f, 1.0f};

// Anchors and pivot stay at their defaults, so `at` is measured from the parent's centre to the
// rectangle's centre unless the caller changes them afterwards.
GameObject* AddRect(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size) {
    GameObject* object = GameObject::Create<engine::RectTransform>(name, parent);
    auto* rect = engine::AsRect(object->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return object;
}

// A rectangle held at one corner or edge of its parent: `anchor` is that
// point of the parent (0..1 on each axis) and also the rectangle's own pivot,
// `inset` its offset from there, so the rectangle stays inside whatever the
// parent's shape.
GameObject* AddAnchoredRect(const std::string& name, engine::Transform* parent, Vector2 anchor,
                            Vector2 inset, Vector2 size) {
    GameObject* object = AddRect(name, parent, inset, size);
    auto* rect = engine::AsRect(object->transform());
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    return object;
}

// A rectangle over the whole of its parent.
GameObject* AddStretchedRect(const std::string& name, engine::Transform* parent) {
    GameObject* object = AddRect(name, parent, {0, 0}, {0, 0});
    // With the anchors on opposite corners, the size delta is what is added to the parent's size.
    // The zero delta given above therefore means exactly the parent's size, and it follows when
    // the parent is resized.
    engine::AsRect(object->transform())->SetAnchors({0, 0}, {1, 1});
    return object;
}

// A one-colour picture, for the mode icons.
engine::SpritePtr ColourIcon(const std::string& name, Color colour) {
    // The cast drops the fraction, so 0.95 becomes 242. Components must lie within 0..1, since a
    // value outside would not fit in a byte.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f); };
    std::vector<std::uint8_t> rgba;
    // Four equal pixels fill the 2 by 2 texture. Alpha is written as 255, so the alpha of the
    // colour passed in has no effect.
    for (int i = 0; i < 4; ++i) {
        rgba.insert(rgba.end(), {byte(colour.r), byte(colour.g), byte(colour.b), 255});
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = engine::Texture::Create(2, 2, std::move(rgba));
    sprite->rect = engine::Rect(0, 0, 2, 2);
    return sprite;
}

// A white ring on a clear ground, for the touch marker.
engine::SpritePtr RingSprite() {
    constexpr int SIDE = 64;
    constexpr float OUTER = SIDE / 2.0f - 1.0f;
    // OUTER is 31 and INNER 24, a band 7 pixels thick. The ring fades out fully at 31.5, inside
    // the texture's half width of 32, so its edge is not cut off.
    constexpr float INNER = OUTER - 7.0f;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            // The distance runs from the pixel's centre to the texture's centre, hence the added
            // half. At 27.5 both differences are 3.5 and the pixel is opaque; at exactly 31 the
            // smaller one is 0, which gives half opacity, stored as 127.
            const float r = std::hypot(x + 0.5f - SIDE / 2.0f, y + 0.5f - SIDE / 2.0f);
            // One pixel of soft edge on either side of the band.
            const float inside = std::clamp(std::min(OUTER - r, r - INNER) + 0.5f, 0.0f, 1.0f);
            // The colour is white everywhere and only alpha varies, so an image can tint the ring
            // with its own colour.
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(inside * 255.0f)});
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "TouchRing";
    sprite->texture = engine::Texture::Create(SIDE, SIDE, std::move(rgba));
    sprite->rect = engine::Rect(0, 0, SIDE, SIDE);
    return sprite;
}

// A HUD button with a caption; `press` runs on each press.
engine::Button* AddHudButton(const std::string& name, const std::string& label,
                             engine::Transform* parent, Vector2 at, std::function<void()> press) {
    GameObject* object = AddRect(name, parent, at, BUTTON_SIZE);
    object->AddComponent<engine::Image>()->color = BUTTON_COLOR;
    auto* button = object->AddComponent<engine::Button>();
    // `press` is moved into the listener and must be callable. Callers whose handler lives on the
    // button itself pass an empty lambda and add a second listener later.
    button->onClick.AddListener(std::move(press));
    // The name "Text" is relied on by AddGameMenu, which finds the toggle button's caption by it
    // in order to move it.
    GameObject* text = AddRect("Text", object->transform(), {0, 0}, BUTTON_SIZE);
    auto* caption = text->AddComponent<engine::Text>();
    caption->text = label;
    caption->font = engine::Font::Default(true);
    caption->fontSize = 52;
    caption->color = LABEL_COLOR;
    caption->alignment = engine::TextAnchor::MiddleCenter;
    // The caption covers the whole button, so it must not take touches itself; they go to the
    // image beneath.
    caption->raycastTarget = false;
    return button;
}

// Creates the HUD root and three of its corners. AddHudContents later looks these containers up by
// name, so their names must stay the same in both places.
void AddGameMenu(engine::Transform* canvas) {
    // Each container keeps to its corner of the screen, whatever its shape.
    GameObject* menu = AddStretchedRect("GameMenu", canvas);
    GameObject* lowerLeft = AddAnchoredRect("LowerLeftButtonContainer", menu->transform(), {0, 0},
                                            {HUD_SIDE_MARGIN, HUD_END_MARGIN}, BUTTON_SIZE);
    // The component needs the button's object, which exists only once the button is made. So the
    // button starts with an empty press, and the real listener is added when the handle is known.
    engine::Handle<UndoButton> undo =
        AddHudButton("UndoButton", "UNDO", lowerLeft->transform(), {0, 0}, [] {})
            ->gameObject()
            ->AddComponent<UndoButton>();
    undo->GetComponent<engine::Button>()->onClick.AddListener([undo] {
        if (undo) {
            undo->UndoButtonPressed();
        }
    });

    // The inset's signs follow the corner: the right side takes a negative x and the bottom a
    // positive y, so that both point into the screen.
    GameObject* lowerRight = AddAnchoredRect("LowerRightContainer", menu->transform(), {1, 0},
                                             {-HUD_SIDE_MARGIN, HUD_END_MARGIN}, BUTTON_SIZE);
    engine::Button* toggleButton = AddHudButton("ToggleRotateHeightButton", "TURN/LIFT",
                                                lowerRight->transform(), {0, 0}, [] {});
    // The icon is the button's first child; the caption moves over to leave it room.
    constexpr float ICON_SIDE = 60.0f;
    constexpr float ICON_MARGIN = 20.0f;
    // Measured from the button's centre: -210 + 20 + 30 = -160, which leaves a 20 unit margin
    // between the button's left edge and the icon.
    const float iconX = -BUTTON_SIZE.x / 2.0f + ICON_MARGIN + ICON_SIDE / 2.0f;
    GameObject* icon =
        AddRect("Icon", toggleButton->transform(), {iconX, 0}, {ICON_SIDE, ICON_SIDE});
    icon->transform()->SetSiblingIndex(0);
    // The caption begins half a margin after the icon's right edge: -160 + 30 + 10 = -120.
    const float captionLeft = iconX + ICON_SIDE / 2.0f + ICON_MARGIN / 2.0f;
    auto* caption = engine::AsRect(toggleButton->transform()->Find("Text"));
    // The caption takes what remains up to the right edge at 210, a width of 330, and the next
    // line centres it at 45. Both values come from captionLeft and must change together.
    caption->SetSizeDelta({BUTTON_SIZE.x / 2.0f - captionLeft, BUTTON_SIZE.y});
    caption->SetAnchoredPosition({(captionLeft + BUTTON_SIZE.x / 2.0f) / 2.0f, 0});
    caption->GetComponent<engine::Text>()->fontSize = 44;
    engine::Handle<ToggleRotateHeightButton> toggle =
        toggleButton->gameObject()->AddComponent<ToggleRotateHeightButton>();
    toggle->rotateIcon = ColourIcon("RotateIcon", {0.95f, 0.45f, 0.15f, 1.0f});
    toggle->heightIcon = ColourIcon("HeightIcon", {0.2f, 0.5f, 0.95f, 1.0f});
    auto* iconImage = icon->AddComponent<engine::Image>();
    // The image shows the rotate icon from the start; the component keeps both icons so that it
    // can swap them.
    iconImage->sprite = toggle->rotateIcon;
    iconImage->raycastTarget = false;
    toggleButton->onClick.AddListener([toggle] {
        if (toggle) {
            toggle->ToggleRotateHeightButtonPressed();
        }
    });

    // The view button fills this container only for now. AddHudContents moves it down, below the
    // coins and the level label.
    GameObject* upperRight = AddAnchoredRect("UpperRightButtonContainer", menu->transform(), {1, 1},
                                             {-HUD_SIDE_MARGIN, -HUD_END_MARGIN}, BUTTON_SIZE);
    // The view button's handler is the camera rig's.
    AddHudButton("ViewButton", "VIEW", upperRight->transform(), {0, 0}, [] {
        // The rig is looked up on each press and not captured, so the canvas can be built before
        // the camera rig exists. Without a rig the press does nothing.
        if (auto* rig = FindInRoot<CameraManager>("CameraManager")) {
            rig->ChangeViewPress();
        }
    });
}

// The touch marker: a ring that pops where a tap began, or slides up or down
// from the start of a vertical swipe. Its rectangle is anchored at the lower
// left, so its anchored position is the touch point in canvas units.
void AddTouchMarker(engine::Transform* canvas) {
    using engine::AnimatedProperty;
    using engine::AnimationClip;
    using engine::AnimatorCondition;
    using engine::AnimatorControllerParameter;
    // The clips and their last keys share this duration, so the fade and the movement end
    // together.
    constexpr float MARKER_SECONDS = 0.4f;
    constexpr float SWIPE_TRAVEL = 160.0f;

    GameObject* marker = AddRect("TouchAnimationContainer", canvas, {0, 0}, {140, 140});
    auto* rect = engine::AsRect(marker->transform());
    // Only the anchors go to the corner. The pivot stays in the middle, so the ring is centred on
    // the touch point.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    GameObject* ring = AddRect("Ring", marker->transform(), {0, 0}, {140, 140});
    auto* image = ring->AddComponent<engine::Image>();
    image->sprite = RingSprite();
    image->color = Color(1, 1, 1, 0.8f);
    image->raycastTarget = false;
    // The clips fade this group and leave the image's own alpha of 0.8 alone. Starting at zero
    // keeps the ring unseen until a gesture plays.
    ring->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;

    const auto clip = [](std::vector<engine::AnimationTrack> tracks) {
        auto made = std::make_shared<AnimationClip>();
        made->length = MARKER_SECONDS;
        made->tracks = std::move(tracks);
        return made;
    };
    const engine::AnimationTrack fade{
        "Ring", AnimatedProperty::Alpha, {{0, {1}}, {MARKER_SECONDS, {0}}}};
    // The slide moves the ring inside its container, so the container's position remains the point
    // where the touch began. A positive `dy` moves it up.
    const auto slide = [&](float dy) {
        return engine::AnimationTrack{
            "Ring", AnimatedProperty::AnchoredPosition, {{0, {0, 0}}, {MARKER_SECONDS, {0, dy}}}};
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    // The parameters carry the same names as the states they start, and the loop below depends on
    // that to build both from one string.
    controller->parameters = {{"Touch", AnimatorControllerParameter::Type::Bool},
                              {"SwipeUp", AnimatorControllerParameter::Type::Bool},
                              {"SwipeDown", AnimatorControllerParameter::Type::Bool}};
    controller->states = {
        {"Idle", clip({{"Ring", AnimatedProperty::Alpha, {{0, {0}}}}})},
        {"Touch", clip({fade,
                        {"Ring",
                         AnimatedProperty::LocalScale,
                         {{0, {0.4f, 0.4f, 1}}, {MARKER_SECONDS, {1.2f, 1.2f, 1}}}}})},
        {"SwipeUp", clip({fade, slide(SWIPE_TRAVEL)})},
        {"SwipeDown", clip({fade, slide(-SWIPE_TRAVEL)})},
    };
    // Each gesture is entered from Idle while its parameter is true and left when it turns false.
    // There is no direct way between gestures: going from Touch to SwipeUp needs Touch cleared
    // first, then passes through Idle. A parameter left true keeps its state.
    for (const char* state : {"Touch", "SwipeUp", "SwipeDown"}) {
        controller->transitions.push_back({"Idle", state, {{AnimatorCondition::Mode::If, state}}});
        controller->transitions.push_back(
            {state, "Idle", {{AnimatorCondition::Mode::IfNot, state}}});
    }
    marker->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
}

}  // namespace

GameObject* BuildLevelCanvas() {
    GameObject* canvasObject = GameObject::Create<engine::RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->uiScaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = REFERENCE_SCREEN;
    canvas->matchWidthOrHeight = 0.5f;
    // This has to come before any child is added, because AddHudContents and AddBuilderMenu copy
    // the canvas's size into their menus.
    canvas->FitToScreen();
    canvasObject->AddComponent<CoasterMenuManager>();
    engine::Transform* canvasTransform = canvasObject->transform();
    AddGameMenu(canvasTransform);
    // The HUD is found by the name AddGameMenu has just given it, and the result is used without a
    // test, so the two calls must keep this order and this name.
    AddHudContents(FindChildNamed(canvasTransform, "GameMenu")->gameObject());
    AddBuilderMenu(canvasTransform);
    AddRotateInstructions(canvasTransform);
    AddTouchMarker(canvasTransform);
    AddStageClearMenu(canvasTransform);
    AddCanvasPanels(canvasTransform);
    return canvasObject;
}

}  // namespace loopvard::scenes
