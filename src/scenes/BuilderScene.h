#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace loopvard {
class BuildManager;
class LevelBuilder;
}  // namespace loopvard

namespace loopvard::scenes {

// "Scene"/"Builder": the parent of the depot markers and the direction
// arrows, with the depot's landing dust "DepotLandParticles" as child 0.
engine::GameObject* AddBuilderObjects(engine::Transform* scene);
// A depot marker: named with "Marker", its collider on a direct child, a
// spinning "MapMarker".
engine::Recipe DepotMarkerTemplate();
// A direction arrow pointing along its local +z, its collider on a direct child.
engine::Recipe ArrowTemplate();
// The builder's templates: markers, arrows and the straight button's icons.
void SetBuilderTemplates(BuildManager& builder, LevelBuilder& placer);

}  // namespace loopvard::scenes
