#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The shop on "Shop&CustomMenus".
class ShopManager : public engine::Component {
public:
    // Set when the store was opened from a customisation page, to go back there.
    bool backToCustomMenu = false;
    int customMenuPageToOpen = 0;

    void OpenCustomization(int page);
    void CloseStore();
};

}  // namespace loopvard
