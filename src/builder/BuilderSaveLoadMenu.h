#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The builder's save and load menus. The builder marks here whether the
// coaster on screen differs from its saved copy.
class BuilderSaveLoadMenu : public engine::Component {
public:
    bool saveCoasterUpToDate = true;
};

}  // namespace loopvard
