/*
 * Prepares the shop's object tree for its layout pass and gives the menu code shared helpers for
 * switching children and finding other managers. Start switches on the direct children, and Update
 * then calls SetUpMenus in its second run. HideMenus clears the screen for both OpenMenu and
 * CloseMenus, and OpenMenuName reads the resulting state back for the dump.
 */
#include "shop/ShopManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "hud/CoasterMenuManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "shop/ShopScroll.h"
#include "shop/ShopStateDump.h"

namespace loopvard {

void ShopManager::Awake() {
    RegisterShopStateDump(*this);
}

void ShopManager::Start() {
    // Every menu, page and button must exist for the layout pass.
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(true);
    }
}

void ShopManager::Update() {
    // The count climbs 1, 2, 3 and then rests; SetUpMenus fires only as it becomes 2, so later
    // frames do not repeat the pass.
    if (calcScreenValues >= 3) {
        return;
    }
    ++calcScreenValues;
    if (calcScreenValues == 2) {
        SetUpMenus();
    }
}

engine::Transform* ShopManager::Child(std::string_view path) const {
    return transform()->Find(path);
}

GameManager* ShopManager::GetGameManager() const {
    engine::GameObject* scripts = FindRootObject("RuntimeScripts");
    return scripts != nullptr ? scripts->GetComponent<GameManager>() : nullptr;
}

AudioManager* ShopManager::GetAudioManager() const {
    return FindInRoot<AudioManager>("Audio");
}

CoasterMenuManager* ShopManager::GetCoasterMenuManager() const {
    engine::GameObject* canvas = FindRootObject("Canvas");
    return canvas != nullptr ? canvas->GetComponent<CoasterMenuManager>() : nullptr;
}

void ShopManager::PlayClick() const {
    if (AudioManager* audio = GetAudioManager()) {
        audio->PlayButtonClick();
    }
}

void ShopManager::PlayCoins() const {
    if (AudioManager* audio = GetAudioManager()) {
        audio->PlayCoinsEarned();
    }
}

// Hides the direct children, the fade cover included, so a caller in the middle of a fade must
// switch "Transition" back on afterwards.
void ShopManager::HideMenus() {
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(false);
    }
    if (engine::Engine::Current().scenes().GetActiveScene().name() == "MainMenu") {
        EnableOpenMenuButtons(true);
    }
}

void ShopManager::EnableOpenMenuButtons(bool enable) {
    if (engine::Transform* buttons = Child("ButtonParentContainer")) {
        buttons->gameObject()->SetActive(enable);
    }
}

void ShopManager::MoveShopToFront(bool front) {
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
        canvas->sortingOrder = front ? 30 : 20;
    }
}

std::string ShopManager::OpenMenuName() const {
    // The store is tested first, so it wins while both containers are active, as they are right
    // after Start.
    for (const char* menu : {"StoreContainer", "CustomContainer"}) {
        engine::Transform* container = Child(menu);
        if (container != nullptr && container->gameObject()->activeSelf()) {
            return menu;
        }
    }
    return "";
}

}  // namespace loopvard
