/*
 * Presents one catalogue message at a time in a sliding panel. ShowMessage drives the path: it
 * parks the panel off screen, restores a default layout, lets ApplyRow lay the catalogue row over
 * it and sets animateMenu, which Update turns into movement. MessageMenuToInitialPosition is both
 * the closing step and the first step of a new message. The key stays in messageType, where
 * YesPress reads which question is being answered. Start has to come before the first message,
 * because it finds the panel and the canvas scale that the other steps use.
 */
#include "menus/MessageMenuManager.h"

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageCatalogue.h"
#include "services/AudioManager.h"
#include "shop/IronSourceManager.h"

namespace loopvard {

namespace {

// The layout that ShowMessage restores before a row is applied, so that a size or position from
// the previous message doesn't leak into the next.
constexpr int RESET_FONT_SIZE = 48;
constexpr engine::Vector2 RESET_PANEL_SIZE{700, 500};
constexpr engine::Vector2 RESET_MESSAGE_AT{0, -105};
constexpr engine::Vector2 RESET_BUTTONS_AT{0, -211};
constexpr engine::Vector2 RESET_CLOSE_AT{240, 0};

engine::RectTransform* Rect(engine::Transform* t) {
    return t != nullptr ? engine::AsRect(t) : nullptr;
}

// A null target is skipped quietly, which lets callers pass the result of a lookup without testing
// it.
void Place(engine::Transform* t, engine::Vector2 at) {
    if (auto* rect = Rect(t)) {
        rect->SetAnchoredPosition(at);
    }
}

}  // namespace

GameManager* MessageMenuManager::GetGameManager() {
    return FindInRoot<GameManager>("RuntimeScripts");
}

void MessageMenuManager::Awake() {
    // The dump callback can be called after this component is gone, so it holds a handle and tests
    // it; a dead box reports an empty key and not open.
    const engine::Handle<MessageMenuManager> self = this;
    engine::Engine::Current().stateDump().Add("messageBox", [self] {
        engine::JsonValue v = engine::JsonValue::MakeObject();
        v.Set("key", self ? self->messageType : std::string());
        v.Set("open", self && self->animateMenu);
        return v;
    });
}

void MessageMenuManager::Start() {
    engine::Transform* parent = transform()->parent();
    const auto* canvas =
        parent != nullptr ? parent->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    // Screen sizes are in pixels and panel sizes in canvas units, and dividing by this scale
    // converts one to the other: 1080 pixels at scale 1.5 are 720 units. Without a parent canvas
    // the two count as equal.
    canvasScale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    if (auto* background = Rect(FindChildNamed(transform(), "Background"))) {
        background->SetSizeDelta({static_cast<float>(engine::Screen::width()) / canvasScale,
                                  static_cast<float>(engine::Screen::height()) / canvasScale});
    }
    menuPanel = FindChildNamed(transform(), "Panel");
    EnableAddHintsButton(false);
    // Comes last because parking the panel needs both menuPanel and canvasScale.
    MessageMenuToInitialPosition();
}

void MessageMenuManager::Update() {
    auto* panel = Rect(menuPanel);
    if (!animateMenu || panel == nullptr) {
        return;
    }
    // The step is limited by the distance left, so the panel stops exactly at 0. At 60 frames per
    // second a step is 7500 / 60 = 125 units, and a start at -890 takes eight frames. animateMenu
    // stays true after arrival, which is why it also serves as the open state in the dump.
    currentMenuLocation = engine::Mathf::MoveTowards(panel->anchoredPosition().y, 0.0f,
                                                     SLIDE_SPEED * engine::Time::deltaTime());
    panel->SetAnchoredPosition({0, currentMenuLocation});
}

void MessageMenuManager::ShowMessage(const std::string& message) {
    engine::Log::Info("Resetting Menu");
    // Has to precede the flag below: parking the panel clears menuStoppingPlaytime, so in the
    // reverse order play time would run on behind the box.
    MessageMenuToInitialPosition();
    if (GameManager* session = GetGameManager()) {
        session->menuStoppingPlaytime = true;
    }
    messageType = message;
    // Reset for each showing, so a second box with the same key starts unacknowledged too.
    ticketBoxAcknowledged = false;
    engine::Transform* panel = menuPanel;
    if (panel == nullptr) {
        return;
    }
    engine::Transform* container = panel->Find("MessageContainer");
    engine::Transform* images = panel->Find("Images");
    engine::Transform* text = container != nullptr ? container->Find("Message") : nullptr;
    if (text != nullptr) {
        // A row without text hides this object and a row may change its font size, so both are
        // restored here.
        text->gameObject()->SetActive(true);
        if (auto* label = text->gameObject()->GetComponent<engine::Text>()) {
            label->fontSize = RESET_FONT_SIZE;
        }
    }
    Rect(panel)->SetSizeDelta(RESET_PANEL_SIZE);
    Place(text, RESET_MESSAGE_AT);
    Place(container != nullptr ? container->Find("Buttons") : nullptr, RESET_BUTTONS_AT);
    Place(container != nullptr ? container->Find("CloseMenuButton") : nullptr, RESET_CLOSE_AT);
    Place(images, {0, 0});
    TurnOffAllImagesAndButtons();
    engine::Log::Info("Showing message: " + message);

    if (const MessageRow* row = FindMessage(message)) {
        ApplyRow(*row, container, images);
    } else {
        // A key outside the catalogue: an empty box that the close button leaves.
        engine::Log::Warning("No message of the key \"" + message + "\"");
        if (text != nullptr) {
            text->gameObject()->GetComponent<engine::Text>()->text.clear();
        }
        if (engine::Transform* close = container->Find("CloseMenuButton")) {
            close->gameObject()->SetActive(true);
        }
    }
    TurnBackgroundOn(true);
    animateMenu = true;
    engine::Log::Info("Message showing");
}

// Lays one row over the defaults that ShowMessage has just set. An optional field that is unset
// leaves its default alone: a row with no panelSize keeps 700 by 500. Calling this without that
// reset would keep leftovers of the message before.
void MessageMenuManager::ApplyRow(const MessageRow& row, engine::Transform* container,
                                  engine::Transform* images) {
    engine::Transform* text = container->Find("Message");
    engine::Transform* buttons = container->Find("Buttons");
    if (row.text) {
        text->gameObject()->GetComponent<engine::Text>()->text = std::string(*row.text);
    } else {
        text->gameObject()->SetActive(false);
    }
    if (row.fontSize) {
        text->gameObject()->GetComponent<engine::Text>()->fontSize = *row.fontSize;
    }
    // The close button lies beside the Buttons group, not in it, so TurnOffAllImagesAndButtons
    // doesn't reach it and the row has to set it both ways.
    if (engine::Transform* close = container->Find("CloseMenuButton")) {
        close->gameObject()->SetActive(row.closeShown);
    }
    if (!row.buttonSet.empty()) {
        EnableButton(buttons, std::string(row.buttonSet));
    }
    if (!row.picture.empty()) {
        ShowImage(images, std::string(row.picture));
    }
    if (row.panelSize) {
        Rect(menuPanel)->SetSizeDelta(*row.panelSize);
    }
    if (row.buttonsAt) {
        Place(buttons, *row.buttonsAt);
    }
    if (row.imagesAt) {
        Place(images, *row.imagesAt);
    }
    // Unlike the optional positions, messageY is applied for every row and replaces the default
    // height of the text.
    Place(text, {0, row.messageY});
    switch (row.extra) {
        case MessageExtra::None:
            break;
        case MessageExtra::HintsVideoState: {
            const IronSourceManager* ads = IronSourceManager::ironSourceInstance;
            // Availability is read once, as the box opens; an ad that becomes ready later doesn't
            // enable the button by itself.
            EnableAddHintsButton(ads != nullptr && ads->RewardAdAvailable());
            break;
        }
        case MessageExtra::WorldUnlockedSound:
            if (auto* audio = FindInRoot<AudioManager>("Audio")) {
                audio->PlayWorldUnlocked();
            }
            break;
        case MessageExtra::TicketPanel:
            UpdateTicketUI(buttons, false);
            break;
        case MessageExtra::CreatorsNewLoad:
            SetupCreatorsMenu(buttons, "NewLoad");
            break;
        case MessageExtra::CreatorsNewSaveLoad:
            SetupCreatorsMenu(buttons, "NewSaveLoad");
            break;
    }
}

void MessageMenuManager::MessageMenuToInitialPosition() {
    TurnBackgroundOn(false);
    animateMenu = false;
    if (auto* panel = Rect(menuPanel)) {
        const float screen = static_cast<float>(engine::Screen::height()) / canvasScale;
        // Half the panel plus half the screen below the resting place at 0. A 500 unit panel on a
        // screen of 1920 pixels at scale 1.5, which is 1280 units, goes to -250 - 640 = -890.
        panel->SetAnchoredPosition({0, -panel->rect().height / 2.0f - screen / 2.0f});
    }
    TurnOffAllImagesAndButtons();
    if (GameManager* session = GetGameManager()) {
        session->menuStoppingPlaytime = false;
    }
}

// The text is taken by value because the routine resumes after its caller has returned; a
// reference to a temporary string would dangle by then.
engine::Routine MessageMenuManager::ShowDelayedMessage(std::string message, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    ShowMessage(message);
}

void MessageMenuManager::ShowTutorialCompleteMessage() {
    StartRoutine(ShowDelayedMessage("TutorialComplete", 2.0f));
}

// Sets the click state and the tint together, so the button never looks enabled while it ignores
// presses. It searches the children by name and does nothing if the button isn't there.
void MessageMenuManager::EnableAddHintsButton(bool enable) {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != "Panel") {
            continue;
        }
        engine::Transform* hint = child->Find("MessageContainer/Buttons/HintAdButton");
        if (hint == nullptr) {
            continue;
        }
        if (auto* button = hint->gameObject()->GetComponent<engine::Button>()) {
            button->interactable = enable;
        }
        for (auto* image : hint->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
            image->color = enable ? engine::Color(enabledColor) : engine::Color(disabledColor);
        }
    }
}

