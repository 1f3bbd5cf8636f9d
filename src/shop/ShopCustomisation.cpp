/*
 * Handles the shop's customisation menu: naming its buttons, selecting owned items, and buying
 * cars, tracks and extra cars. Each purchase checks the coins, changes `GameValues`, saves, starts
 * the coin counter's animation, refreshes the buttons and reports the event. A player short of
 * coins is sent to the store with the page to return to. The buttons hold no lasting state of
 * their own; they are redrawn from the saved values after each change.
 */
#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "services/FirebaseManager.h"
#include "shop/CustomizeCarButton.h"
#include "shop/CustomizeTrackButton.h"
#include "shop/ShopManager.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

constexpr int MAX_CARS_PER_TRAIN = 4;
constexpr int CARS_OF_A_NEW_TRAIN = 2;

void SendPurchaseEvent(const std::string& type, int value) {
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->AchievementEarned(type, value);
    }
}

}  // namespace

// Does more than look up: it also gives the track buttons their identifiers by position and
// redraws them. Surplus buttons or identifiers are left alone. Returns null when there is no such
// child.
engine::Transform* ShopManager::GetCustomContainer() {
    engine::Transform* container = nullptr;
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "CustomContainer") {
            container = child;
        }
    }
    if (container != nullptr) {
        const auto tracks =
            container->gameObject()->GetComponentsInChildren<CustomizeTrackButton>();
        for (std::size_t i = 0; i < tracks.size() && i < coasterTrackTypes.size(); ++i) {
            tracks[i]->trackType = std::string(coasterTrackTypes[i]);
            tracks[i]->UpdateButtonUI();
        }
    }
    return container;
}

void ShopManager::SetupCarButtons() {
    engine::Transform* container = GetCustomContainer();
    if (container == nullptr) {
        return;
    }
    const auto cars = container->gameObject()->GetComponentsInChildren<CustomizeCarButton>();
    for (std::size_t i = 0; i < cars.size() && i < coasterCarTypes.size(); ++i) {
        cars[i]->carType = std::string(coasterCarTypes[i]);
        cars[i]->UpdateButtonUI();
    }
}

void ShopManager::SetupTrackButtons() {
    // Enough for the tracks too, because `SetupCarButtons` goes through `GetCustomContainer`,
    // which refreshes them.
    SetupCarButtons();
}

void ShopManager::SendToStoreForCoins(int customPage) {
    PlayClick();
    // Both fields are set before `OpenStore`, so they already hold when the store opens. The car
    // purchases pass page 0 and the track purchase page 1.
    customMenuPageToOpen = customPage;
    backToCustomMenu = true;
    OpenStore(1);
}

// Three outcomes: an owned car is selected, a car the player can't afford leads to the store, and
// otherwise it is bought and selected at once. `carType` refers to the pressed button's own
// string, which `SetupCarButtons` assigns again before the purchase event reads it.
void ShopManager::CustomCarPressed(const std::string& carType, bool carUnlocked,
                                   CustomizeCarButton* customizeCarButton) {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    if (carUnlocked) {
        PlayClick();
        values->lastCarUsed = carType;
        SaveSystem::SaveGameData(*values);
        SetupCarButtons();
        return;
    }
    // Having exactly the price is enough and leaves 0 coins.
    if (values->playerCoins < coasterCarCost) {
        SendToStoreForCoins(0);
        return;
    }
    PlayCoins();
    if (customizeCarButton != nullptr) {
        customizeCarButton->PlayUnlockParticles();
    }
    values->playerCoins -= coasterCarCost;
    values->coinsSpent = SaturatingAdd(values->coinsSpent, coasterCarCost);
    // The two lists must grow together, since a car's count is found by its index among the owned
    // cars.
    values->unlockedCoasterCars.push_back(carType);
    values->coasterCarCounts.push_back(CARS_OF_A_NEW_TRAIN);
    values->lastCarUsed = carType;
    SaveSystem::SaveGameData(*values);
    DeductCoinsForCustomPurchase(coasterCarCost);
    SetupCarButtons();
    SendPurchaseEvent(carType, coasterCarCost);
}

// Follows the same steps as a car purchase, except that a track has no count to store beside it.
void ShopManager::CustomTrackPressed(const std::string& trackType, bool trackUnlocked,
                                     CustomizeTrackButton* customizeTrackButton) {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    if (trackUnlocked) {
        PlayClick();
        values->lastTrackUsed = trackType;
        SaveSystem::SaveGameData(*values);
        SetupTrackButtons();
        return;
    }
    if (values->playerCoins < coasterTrackCost) {
        SendToStoreForCoins(1);
        return;
    }
    PlayCoins();
    if (customizeTrackButton != nullptr) {
        customizeTrackButton->PlayUnlockParticles();
    }
    values->playerCoins -= coasterTrackCost;
    values->coinsSpent = SaturatingAdd(values->coinsSpent, coasterTrackCost);
    values->unlockedTracks.push_back(trackType);
    values->lastTrackUsed = trackType;
    SaveSystem::SaveGameData(*values);
    DeductCoinsForCustomPurchase(coasterTrackCost);
    SetupTrackButtons();
    SendPurchaseEvent(trackType, coasterTrackCost);
}

void ShopManager::AddCoasterCarPress(CustomizeCarButton* customizeCarButton) {
    GameValues* values = GameValues::instance;
    if (values == nullptr || customizeCarButton == nullptr) {
        return;
    }
    const auto& owned = values->unlockedCoasterCars;
    const auto found = std::find(owned.begin(), owned.end(), customizeCarButton->carType);
    // For a car that is not owned this equals the list's size; the test below rejects it before k
    // is used as an index.
    const auto k = static_cast<std::size_t>(found - owned.begin());
    // Only an owned car with a count can take one more car.
    if (found == owned.end() || k >= values->coasterCarCounts.size()) {
        return;
    }
    if (values->playerCoins < additionalCoasterCarCost) {
        SendToStoreForCoins(0);
        return;
    }
    PlayCoins();
    customizeCarButton->PlayUnlockParticles();
    values->playerCoins -= additionalCoasterCarCost;
    values->coinsSpent = SaturatingAdd(values->coinsSpent, additionalCoasterCarCost);
    values->lastCarUsed = customizeCarButton->carType;
    // A reference into the saved list, so the new count is part of the save below and is also read
    // for the event name.
    int& count = values->coasterCarCounts[k];
    // Goes from 2 to 3 to 4 and stays there; at 4 `UpdateButtonUI` no longer shows the extra-car
    // button.
    count = std::min(count + 1, MAX_CARS_PER_TRAIN);
    SaveSystem::SaveGameData(*values);
    DeductCoinsForCustomPurchase(additionalCoasterCarCost);
    SetupCarButtons();
    // The name carries the new count: a third car for StandardRed sends "AddCarStandardRed3".
    SendPurchaseEvent("AddCar" + customizeCarButton->carType + std::to_string(count),
                      additionalCoasterCarCost);
}

// Only starts the roll of the counter in the top panel, with the cost negated. The callers have
// already taken the coins from the balance and saved.
void ShopManager::DeductCoinsForCustomPurchase(int coinCost) {
    StartRoutine(RollCoinsUp(
        Child(
            "CustomContainer/TopPanel/TopPanelButtonContainer/RightSideSpacer/CoinCountContainer"),
        -coinCost));
}

}  // namespace loopvard
