#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace loopvard {

class AudioManager;
class ShopManager;
class VibrationManager;

// A button that opens a shop menu; its type, set in the scene: "StoreOpen",
// "CustomizeOpen", or "CustomizeOpenFromMessageMenu", the message box's
// customisation tutorial that tops the coins up to one car first.
class StoreCustomButton : public engine::Component {
public:
    std::string buttonType;
    engine::Handle<ShopManager> shopManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<VibrationManager> vibrationManager;

    void Start() override;
    void StoreCustomButtonPressed();
    engine::Routine RollCoinsUp(engine::Handle<engine::Transform> coinCountContainer,
                                int amountToIncrease);

private:
    engine::Routine CustomizationTutorial();
};

}  // namespace loopvard
