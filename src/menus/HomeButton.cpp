/*
 * Sends a press to the main menu or the shop depending on buttonType; any other value gives
 * feedback and nothing more. Start looks up the managers by root object name, and a missing one
 * turns its branch into a no-op.
 */
#include "menus/HomeButton.h"

#include "engine/core/GameObject.h"
#include "level/SceneLookup.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuFeedback.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/ShopManager.h"

namespace loopvard {

void HomeButton::Start() {
    mainMenuManager = FindInRoot<MainMenuManager>("RuntimeScripts");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
    engine::GameObject* shop = FindRootObject("Shop&CustomMenus");
    shopManager = shop != nullptr ? shop->GetComponent<ShopManager>() : nullptr;
}

void HomeButton::HomeButtonPress() {
    PressFeedback(audioManager, vibrationManager);
    if (buttonType == "LevelSelect") {
        if (mainMenuManager) {
            mainMenuManager->HomeButtonPressed();
        }
    } else if (buttonType == "Store") {
        if (!shopManager) {
            return;
        }
        // The store can be entered from a customization page; with the flag set, going back
        // reopens that page instead of closing the store.
        if (shopManager->backToCustomMenu) {
            shopManager->OpenCustomization(shopManager->customMenuPageToOpen);
        } else {
            shopManager->CloseStore();
        }
    }
}

}  // namespace loopvard
