/*
 * Slides the rate panel in and parks it again below the screen. OpenRatingMenu only sets
 * animateMenu and shows the background; Update then moves the panel frame by frame until it rests
 * at 0. Start measures the canvas scale and finds the panel before parking it, since the parked
 * position depends on both.
 */
#include "menus/RatingMenuManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

void RatingMenuManager::Awake() {
    // The callback tests this handle, so a dump taken after the component is gone reports the
    // panel as closed.
    const engine::Handle<RatingMenuManager> self = this;
    engine::Engine::Current().stateDump().Add(
        "ratingMenuOpen", [self] { return engine::JsonValue(self && self->animateMenu); });
}

void RatingMenuManager::Start() {
    const engine::Transform* parent = transform()->parent();
    const auto* canvas =
        parent != nullptr ? parent->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    canvasScale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "Background") {
            engine::AsRect(child)->SetSizeDelta(
                {static_cast<float>(engine::Screen::width()) / canvasScale,
                 static_cast<float>(engine::Screen::height()) / canvasScale});
        }
    }
    menuPanel = FindChildNamed(transform(), "Panel");
    RatingsMenuToInitialPosition();
}

void RatingMenuManager::Update() {
    if (!animateMenu || !menuPanel) {
        return;
    }
    auto* panel = engine::AsRect(menuPanel);
    currentMenuLocation = engine::Mathf::MoveTowards(panel->anchoredPosition().y, 0.0f,
                                                     SLIDE_SPEED * engine::Time::deltaTime());
    panel->SetAnchoredPosition({0, currentMenuLocation});
}

void RatingMenuManager::RatingsMenuToInitialPosition() {
    TurnBackgroundOn(false);
    animateMenu = false;
    if (menuPanel) {
        auto* panel = engine::AsRect(menuPanel);
        const float screen = static_cast<float>(engine::Screen::height()) / canvasScale;
        // Puts the panel just under the screen. With a height of 600 and a screen of 2000 pixels
        // at scale 2, which is 1000 units, y is -300 - 500 = -800.
        panel->SetAnchoredPosition({0, -panel->rect().height / 2.0f - screen / 2.0f});
    }
}

void RatingMenuManager::OpenRatingMenu() {
    animateMenu = true;
    TurnBackgroundOn(true);
    if (GameValues* values = GameValues::instance) {
        // The time counts from the opening, whatever the player then answers, and is saved at
        // once. Without game values the panel still opens, but no time is kept.
        values->lastTimeReviewRequested = engine::Time::Now();
        SaveSystem::SaveGameData(*values);
    }
}

void RatingMenuManager::TurnBackgroundOn(bool on) {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "Background") {
            child->gameObject()->SetActive(on);
        }
    }
}

}  // namespace loopvard
