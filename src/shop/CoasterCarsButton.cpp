/*
 * Hands the press on the extra-car button to the shop, together with the car it belongs to. That
 * car is the `CustomizeCarButton` on the direct parent, so moving this object deeper in the
 * hierarchy leaves only the vibration.
 */
#include "shop/CoasterCarsButton.h"

#include "engine/core/Transform.h"
#include "level/SceneLookup.h"
#include "services/VibrationManager.h"
#include "shop/CustomizeCarButton.h"
#include "shop/ShopManager.h"

namespace loopvard {

void CoasterCarsButton::Start() {
    shopManager = FindInRoot<ShopManager>("Shop&CustomMenus");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
}

void CoasterCarsButton::AddCoasterCarsButton() {
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    engine::Transform* parent = transform()->parent();
    auto* car =
        parent != nullptr ? parent->gameObject()->GetComponent<CustomizeCarButton>() : nullptr;
    if (shopManager && car != nullptr) {
        shopManager->AddCoasterCarPress(car);
    }
}

}  // namespace loopvard
