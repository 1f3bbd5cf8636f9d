#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

class GameManager;
class LevelTester;

// A button of the authoring panel "Canvas/DebugMenu": writes the level,
// runs the solver's full test, switches its height search, or lays out the
// next solution found, by `buttonType`.
class DebugButtons : public engine::Component {
public:
    std::string buttonType;
    engine::Handle<GameManager> gameManager;
    engine::Handle<LevelTester> levelTester;

    void Awake() override;
    void Start() override;
    void DebugButtonPressed();

private:
    void FindManagers();
};

}  // namespace loopvard
