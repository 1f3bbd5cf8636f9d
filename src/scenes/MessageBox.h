#pragma once

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// The message box "MessageMenu" with `MessageMenuManager` under `canvas`
// (a transform with a canvas): the blocker, the sliding panel with the
// message, every button set, the close button, the pictures and a coin burst.
engine::GameObject* BuildMessageMenu(engine::Transform* canvas);

}  // namespace loopvard::scenes
