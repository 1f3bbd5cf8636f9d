/*
 * Spawns the gondolas under "Cars", found from the wheel's parent, pairs gondola i with the pin
 * named i, and then keeps the wheel turning. The gondolas are not parented to the wheel itself;
 * FerrisWheelMovement gives them their pin's position without its rotation.
 */
#include "park/FerrisWheelController.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "level/SceneLookup.h"
#include "park/FerrisWheelMovement.h"

namespace loopvard {

namespace {

// The pin named with the whole number `number`; names that are not whole
// numbers are passed over.
engine::Transform* PinNumbered(const engine::Transform* pins, int number) {
    for (engine::Transform* pin : pins->children()) {
        const std::string& name = pin->gameObject()->name();
        int value = 0;
        const char* end = name.data() + name.size();
        const auto [ptr, error] = std::from_chars(name.data(), end, value);
        // The ptr == end test demands that the whole name is the number: "3" matches, "3a" does
        // not.
        if (error == std::errc() && ptr == end && value == number) {
            return pin;
        }
    }
    return nullptr;
}

}  // namespace

void FerrisWheelController::Start() {
    engine::Transform* parent = transform()->parent();
    engine::Transform* cars = parent != nullptr ? FindChildNamed(parent, "Cars") : nullptr;
    engine::Transform* pins = FindChildNamed(transform(), "PinLocations");
    if (!ferrisWheelVehiclePrefab || cars == nullptr) {
        return;
    }
    for (int i = 0; i < GONDOLAS; ++i) {
        engine::GameObject* gondola =
            engine::Instantiate(ferrisWheelVehiclePrefab, engine::Vector3::zero(),
                                engine::Quaternion::identity(), cars);
        auto* movement = gondola->GetComponent<FerrisWheelMovement>();
        if (movement != nullptr && pins != nullptr) {
            // A missing pin gives null, and that gondola then stays where it was spawned.
            movement->pinToFollow = PinNumbered(pins, i);
        }
    }
}

void FerrisWheelController::Update() {
    // Scaled by frame time, so a full turn takes 360 / 15 = 24 seconds at any frame rate.
    transform()->Rotate(
        engine::Vector3(0.0f, 0.0f, DEGREES_PER_SECOND * engine::Time::deltaTime()));
}

}  // namespace loopvard
