#include "engine/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <set>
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
    const glm::vec3 origin = pose.position + pose.rotation * (shape.center * pose.scale);
    const glm::quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(origin));
}

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

}  // namespace

class CollisionWorld::Body {
public:
    Collider* owner = nullptr;
    std::uint64_t serial = 0;
    ShapeDesc shape;
    BodyPose pose;
    bool moving = false;
    std::unique_ptr<BulletShape> built;
    btCollisionObject object;
};

struct CollisionWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::unordered_map<Body*, std::unique_ptr<Body>> bodies;
    std::uint64_t nextSerial = 1;
    std::set<PairKey> touching;

    void Insert(Body& body) {
        body.built = std::make_unique<BulletShape>(body.shape, body.pose.scale);
        body.object.setCollisionShape(body.built->shape());
        body.object.setWorldTransform(ToBtTransform(body.shape, body.pose));
        body.object.setUserPointer(&body);
        if (body.moving) {
            body.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body.object.setActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(&body.object, btBroadphaseProxy::KinematicFilter,
                                     btBroadphaseProxy::AllFilter);
        } else {
            body.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(
                &body.object, btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
    }

    void Forget(const Body& body) {
        std::erase_if(touching, [&](const PairKey& pair) {
            return pair.first == body.serial || pair.second == body.serial;
        });
    }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}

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
    Body* handle = body.get();
    impl_->bodies.emplace(handle, std::move(body));
    return handle;
}

void CollisionWorld::Remove(Body* body) {
    auto found = impl_->bodies.find(body);
    if (found == impl_->bodies.end()) {
        return;
    }
    impl_->world.removeCollisionObject(&body->object);
    impl_->Forget(*body);
    impl_->bodies.erase(found);
}

void CollisionWorld::Update(Body* body, const ShapeDesc& shape, const BodyPose& pose, bool moving) {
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
        impl_->Insert(*body);
        return;
    }
    body->object.setWorldTransform(ToBtTransform(shape, pose));
    impl_->world.updateSingleAabb(&body->object);
}

namespace {

class NearestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to,
               const std::function<bool(const Collider&)>& accept)
        : ClosestRayResultCallback(from, to), accept_(accept) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = static_cast<const CollisionWorld::Body*>(object->getUserPointer());
        return body != nullptr && body->owner != nullptr && accept_(*body->owner);
    }

private:
    const std::function<bool(const Collider&)>& accept_;
};

}  // namespace

std::optional<WorldRayHit> CollisionWorld::Raycast(
    glm::vec3 origin, glm::vec3 direction, float maxDistance,
    const std::function<bool(const Collider&)>& accept) const {
    const float dirLength = glm::length(direction);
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
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    return hit;
}

std::vector<ContactBegin> CollisionWorld::Step() {
    impl_->world.performDiscreteCollisionDetection();
    std::map<PairKey, ContactBegin> now;
    const int manifolds = impl_->dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = impl_->dispatcher.getManifoldByIndexInternal(m);
        const auto* first = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
        const auto* second = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
        if (first->serial > second->serial) {
            std::swap(first, second);
        }
        const PairKey key{first->serial, second->serial};
        std::vector<glm::vec3> points;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() <= kContactOffset) {
                points.push_back(
                    ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f));
            }
        }
        if (points.empty()) {
            continue;
        }
        // A pair can have several manifolds (a body against a mesh's parts).
        auto [entry, added] = now.try_emplace(key, ContactBegin{first->owner, second->owner, {}});
        entry->second.points.insert(entry->second.points.end(), points.begin(), points.end());
    }
    std::vector<ContactBegin> begins;
    std::set<PairKey> touching;
    for (auto& [key, contact] : now) {
        if (!impl_->touching.contains(key)) {
            begins.push_back(std::move(contact));
        }
        touching.insert(key);
    }
    impl_->touching = std::move(touching);
    return begins;
}

int CollisionWorld::BodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

}  // namespace engine
