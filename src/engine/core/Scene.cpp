/*
 * Answers each query by looking the scene's integer handle up in the current engine's
 * SceneManager, so a Scene carries no data of its own. When there is no engine, or the manager has
 * erased the handle during a switch, queries give an empty result instead of failing.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Handles are dealt from 1 upward, so a default Scene (handle 0) gets null here.
const SceneManager::SceneData* DataOf(int handle) {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? engine->scenes().Data(handle) : nullptr;
}
// name() returns a reference, so its fallback has to outlive the call.
const std::string kNoName;
}  // namespace

bool Scene::IsValid() const {
    return DataOf(handle_) != nullptr;
}

bool Scene::isLoaded() const {
    const auto* data = DataOf(handle_);
    return data != nullptr && data->loaded;
}

const std::string& Scene::name() const {
    const auto* data = DataOf(handle_);
    return data != nullptr ? data->name : kNoName;
}

int Scene::buildIndex() const {
    const auto* data = DataOf(handle_);
    return data != nullptr ? data->buildIndex : -1;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    const auto* data = DataOf(handle_);
    return data != nullptr ? data->roots : std::vector<GameObject*>{};
}

GameObject* Scene::FindRootObject(std::string_view name) const {
    const auto* data = DataOf(handle_);
    if (data == nullptr) {
        return nullptr;
    }
    for (GameObject* root : data->roots) {
        if (root->name() == name) {
            return root;
        }
    }
    return nullptr;
}

}  // namespace engine
