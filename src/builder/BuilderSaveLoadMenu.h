#pragma once

#include "engine/core/Component.h"

namespace loopvard {

// The builder's save and load menus. The builder marks here whether the
// coaster on screen differs from its saved copy; the message box and the
// settings panel hand it the save and load requests.
class BuilderSaveLoadMenu : public engine::Component {
public:
    bool saveCoasterUpToDate = true;

    // The player confirmed overwriting the chosen slot.
    void ConfirmSave() { ++saveConfirmations; }
    void OpenBuilderSaveMenu() { saveMenuOpen = true; }
    void OpenBuilderLoadMenu() { loadMenuOpen = true; }

    int saveConfirmations = 0;
    bool saveMenuOpen = false;
    bool loadMenuOpen = false;
};

}  // namespace loopvard
