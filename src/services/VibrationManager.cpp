/*
 * Plays one haptic pattern per kind of press through a shared helper, which stays silent when the
 * player has switched vibration off or no phone services exist.
 */
#include "services/VibrationManager.h"

#include "engine/services/PhoneServices.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// With no `GameValues` yet, vibration counts as switched on.
void Pulse(engine::HapticPattern pattern) {
    if (GameValues::instance && GameValues::instance->vibrationDisabled) {
        return;
    }
    if (engine::PhoneServices* services = engine::PhoneServices::Current()) {
        services->haptics().Play(pattern);
    }
}

}  // namespace

void VibrationManager::ButtonVibratePress() {
    Pulse(engine::HapticPattern::MediumImpact);
}

void VibrationManager::VibrateHeavyImpact() {
    Pulse(engine::HapticPattern::HeavyImpact);
}

void VibrationManager::NotValidButtonVibratePress() {
    Pulse(engine::HapticPattern::Warning);
}

}  // namespace loopvard
