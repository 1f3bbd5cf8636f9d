#pragma once

#include <vector>

#include "engine/core/Transform.h"

namespace loopvard {

// The joint points (P0 and P3) of one piece's curve in world space, kept
// until the piece, its curve points or anything above them moves.
class PieceJoints {
public:
    struct Joint {
        engine::Vector3 position;
        bool start;  // the curve's P0
    };

    // `curvePoints` is a piece's "CurvePoints" object; none gives no joints.
    explicit PieceJoints(engine::Transform* curvePoints);

    const engine::Transform* curvePoints() const { return curvePoints_; }
    // In the order the curve points list them.
    const std::vector<Joint>& joints();

private:
    // One transform the joints' world positions depend on, as last seen.
    struct Link {
        const engine::Transform* transform;
        const engine::Transform* parent;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };
    bool Moved() const;
    void Refresh();

    engine::Transform* curvePoints_;
    std::vector<Link> links_;
    std::vector<Joint> joints_;
};

}  // namespace loopvard
