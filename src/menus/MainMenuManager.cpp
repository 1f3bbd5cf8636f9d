/*
 * Runs the main menu from loading the save to opening a world. Awake finds the canvas and its
 * scale, Start loads the player state and, once per run of the game, starts FirstLoad, and Update
 * builds the layout and level pages a few frames later. From then on TurnOnPanel switches between
 * the world choice and the level panels and sets activePanel, on which paging depends. A world
 * press is kept in worldUnlockMenuBeingShown, so that the message box and the delayed opening act
 * on the same world.
 */
#include "menus/MainMenuManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "level/SceneLookup.h"
#include "menus/LevelMessageManager.h"
#include "menus/LevelScroll.h"
#include "menus/MessageMenuButton.h"
#include "menus/MessageMenuManager.h"
#include "menus/WorldLoader.h"
#include "menus/WorldSelectButton.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/GameValues.h"
#include "state/LoadGame.h"
#include "state/SaveSystem.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

constexpr int TARGET_FRAME_RATE = 60;
// The layout waits for this frame count, so the canvas has been through some frames before it is
// measured.
constexpr int LAYOUT_FRAME = 2;
// The first start waits for remote configuration this long at least and at most.
constexpr float FIRST_LOAD_MIN_SECONDS = 0.5f;
constexpr float FIRST_LOAD_MAX_SECONDS = 2.5f;
constexpr float OPEN_AFTER_UNLOCK_SECONDS = 1.0f;
// The scroll view between "LogoAndWorldContainer" and the world buttons.
constexpr const char* WORLD_SCROLL_VIEW = "WorldScrollView";

bool RemoteConfigFetched() {
    const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    return firebase != nullptr && firebase->remoteConfigFetched;
}

// "tutorial_skip_main_menu", on until remote configuration says otherwise.
bool SkipMainMenu() {
    // Without a fetched configuration the answer is true, so a new player who is offline goes
    // straight into a level.
    FirebaseManager* firebase = FirebaseManager::firebaseInstance;
    if (firebase == nullptr || !firebase->remoteConfigFetched) {
        return true;
    }
    const auto* remote = firebase->GetComponent<FirebaseRemoteConfig>();
    return remote == nullptr || remote->GetRemoteConfigBoolValue("tutorial_skip_main_menu");
}

void SetSize(engine::Transform* t, engine::Vector2 size) {
    if (auto* rect = engine::AsRect(t)) {
        rect->SetSizeDelta(size);
    }
}

void SetActiveChild(engine::Transform* parent, const char* name, bool active) {
    if (engine::Transform* child = FindChildNamed(parent, name)) {
        child->gameObject()->SetActive(active);
    }
}

}  // namespace

// The layout code divides by canvasScale, so it has to be read here, before Update starts the
// layout.
void MainMenuManager::Awake() {
    if (engine::GameObject* canvas = FindRootObject("Canvas")) {
        canvasTransform = canvas->transform();
        if (const auto* c = canvas->GetComponent<engine::Canvas>()) {
            canvasScale = c->scaleFactor();
        }
    }
}

void MainMenuManager::Start() {
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    // Comes before FirstLoad, which counts beaten levels in the loaded player state.
    LoadGame();
    if (VolatileGameValues::firstload) {
        // The flag outlives this object, so coming back to the menu from a level doesn't run the
        // first start again.
        VolatileGameValues::firstload = false;
        StartRoutine(FirstLoad());
    }
}

void MainMenuManager::Update() {
    // Runs once, and in this order: LayoutPass sets topPanelHeight, which SetUpMenus subtracts
    // from the pages' room, and TurnOnPanel hides the level panels after their sizes have been
    // read.
    if (calcScreenValues == LAYOUT_FRAME) {
        LayoutPass();
        SetUpMenus();
        TurnOnPanel("MainMenuContainer");
        UpdateWorldSelectButtons();
    }
    // Stops one past LAYOUT_FRAME, so the build above can't run again.
    if (calcScreenValues <= LAYOUT_FRAME) {
        ++calcScreenValues;
    }
}

int MainMenuManager::LoadGame() {
    auto* loader = FindInRoot<loopvard::LoadGame>("RuntimeScripts");
    return loader != nullptr ? loader->LoadGameData() : 0;
}

