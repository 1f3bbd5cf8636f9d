/*
 * Looks up the menu's parts and switches, tints and relabels them for the code that runs the ride
 * and the ride-complete menu. Awake stores the two managers found under "RuntimeScripts", then
 * Start parks the ride menu through CloseRideMenu. Children are found by path or name at call time
 * rather than cached, and a missing one is skipped. Update runs down the cooldown that is tested
 * before a test train is sent.
 */
#include "builder/BuilderMenuManager.h"

#include <cmath>

#include "builder/BuildManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"

namespace loopvard {

namespace {

constexpr const char* kRideButton = "UpperRightButtonContainer/LaunchCoasterButton";
// The four groups a ride hides; the Ride/Stop button's container stays.
constexpr std::array<const char*, 4> kBuilderGroups = {
    "UpperCenterContainer", "LowerLeftButtonContainer", "LowerRightContainer",
    "UpperLeftButtonContainer"};

// Accepts null, so callers can pass the result of Find directly; an object without a Graphic keeps
// its colour.
void Tint(engine::Transform* object, engine::Color32 color) {
    if (object == nullptr) {
        return;
    }
    if (auto* graphic = object->gameObject()->GetComponent<engine::Graphic>()) {
        graphic->color = color;
    }
}

}  // namespace

void BuilderMenuManager::Awake() {
    buildManager = FindInRoot<BuildManager>("RuntimeScripts");
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
}

void BuilderMenuManager::Start() {
    CloseRideMenu();
}

void BuilderMenuManager::Update() {
    // Falls below zero without a clamp, because a launch only asks whether the value is above 0.
    // Set to 1.5, it allows the next train after three frames of 0.5 s.
    coasterLaunchCooldown -= engine::Time::deltaTime();
}

engine::Transform* BuilderMenuManager::Child(std::string_view path) const {
    return transform()->Find(path);
}

// Dividing pixels by this gives canvas units: 1920 pixels at scale 2 are 960 units. Without a
// canvas the factor 1 leaves pixel values unchanged.
float BuilderMenuManager::CanvasScale() const {
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

void BuilderMenuManager::EnableRideButton(bool enable) {
    engine::Transform* button = Child(kRideButton);
    if (button == nullptr) {
        return;
    }
    if (auto* press = button->gameObject()->GetComponent<engine::Button>()) {
        press->interactable = enable;
    }
    const engine::Color32 color = enable ? enabledColor : disabledColor;
    Tint(button->Find("Icon"), color);
    Tint(button->Find("ButtonDescription"), color);
}

void BuilderMenuManager::EnableMessagePanelButton(bool enable) {
    engine::Transform* panel = Child("UpperCenterContainer/BuilderMessageContainer");
    auto* press = panel != nullptr
                      ? panel->gameObject()->GetComponentInChildren<engine::Button>(true)
                      : nullptr;
    if (press != nullptr) {
        press->interactable = enable;
    }
}

void BuilderMenuManager::ChangeRideButton(const std::string& buttonType) {
    engine::Transform* button = Child(kRideButton);
    // An unknown type leaves before anything is changed, so icon and label cannot disagree. The
    // match is case-sensitive.
    if (button == nullptr || (buttonType != "Stop" && buttonType != "Ride")) {
        return;
    }
    const bool stop = buttonType == "Stop";
    if (auto* icon = engine::AsRect(button->Find("Icon"))) {
        // The two sprites need their own offset and scale, so position, scale and sprite have to
        // change together.
        icon->SetAnchoredPosition(stop ? engine::Vector2{0, 10} : engine::Vector2{10, 11.1f});
        const float scale = stop ? 0.37f : 0.45f;
        icon->SetLocalScale({scale, scale, 1});
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            image->sprite = stop ? stopCoasterIcon : playCoasterIcon;
        }
    }
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->text = stop ? "STOP" : "RIDE!";
    }
}

// Compares direct children only, by exact name. "UpperCenterContainer" comes back only through
// this method, since CloseRideMenu does not reactivate it.
void BuilderMenuManager::ShowMenuButtons(bool show) {
    for (engine::Transform* child : transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (std::find(kBuilderGroups.begin(), kBuilderGroups.end(), name) != kBuilderGroups.end()) {
            child->gameObject()->SetActive(show);
        }
    }
}

void BuilderMenuManager::EnableRateButton(bool enable) {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != "RateButtonContainer") {
            continue;
        }
        // Only the button is switched; its container keeps its own active state.
        if (engine::Transform* button = FindChildNamed(child, "RateButton")) {
            button->gameObject()->SetActive(enable);
        }
    }
}

// The limit is exclusive and absolute: 1.0 and 1.005 match, 1.0 and 1.02 do not.
bool BuilderMenuManager::FloatsSameValue(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

CoasterMenuManager* BuilderMenuManager::GetCoasterMenuManager() const {
    return FindInRoot<CoasterMenuManager>("Canvas");
}

// Gives null when the canvas, the "MessageMenu" child or its component is missing, so callers have
// to test the result.
MessageMenuManager* BuilderMenuManager::GetMessageMenuManager() const {
    engine::GameObject* canvas = FindRootObject("Canvas");
    engine::Transform* box =
        canvas != nullptr ? FindChildNamed(canvas->transform(), "MessageMenu") : nullptr;
    return box != nullptr ? box->gameObject()->GetComponent<MessageMenuManager>() : nullptr;
}

}  // namespace loopvard
