#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "level/BezierCurve.h"

namespace loopvard {

// A frame never loops over more segment ends than this, however short they are.
inline constexpr int MAX_ROUTE_ROUNDS = 101;

// Moves a log or a ship `d` units along its closed route of curve segments:
// the distance runs out segment by segment (`GoToNextTrack` loads the next,
// wrapping), and the mover is placed on its curve facing along it. The
// mover holds `bezierCurve`, `distanceLeftOnCurve` and `distanceOfCurrentTrack`.
template <class Mover>
void SailAlongRoute(Mover& mover, float d) {
    for (int round = 0; d > 0.0f && round < MAX_ROUTE_ROUNDS; ++round) {
        if (d > mover.distanceLeftOnCurve) {
            d -= mover.distanceLeftOnCurve;
            mover.GoToNextTrack();
            continue;
        }
        const BezierCurve* curve = mover.bezierCurve.get();
        if (curve == nullptr) {
            return;
        }
        const float t =
            curve->FindTValue(d + (mover.distanceOfCurrentTrack - mover.distanceLeftOnCurve),
                              mover.distanceOfCurrentTrack);
        mover.distanceLeftOnCurve -= d;
        engine::Transform* self = mover.transform();
        self->SetPosition(curve->DeCasteljausAlgorithm(t));
        self->SetEulerAngles(
            engine::Quaternion::LookRotation(curve->BezierDerivative(t)).eulerAngles());
        d = 0.0f;
    }
}

}  // namespace loopvard
