#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace loopvard::scenes {

// Level buttons per page: every page of every world holds this many.
inline constexpr int LEVELS_PER_PAGE = 12;

// The faces of a level button: locked (as the scene has it), playable, beaten.
struct LevelFaces {
    engine::SpritePtr locked;
    engine::SpritePtr active;
    engine::SpritePtr passed;
};

// A level-pages panel under `canvas`: "BackgroundContainer", "ScrollParent"
// with the strip of `easy`, `medium` and `hard` pages, "ScrollBallsContainer"
// with the first page dot, and the Medium and Hard notices.
engine::GameObject* AddLevelPagesPanel(const std::string& name, engine::Transform* canvas,
                                       int easyPages, int mediumPages, int hardPages,
                                       const LevelFaces& faces, const engine::SpritePtr& dot);
// The picture of one page dot, as the menu makes more of them.
engine::GameObject* MakePageDot(const engine::SpritePtr& dot);

}  // namespace loopvard::scenes
