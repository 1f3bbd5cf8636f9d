/*
 * Reports the shop's state as JSON for the engine's state dump. RegisterShopStateDump adds a
 * callback under "shop", and each call of it builds a fresh object through ShopStateJson, reading
 * the live components without changing them.
 */
#include "shop/ShopStateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "shop/AdForCoinsButton.h"
#include "shop/IronSourceManager.h"
#include "shop/ShopManager.h"
#include "shop/ShopScroll.h"

namespace loopvard {

namespace {

// Searches inactive objects too, so a closed menu still reports the page it was left on. A missing
// container or scroll reads as page 0.
int PageOf(const ShopManager& shop, const char* menu) {
    engine::Transform* container = shop.transform()->Find(menu);
    auto* scroll = container != nullptr
                       ? container->gameObject()->GetComponentInChildren<ShopScroll>(true)
                       : nullptr;
    return scroll != nullptr ? scroll->currentPage : 0;
}

// True when the shop has watch-a-video buttons and every one can be pressed.
bool AdButtonsInteractable(const ShopManager& shop) {
    // Buttons in closed menus count as well, and one offer without a Button makes the result
    // false.
    const auto offers = shop.gameObject()->GetComponentsInChildren<AdForCoinsButton>(true);
    bool any = false;
    for (const AdForCoinsButton* offer : offers) {
        const auto* button = offer->gameObject()->GetComponentInChildren<engine::Button>(true);
        if (button == nullptr || !button->interactable) {
            return false;
        }
        any = true;
    }
    return any;
}

}  // namespace

engine::JsonValue ShopStateJson(const ShopManager& shop) {
    engine::JsonValue v = engine::JsonValue::MakeObject();
    v.Set("menu", shop.OpenMenuName());
    v.Set("storePage", PageOf(shop, "StoreContainer"));
    v.Set("customPage", PageOf(shop, "CustomContainer"));
    const IronSourceManager* ads = IronSourceManager::ironSourceInstance;
    v.Set("rewardPlayer", ads != nullptr && ads->rewardPlayer);
    v.Set("adButtonsInteractable", AdButtonsInteractable(shop));
    return v;
}

void RegisterShopStateDump(ShopManager& shop) {
    // The callback can outlive the shop, so it captures a handle instead of the reference; once
    // the shop is gone it returns a default JsonValue.
    const engine::Handle<ShopManager> held = &shop;
    engine::Engine::Current().stateDump().Add(
        "shop", [held] { return held ? ShopStateJson(*held) : engine::JsonValue(); });
}

}  // namespace loopvard
