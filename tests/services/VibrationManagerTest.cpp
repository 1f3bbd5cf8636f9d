/*
 * Counts the haptic pulses that the vibration manager sends for its button, impact and
 * invalid-press calls, once with vibration on and once with it disabled in the game values.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/PhoneServices.h"
#include "services/VibrationManager.h"
#include "state/GameValues.h"

namespace loopvard {
namespace {

TEST(VibrationManagerTest, ThreePulsesAndNoneWithVibrationOff) {
    for (bool disabled : {false, true}) {
        // A new engine and a new counter for each pass, so the second starts from zero.
        engine::Engine engine;
        auto& services = engine.AddSystem(std::make_unique<engine::PhoneServices>());
        auto haptics = std::make_unique<engine::LoggedHaptics>();
        // Taken before the move below hands the object over. The move passes on the pointer and
        // leaves the object in place, so the reference stays good while the services own it.
        engine::LoggedHaptics& pulses = *haptics;
        services.SetHaptics(std::move(haptics));
        auto* values = engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
        values->vibrationDisabled = disabled;
        auto* vibration =
            engine::GameObject::Create("RuntimeScripts")->AddComponent<VibrationManager>();
        engine.RunFrame(1.0f / 60.0f);

        vibration->ButtonVibratePress();
        vibration->ButtonVibratePress();
        vibration->VibrateHeavyImpact();
        vibration->NotValidButtonVibratePress();

        const int expected = disabled ? 0 : 1;
        // The button was pressed twice, hence 2 with vibration on and 0 with it off.
        EXPECT_EQ(pulses.count(engine::HapticPattern::MediumImpact), 2 * expected);
        EXPECT_EQ(pulses.count(engine::HapticPattern::HeavyImpact), expected);
        EXPECT_EQ(pulses.count(engine::HapticPattern::Warning), expected);
    }
}

}  // namespace
}  // namespace loopvard
