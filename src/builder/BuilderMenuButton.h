#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

class BuilderSaveLoadMenu;

// A button of the builder's slot menus: a slot row ("SaveLoadPress"), the
// menu's back button ("MenuBack") or the builder's message panel
// ("MessagePanel").
class BuilderMenuButton : public engine::Component {
public:
    engine::Handle<BuilderSaveLoadMenu> builderSaveLoadMenu;

    void Awake() override;
    void BuilderMenuPress(const std::string& buttonType);
};

}  // namespace loopvard
