/*
 * Opens and closes the shop's menus behind a fade and pays out rewarded videos. OpenMenu and
 * CloseMenus share one shape: CoverScreen fades the cover to opaque, the children are switched
 * behind it, and a second loop fades it out under the same step count. Opening sets the game's
 * menuStoppingPlaytime at once, while closing clears it only after the cover has gone. A paid
 * video raises and saves playerCoins first, and RollCoinsUp then animates the counter towards that
 * balance.
 */
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "shop/AdForCoinsButton.h"
#include "shop/IronSourceManager.h"
#include "shop/ShopManager.h"
#include "shop/ShopScroll.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

// The fade cover's alpha moves 510 a second: half a second each way.
constexpr float FADE_SPEED = 510.0f;
constexpr int MAX_FADE_STEPS = 1000;
constexpr int MAX_ROLL_STEPS = 1000;
// The track dust plays once the uncovering cover is this thin.
constexpr float DUST_BELOW_ALPHA = 200.0f;
constexpr int COINS_FOR_A_VIDEO = 300;
constexpr const char* STORE_COIN_COUNTER =
    "StoreContainer/TopPanel/TopPanelButtonContainer/RightSideSpacer/CoinCountContainer";

void SetCoverAlpha(engine::Transform* cover, float alpha) {
    if (cover == nullptr) {
        return;
    }
    // The fades count alpha from 0 to 255 while the image takes 0 to 1, so 51 becomes 0.2.
    if (auto* image = cover->gameObject()->GetComponent<engine::Image>()) {
        image->color.a = engine::Mathf::Round(alpha) / 255.0f;
    }
}

void ShowNumber(engine::Transform* container, int value) {
    // The true argument also reaches inactive labels, so the counter of a closed menu is updated
    // too.
    if (auto* label = container->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->text = std::to_string(value);
    }
}

}  // namespace

void ShopManager::OpenStore(int page) {
    StartRoutine(OpenMenu("StoreContainer", page));
    if (GameManager* game = GetGameManager()) {
        game->menuStoppingPlaytime = true;
    }
}

void ShopManager::OpenCustomization(int page) {
    // Opening this menu uses up the pending return. OpenStore leaves the flag alone, because the
    // back button still has to read it there.
    backToCustomMenu = false;
    StartRoutine(OpenMenu("CustomContainer", page));
    if (GameManager* game = GetGameManager()) {
        game->menuStoppingPlaytime = true;
    }
}

void ShopManager::CloseStore() {
    StartRoutine(CloseMenus());
}

// Fades the transition cover in over the shop; `steps` counts the frames of
// both fades so that a stuck clock cannot hold the shop for good.
engine::Routine ShopManager::CoverScreen(engine::Transform* cover, int& steps) {
    if (cover != nullptr) {
        cover->gameObject()->SetActive(true);
    }
    float a = 0.0f;
    do {
        // At 60 frames a second each step adds 8.5, so 255 is reached in 30 frames.
        a = engine::Mathf::MoveTowards(a, 255.0f, FADE_SPEED * engine::Time::deltaTime());
        SetCoverAlpha(cover, a);
        // The count belongs to the caller and carries on into its uncovering loop: once it passes
        // 1000 here, that loop also stops after a single step and the cover is switched off.
        if (++steps > MAX_FADE_STEPS) {
            break;
        }
        co_await engine::NextFrame{};
    } while (a < 255.0f);
}

// `menu` is taken by value so that the routine owns the text across its suspensions; a reference
// to the caller's temporary would dangle.
engine::Routine ShopManager::OpenMenu(std::string menu, int pageToOpen) {
    UpdateCoinAndHintDisplays();
    const engine::Handle<engine::Transform> cover = Child("Transition");
    int steps = 0;
    co_await CoverScreen(cover.get(), steps);
    float a = 255.0f;

    // The swap waits until the cover has faded in. HideMenus switches the cover off with the other
    // children, so it is switched on again below before the next frame is awaited.
    HideMenus();
    MoveShopToFront(true);
    if (engine::Transform* background = Child("BackgroundContainer")) {
        background->gameObject()->SetActive(true);
    }
    if (engine::Transform* container = Child(menu)) {
        container->gameObject()->SetActive(true);
        // SnapToPage jumps instead of gliding and moves the tab highlight as well, so the
        // requested page is in place before the cover thins.
        if (auto* scroll = container->gameObject()->GetComponentInChildren<ShopScroll>(true)) {
            scroll->SnapToPage(pageToOpen);
        }
    }
    if (cover) {
        cover->gameObject()->SetActive(true);
    }
    SetupCarButtons();
    SetupTrackButtons();
    const IronSourceManager* ads = IronSourceManager::ironSourceInstance;
    const bool videoReady = ads != nullptr && ads->RewardAdAvailable();
    // This search skips inactive objects and so finds the buttons of the menu just shown; it has
    // to come after the container is activated.
    for (AdForCoinsButton* button : gameObject()->GetComponentsInChildren<AdForCoinsButton>()) {
        button->EnableCoinForAdsButton(videoReady);
    }
    do {
        a = engine::Mathf::MoveTowards(a, 0.0f, FADE_SPEED * engine::Time::deltaTime());
        SetCoverAlpha(cover.get(), a);
        if (++steps > MAX_FADE_STEPS) {
            break;
        }
        co_await engine::NextFrame{};
    } while (a > 0.0f);
    if (cover) {
        cover->gameObject()->SetActive(false);
    }
}

