/*
 * Caches the world positions of a curve's P0 and P3 points by recording the parent and local pose
 * of every transform they depend on, and rereads them once one of those records no longer matches.
 */
#include "ride/PieceJoints.h"

namespace loopvard {

namespace {

bool Same(engine::Vector3 a, engine::Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(engine::Quaternion a, engine::Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

PieceJoints::PieceJoints(engine::Transform* curvePoints) : curvePoints_(curvePoints) {
    Refresh();
}

const std::vector<PieceJoints::Joint>& PieceJoints::joints() {
    if (Moved()) {
        Refresh();
    }
    return joints_;
}

// Values are compared for exact equality, so even the smallest move counts, and so does a new
// parent with the same local pose.
bool PieceJoints::Moved() const {
    for (const Link& link : links_) {
        const engine::Transform& t = *link.transform;
        if (t.parent() != link.parent || !Same(t.localPosition(), link.position) ||
            !Same(t.localRotation(), link.rotation) || !Same(t.localScale(), link.scale)) {
            return true;
        }
    }
    return false;
}

void PieceJoints::Refresh() {
    links_.clear();
    joints_.clear();
    if (curvePoints_ == nullptr) {
        return;
    }
    const auto link = [this](const engine::Transform* t) {
        links_.push_back({t, t->parent(), t->localPosition(), t->localRotation(), t->localScale()});
    };
    for (engine::Transform* point : curvePoints_->children()) {
        const std::string& name = point->gameObject()->name();
        if (name == "P0" || name == "P3") {
            joints_.push_back({point->position(), name == "P0"});
            link(point);
        }
    }
    // A world position shifts with any ancestor, so the whole chain up to the root is recorded.
    for (const engine::Transform* up = curvePoints_; up != nullptr; up = up->parent()) {
        link(up);
    }
}

}  // namespace loopvard
