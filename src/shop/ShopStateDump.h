#pragma once

#include "engine/core/Json.h"

namespace loopvard {

class ShopManager;

// The shop's state for --dump-state: the open menu, each menu's page, whether
// a video is waiting to pay and whether the video buttons can be pressed.
engine::JsonValue ShopStateJson(const ShopManager& shop);
void RegisterShopStateDump(ShopManager& shop);

}  // namespace loopvard
