#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "shop/ShopCatalogue.h"

namespace engine {
class Transform;
}

namespace loopvard {

class AudioManager;
class CoasterMenuManager;
class CustomizeCarButton;
class CustomizeTrackButton;
class GameManager;

// The shop of one scene, on the root "Shop&CustomMenus": the store menu
// ("StoreContainer"), whose pages pay 300 coins for a rewarded video, and the
// customisation menu ("CustomContainer"), where coins buy cars, extra cars and
// track skins. Both open and close behind a fade cover.
class ShopManager : public engine::Component {
public:
    float canvasScale = 1.0f;
    // Counts the first frames; the layout pass runs in the second.
    int calcScreenValues = 0;
    engine::Color32 activeTextColor{255, 255, 255, 255};
    engine::Color32 notActiveTextColor{160, 150, 150, 255};
    // Set when a purchase lacked coins: the back button then returns to the
    // customisation menu at `customMenuPageToOpen`.
    bool backToCustomMenu = false;
    int customMenuPageToOpen = 0;

    static constexpr const std::array<std::string_view, COASTER_CAR_COUNT>& coasterCarTypes =
        COASTER_CAR_TYPES;
    static constexpr const std::array<std::string_view, COASTER_TRACK_TYPES.size()>&
        coasterTrackTypes = COASTER_TRACK_TYPES;
    static constexpr int coasterCarCost = 1000;
    static constexpr int coasterTrackCost = 1500;
    static constexpr int additionalCoasterCarCost = 500;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Menus (ShopMenus.cpp).
    void OpenStore(int page);
    void OpenCustomization(int page);
    void CloseStore();
    engine::Routine OpenMenu(std::string menu, int pageToOpen);
    engine::Routine CloseMenus();
    engine::Routine CoverScreen(engine::Transform* cover, int& steps);
    void HideMenus();
    void EnableOpenMenuButtons(bool enable);
    void MoveShopToFront(bool front);
    void UpdateCoinAndHintDisplays();
    void UpdateGameCoinsAndHints();
    engine::Routine RollCoinsUp(engine::Handle<engine::Transform> coinCountContainer,
                                int amountToIncrease);
    void AdForCoinsButtonPressed();
    void RewardPlayerWithCoins();

    // Tabs (ShopTabs.cpp).
    void TopBannerPress(const std::string& buttonName);
    bool ScrollStore(const std::string& storeType, const std::string& buttonName);
    void UpdateStoreBanner(const std::string& storeType, const std::string& buttonName);
    void UpdateStoreBannerByPage(const std::string& storeType, int pageNumber);
    void FocusButton(engine::Transform* buttonContainer, bool enable);
    engine::Transform* GetTypesContainer(const std::string& storeType) const;

    // The layout pass (ShopLayout.cpp).
    void SetUpMenus();
    void SetupStore(engine::Transform* container);
    void SetupStorePages(engine::Transform* scrollParent);
    void SetupCustomPages(engine::Transform* scrollParent, float topBannerHeight);
    void InitialScrollSettings();

    // Cars and track skins (ShopCustomisation.cpp).
    void SetupCarButtons();
    void SetupTrackButtons();
    engine::Transform* GetCustomContainer();
    void CustomCarPressed(const std::string& carType, bool carUnlocked,
                          CustomizeCarButton* customizeCarButton);
    void CustomTrackPressed(const std::string& trackType, bool trackUnlocked,
                            CustomizeTrackButton* customizeTrackButton);
    void AddCoasterCarPress(CustomizeCarButton* customizeCarButton);
    void DeductCoinsForCustomPurchase(int coinCost);

    GameManager* GetGameManager() const;
    AudioManager* GetAudioManager() const;
    CoasterMenuManager* GetCoasterMenuManager() const;

    // For the dump: the open menu ("" when none) and its scroll's page.
    std::string OpenMenuName() const;

private:
    engine::Transform* Child(std::string_view path) const;
    void PlayClick() const;
    void PlayCoins() const;
    void SendToStoreForCoins(int customPage);
};

}  // namespace loopvard
