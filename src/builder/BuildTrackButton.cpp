/*
 * Looks up the LevelBuilder under "RuntimeScripts" on waking and forwards presses to it; without
 * one a press does nothing.
 */
#include "builder/BuildTrackButton.h"

#include "builder/LevelBuilder.h"
#include "level/SceneLookup.h"

namespace loopvard {

void BuildTrackButton::Awake() {
    levelBuilder = FindInRoot<LevelBuilder>("RuntimeScripts");
}

void BuildTrackButton::BuildTrackButtonPress(const std::string& buttonType) {
    if (levelBuilder) {
        levelBuilder->LevelBuilderPress(buttonType);
    }
}

}  // namespace loopvard