engine::Routine ShopManager::CloseMenus() {
    // A handle rather than a raw pointer, since the routine sleeps between frames: it tests false
    // once the object is gone, and SetCoverAlpha accepts the null it then yields.
    const engine::Handle<engine::Transform> cover = Child("Transition");
    int steps = 0;
    co_await CoverScreen(cover.get(), steps);
    float a = 255.0f;

    HideMenus();
    MoveShopToFront(false);
    if (cover) {
        cover->gameObject()->SetActive(true);
    }
    // Purchases may have changed the balance while the shop was open, so the game's own counters
    // are refreshed before the cover thins.
    UpdateGameCoinsAndHints();
    const engine::Handle<GameManager> game = GetGameManager();
    bool changed = false;
    if (game) {
        changed = game->UpdateTrackMeshes();
        if (game->GetCurrentGameType() != "Builder") {
            if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
                menus->RefreshAchievements();
            }
        }
    }
    do {
        a = engine::Mathf::MoveTowards(a, 0.0f, FADE_SPEED * engine::Time::deltaTime());
        SetCoverAlpha(cover.get(), a);
        // Losing 8.5 a frame, the alpha first falls below 200 on the seventh step, at 195.5.
        // Clearing `changed` keeps the dust to a single burst.
        if (changed && a < DUST_BELOW_ALPHA) {
            changed = false;
            if (game) {
                game->PlayAllTrackDustParticles();
            }
        }
        if (++steps > MAX_FADE_STEPS) {
            break;
        }
        co_await engine::NextFrame{};
    } while (a > 0.0f);
    if (cover) {
        cover->gameObject()->SetActive(false);
    }
    if (game) {
        game->menuStoppingPlaytime = false;
    }
}

void ShopManager::UpdateCoinAndHintDisplays() {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    for (const char* menu : {"StoreContainer", "CustomContainer"}) {
        engine::Transform* spacer =
            Child(std::string(menu) + "/TopPanel/TopPanelButtonContainer/RightSideSpacer");
        if (spacer == nullptr) {
            continue;
        }
        for (engine::Transform* counter : spacer->children()) {
            if (NameContains(counter->gameObject(), "CoinCount")) {
                ShowNumber(counter, values->playerCoins);
            } else if (NameContains(counter->gameObject(), "HintCount")) {
                ShowNumber(counter, values->hintsAvailable);
            }
        }
    }
}

void ShopManager::UpdateGameCoinsAndHints() {
    if (CoasterMenuManager* menus = GetCoasterMenuManager()) {
        menus->UpdateHintCount();
        menus->UpdatePlayerCoins();
    }
}

engine::Routine ShopManager::RollCoinsUp(engine::Handle<engine::Transform> coinCountContainer,
                                         int amountToIncrease) {
    const GameValues* values = GameValues::instance;
    if (values == nullptr || !coinCountContainer) {
        co_return;
    }
    const int to = values->playerCoins;
    // The stored balance must already include the reward: with 750 stored and an amount of 300,
    // the display climbs from 450 to 750.
    const int from = to - amountToIncrease;
    int shown = from;
    float f = static_cast<float>(from);
    // Every roll lasts one second, whatever the amount.
    const float speed = std::fabs(static_cast<float>(to) - static_cast<float>(from));
    int steps = 0;
    while (shown != to) {
        // For 300 coins at 60 frames a second this moves 5 coins a frame. `f` keeps the fraction
        // that `shown` rounds away; without it, steps below half a coin would never add up.
        f = engine::Mathf::MoveTowards(f, static_cast<float>(to),
                                       speed * engine::Time::deltaTime());
        shown = engine::Mathf::RoundToInt(f);
        ShowNumber(coinCountContainer.get(), shown);
        if (++steps > MAX_ROLL_STEPS) {
            break;
        }
        co_await engine::NextFrame{};
        if (!coinCountContainer) {
            co_return;
        }
    }
    // Settles the label on the exact balance even when the step limit ended the loop early.
    ShowNumber(coinCountContainer.get(), to);
}

void ShopManager::AdForCoinsButtonPressed() {
    if (IronSourceManager* ads = IronSourceManager::ironSourceInstance) {
        ads->reward = "300coins";
        ads->ShowRewardedVideo();
    }
}

void ShopManager::RewardPlayerWithCoins() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    PlayCoins();
    // The page on screen is the focused tab's position in the store's row.
    int k = 0;
    if (engine::Transform* tabs = GetTypesContainer("StoreContainer")) {
        // The tab count stands for "no tab focused": with one tab it is 1, which is out of range
        // for a single button.
        k = tabs->childCount();
        for (int i = 0; i < tabs->childCount(); ++i) {
            engine::Transform* focus = tabs->GetChild(i)->Find("TabFocus");
            if (focus != nullptr && focus->gameObject()->activeSelf()) {
                k = i;
                break;
            }
        }
    }
    std::vector<AdForCoinsButton*> buttons;
    if (engine::Transform* store = Child("StoreContainer")) {
        // Inactive buttons are left out, so a closed store gives an empty list and the range check
        // below skips the particles.
        buttons = store->gameObject()->GetComponentsInChildren<AdForCoinsButton>();
    }
    // A video paid while no store page is up has no button to sparkle.
    if (k >= 0 && static_cast<std::size_t>(k) < buttons.size()) {
        buttons[static_cast<std::size_t>(k)]->PlayCoinParticles();
    }
    values->playerCoins = SaturatingAdd(values->playerCoins, COINS_FOR_A_VIDEO);
    // Saved before the roll starts, so the payout does not depend on the animation finishing.
    SaveSystem::SaveGameData(*values);
    StartRoutine(RollCoinsUp(Child(STORE_COIN_COUNTER), COINS_FOR_A_VIDEO));
}

}  // namespace loopvard
