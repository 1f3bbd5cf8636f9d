#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace loopvard::scenes {

// The builder's own controls inside "BuilderMenu": the tip line
// ("UpperCenterContainer"/"BuilderMessageContainer"), the piece buttons and
// the scenery tools ("LowerRightContainer") and the undo button
// ("LowerLeftButtonContainer"/"UndoButton").
void AddBuilderControls(engine::GameObject* builderMenu);

// The straight button's icons: flat, then up and down by 1 to 4 levels
// (up 1, down 1, up 2, down 2, ...).
const std::array<engine::SpritePtr, 9>& StraightButtonIcons();

}  // namespace loopvard::scenes
