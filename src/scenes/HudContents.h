#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The level HUD's counters and labels inside "GameMenu" (settings button,
// coins, level label, hint button, move counter, rate button) and the
// canvas's other panels: "BuilderMenu" with the world-ticket progress,
// "RotateInstructionsContainer", "TutorialPointerContainer", "MessageMenu",
// "SettingsMenu" and "DebugMenu".
void AddHudContents(engine::GameObject* gameMenu);
void AddBuilderMenu(engine::Transform* canvas);
void AddRotateInstructions(engine::Transform* canvas);
void AddCanvasPanels(engine::Transform* canvas);

}  // namespace loopvard::scenes
