/*
 * Answers a press on a shop button according to buttonType: two of the types open the store or the
 * customisation menu directly, and the third runs a timed tutorial first. An unknown type only
 * vibrates. The tutorial grants coins, saves them, and starts a second routine that counts the
 * coin label up while the first one waits. Both routines span frames, so objects they use again
 * later sit in handles that are tested afresh.
 */
#include "shop/StoreCustomButton.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/ShopManager.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

// The tutorial leaves the player at least one car's price.
constexpr int TUTORIAL_GIFT = 25;
// Ends a count that cannot arrive: with a zero frame time the value stands still, and a total such
// as 16777217 has no exact float, so the shown number would never equal it.
constexpr int MAX_ROLL_STEPS = 1000;

}  // namespace

void StoreCustomButton::Start() {
    shopManager = FindInRoot<ShopManager>("Shop&CustomMenus");
    audioManager = FindInRoot<AudioManager>("Audio");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
}

void StoreCustomButton::StoreCustomButtonPressed() {
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (buttonType == "StoreOpen") {
        if (audioManager) {
            audioManager->PlayButtonClick();
        }
        if (shopManager) {
            shopManager->OpenStore(0);
        }
    } else if (buttonType == "CustomizeOpen") {
        if (audioManager) {
            audioManager->PlayButtonClick();
        }
        if (shopManager) {
            shopManager->OpenCustomization(0);
        }
    } else if (buttonType == "CustomizeOpenFromMessageMenu") {
        if (audioManager) {
            audioManager->PlayCoinsEarned();
        }
        StartRoutine(CustomizationTutorial());
    }
}

engine::Routine StoreCustomButton::CustomizationTutorial() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        co_return;
    }
    engine::GameObject* canvas = FindRootObject("Canvas");
    engine::Transform* coinLabel = canvas != nullptr ? canvas->transform()->Find(
                                                           "GameMenu/UpperRightButtonContainer/"
                                                           "CoinScoreContainer")
                                                     : nullptr;
    const engine::Handle<MessageMenuManager> box =
        canvas != nullptr ? canvas->GetComponentInChildren<MessageMenuManager>(true) : nullptr;
    if (box) {
        box->PlayCoinParticles();
    }
    const int coinCost = ShopManager::coasterCarCost;
    // The grant fills the gap to one car, or is the fixed gift when the player can already pay.
    // Were the cost 100, 40 coins would get 60 more and 100 coins would get 25.
    const int amount =
        values->playerCoins >= coinCost ? TUTORIAL_GIFT : coinCost - values->playerCoins;
    values->playerCoins = SaturatingAdd(values->playerCoins, amount);
    // Saved before the waits, so the grant does not depend on the animation reaching its end.
    SaveSystem::SaveGameData(*values);
    // Must follow the change to playerCoins, because the roll takes its end value from there. A
    // null label makes it return at once.
    StartRoutine(RollCoinsUp(coinLabel, amount));
    co_await engine::WaitForSeconds{1.0f};
    if (shopManager) {
        shopManager->OpenCustomization(0);
    }
    co_await engine::WaitForSeconds{1.0f};
    // The box, under the open menu by now, closes and lets the play time run.
    if (box) {
        box->MessageMenuToInitialPosition();
    }
}

engine::Routine StoreCustomButton::RollCoinsUp(engine::Handle<engine::Transform> coinCountContainer,
                                               int amountToIncrease) {
    const GameValues* values = GameValues::instance;
    if (values == nullptr || !coinCountContainer) {
        co_return;
    }
    auto* label = coinCountContainer->gameObject()->GetComponentInChildren<engine::Text>(true);
    const engine::Handle<engine::Text> held = label;
    if (!held) {
        co_return;
    }
    const int to = values->playerCoins;
    // The start is worked back from the new total: 100 coins after a grant of 60 count up from 40.
    const int from = to - amountToIncrease;
    int shown = from;
    float f = static_cast<float>(from);
    // The whole distance per second, so a roll of any size takes about one second.
    const float speed = std::fabs(static_cast<float>(to) - static_cast<float>(from));
    int steps = 0;
    while (shown != to && held) {
        f = engine::Mathf::MoveTowards(f, static_cast<float>(to),
                                       speed * engine::Time::deltaTime());
        shown = engine::Mathf::RoundToInt(f);
        held->text = std::to_string(shown);
        if (++steps > MAX_ROLL_STEPS) {
            break;
        }
        co_await engine::NextFrame{};
    }
    // Also reached when the step cap breaks the loop, so the label still ends on the exact total.
    if (held) {
        held->text = std::to_string(to);
    }
}

}  // namespace loopvard
