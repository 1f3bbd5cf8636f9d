/*
 * Keeps the object hierarchy and converts poses between local and world space. Local position,
 * rotation and scale are the stored truth; world values are derived through the parents and
 * cached. Caches are checked against one shared revision counter, so code that changes a local
 * value or a parent link must raise it, or stale world values are returned. World setters convert
 * into the parent's space and store the local result.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// An axis with zero scale has no inverse; giving 0 there keeps infinities and NaN out of the local
// values.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

// Moves this transform to the end of the new parent's children, or of the scene's roots when
// `parent` is null. With worldPositionStays the local values are recomputed to hold the world
// pose; otherwise they stay and the object moves with its new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A cycle would make root() and the other walks up the parents loop forever.
    if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
        Log::Error("Cannot make '" + name() + "' a child of itself or of its own child");
        return;
    }
    // The world pose has to be read while the old parent is still linked.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    World& world = Engine::Current().world();
    int sceneHandle = gameObject()->scene().handle();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        world.RemoveRoot(*gameObject());
    }
    parent_ = parent;
    // A new parent changes the world pose even though no local value did.
    ++detail::poseRevision;
    if (parent != nullptr) {
        parent->children_.push_back(this);
    } else {
        world.AddRoot(*gameObject(), sceneHandle);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5. The field is
        // written directly, so the revision is raised by hand below.
        localScale_ = parent != nullptr ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
        ++detail::poseRevision;
    }
    world.RefreshTree(*gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Walks down one name per level, looking only at direct children: "Arm/Hand" takes "Arm", then
// "Hand" inside it. The first child of a given name is followed with no return to later namesakes,
// so a match under a second "Arm" isn't found.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const Transform* current = this;
    while (!path.empty()) {
        std::string_view head = path.substr(0, path.find('/'));
        // Skips the slash after the name; with no slash left the path becomes empty and the loop
        // ends.
        path = head.size() < path.size() ? path.substr(head.size() + 1) : "";
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == head) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) -
                                siblings.begin());
    }
    Scene scene = gameObject()->scene();
    auto roots = scene.GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

namespace {
// `item` must be in the list. It is removed before the index is clamped, so the index is its final
// place: moving a to 1 in [a, b, c] gives [b, a, c], and moving it to 5 gives [b, c, a].
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
    list.erase(std::find(list.begin(), list.end(), item));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

// Roots have no parent list; their order lives in the scene's data.
void Transform::SetSiblingIndex(int index) {
    if (parent_ != nullptr) {
        MoveTo(parent_->children_, this, index);
        return;
    }
    auto* data = Engine::Current().scenes().Data(gameObject()->sceneHandle_);
    if (data != nullptr) {
        MoveTo(data->roots, gameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    // Larger than a real list, so MoveTo clamps it to the end.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, which would break a loop over the list itself.
    auto copy = children_;
    for (Transform* child : copy) {
        child->SetParent(nullptr, true);
    }
}

// Recomputed at most once per revision. Since the counter is shared, a change to one transform
// makes the cached values of all others stale too, which spares walking down to the children.
Vector3 Transform::position() const {
    if (derived_.positionRevision != detail::poseRevision) {
        derived_.position =
            parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
        derived_.positionRevision = detail::poseRevision;
    }
    return derived_.position;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
    ++detail::poseRevision;
}

Quaternion Transform::rotation() const {
    if (derived_.rotationRevision != detail::poseRevision) {
        derived_.rotation = parent_ != nullptr ? (parent_->rotation() * localRotation_).normalized()
                                               : localRotation_;
        derived_.rotationRevision = detail::poseRevision;
    }
    return derived_.rotation;
}

// Removes the parent's rotation from the left, the reverse of how rotation() composes it.
// Normalizing stops rounding errors from building up over repeated turns.
void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ != nullptr
                         ? (Quaternion::Inverse(parent_->rotation()) * q).normalized()
                         : q.normalized();
    ++detail::poseRevision;
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated, unevenly scaled parent
// it differs from the real shape.
Vector3 Transform::lossyScale() const {
    if (derived_.scaleRevision != detail::poseRevision) {
        derived_.lossyScale =
            parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
        derived_.scaleRevision = detail::poseRevision;
    }
    return derived_.lossyScale;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) {
        delta = TransformDirection(delta);
    }
    SetPosition(position() + delta);
}

// The side of the multiplication picks the axes: `turn` on the right turns about the object's own
// axes, on the left about the world's.
void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from `point`, then the object itself: at (2,0,0), half a turn about the y
    // axis through (1,0,0) lands on (0,0,0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Scales, rotates, then translates, and hands the result up to the parent. With scale 2 and
// position (1,0,0), unrotated, the point (3,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ != nullptr ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, the outermost parent first: (7,0,0) gives (7 - 1) / 2 = 3 on
// x. An axis scaled to zero comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

// Uses rotation alone, so the length is kept whatever the scale.
Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(rotation()) * world;
}

// Like TransformPoint without the translation: scale changes the length, but position has no
// effect.
Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ != nullptr ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = parent_ != nullptr ? parent_->InverseTransformVector(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * v, localScale_);
}

}  // namespace engine
