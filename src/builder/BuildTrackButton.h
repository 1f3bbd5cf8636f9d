#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

class LevelBuilder;

// A button of the builder's HUD: its press hands the button's type to the
// track placer.
class BuildTrackButton : public engine::Component {
public:
    engine::Handle<LevelBuilder> levelBuilder;

    void Awake() override;
    void BuildTrackButtonPress(const std::string& buttonType);
};

}  // namespace loopvard
