/*
 * Turns points into Bezier segments that ride objects can follow. AddLoopRoute works out four
 * quarter arcs and hands each to AddRouteSegment, which stores the points as child objects and
 * links the curve to their transforms.
 */
#include "scenes/RouteSegments.h"

#include <cmath>
#include <numbers>

#include "level/BezierCurve.h"
#include "scenes/SceneParts.h"

namespace loopvard::scenes {

namespace {
// A cubic Bezier's control offset that follows a quarter circle.
constexpr float QUARTER_ARC = 0.5523f;
}  // namespace

engine::GameObject* AddRouteSegment(const std::string& name, engine::Transform* parent,
                                    const std::array<engine::Vector3, 4>& points) {
    engine::GameObject* segment = AddEmpty(name, parent);
    engine::GameObject* holder = AddEmpty("CurvePoints", segment->transform());
    auto* curve = segment->AddComponent<BezierCurve>();
    // The order must match that of `points`: start, its control, the end's control, end.
    engine::Handle<engine::Transform>* slots[] = {&curve->startPoint, &curve->controlPointStart,
                                                  &curve->controlPointEnd, &curve->endPoint};
    for (std::size_t i = 0; i < points.size(); ++i) {
        *slots[i] = AddEmpty("P" + std::to_string(i), holder->transform(), points[i])->transform();
    }
    return segment;
}

// The fifth height ends the last segment, so the loop closes only if it equals the first. The
// route runs from +x towards +z.
void AddLoopRoute(engine::Transform* parent, engine::Vector3 centre, float radiusX, float radiusZ,
                  const std::array<float, 5>& heights) {
    const auto at = [&](int quarter) {
        const float a = static_cast<float>(quarter) * std::numbers::pi_v<float> / 2.0f;
        return engine::Vector3(centre.x + radiusX * std::cos(a), centre.y + heights[quarter],
                               centre.z + radiusZ * std::sin(a));
    };
    const auto tangent = [&](int quarter) {
        const float a = static_cast<float>(quarter) * std::numbers::pi_v<float> / 2.0f;
        // The tangent is level, so neighbouring segments join without a kink even where their
        // heights differ. With both radii 10 and no heights, segment 0 gets (10, 0, 0), (10, 0,
        // 5.523), (5.523, 0, 10) and (0, 0, 10).
        return engine::Vector3(-radiusX * std::sin(a), 0.0f, radiusZ * std::cos(a)) * QUARTER_ARC;
    };
    for (int q = 0; q < 4; ++q) {
        const engine::Vector3 start = at(q);
        const engine::Vector3 end = at(q + 1);
        AddRouteSegment("Segment" + std::to_string(q), parent,
                        {start, start + tangent(q), end - tangent(q + 1), end});
    }
}

}  // namespace loopvard::scenes
