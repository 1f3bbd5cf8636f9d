/*
 * Shows one car of the menu in the state the saved values give it, and passes its press to the
 * shop. The shop first writes `carType` and then calls `UpdateButtonUI`, which works out ownership
 * and number of cars, picks the icon and switches the child containers. A press sends the
 * `carUnlocked` found by that last update, so the button has to be updated again after each
 * purchase.
 */
#include "shop/CustomizeCarButton.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/ShopManager.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

void Show(engine::Transform* parent, const char* child, bool shown) {
    if (engine::Transform* t = parent->Find(child)) {
        t->gameObject()->SetActive(shown);
    }
}

}  // namespace

void CustomizeCarButton::Awake() {
    shopManager = FindInRoot<ShopManager>("Shop&CustomMenus");
    vibrationManager = FindInRoot<VibrationManager>("RuntimeScripts");
    audioManager = FindInRoot<AudioManager>("Audio");
}

// Matches by position: the sprite set at index i belongs to the car at index i of
// `coasterCarTypes`. The assertion below checks only the number of entries, so a reordered
// catalogue needs this list reordered too.
CustomizeCarButton::CarSprites* CustomizeCarButton::SpritesOf(const std::string& car) {
    CarSprites* byPosition[] = {&standardBlueCars,    &standardRedCars,       &sportsCarGreenCars,
                                &sportsCarFlamesCars, &trainVizAduvaviCars,   &trainDedizIrCars,
                                &panRedWhiteCars,     &panSkullCrossbonesCars};
    static_assert(std::size(byPosition) == ShopManager::coasterCarTypes.size());
    for (std::size_t i = 0; i < ShopManager::coasterCarTypes.size(); ++i) {
        if (ShopManager::coasterCarTypes[i] == car) {
            return byPosition[i];
        }
    }
    return nullptr;
}

void CustomizeCarButton::UpdateButtonUI() {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    const auto& owned = values->unlockedCoasterCars;
    const auto found = std::find(owned.begin(), owned.end(), carType);
    carUnlocked = found != owned.end();
    // A car that is not owned, or has no count, is shown as a train of 2.
    int cars = 2;
    if (carUnlocked) {
        // The two saved lists run in parallel. With owned cars {StandardBlue, StandardRed} and
        // counts {2, 3}, StandardRed gives k = 1 and a train of 3.
        const auto k = static_cast<std::size_t>(found - owned.begin());
        if (k < values->coasterCarCounts.size()) {
            cars = values->coasterCarCounts[k];
        }
    }
    UpdateButtonImage(cars);
    engine::Transform* self = transform();
    Show(self, "CoinContainer", !carUnlocked);
    Show(self, "UseContainer", carUnlocked);
    Show(self, "UsingContainer", false);
    // One more car is offered up to a count of 3, and only once the player owns at least two kinds
    // of car.
    Show(self, "AddCarsButton", cars <= 3 && carUnlocked && owned.size() >= 2);
    // This comes last because the car in use overrides the price and "use" marks set above.
    if (carType == values->lastCarUsed) {
        Show(self, "CoinContainer", false);
        Show(self, "UseContainer", false);
        Show(self, "UsingContainer", true);
    }
}

void CustomizeCarButton::UpdateButtonImage(int numCars) {
    engine::Transform* icon = transform()->Find("CoasterIcon");
    if (icon == nullptr) {
        return;
    }
    const CarSprites* sprites = SpritesOf(carType);
    // Trains of 2, 3 and 4 cars map to 0, 1 and 2. Any other count keeps the present sprite,
    // though the icon is still resized.
    const int index = numCars - 2;
    auto* image = icon->gameObject()->GetComponent<engine::Image>();
    if (sprites != nullptr && image != nullptr && index >= 0 &&
        index < static_cast<int>(sprites->size())) {
        image->sprite = (*sprites)[static_cast<std::size_t>(index)];
    }
    SetIconSize(numCars, icon);
}

void CustomizeCarButton::SetIconSize(int numCars, engine::Transform* iconTransform) {
    const float scale = numCars == 3 ? 1.25f : numCars == 4 ? 1.35f : 1.1f;
    iconTransform->SetLocalScale({scale, scale, 1.0f});
}

void CustomizeCarButton::CustomCarButtonPress() {
    if (vibrationManager) {
        vibrationManager->ButtonVibratePress();
    }
    if (shopManager) {
        shopManager->CustomCarPressed(carType, carUnlocked, this);
    }
}

void CustomizeCarButton::PlayUnlockParticles() {
    if (auto* burst = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) {
        burst->Play();
    }
}

}  // namespace loopvard
