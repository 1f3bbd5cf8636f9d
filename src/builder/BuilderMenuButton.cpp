/*
 * Finds the first BuilderSaveLoadMenu among the scene's roots on waking and passes presses on to
 * it, either as a slot number or as the button's type. Without a menu, or with an empty type, a
 * press is dropped.
 */
#include "builder/BuilderMenuButton.h"

#include "builder/BuilderSaveLoadMenu.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace loopvard {

void BuilderMenuButton::Awake() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (auto* menu = root->GetComponentInChildren<BuilderSaveLoadMenu>(true)) {
            builderSaveLoadMenu = menu;
            return;
        }
    }
}

void BuilderMenuButton::BuilderMenuPress(const std::string& buttonType) {
    if (!builderSaveLoadMenu || buttonType.empty()) {
        return;
    }
    // Sibling indices start at 0 and slots at 1, so the third row opens slot 3.
    if (buttonType == "SaveLoadPress") {
        // a row's slot is its place among the rows
        builderSaveLoadMenu->BuilderSaveLoadPress(transform()->GetSiblingIndex() + 1);
    } else {
        builderSaveLoadMenu->BuilderMenuPress(buttonType);
    }
}

}  // namespace loopvard
