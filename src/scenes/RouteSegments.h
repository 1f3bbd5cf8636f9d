#pragma once

#include <array>
#include <string>

#include "engine/core/GameObject.h"

namespace loopvard::scenes {

// A curve segment of an ambient ride's route: a BezierCurve over four
// points kept in its child 0 "CurvePoints" (start point first), in the
// parent's local space.
engine::GameObject* AddRouteSegment(const std::string& name, engine::Transform* parent,
                                    const std::array<engine::Vector3, 4>& points);

// Four segments round an ellipse in the x-z plane about `centre`, each a
// quarter turn, with the start points' heights given per segment.
void AddLoopRoute(engine::Transform* parent, engine::Vector3 centre, float radiusX, float radiusZ,
                  const std::array<float, 5>& heights);

}  // namespace loopvard::scenes
