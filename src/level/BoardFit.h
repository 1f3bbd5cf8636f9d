#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace loopvard {

// The share of the view's width the board may take; the rest is the margin.
inline constexpr float BOARD_WIDTH_SHARE = 0.92f;

// How far the board reaches to either side of the view's centre line, in
// world units, at the widest of the rig's four quarter turns: every cell of a
// piece under "Track" and of a tile shown under "Ground" (children of
// `scene`), seen by a camera held on the rig at `cameraLocalPosition`, turned
// by `cameraLocalEuler` with no roll. Heights do not change it.
float BoardHalfWidth(const engine::Transform& scene, engine::Vector3 cameraLocalPosition,
                     engine::Vector3 cameraLocalEuler);

// The orthographic size (half the view's height) at which that half width
// fills the view's width to BOARD_WIDTH_SHARE, for a view `aspect` wide per
// unit of height.
float SizeToFitWidth(float boardHalfWidth, float aspect);

}  // namespace loopvard
