/*
 * Looks up one child transform at the start and turns it about the world's vertical axis, scaled
 * by frame time.
 */
#include "builder/DepotMarker.h"

#include "engine/core/Time.h"
#include "level/SceneLookup.h"

namespace loopvard {

void DepotMarker::Start() {
    mapMarker = FindChildNamed(transform(), "MapMarker");
}

void DepotMarker::Update() {
    if (mapMarker) {
        mapMarker->Rotate(engine::Vector3::up(), SPIN_SPEED * engine::Time::deltaTime(),
                          engine::Transform::Space::World);
    }
}

}  // namespace loopvard
