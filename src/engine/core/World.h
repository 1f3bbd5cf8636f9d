#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeId.h"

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

    // Every component that is a T (its class, a base or an interface), live
    // or not, in the order they were added. The list is made on the first
    // ask and kept up to date from then on, so a lookup by type is a read.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() {
        return ListFor(TypeIdOf<T>(), &IsA<T>).members;
    }
    // Calls `call(T&)` for each live T, in the order they were added.
    // Components added meanwhile wait for the next pass.
    template <class T, class Call>
    void ForEachLiveOfType(Call&& call) {
        const auto& members = ComponentsOfType<T>();
        for (std::size_t i = 0, n = members.size(); i < n && i < members.size(); ++i) {
            if (members[i]->isActiveAndEnabled()) {
                call(*ComponentAs<T>(members[i]));
            }
        }
    }
    // Changes whenever a T is added or removed, starts or stops being live,
    // or is marked changed (NoteChanged); a cache of a lookup keeps it to
    // know when to look again. Never the same number for two lists.
    template <class T>
    std::uint64_t TypeRevision() {
        return ListFor(TypeIdOf<T>(), &IsA<T>).revision;
    }
    // Something lookups depend on changed on this component (say, a camera
    // became the main one): the revisions of its types move on.
    void NoteChanged(Component& component);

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
    struct TypeList {
        bool (*matches)(Component&) = nullptr;
        std::vector<Component*> members;
        std::uint64_t revision = 0;
    };
    template <class T>
    static bool IsA(Component& component) {
        return ComponentAs<T>(&component) != nullptr;
    }
    TypeList& ListFor(int typeId, bool (*matches)(Component&));
    void SetLive(Component& component, bool live);
    // Stops what runs for a component and marks it; DropForgotten then takes
    // every marked component off the lists in one pass.
    void ForgetComponent(Component& component);
    void DropForgotten();
    void ForgetTree(GameObject& object);
    void EraseTree(GameObject& object);
    void RefreshObject(GameObject& object);
    void DestroyNow(GameObject& object);
    void RunDisable(GameObject& object);
    void RunOnDestroy(GameObject& object);
    void NotifySystems(GameObject& object);
    void Free(GameObject& object);

    Engine& engine_;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Indexed by type id; null for types never looked up.
    std::vector<std::unique_ptr<TypeList>> typeLists_;
    std::vector<TypeList*> builtTypeLists_;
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