// Sends a new player straight into the next of the first three Easy levels, or shows the menu. It
// first waits for the remote configuration, which can turn the direct start off.
engine::Routine MainMenuManager::FirstLoad() {
    int beaten = 0;
    if (const GameValues* values = GameValues::instance) {
        for (const StarEntry& entry : values->seaSideLevelStars) {
            // Counts entries for world 1, Easy, levels 1 to 3, so a player who has beaten them all
            // has 3.
            if (entry[0] == 1 && entry[1] >= 1 && entry[1] <= 3) {
                ++beaten;
            }
        }
    }
    engine::GameObject* loadingRoot = FindRootObject("LoadingScreenCanvas");
    engine::GameObject* audioRoot = FindRootObject("Audio");
    // Kept as handles and tested again after the wait, because the routine runs over several
    // frames.
    engine::Handle<WorldLoader> loader =
        loadingRoot != nullptr ? loadingRoot->GetComponent<WorldLoader>() : nullptr;
    engine::Handle<AudioManager> audio =
        audioRoot != nullptr ? audioRoot->GetComponent<AudioManager>() : nullptr;
    if (loader) {
        loader->SetLoadingBarToPixelValue(WorldLoader::startBarWidth);
    }
    float elapsed = 0.0f;
    // A configuration fetched after 0.1 seconds still waits until 0.5; one that doesn't arrive is
    // given up after 2.5, and SkipMainMenu then falls back to true.
    while (!RemoteConfigFetched() || elapsed < FIRST_LOAD_MIN_SECONDS) {
        elapsed += engine::Time::deltaTime();
        if (elapsed > FIRST_LOAD_MAX_SECONDS) {
            break;
        }
        co_await engine::NextFrame{};
    }
    const bool showMenu = beaten > 2 || !SkipMainMenu();
    if (!showMenu) {
        if (loader) {
            loader->SetLoadingAlphaTo(1.0f);
            // With one level beaten this starts level 2. At most 2 are beaten here, so the level
            // stays within 1 to 3.
            loader->LoadWorld(1, 1, beaten + 1, true);
        }
        engine::Log::Info("Loading World from MainMenu");
        co_return;
    }
    if (loader) {
        loader->PlayFirstLoadingScreen();
    }
    if (audio && audio->menuBackgroundMusic) {
        audio->menuBackgroundMusic->Play();
    }
    // Reached by a new player just when the configuration turns the direct start off; the first
    // world button then sways.
    if (beaten <= 2) {
        engine::Transform* content = WorldButtonsContent();
        engine::Transform* first = content != nullptr ? content->GetChild(0) : nullptr;
        auto* sway = first != nullptr ? first->GetComponent<engine::Animator>() : nullptr;
        if (sway != nullptr) {
            sway->SetBool("Sway", true);
        }
    }
}

// Sizes are in canvas units: a screen 1080 pixels wide at scale 2 is 540 wide here.
void MainMenuManager::LayoutPass() {
    const float width = static_cast<float>(engine::Screen::width()) / canvasScale;
    const float height = static_cast<float>(engine::Screen::height()) / canvasScale;
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (root->name() != "Canvas") {
            continue;
        }
        for (engine::Transform* child : root->transform()->children()) {
            const std::string& name = child->gameObject()->name();
            if (name == "MainMenuContainer") {
                SetSize(child, {width, height});
                if (engine::Transform* view =
                        child->Find(std::string("LogoAndWorldContainer/") + WORLD_SCROLL_VIEW)) {
                    SetSize(view, {width, height});
                }
            } else if (name == "TopPanel") {
                LayOutTopPanel(child);
            }
        }
    }
}

