/*
 * Mirrors poses supplied from outside into a Bullet collision world and answers two questions
 * about them: what a ray hits first, and which pairs have begun to touch. Each Body owns its shape
 * and its Bullet object, whose user pointer leads back to the Body. Step works on the poses last
 * given to Add or Update, gathers Bullet's contact points by pair, and compares those pairs with
 * the ones remembered from the step before.
 */
#include "engine/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/physics/BulletShape.h"

namespace engine {

namespace {

// Surfaces closer than this count as touching.
constexpr float kContactOffset = 0.01f;

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btTransform ToBtTransform(const ShapeDesc& shape, const BodyPose& pose) {
    // The centre offset is scaled, then rotated, then moved: centre (1, 0, 0) at scale 2, turned a
    // quarter about y, lands at (0, 0, -2) from the object's position.
    const glm::vec3 origin = pose.position + pose.rotation * (shape.center * pose.scale);
    const glm::quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(origin));
}

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// One manifold's touching points, kept in a flat list during a step.
struct ManifoldContact {
    // The two serials, lower first, so a pair has one key whichever way round Bullet lists it.
    PairKey key;
    // The manifold's index, which settles the order within a pair because std::sort is not stable.
    int order = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    // A position in Impl::points, since a pointer would break when that vector grows.
    std::size_t firstPoint = 0;
    std::size_t pointCount = 0;
};

}  // namespace

class CollisionWorld::Body {
public:
    Collider* owner = nullptr;
    // Rises with each body added and is not reused, unlike an address, so an old touching pair
    // cannot be mistaken for a newer body.
    std::uint64_t serial = 0;
    ShapeDesc shape;
    BodyPose pose;
    bool moving = false;
    // Declared before the object that points at its shape, so it is destroyed after it.
    std::unique_ptr<BulletShape> built;
    btCollisionObject object;
};

struct CollisionWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Keyed by the handle, so Remove can look a pointer up without following it.
    std::unordered_map<Body*, std::unique_ptr<Body>> bodies;
    std::uint64_t nextSerial = 1;
    // Pairs touching at the last step, sorted.
    std::vector<PairKey> touching;
    // Room reused by every step, so that a step allocates nothing once warm.
    std::vector<PairKey> touchingNow;
    std::vector<ManifoldContact> manifolds;
    std::vector<glm::vec3> points;
    std::vector<ContactBegin> begins;
    // Emptied point lists from earlier results, kept for their capacity.
    std::vector<std::vector<glm::vec3>> sparePoints;

    void Insert(Body& body) {
        // Replacing the old shape destroys it, so a body being rebuilt must already be out of the
        // Bullet world.
        body.built = std::make_unique<BulletShape>(body.shape, body.pose.scale);
        body.object.setCollisionShape(body.built->shape());
        body.object.setWorldTransform(ToBtTransform(body.shape, body.pose));
        body.object.setUserPointer(&body);
        if (body.moving) {
            body.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet skips a pair when both objects are asleep; this state keeps a moving body
            // awake.
            body.object.setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(&body.object, btBroadphaseProxy::KinematicFilter,
                                     btBroadphaseProxy::AllFilter);
        } else {
            body.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // The mask leaves out other static bodies, so such pairs are dropped in the
            // broadphase.
            world.addCollisionObject(
                &body.object, btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
    }

    void Forget(const Body& body) {
        // Erasing keeps the remaining pairs in order, which the binary search in Step relies on.
        std::erase_if(touching, [&](const PairKey& pair) {
            return pair.first == body.serial || pair.second == body.serial;
        });
    }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}

// The bodies are declared after the world and would die before it, so their objects are taken out
// first.
CollisionWorld::~CollisionWorld() {
    for (auto& [key, body] : impl_->bodies) {
        impl_->world.removeCollisionObject(&body->object);
    }
}

CollisionWorld::Body* CollisionWorld::Add(Collider* owner, const ShapeDesc& shape,
                                          const BodyPose& pose, bool moving) {
    auto body = std::make_unique<Body>();
    body->owner = owner;
    body->serial = impl_->nextSerial++;
    body->shape = shape;
    body->pose = pose;
    body->moving = moving;
    impl_->Insert(*body);
    // Taken before the move. The map may move the owning pointer but not the Body, so this handle
    // and Bullet's pointers stay good.
    Body* handle = body.get();
    impl_->bodies.emplace(handle, std::move(body));
    return handle;
}

void CollisionWorld::Remove(Body* body) {
    auto found = impl_->bodies.find(body);
    // A null or unknown handle is ignored.
    if (found == impl_->bodies.end()) {
        return;
    }
    // Bullet must let go of the object, and Forget must read the serial, before the erase destroys
    // the body.
    impl_->world.removeCollisionObject(&body->object);
    impl_->Forget(*body);
    impl_->bodies.erase(found);
}

void CollisionWorld::Update(Body* body, const ShapeDesc& shape, const BodyPose& pose, bool moving) {
    // Scale is part of the built shape and `moving` decides the filters, so a change in either
    // needs more than a new transform.
    const bool rebuild =
        !(shape == body->shape) || pose.scale != body->pose.scale || moving != body->moving;
    if (!rebuild && pose == body->pose) {
        return;
    }
    body->shape = shape;
    body->pose = pose;
    if (rebuild) {
        // Bullet caches per-pair state for the old shape; re-adding drops it.
        impl_->world.removeCollisionObject(&body->object);
        body->moving = moving;
        // The serial and the remembered pairs survive a rebuild, so a pair still touching at the
        // next Step is not reported as new.
        impl_->Insert(*body);
        return;
    }
    body->object.setWorldTransform(ToBtTransform(shape, pose));
    // Setting the transform leaves the broadphase box where it was; refreshing it lets a ray cast
    // before the next Step find the body at its new pose.
    impl_->world.updateSingleAabb(&body->object);
}

namespace {

class NearestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to,
               const std::function<bool(const Collider&)>& accept)
        : ClosestRayResultCallback(from, to), accept_(accept) {}

    // Asked before the exact shape is tested, so a refused collider cannot hide an accepted one
    // behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = static_cast<const CollisionWorld::Body*>(object->getUserPointer());
        return body != nullptr && body->owner != nullptr && accept_(*body->owner);
    }

