/*
 * Runs the settings panel: sliding it in, parking it, and keeping the music, sound and vibration
 * switches in step with the saved game values. Opening raises the parent canvas, refreshes the
 * switches and stops play time; MenuToInitialPosition undoes the first and last of these. A toggle
 * flips the stored flag, redraws its switch, tells the audio manager where there is something to
 * tell, and saves. The flags mean disabled, so true stands for the off picture. Start fits the
 * panel to the scene before parking it.
 */
#include "menus/SettingsMenuManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

// Looks at the direct parent only; a canvas further up isn't found and the caller gets null.
engine::Canvas* ParentCanvas(const engine::Transform* t) {
    const engine::Transform* parent = t->parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

void SettingsMenuManager::Start() {
    audioManager = FindInRoot<AudioManager>("Audio");
    const engine::Canvas* canvas = ParentCanvas(transform());
    canvasScale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "Background") {
            engine::AsRect(child)->SetSizeDelta(
                {static_cast<float>(engine::Screen::width()) / canvasScale,
                 static_cast<float>(engine::Screen::height()) / canvasScale});
        }
    }
    menuPanel = FindChildNamed(transform(), "Panel");
    engine::Transform* buttons = GetButtonContainerXform();
    const bool mainMenu = engine::Engine::Current().scenes().GetActiveScene().name() == "MainMenu";
    // The main menu needs no button that leads to it, so the button is hidden and the panel
    // shrinks by its place in the column.
    if (mainMenu && buttons != nullptr && menuPanel) {
        if (engine::Transform* back = buttons->Find("MainMenuButton")) {
            back->gameObject()->SetActive(false);
            const auto* group = buttons->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
            const float spacing = group != nullptr ? group->spacing : 0.0f;
            auto* panel = engine::AsRect(menuPanel);
            // Takes off the button's scaled height and one gap. A 900 unit panel with spacing 20
            // and a 120 unit button at scale 0.5 becomes 900 - (20 + 60) = 820.
            const float height =
                panel->sizeDelta().y -
                (spacing + engine::AsRect(back)->rect().height * back->localScale().y);
            panel->SetSizeDelta({panel->sizeDelta().x, height});
        }
    }
    // Parks the panel after the shrinking above, because the parked position is worked out from
    // the panel's height.
    MenuToInitialPosition();
}

void SettingsMenuManager::Update() {
    if (!animateMenu || !menuPanel) {
        return;
    }
    auto* panel = engine::AsRect(menuPanel);
    // MoveTowards doesn't overshoot, so a long frame ends at 0 instead of beyond it. Each frame
    // continues from the panel's actual position, not from a stored start.
    currentMenuLocation = engine::Mathf::MoveTowards(panel->anchoredPosition().y, 0.0f,
                                                     SLIDE_SPEED * engine::Time::deltaTime());
    panel->SetAnchoredPosition({0, currentMenuLocation});
}

void SettingsMenuManager::OpenSettingsMenu() {
    animateMenu = true;
    TurnBackgroundOn(true);
    MoveCanvasToFront(true);
    // The switches are read afresh at each opening, so they also show values that changed while
    // the panel was closed.
    if (const GameValues* values = GameValues::instance) {
        ShowSwitch(0, values->musicDisabled, musicOn, musicOff);
        ShowSwitch(1, values->soundDisabled, soundOn, soundOff);
        ShowSwitch(2, values->vibrationDisabled, vibrationOn, vibrationOff);
    }
    if (GameManager* session = GetGameManager()) {
        // The message box writes this same flag, so whichever of the two menus opens or closes
        // last decides whether play time runs.
        session->menuStoppingPlaytime = true;
    }
}

void SettingsMenuManager::MenuToInitialPosition() {
    TurnBackgroundOn(false);
    MoveCanvasToFront(false);
    animateMenu = false;
    if (menuPanel) {
        auto* panel = engine::AsRect(menuPanel);
        const float screen = static_cast<float>(engine::Screen::height()) / canvasScale;
        // Half the panel and half the screen below 0: a height of 820 and a screen of 1280 units
        // give -410 - 640 = -1050.
        panel->SetAnchoredPosition({0, -0.5f * panel->rect().height - 0.5f * screen});
    }
    if (GameManager* session = GetGameManager()) {
        session->menuStoppingPlaytime = false;
    }
}

// The index is the place of the switch under ToggleButtons: 0 music, 1 sound, 2 vibration.
// Reordering those children in the scene would make a switch show another one's state. The first
// child of a switch has to be its icon, while the button picture sits on the switch itself.
void SettingsMenuManager::ShowSwitch(int index, bool disabled, const engine::SpritePtr& on,
                                     const engine::SpritePtr& off) {
    engine::Transform* toggles = GetToggleButtonXform();
    engine::Transform* toggle = toggles != nullptr ? toggles->GetChild(index) : nullptr;
    if (toggle == nullptr) {
        return;
    }
    if (auto* background = toggle->gameObject()->GetComponent<engine::Image>()) {
        background->sprite = disabled ? blackWhiteButton : greenButton;
    }
    engine::Transform* iconObject = toggle->GetChild(0);
    if (auto* icon = iconObject != nullptr ? iconObject->gameObject()->GetComponent<engine::Image>()
                                           : nullptr) {
        icon->sprite = disabled ? off : on;
    }
}

void SettingsMenuManager::ToggleMusic() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    values->musicDisabled = !values->musicDisabled;
    ShowSwitch(0, values->musicDisabled, musicOn, musicOff);
    // The stored flag changes and is saved even without an audio manager; only the immediate
    // effect is missing then.
    if (audioManager) {
        values->musicDisabled ? audioManager->TurnOffMusic() : audioManager->TurnOnMusic(0.01f);
    }
    SaveSystem::SaveGameData(*values);
}

void SettingsMenuManager::ToggleSound() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    values->soundDisabled = !values->soundDisabled;
    ShowSwitch(1, values->soundDisabled, soundOn, soundOff);
    // Acts at once, so a click played right after this call already meets the new state;
    // SettingsButton relies on that order.
    if (audioManager) {
        values->soundDisabled ? audioManager->TurnOffSFX() : audioManager->TurnOnSFX(0.01f);
    }
    SaveSystem::SaveGameData(*values);
}

// There is no manager to inform here: the stored flag is the whole switch.
void SettingsMenuManager::ToggleVibration() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    values->vibrationDisabled = !values->vibrationDisabled;
    ShowSwitch(2, values->vibrationDisabled, vibrationOn, vibrationOff);
    SaveSystem::SaveGameData(*values);
}

// The order belongs to the parent canvas, so whatever else lies on that canvas moves to the front
// or back with the panel.
void SettingsMenuManager::MoveCanvasToFront(bool front) {
    if (engine::Canvas* canvas = ParentCanvas(transform())) {
        canvas->sortingOrder = front ? FRONT_SORTING_ORDER : BACK_SORTING_ORDER;
    }
}

void SettingsMenuManager::TurnBackgroundOn(bool on) {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "Background") {
            child->gameObject()->SetActive(on);
        }
    }
}

// This path and the one below are tied to the object names in the scene. After a renaming the
// lookup finds nothing, and the callers then skip their work without a message.
engine::Transform* SettingsMenuManager::GetButtonContainerXform() const {
    return transform()->Find("Panel/ButtonContainer");
}

engine::Transform* SettingsMenuManager::GetToggleButtonXform() const {
    return transform()->Find("Panel/ButtonContainer/ToggleButtons");
}

GameManager* SettingsMenuManager::GetGameManager() {
    return FindInRoot<GameManager>("RuntimeScripts");
}

}  // namespace loopvard