void MainMenuManager::LayOutTopPanel(engine::Transform* topPanel) {
    const float width = static_cast<float>(engine::Screen::width()) / canvasScale;
    engine::Canvas::ForceUpdateCanvases();
    float barHeight = 0.0f;
    if (engine::Transform* bar = FindChildNamed(topPanel, "TopPanelButtonContainer")) {
        auto* barRect = engine::AsRect(bar);
        barRect->SetSizeDelta({width, barRect->sizeDelta().y});
        float sum = 0.0f;
        for (engine::Transform* element : bar->children()) {
            if (auto* rect = engine::AsRect(element)) {
                sum += rect->rect().width;
            }
        }
        if (auto* group = bar->GetComponent<engine::HorizontalLayoutGroup>()) {
            if (sum < width) {
                // Half the spare width becomes the gap, which fills the bar when three elements
                // leave two gaps. A width of 1000 with elements of 701 gives 149.5, cut to 149 so
                // that they still fit.
                group->spacing = std::trunc((width - sum) * 0.5f);
            } else {
                engine::Log::Warning("BAD: Banner elements exceed width!");
            }
        }
        barHeight = barRect->rect().height;
    }
    const engine::Rect safe = engine::Screen::safeArea();
    // Adds the inset above the safe area. On a 2000-pixel screen with a safe height of 1850
    // starting at 50, 100 pixels remain at the top, or 50 units at scale 2.
    topPanelHeight =
        barHeight +
        (static_cast<float>(engine::Screen::height()) - safe.height - safe.y) / canvasScale;
    if (auto* rect = engine::AsRect(topPanel)) {
        rect->SetSizeDelta({width, topPanelHeight});
        rect->SetAnchoredPosition({0, 0});
    }
}

// Leaves two children of the canvas active, the named panel and its partner, and hides the others.
// A new top-level object on the canvas is therefore switched off unless it bears one of these
// names.
void MainMenuManager::TurnOnPanel(const std::string& panelToEnable) {
    if (!canvasTransform) {
        return;
    }
    const bool worldChoice = panelToEnable == "MainMenuContainer";
    const std::string partner = worldChoice ? "NoTopPanel" : "TopPanel";
    if (!worldChoice) {
        ChangeTopPanelName(panelToEnable);
    }
    int index = 0;
    for (engine::Transform* child : canvasTransform->children()) {
        const std::string& name = child->gameObject()->name();
        child->gameObject()->SetActive(name == panelToEnable || name == partner);
        if (name == panelToEnable) {
            // Stored as a child index because the paging methods fetch the panel with GetChild.
            activePanel = index;
            if (!worldChoice) {
                // The panel was switched on just above, so the search finds its strip, and the
                // tabs can match the page it rests on.
                if (const auto* scroll = child->GetComponentInChildren<LevelScroll>()) {
                    SetDifficultyText(scroll->currentPage);
                }
            }
        }
        ++index;
    }
    // Comes after the switch, so notices on the newly shown panel are active when they are looked
    // up.
    for (LevelMessageManager* notice :
         canvasTransform->GetComponentsInChildren<LevelMessageManager>()) {
        notice->UpdateMessages();
    }
}

void MainMenuManager::ChangeTopPanelName(const std::string& panelName) {
    if (!canvasTransform) {
        return;
    }
    engine::Transform* title = canvasTransform->Find(
        "TopPanel/TopPanelButtonContainer/CenterContainer/WorldTitleContainer");
    // The bar is still hidden when a panel's title is set.
    auto* label = title != nullptr ? title->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label != nullptr) {
        // A name without "Pirates" gets the other title, so a further world panel needs its own
        // case here.
        label->text =
            panelName.find("Pirates") != std::string::npos ? "Pirates Cove" : "Seaside Park";
    }
}

engine::Transform* MainMenuManager::WorldButtonsContent() const {
    if (!canvasTransform) {
        return nullptr;
    }
    return canvasTransform->Find(std::string("MainMenuContainer/LogoAndWorldContainer/") +
                                 WORLD_SCROLL_VIEW + "/Content");
}

void MainMenuManager::UpdateWorldSelectButtons() {
    if (engine::Transform* content = WorldButtonsContent()) {
        for (engine::Transform* button : content->children()) {
            EnableWorldButton(button);
        }
    }
}

// Shows a world as open whatever the player state says. The first visit to a world other than 1 is
// held up in WorldButtonPress instead.
void MainMenuManager::EnableWorldButton(engine::Transform* worldSelectButton) {
    if (auto* button = worldSelectButton->GetComponent<engine::Button>()) {
        button->interactable = true;
    }
    SetActiveChild(worldSelectButton, "WorldStarCountContainer", true);
    SetActiveChild(worldSelectButton, "UnlockStarCountContainer", false);
    SetActiveChild(worldSelectButton, "LockIcon", false);
    if (engine::Transform* icon = FindChildNamed(worldSelectButton, "ParkIcon")) {
        if (auto* picture = icon->GetComponent<engine::Image>()) {
            picture->color = engine::Color(unlockedColor);
        }
    }
}