private:
    // Only a reference, so the callback must not outlive the function given to Raycast.
    const std::function<bool(const Collider&)>& accept_;
};

}  // namespace

std::optional<WorldRayHit> CollisionWorld::Raycast(
    glm::vec3 origin, glm::vec3 direction, float maxDistance,
    const std::function<bool(const Collider&)>& accept) const {
    const float dirLength = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too.
    if (impl_->bodies.empty() || !(dirLength > 0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    direction /= dirLength;
    // Bullet casts segments: an unlimited ray ends just past everything in the
    // world, which keeps the hit fraction precise.
    btVector3 low;
    btVector3 high;
    impl_->broadphase.getBroadphaseAabb(low, high);
    const glm::vec3 centre = ToGlm((low + high) * 0.5f);
    // Distance to the centre of the world's box plus half its diagonal covers the farthest corner,
    // and 1 goes past it. From 10 away with a diagonal of 4, the reach is 13.
    const float reach = glm::length(centre - origin) + glm::length(ToGlm(high - low)) * 0.5f + 1.0f;
    const float length = std::min(maxDistance, reach);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * length);
    NearestRay callback(from, to, accept);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    const auto* body = static_cast<const Body*>(callback.m_collisionObject->getUserPointer());
    WorldRayHit hit;
    hit.collider = body->owner;
    // The fraction is of the shortened segment, not of maxDistance: 0.25 of 13 is 3.25.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    return hit;
}

const std::vector<ContactBegin>& CollisionWorld::Step() {
    Impl& s = *impl_;
    s.world.performDiscreteCollisionDetection();
    // Recycles the previous result's point lists, which is why that result is valid only until
    // this call.
    for (ContactBegin& old : s.begins) {
        old.points.clear();
        s.sparePoints.push_back(std::move(old.points));
    }
    s.begins.clear();
    s.manifolds.clear();
    s.points.clear();
    const int manifolds = s.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = s.dispatcher.getManifoldByIndexInternal(m);
        const auto* first = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
        const auto* second = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
        if (first->serial > second->serial) {
            std::swap(first, second);
        }
        const std::size_t start = s.points.size();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // A manifold can hold points that are still apart. A gap of 0.005 counts, one of 0.02
            // does not, and overlaps are negative and count.
            if (point.getDistance() <= kContactOffset) {
                s.points.push_back(
                    ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f));
            }
        }
        // A manifold with no close point adds no entry, so a reported contact has at least one
        // point.
        if (s.points.size() > start) {
            s.manifolds.push_back({{first->serial, second->serial},
                                   m,
                                   first->owner,
                                   second->owner,
                                   start,
                                   s.points.size() - start});
        }
    }
    // By pair, and within a pair in manifold order: a pair can have several
    // manifolds (a body against a mesh's parts), reported as one contact.
    std::sort(s.manifolds.begin(), s.manifolds.end(),
              [](const ManifoldContact& x, const ManifoldContact& y) {
                  return x.key != y.key ? x.key < y.key : x.order < y.order;
              });
    s.touchingNow.clear();
    for (std::size_t i = 0; i < s.manifolds.size();) {
        const ManifoldContact& head = s.manifolds[i];
        // A pair is new when the last step lacked it: with (1,2) remembered and (1,2), (1,3) found
        // now, only (1,3) is reported.
        const bool begun = !std::binary_search(s.touching.begin(), s.touching.end(), head.key);
        if (begun) {
            std::vector<glm::vec3> points;
            if (!s.sparePoints.empty()) {
                points = std::move(s.sparePoints.back());
                s.sparePoints.pop_back();
            }
            s.begins.push_back(ContactBegin{head.a, head.b, std::move(points)});
        }
        // Advances past the pair's whole group even when it is not new; the outer loop has no step
        // of its own.
        for (; i < s.manifolds.size() && s.manifolds[i].key == head.key; ++i) {
            if (begun) {
                const auto from = s.points.begin() + static_cast<long>(s.manifolds[i].firstPoint);
                s.begins.back().points.insert(s.begins.back().points.end(), from,
                                              from + static_cast<long>(s.manifolds[i].pointCount));
            }
        }
        // Added once per group in sorted order, ready for the next step's search. A pair that
        // parted is left out, so touching again counts as a new contact.
        s.touchingNow.push_back(head.key);
    }
    std::swap(s.touching, s.touchingNow);
    return s.begins;
}

int CollisionWorld::BodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

}  // namespace engine
