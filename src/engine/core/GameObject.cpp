/*
 * Runs the non-template side of an object node: attaching components, looking objects up by path
 * and passing destroy requests on. The Transform carries the tree, so active state, pending
 * destruction and scene are worked out by climbing parent pointers, not read from a copy on each
 * descendant. Changes go to the World of the current Engine, which owns the objects.
 */
#include "engine/core/GameObject.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the Transform last.
    while (!components_.empty()) {
        // std::vector does not promise an order when it destroys its own elements, so they are
        // popped one by one from the back.
        components_.pop_back();
    }
}

// Adopt wraps `this` in a unique_ptr, so the object must be on the heap and have no other owner
// when this is called.
void GameObject::AttachTransform(std::unique_ptr<Transform> transform, int typeId,
                                 Transform* parent) {
    World& world = Engine::Current().world();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->typeId_ = typeId;
    components_.push_back(std::move(transform));
    world.Adopt(std::unique_ptr<GameObject>(this));
    world.NoteCreated(*this);
    if (parent != nullptr) {
        transform_->parent_ = parent;
        ++detail::poseRevision;
        // A new child goes last among its siblings.
        parent->children_.push_back(transform_);
    } else {
        // Only a root is added to a scene; a child gets its scene through scene(), which asks the
        // root.
        world.AddRoot(*this, Engine::Current().scenes().activeHandle());
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, int typeId) {
    // The reference stays good after the move below, since only the unique_ptr moves, not the
    // component.
    Component& c = *component;
    c.gameObject_ = this;
    c.typeId_ = typeId;
    components_.push_back(std::move(component));
    World& world = Engine::Current().world();
    world.RegisterComponent(c);
    // Refreshing comes last, so any lifecycle code it triggers finds the component already linked,
    // listed and registered.
    world.RefreshComponent(c);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p != nullptr ? p->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // The flag must change before RefreshTree, which works from the new state. Under an inactive
    // ancestor, activeInHierarchy stays false even after SetActive(true).
    activeSelf_ = active;
    Engine::Current().world().RefreshTree(*this);
}

bool GameObject::destroyPending() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (t->gameObject()->destroyPending_) {
            return true;
        }
    }
    return false;
}

Scene GameObject::scene() const {
    return Scene(transform_->root()->gameObject()->sceneHandle_);
}

GameObject* GameObject::Find(std::string_view path) {
    std::string_view head = path.substr(0, path.find('/'));
    // "Root/Child/Leaf" splits into head "Root" and rest "Child/Leaf"; without a slash the head is
    // the whole path and rest is empty.
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : "";
    SceneManager& scenes = Engine::Current().scenes();
    for (Scene scene : {scenes.GetActiveScene(), scenes.dontDestroyOnLoadScene()}) {
        GameObject* root = scene.FindRootObject(head);
        if (root == nullptr) {
            continue;
        }
        if (rest.empty()) {
            return root;
        }
        // A matching root that lacks the rest of the path does not end the search: the persistent
        // scene is still tried.
        if (Transform* found = root->transform()->Find(rest)) {
            return found->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) {
    std::string_view head = path.substr(0, path.find('/'));
    path = head.size() < path.size() ? path.substr(head.size() + 1) : "";
    GameObject* object = nullptr;
    SceneManager& scenes = Engine::Current().scenes();
    for (Scene scene : {scenes.GetActiveScene(), scenes.dontDestroyOnLoadScene()}) {
        if (object == nullptr) {
            // Unlike Find, this settles on the first root of that name, the active scene's before
            // the persistent one's, and never goes back to try the other.
            object = scene.FindRootObject(head);
        }
    }
    while (object != nullptr && !path.empty()) {
        head = path.substr(0, path.find('/'));
        path = head.size() < path.size() ? path.substr(head.size() + 1) : "";
        Transform* next = object->transform()->Find(head);
        int index = -1;
        const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), index);
        // The whole step must be a number, so "3a" is not taken as position 3. For "Scene/Track/3"
        // the last step first looks for a child named "3" and only then takes child 3.
        if (next == nullptr && error == std::errc() && end == head.data() + head.size()) {
            next = object->transform()->GetChild(index);
        }
        object = next != nullptr ? next->gameObject() : nullptr;
    }
    return object;
}

void Destroy(GameObject* object) {
    if (object != nullptr) {
        Engine::Current().world().QueueDestroy(*object);
    }
}

void Destroy(Component* component) {
    if (component == nullptr) {
        return;
    }
    // Refused because transform_ is a raw pointer that the parent walks above follow without a
    // null check.
    if (ComponentAs<Transform>(component) != nullptr) {
        Log::Error("Destroying the Transform of '" + component->name() +
                   "' is not allowed; destroy the object instead");
        return;
    }
    Engine::Current().world().QueueDestroy(*component);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr) {
        return;
    }
    Engine& engine = Engine::Current();
    // The delay becomes an absolute time: 2.5 seconds asked for at clock time 10 queues the
    // removal for 12.5.
    engine.world().QueueDestroy(*object, engine.clock().time + delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (object->transform()->parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name() + "'");
        return;
    }
    World& world = Engine::Current().world();
    // Leave the old scene's roots before joining the new one, so the object is not listed in both.
    world.RemoveRoot(*object);
    world.AddRoot(*object, Engine::Current().scenes().dontDestroyOnLoadScene().handle());
}

}  // namespace engine