void MessageMenuManager::AddHintsButtonPress() {
    if (IronSourceManager* ads = IronSourceManager::ironSourceInstance) {
        // Named before the video starts, so the reward is already set while the ad runs.
        ads->reward = "Hints";
        ads->ShowRewardedVideo();
    }
}

// The answer depends on the key of the latest message; keys other than these two do nothing. The
// box isn't closed here.
void MessageMenuManager::YesPress() {
    if (messageType == "ConfirmSaveOverwrite") {
        if (auto* slots = FindInAnyRoot<BuilderSaveLoadMenu>()) {
            slots->ConfirmSave();
        }
    } else if (messageType == "ConfirmMainMenu") {
        // Asked by the load menu: the answer loads its slot, not the main menu.
        auto* slots = FindInAnyRoot<BuilderSaveLoadMenu>();
        // Two places ask this question with the same key, and the pending slot tells them apart:
        // slot 2 leads to ConfirmLoad, while 0 means that the settings panel asked and the main
        // menu is loaded.
        if (slots != nullptr && slots->potentialLoadSlotNum != 0) {
            slots->ConfirmLoad();
        } else {
            StartRoutine(LoadMainMenuFromCreatorsPlace(0.0f));
        }
    }
}

void MessageMenuManager::OkButtonPress() {
    HandleDifficultyMessages();
}

