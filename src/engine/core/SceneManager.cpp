/*
 * Keeps the registered scene builders and the data of live scenes, and replaces the active scene
 * on request. LoadScene and LoadSceneAsync only record a request; ApplyPendingLoads, called by the
 * frame driver, carries it out through Switch. Switch tears the old scene down, runs the builder
 * of the new one and notifies callbacks and systems on both sides.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// What a held load reports once its scene is ready.
constexpr float READY_PROGRESS = 0.9f;
}  // namespace

// The kept-objects scene takes handle 1 and an unnamed active scene handle 2, so Switch has an old
// scene to unload even on the first load.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    dontDestroyHandle_ = nextHandle_++;
    scenes_[dontDestroyHandle_] = SceneData{"DontDestroyOnLoad", -1, true, {}};
    activeHandle_ = nextHandle_++;
    scenes_[activeHandle_] = SceneData{"", -1, true, {}};
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    // Only a new name joins order_, so replacing a builder leaves the build index of its scene
    // unchanged.
    if (builders_.find(name) == builders_.end()) {
        order_.push_back(name);
    }
    builders_[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return builders_.find(name) != builders_.end();
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // A single slot: a second request before the next ApplyPendingLoads overwrites the first.
    pendingLoad_ = name;
    return true;
}

void SceneManager::SetBackgroundLoadFrames(int frames) {
    backgroundLoadFrames_ = std::max(frames, 1);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->scene_ = name;
    // The queue shares ownership, so a caller that drops the pointer doesn't cancel the load.
    asyncLoads_.push_back(operation);
    return operation;
}

Scene SceneManager::GetActiveScene() const {
    return Scene(activeHandle_);
}

Scene SceneManager::dontDestroyOnLoadScene() const {
    return Scene(dontDestroyHandle_);
}

int SceneManager::sceneCount() const {
    return 1;
}

// Map nodes don't move, so the pointer stays valid until Switch erases that scene.
SceneManager::SceneData* SceneManager::Data(int handle) {
    auto it = scenes_.find(handle);
    return it != scenes_.end() ? &it->second : nullptr;
}

const SceneManager::SceneData* SceneManager::Data(int handle) const {
    auto it = scenes_.find(handle);
    return it != scenes_.end() ? &it->second : nullptr;
}

std::vector<int> SceneManager::handles() const {
    std::vector<int> out;
    for (const auto& [handle, data] : scenes_) {
        out.push_back(handle);
    }
    return out;
}

void SceneManager::ApplyPendingLoads() {
    if (!pendingLoad_.empty()) {
        // The slot is emptied before Switch, so a LoadScene made by a builder or callback survives
        // until the next call.
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        Switch(name);
    }
    if (asyncLoads_.empty()) {
        return;
    }
    // One background load at a time, in the order they were asked for.
    auto operation = asyncLoads_.front();
    // With backgroundLoadFrames_ at 3, three calls give progress 0.3, 0.6 and 0.9, and the fourth
    // may activate. A held operation stays at the front and keeps later ones waiting.
    if (operation->framesLoaded_ < backgroundLoadFrames_) {
        ++operation->framesLoaded_;
        operation->progress_ = READY_PROGRESS * static_cast<float>(operation->framesLoaded_) /
                               static_cast<float>(backgroundLoadFrames_);
    } else if (operation->allowSceneActivation) {
        // The local pointer keeps the operation alive after it leaves the queue. It is marked done
        // only after Switch returns, when the scene is built and its callbacks have run.
        asyncLoads_.erase(asyncLoads_.begin());
        Switch(operation->scene_);
        operation->progress_ = 1.0f;
        operation->done_ = true;
    }
}

void SceneManager::Switch(const std::string& name) {
    Scene old(activeHandle_);
    // Listeners run first, while the old scene's data can still be looked up by its handle.
    for (const auto& callback : sceneUnloaded) {
        callback(old);
    }
    for (const auto& system : engine_.systems()) {
        system->OnSceneUnloaded(old);
    }
    engine_.world().DestroySceneNow(activeHandle_);
    scenes_.erase(activeHandle_);

    // A fresh handle, so Scene values held from the old scene become invalid rather than pointing
    // at the new one.
    activeHandle_ = nextHandle_++;
    auto position = std::find(order_.begin(), order_.end(), name) - order_.begin();
    scenes_[activeHandle_] = SceneData{name, static_cast<int>(position), true, {}};
    {
        // The scope closes before the callbacks below, so the new objects have been awoken by the
        // time listeners hear of the scene.
        ConstructionScope scope(engine_.world());
        builders_.at(name)();
    }
    Scene loaded(activeHandle_);
    for (const auto& callback : sceneLoaded) {
        callback(loaded);
    }
    for (const auto& system : engine_.systems()) {
        system->OnSceneLoaded(loaded);
    }
}

}  // namespace engine
