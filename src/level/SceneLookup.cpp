/*
 * Searches the active scene's root objects by exact name or by a caller's test, and the direct
 * children of one parent by name. The searches walk objects in the order the engine lists them and
 * answer null, or an empty vector, when nothing matches. The header's templates hand a component
 * test to the two functions that take `holds`, then fetch the component from the root they get
 * back. Nothing is cached here, so each call walks the scene again.
 */
#include "level/SceneLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace loopvard {

engine::GameObject* FindRootObject(std::string_view name) {
    return engine::Engine::Current().scenes().GetActiveScene().FindRootObject(name);
}

engine::GameObject* FindLastRootObject(std::string_view name) {
    engine::GameObject* last = nullptr;
    // The loop has no early exit: with two roots of the same name, the second replaces the first.
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (root->name() == name) {
            last = root;
        }
    }
    return last;
}

std::vector<engine::GameObject*> FindRootObjects(std::string_view name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (root->name() == name) {
            found.push_back(root);
        }
    }
    return found;
}

engine::GameObject* FindRootObjectWith(std::string_view rootName,
                                       bool (*holds)(const engine::GameObject*)) {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        // The name is compared first, so `holds` runs just on roots of that name.
        if (root->name() == rootName && holds(root)) {
            return root;
        }
    }
    return nullptr;
}

engine::GameObject* FindFirstRootWith(bool (*holds)(const engine::GameObject*)) {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (holds(root)) {
            return root;
        }
    }
    return nullptr;
}

engine::Transform* FindChildNamed(const engine::Transform* parent, std::string_view name) {
    // Accepting null lets callers pass `transform()->parent()` unchecked, even for a root.
    if (parent == nullptr) {
        return nullptr;
    }
    for (engine::Transform* child : parent->children()) {
        if (child->gameObject()->name() == name) {
            return child;
        }
    }
    return nullptr;
}

bool NameContains(const engine::GameObject* object, std::string_view part) {
    // The match is case-sensitive, and an empty part matches every name.
    return object->name().find(part) != std::string::npos;
}

bool NameStartsWith(const engine::GameObject* object, std::string_view prefix) {
    return object->name().starts_with(prefix);
}

}  // namespace loopvard
