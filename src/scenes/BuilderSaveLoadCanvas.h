#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The root "BuilderSaveLoadCanvas" with the builder's slot menu
// "BuilderSaveLoadMenu": background, title panel with the back button, the
// scrolling slot rows and the fade cover; closed until opened.
engine::GameObject* BuildBuilderSaveLoadCanvas();

}  // namespace loopvard::scenes
