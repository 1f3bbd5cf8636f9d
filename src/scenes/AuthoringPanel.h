#pragma once

#include "engine/core/Transform.h"

namespace loopvard {
class LevelTester;
}

namespace loopvard::scenes {

// "DebugMenu" on the level canvas: the level-authoring buttons, each named
// by its type, and the solver's solution count. Hidden unless the run asks
// for the authoring tools.
void AddAuthoringPanel(engine::Transform* canvas);
// Hands the panel's solution count and next-solution button to the solver,
// and tells the level menus whether to show the panel.
void ConnectAuthoringPanel(LevelTester& tester, bool shown);

}  // namespace loopvard::scenes
