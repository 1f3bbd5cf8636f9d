#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace loopvard {

// Managers find each other by the names of the active scene's root objects.
engine::GameObject* FindRootObject(std::string_view name);
engine::GameObject* FindLastRootObject(std::string_view name);
// Every root object of that name, in scene order.
std::vector<engine::GameObject*> FindRootObjects(std::string_view name);

// The first T on the named root object or below it, inactive objects included.
template <class T>
T* FindInRoot(std::string_view rootName) {
    engine::GameObject* root = FindRootObject(rootName);
    return root != nullptr ? root->GetComponentInChildren<T>(true) : nullptr;
}

// The first T below any root object of that name, in scene order, inactive
// objects included.
engine::GameObject* FindRootObjectWith(std::string_view rootName,
                                       bool (*holds)(const engine::GameObject*));
template <class T>
T* FindInRoots(std::string_view rootName) {
    engine::GameObject* root = FindRootObjectWith(rootName, [](const engine::GameObject* o) {
        return o->GetComponentInChildren<T>(true) != nullptr;
    });
    return root != nullptr ? root->GetComponentInChildren<T>(true) : nullptr;
}

// The first T below any root object, in root order, inactive objects included.
engine::GameObject* FindFirstRootWith(bool (*holds)(const engine::GameObject*));
template <class T>
T* FindInAnyRoot() {
    engine::GameObject* root = FindFirstRootWith(
        [](const engine::GameObject* o) { return o->GetComponentInChildren<T>(true) != nullptr; });
    return root != nullptr ? root->GetComponentInChildren<T>(true) : nullptr;
}

// The first direct child of that exact name, or null.
engine::Transform* FindChildNamed(const engine::Transform* parent, std::string_view name);

bool NameContains(const engine::GameObject* object, std::string_view part);
bool NameStartsWith(const engine::GameObject* object, std::string_view prefix);

}  // namespace loopvard
