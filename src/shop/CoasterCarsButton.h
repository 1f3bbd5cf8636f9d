#pragma once

#include "engine/core/Component.h"

namespace loopvard {

class ShopManager;
class VibrationManager;

// The extra-car button below a car button: one more car per train.
class CoasterCarsButton : public engine::Component {
public:
    engine::Handle<ShopManager> shopManager;
    engine::Handle<VibrationManager> vibrationManager;

    void Start() override;
    void AddCoasterCarsButton();
};

}  // namespace loopvard
