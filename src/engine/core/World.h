#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Transform;

// The engine's object store and lifecycle bookkeeping. Game code does not use
// it directly; it goes through GameObject, Component and the free functions.
class World {
public:
    explicit World(Engine& engine);
    ~World();

    // While a template or scene is built, Awake/OnEnable wait; the outermost
    // EndConstruction runs them for every object created meanwhile.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Brings the components of an object (and, for RefreshTree, its subtree)
    // in line with its state: Awake when first active, OnEnable/OnDisable as
    // it becomes live or stops being live, routines stopped on deactivation.
    void RefreshTree(GameObject& object);
    void RefreshComponent(Component& component);

    void Adopt(std::unique_ptr<GameObject> object);
    void NoteCreated(GameObject& object);
    void AddRoot(GameObject& object, int sceneHandle);
    void RemoveRoot(GameObject& object);
    void RegisterComponent(Component& component);

    // Frame passes over a snapshot of the components alive at the pass start.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ForEachLive(const std::function<void(Component&)>& call);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void QueueDestroy(GameObject& object, double atTime);
    // Removes everything queued (and delayed destroys now due).
    void FlushDestroyed();
    // Destroys the roots of a scene at once (scene switch, shutdown).
    void DestroySceneNow(int sceneHandle);
    void DestroyAllNow();

    std::size_t objectCount() const { return objects_.size(); }

private:
    void ForgetComponent(Component& component);
    void RefreshObject(GameObject& object);
    void DestroyNow(GameObject& object);
    void RunDisable(GameObject& object);
    void RunOnDestroy(GameObject& object);
    void NotifySystems(GameObject& object);
    void Free(GameObject& object);

    Engine& engine_;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Handle<GameObject>> constructed_;
    int constructionDepth_ = 0;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct Delayed {
        Handle<GameObject> object;
        double atTime;
    };
    std::vector<Delayed> delayed_;
};

// Builds a template or scene: lifecycle calls of what is created inside run
// when the outermost scope ends, even if the builder throws.
class ConstructionScope {
public:
    explicit ConstructionScope(World& world) : world_(world) { world_.BeginConstruction(); }
    ~ConstructionScope() { world_.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    World& world_;
};

}  // namespace engine
