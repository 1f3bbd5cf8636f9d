/*
 * Finds how far the board reaches sideways from the camera over the four quarter turns of its rig,
 * and the view size that fits that reach. Taking the widest of the four lets one size serve them
 * all. A board with no cells gives 0.
 */
#include "level/BoardFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "level/SceneLookup.h"

namespace loopvard {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float CELL_HALF = 1.0f;  // cells are 2 units apart

// The camera's sideways axis and position at one quarter turn of the rig.
struct QuarterView {
    Vector3 right;
    Vector3 position;
};

void Widen(float& halfWidth, const std::array<QuarterView, 4>& views, Vector3 cellCentre) {
    for (float dx : {-CELL_HALF, CELL_HALF}) {
        for (float dz : {-CELL_HALF, CELL_HALF}) {
            const Vector3 corner = cellCentre + Vector3(dx, 0.0f, dz);
            for (const QuarterView& view : views) {
                // The absolute value covers both sides. With right along x and the camera at 0, a
                // cell centred at 4 has corners at 3 and 5 and gives 5.
                halfWidth =
                    std::max(halfWidth, std::abs(Vector3::Dot(corner - view.position, view.right)));
            }
        }
    }
}

}  // namespace

float BoardHalfWidth(const engine::Transform& scene, Vector3 cameraLocalPosition,
                     Vector3 cameraLocalEuler) {
    std::array<QuarterView, 4> views;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Quaternion rig = Quaternion::Euler(0.0f, 90.0f * static_cast<float>(quarter), 0.0f);
        // The camera's own rotation acts first, then the rig's. No rig position is added, so the
        // rig is taken to stand at the world origin.
        views[quarter] = {rig * Quaternion::Euler(cameraLocalEuler) * Vector3::right(),
                          rig * cameraLocalPosition};
    }
    float halfWidth = 0.0f;
    if (const engine::Transform* track = FindChildNamed(&scene, "Track")) {
        // A crossing's lower piece lies in the cell of the upper one.
        for (const engine::Transform* piece : track->children()) {
            // Pieces marked for destruction are still children here and would widen the result.
            if (!piece->gameObject()->destroyPending()) {
                Widen(halfWidth, views, piece->position());
            }
        }
    }
    if (const engine::Transform* ground = FindChildNamed(&scene, "Ground")) {
        for (const engine::Transform* tile : ground->children()) {
            if (tile->gameObject()->activeSelf()) {
                Widen(halfWidth, views, tile->position());
            }
        }
    }
    return halfWidth;
}

float SizeToFitWidth(float boardHalfWidth, float aspect) {
    // Dividing by the aspect turns a half width into a half height.
    return aspect > 0.0f ? boardHalfWidth / (BOARD_WIDTH_SHARE * aspect) : 0.0f;
}

}  // namespace loopvard
