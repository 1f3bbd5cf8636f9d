#include "shop/ShopManager.h"

#include "engine/core/Log.h"

namespace loopvard {

void ShopManager::OpenCustomization(int page) {
    backToCustomMenu = false;
    engine::Log::Info("Customization page " + std::to_string(page));
}

void ShopManager::CloseStore() {
    engine::Log::Info("Store closed");
}

}  // namespace loopvard