void MessageMenuManager::PlayCoinParticles() {
    if (auto* burst = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
        burst->Play();
    }
}

void MessageMenuManager::TurnBackgroundOn(bool on) {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "Background") {
            child->gameObject()->SetActive(on);
        }
    }
}

// Hides the entries of both groups but leaves the groups themselves active, so switching on a
// single entry later is enough to show it. The message text and the close button are untouched.
void MessageMenuManager::TurnOffAllImagesAndButtons() {
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() != "Panel") {
            continue;
        }
        for (const char* part : {"Images", "MessageContainer/Buttons"}) {
            if (engine::Transform* group = child->Find(part)) {
                for (engine::Transform* item : group->children()) {
                    item->gameObject()->SetActive(false);
                }
            }
        }
    }
}

// Only switches on, by exact name. Buttons of an earlier message vanish because
// TurnOffAllImagesAndButtons ran before.
void MessageMenuManager::EnableButton(engine::Transform* buttonContainer,
                                      const std::string& buttonName) {
    if (buttonContainer == nullptr) {
        return;
    }
    for (engine::Transform* child : buttonContainer->children()) {
        if (child->gameObject()->name() == buttonName) {
            child->gameObject()->SetActive(true);
        }
    }
}

// Sets each picture on or off by a partial name match, so one text can show several pictures
// together and hides the rest in the same pass.
void MessageMenuManager::ShowImage(engine::Transform* images,
                                   const std::string& imageStringContains) {
    if (images == nullptr) {
        return;
    }
    for (engine::Transform* child : images->children()) {
        child->gameObject()->SetActive(NameContains(child->gameObject(), imageStringContains));
    }
}

}  // namespace loopvard
