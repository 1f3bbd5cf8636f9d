/*
 * Links the tabs in a menu's top panel to the pages of its scroll. TopBannerPress finds the tab's
 * menu, asks ScrollStore to glide there and moves the highlight only if the request was accepted.
 * In the other direction, ShopScroll calls UpdateStoreBannerByPage after a snap or drag. Both ways
 * rely on a tab's position among its siblings being its page number.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/SceneLookup.h"
#include "shop/ShopManager.h"
#include "shop/ShopScroll.h"

namespace loopvard {

namespace {

// The menu a tab belongs to; "" for a name that is no tab.
std::string MenuOfTab(const std::string& buttonName) {
    if (buttonName == "CoinsButton") {
        return "StoreContainer";
    }
    // These two tabs are pages of one menu, so they share a single scroll.
    if (buttonName == "CarsButton" || buttonName == "TracksButton") {
        return "CustomContainer";
    }
    return "";
}

}  // namespace

void ShopManager::TopBannerPress(const std::string& buttonName) {
    const std::string menu = MenuOfTab(buttonName);
    if (menu.empty()) {
        return;
    }
    // ScrollRequest refuses while a glide is running; moving the highlight anyway would mark a
    // page the scroll is not heading for.
    if (ScrollStore(menu, buttonName)) {
        UpdateStoreBanner(menu, buttonName);
    }
}

bool ShopManager::ScrollStore(const std::string& storeType, const std::string& buttonName) {
    // Only the open menu is active.
    auto* scroll = gameObject()->GetComponentInChildren<ShopScroll>();
    if (scroll == nullptr) {
        return false;
    }
    engine::Transform* tabs = GetTypesContainer(storeType);
    if (tabs == nullptr) {
        return false;
    }
    int page = tabs->childCount();
    for (int i = 0; i < tabs->childCount(); ++i) {
        // The match gives the page by position: the second tab has index 1, and with an increment
        // of 1.0 the scroll glides to 1.0.
        if (tabs->GetChild(i)->gameObject()->name() == buttonName) {
            page = i;
            break;
        }
    }
    return scroll->ScrollRequest(page);
}

engine::Transform* ShopManager::GetTypesContainer(const std::string& storeType) const {
    engine::Transform* center =
        Child(storeType + "/TopPanel/TopPanelButtonContainer/CenterContainer");
    if (center == nullptr) {
        return nullptr;
    }
    for (engine::Transform* child : center->children()) {
        // The first child whose name contains the text is used, so the order of siblings matters
        // if several match.
        if (NameContains(child->gameObject(), "TypesContainer")) {
            return child;
        }
    }
    return nullptr;
}

void ShopManager::UpdateStoreBanner(const std::string& storeType, const std::string& buttonName) {
    if (engine::Transform* tabs = GetTypesContainer(storeType)) {
        for (engine::Transform* tab : tabs->children()) {
            FocusButton(tab, tab->gameObject()->name() == buttonName);
        }
    }
}

void ShopManager::UpdateStoreBannerByPage(const std::string& storeType, int pageNumber) {
    if (engine::Transform* tabs = GetTypesContainer(storeType)) {
        for (int i = 0; i < tabs->childCount(); ++i) {
            FocusButton(tabs->GetChild(i), i == pageNumber);
        }
    }
}

void ShopManager::FocusButton(engine::Transform* buttonContainer, bool enable) {
    if (engine::Transform* focus = buttonContainer->Find("TabFocus")) {
        // RewardPlayerWithCoins reads this active state to find the page on screen, so it is more
        // than decoration.
        focus->gameObject()->SetActive(enable);
    }
    if (engine::Transform* notFocus = buttonContainer->Find("TabNotFocus")) {
        if (auto* image = notFocus->gameObject()->GetComponent<engine::Image>()) {
            image->color = notActiveTextColor;
        }
        // The two backgrounds are switched in opposition, so a tab that has both shows exactly
        // one.
        notFocus->gameObject()->SetActive(!enable);
    }
    if (auto* label = buttonContainer->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->color = enable ? activeTextColor : notActiveTextColor;
    }
}

}  // namespace loopvard