// Matches the number stored on the button, so the order of the buttons doesn't matter. Null when
// there is no list or no match.
engine::Transform* MainMenuManager::FindWorldButtonByNumber(engine::Transform* worldButtons,
                                                            int worldNumber) {
    if (worldButtons == nullptr) {
        return nullptr;
    }
    for (engine::Transform* button : worldButtons->children()) {
        const auto* select = button->GetComponent<WorldSelectButton>();
        if (select != nullptr && select->worldSelectButtonNumber == worldNumber) {
            return button;
        }
    }
    return nullptr;
}

void MainMenuManager::WorldButtonPress(int worldNumber) {
    worldUnlockMenuBeingShown = worldNumber;
    GameValues* values = GameValues::instance;
    // World 1 opens at once. Another world shows its own message, such as "UnlockWorld2", until
    // its number is recorded; without player state it opens directly.
    if (worldNumber != 1 && values != nullptr &&
        std::find(values->worldUnlockMessageShown.begin(), values->worldUnlockMessageShown.end(),
                  worldNumber) == values->worldUnlockMessageShown.end()) {
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("UnlockWorld" + std::to_string(worldNumber));
        }
        return;
    }
    OpenLevelSelect(worldNumber);
}

void MainMenuManager::OpenLevelSelect(int worldNumber) {
    // World 3 has no level panel and answers with a message.
    if (worldNumber == 3) {
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("CreatorsPlaceOpen");
        }
    } else if (worldNumber == 2) {
        TurnOnPanel("PiratesBayContainer");
        ShowSettingsAndStoresButtons(false);
    } else if (worldNumber == 1) {
        TurnOnPanel("SeasideParkContainer");
        ShowSettingsAndStoresButtons(false);
    }
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    auto& open = values->worldUnlockMessageShown;
    // Adds a world on its first opening. After WorldUnlocked the number is already there, so the
    // list gets no duplicate and nothing is saved twice.
    if (std::find(open.begin(), open.end(), worldNumber) == open.end()) {
        open.push_back(worldNumber);
        SaveSystem::SaveGameData(*values);
    }
}

// Relies on WorldButtonPress having set the world number. The unlock is saved before the particles
// and the delay, so quitting in between doesn't lose it.
void MainMenuManager::WorldUnlocked(MessageMenuButton& messageMenuButton) {
    if (GameValues* values = GameValues::instance) {
        values->worldUnlockMessageShown.push_back(worldUnlockMenuBeingShown);
        SaveSystem::SaveGameData(*values);
    }
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->WorldUnlocked(worldUnlockMenuBeingShown);
    }
    messageMenuButton.PlayUnlockParticles();
    StartRoutine(OpenLevelSelectWithDelay());
}

engine::Routine MainMenuManager::OpenLevelSelectWithDelay() {
    // Gives the particles time to show before the box is put away and the world opens.
    co_await engine::WaitForSeconds{OPEN_AFTER_UNLOCK_SECONDS};
    if (MessageMenuManager* box = GetMessageMenuManager()) {
        box->MessageMenuToInitialPosition();
    }
    OpenLevelSelect(worldUnlockMenuBeingShown);
}

MessageMenuManager* MainMenuManager::GetMessageMenuManager() const {
    return FindInRoot<MessageMenuManager>("MessageMenuCanvas");
}

// OpenLevelSelect hides these two canvases for a level panel, and HomeButtonPressed brings them
// back.
void MainMenuManager::ShowSettingsAndStoresButtons(bool show) {
    for (const char* name : {"SettingsCanvas", "Shop&CustomMenus"}) {
        if (engine::GameObject* root = FindRootObject(name)) {
            root->SetActive(show);
        }
    }
}

void MainMenuManager::HomeButtonPressed() {
    TurnOnPanel("MainMenuContainer");
    ShowSettingsAndStoresButtons(true);
}

}  // namespace loopvard
