#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

// A scene load in progress. `progress` reaches 0.9 when the scene is ready and
// 1 once it is active; activation waits while allowSceneActivation is false.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    int framesLoaded_ = 0;
    bool done_ = false;
    std::string scene_;
};

// Scenes are registered by name with a builder that creates their objects.
// Loading replaces the active scene: every object not kept with
// DontDestroyOnLoad is destroyed, then the builder runs, then Awake/OnEnable
// of the new objects. Loads happen at the start of the next frame (or of the
// frame in progress, for the first load before any frame), never in the middle of one.
class SceneManager {
public:
    using Builder = std::function<void()>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Registering a name again replaces its builder.
    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;

    // False (and an error logged) for an unknown scene.
    bool LoadScene(const std::string& name);
    // Null (and an error logged) for an unknown scene. The scene is ready
    // (progress 0.9) `backgroundLoadFrames` frames after the call, its
    // progress growing evenly until then; it becomes active in the first
    // frame after that in which allowSceneActivation is true.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // How many frames a background load takes to be ready; 1 unless a test
    // asks for a slow load. At least 1.
    void SetBackgroundLoadFrames(int frames);
    int backgroundLoadFrames() const { return backgroundLoadFrames_; }

    Scene GetActiveScene() const;
    Scene dontDestroyOnLoadScene() const;
    int sceneCount() const;

    // Called when a scene has been built and awoken / before its objects go.
    std::vector<std::function<void(Scene)>> sceneLoaded;
    std::vector<std::function<void(Scene)>> sceneUnloaded;

    // The engine's frame driver applies pending loads here.
    void ApplyPendingLoads();

    // Scene bookkeeping used by Scene and the object world.
    struct SceneData {
        std::string name;
        int buildIndex = -1;
        bool loaded = false;
        std::vector<GameObject*> roots;
    };
    SceneData* Data(int handle);
    const SceneData* Data(int handle) const;
    int activeHandle() const { return activeHandle_; }
    std::vector<int> handles() const;

private:
    void Switch(const std::string& name);

    Engine& engine_;
    std::vector<std::string> order_;
    std::map<std::string, Builder> builders_;
    std::map<int, SceneData> scenes_;
    int activeHandle_ = 0;
    int dontDestroyHandle_ = 0;
    int nextHandle_ = 1;
    std::string pendingLoad_;
    int backgroundLoadFrames_ = 1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
};

}  // namespace engine
