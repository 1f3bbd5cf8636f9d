#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace loopvard {

// The free builder's controller. The level session hands over to it for the
// builder level number, and touch input hands it what the builder's tools
// touch.
class BuildManager : public engine::Component {
public:
    void InitBuildingLevel() { buildingStarted = true; }
    void LoadBuilderLevelFromSlot(int slot) { loadedSlot = slot; }

    void TrackPressed(engine::GameObject* piece) { lastPressed = piece; }
    void UndoBuilderPress(bool pressed) { undoPresses += pressed ? 1 : 0; }
    void MarkerPressed(engine::GameObject* marker) { lastPressed = marker; }
    void TrackDirArrowPressed(engine::GameObject* arrow) { lastPressed = arrow; }
    void TunnelPressed(engine::GameObject* tunnel) { lastPressed = tunnel; }
    void TreePressed(engine::GameObject* tree) { lastPressed = tree; }
    void RockPressed(engine::GameObject* rock) { lastPressed = rock; }
    void GroundPressed(engine::Vector3 point) { lastGroundPoint = point; }

    bool buildingStarted = false;
    int loadedSlot = 0;
    // What the builder's tools were last handed.
    engine::Handle<engine::GameObject> lastPressed;
    engine::Vector3 lastGroundPoint;
    int undoPresses = 0;
};

}  // namespace loopvard
