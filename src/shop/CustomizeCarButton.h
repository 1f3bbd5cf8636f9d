#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Transform;
}

namespace loopvard {

class AudioManager;
class ShopManager;
class VibrationManager;

// One car of the customisation menu: its price, "use" or "using" mark, its
// icon for the train's number of cars and its extra-car button.
class CustomizeCarButton : public engine::Component {
public:
    // Icons for a train of 2, 3 and 4 cars.
    using CarSprites = std::array<engine::SpritePtr, 3>;
    CarSprites standardBlueCars;
    CarSprites standardRedCars;
    CarSprites sportsCarGreenCars;
    CarSprites sportsCarFlamesCars;
    CarSprites trainVizAduvaviCars;
    CarSprites trainDedizIrCars;
    CarSprites panRedWhiteCars;
    CarSprites panSkullCrossbonesCars;
    engine::Handle<ShopManager> shopManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;
    std::string carType;
    bool carUnlocked = false;

    void Awake() override;
    void UpdateButtonUI();
    void UpdateButtonImage(int numCars);
    void SetIconSize(int numCars, engine::Transform* iconTransform);
    void CustomCarButtonPress();
    void PlayUnlockParticles();

    // The sprites of a car identifier; null for one outside the catalogue.
    CarSprites* SpritesOf(const std::string& car);
};

}  // namespace loopvard
