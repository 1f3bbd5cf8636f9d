/*
 * Keeps a list of registered colliders in step with a CollisionWorld and turns the contacts it
 * reports into OnCollisionEnter calls. A fixed step copies poses and shapes into the world, steps
 * it, queues the contacts that began, and delivers each to both sides. Handlers run only once the
 * queue is complete, and handles are checked again before each delivery because a handler can
 * remove colliders. Collider and system point at each other, so Register, Unregister and the
 * destructor must keep physics_, body_ and slot_ matching.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

BodyPose PoseOf(const Transform& transform) {
    BodyPose pose;
    pose.position = transform.position().glm();
    pose.rotation = transform.rotation().glm();
    pose.scale = transform.lossyScale().glm();
    return pose;
}

bool IsMoving(const Collider& collider) {
    return collider.GetComponentInParent<Rigidbody>() != nullptr;
}

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<CollisionWorld>()) {}

// Colliders still registered here would otherwise keep pointers to a system and bodies that are
// gone.
PhysicsSystem::~PhysicsSystem() {
    for (Collider* collider : colliders_) {
        collider->physics_ = nullptr;
        collider->body_ = nullptr;
        collider->slot_ = -1;
    }
}

PhysicsSystem* PhysicsSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Register(Collider& collider) {
    collider.physics_ = this;
    // The slot is the index the collider is about to get, so it must be read before the push_back
    // below.
    collider.slot_ = static_cast<int>(colliders_.size());
    collider.body_ =
        world_->Add(&collider, collider.Shape(), PoseOf(*collider.transform()), IsMoving(collider));
    colliders_.push_back(&collider);
}

// Fills the gap with the last collider: with A, B and C in slots 0 to 2, removing A moves C to
// slot 0. The collider must be registered here, since its slot_ serves as an index.
void PhysicsSystem::Unregister(Collider& collider) {
    world_->Remove(collider.body_);
    Collider* last = colliders_.back();
    colliders_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    colliders_.pop_back();
    collider.physics_ = nullptr;
    collider.body_ = nullptr;
    // Cleared last, because the collider may itself be the last one and its slot_ is read and
    // written above.
    collider.slot_ = -1;
}

// Shape and moving state are read again along with the pose, so a Rigidbody added after Register
// counts from the next sync.
void PhysicsSystem::SyncPoses() {
    for (Collider* collider : colliders_) {
        world_->Update(collider->body_, collider->Shape(), PoseOf(*collider->transform()),
                       IsMoving(*collider));
    }
}

void PhysicsSystem::FixedStep() {
    SyncPoses();
    Dispatch(world_->Step());
}

void PhysicsSystem::Dispatch(const std::vector<ContactBegin>& begins) {
    // Handlers may disable, create or destroy colliders; the handles tell
    // which of the pairs found in the step are still there.
    pending_.clear();
    pendingPoints_.clear();
    for (const ContactBegin& begin : begins) {
        // Colliders of one body never touch each other.
        const Rigidbody* body = begin.a->GetComponentInParent<Rigidbody>();
        // Two static colliders both give null, which must not count as sharing a body.
        if (body != nullptr && body == begin.b->GetComponentInParent<Rigidbody>()) {
            continue;
        }
        // Points are kept as offsets because pendingPoints_ may reallocate while it grows:
        // contacts with 4 and 2 points start at 0 and 4.
        pending_.push_back({begin.a, begin.b, pendingPoints_.size(), begin.points.size()});
        for (glm::vec3 point : begin.points) {
            pendingPoints_.push_back(ContactPoint{Vector3(point)});
        }
    }
    for (const Pending& p : pending_) {
        Deliver(p.a, p.b, p.firstPoint, p.pointCount);
        Deliver(p.b, p.a, p.firstPoint, p.pointCount);
    }
    pending_.clear();
}

// Hands one side of a begun contact to the handlers on that side's object.
void PhysicsSystem::Deliver(const Handle<Collider>& self, const Handle<Collider>& other,
                            std::size_t firstPoint, std::size_t pointCount) {
    // Either side may have left the physics in an earlier handler.
    if (!self || !other || self->physics_ != this || other->physics_ != this) {
        return;
    }
    // This member is refilled for each delivery, so a reference kept by a handler would later show
    // another contact.
    Collision& collision = collision_;
    collision.collider = other.get();
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    const auto first = pendingPoints_.begin() + static_cast<long>(firstPoint);
    collision.contacts.assign(first, first + static_cast<long>(pointCount));
    // A handler may add or remove components: walk a snapshot.
    ScratchList<Handle<Component>> receivers;
    for (const auto& component : self->gameObject()->components()) {
        if (ComponentAs<CollisionHandler>(component.get()) != nullptr) {
            receivers->emplace_back(component.get());
        }
    }
    for (const Handle<Component>& receiver : *receivers) {
        // An earlier receiver may have destroyed or disabled this one.
        if (receiver && receiver->isActiveAndEnabled()) {
            ComponentAs<CollisionHandler>(receiver.get())->OnCollisionEnter(collision);
        }
    }
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vector3 origin, Vector3 direction,
                                                 float maxDistance) {
    // Objects may have moved since the last fixed step.
    SyncPoses();
    auto found = world_->Raycast(origin.glm(), direction.glm(), maxDistance,
                                 [](const Collider& c) { return !c.ignoreRaycasts; });
    if (!found) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = found->collider;
    hit.point = Vector3(found->point);
    hit.normal = Vector3(found->normal);
    hit.distance = found->distance;
    return hit;
}

}  // namespace engine
