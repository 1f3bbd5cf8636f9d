/*
 * Owns the game objects and drives their components from Awake to OnDestroy. Components are
 * registered in one flat list; a refresh compares their flags with their object's state to decide
 * which callbacks to run, and the frame passes walk the list. Destruction is normally queued until
 * FlushDestroyed, and memory is freed only after the callbacks have run and the lists have let go
 * of the pointers. Type lists are built on first lookup and carry a revision that moves when their
 * members or the members' liveness change.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invokes.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// OnDestroy may destroy further objects; that many rounds per frame at most.
constexpr int kMaxDestroyRounds = 100;

// Shared by every world, so that no two lists ever show the same revision.
std::uint64_t NextTypeRevision() {
    // The first number handed out is 1, so a cache that starts at 0 never matches a list by
    // accident.
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

World::World(Engine& engine) : engine_(engine) {}

// Defined here, where GameObject is a complete type, because destroying objects_ deletes the
// objects it owns.
World::~World() = default;

void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    if (--constructionDepth_ > 0) {
        return;
    }
    // Taken out first, because a callback below may open another construction that fills
    // constructed_ again.
    auto built = std::move(constructed_);
    constructed_.clear();
    // The flags of the whole batch go down before the first callback: RefreshComponent ignores an
    // object still under construction, and an Awake may reach one later in the batch.
    for (auto& object : built) {
        if (object) {
            object->underConstruction_ = false;
        }
    }
    for (auto& object : built) {
        if (object) {
            RefreshObject(*object);
        }
    }
}

void World::NoteCreated(GameObject& object) {
    if (constructing()) {
        object.underConstruction_ = true;
        constructed_.emplace_back(&object);
    }
}

// The object's address is its key, so EraseTree can free it by erasing the entry.
void World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* key = object.get();
    objects_.emplace(key, std::move(object));
}

void World::AddRoot(GameObject& object, int sceneHandle) {
    auto* data = engine_.scenes().Data(sceneHandle);
    // An unknown scene falls back to the active one. The handle actually used is stored, so
    // RemoveRoot searches the same list.
    if (data == nullptr) {
        sceneHandle = engine_.scenes().activeHandle();
        data = engine_.scenes().Data(sceneHandle);
    }
    object.sceneHandle_ = sceneHandle;
    data->roots.push_back(&object);
}

void World::RemoveRoot(GameObject& object) {
    if (auto* data = engine_.scenes().Data(object.sceneHandle_)) {
        std::erase(data->roots, &object);
    }
}

void World::RegisterComponent(Component& component) {
    components_.push_back(&component);
    // Only lists already built need the newcomer; one built later collects it from components_.
    for (TypeList* list : builtTypeLists_) {
        if (list->matches(component)) {
            list->members.push_back(&component);
            list->revision = NextTypeRevision();
        }
    }
}

World::TypeList& World::ListFor(int typeId, bool (*matches)(Component&)) {
    const auto index = static_cast<std::size_t>(typeId);
    // Growing typeLists_ moves only the owning pointers. The TypeList objects stay put, so
    // references returned earlier and the entries of builtTypeLists_ remain valid.
    if (index >= typeLists_.size()) {
        typeLists_.resize(index + 1);
    }
    if (!typeLists_[index]) {
        auto list = std::make_unique<TypeList>();
        list->matches = matches;
        list->revision = NextTypeRevision();
        for (Component* c : components_) {
            if (matches(*c)) {
                list->members.push_back(c);
            }
        }
        builtTypeLists_.push_back(list.get());
        typeLists_[index] = std::move(list);
    }
    return *typeLists_[index];
}

void World::NoteChanged(Component& component) {
    for (TypeList* list : builtTypeLists_) {
        if (list->matches(component)) {
            list->revision = NextTypeRevision();
        }
    }
}

void World::SetLive(Component& component, bool live) {
    // The flag and the revisions change before OnEnable or OnDisable is called, so a lookup made
    // inside the callback already sees the new state.
    component.live_ = live;
    NoteChanged(component);
}

void World::RefreshComponent(Component& c) {
    GameObject& object = *c.gameObject_;
    if (object.underConstruction_ || ComponentAs<Transform>(&c) != nullptr) {
        return;
    }
    // Awake needs an active object but not an enabled component. The flag is set before the call,
    // so a refresh from within Awake cannot run it twice.
    if (object.activeInHierarchy() && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Read again, because Awake may have deactivated the object or disabled the component.
    bool active = object.activeInHierarchy();
    bool shouldLive = c.enabled_ && active && !c.destroyPending_ && !object.destroyPending();
    if (shouldLive && !c.live_) {
        SetLive(c, true);
        // A component switched off and on before its first Start is queued twice; RunStarts skips
        // the second entry by started_.
        if (!c.started_) {
            pendingStart_.push_back(&c);
        }
        c.OnEnable();
    } else if (!shouldLive && c.live_ && (!active || !c.enabled_)) {
        SetLive(c, false);
        c.OnDisable();
    }
    // Disabling just the component leaves its routines running; only an inactive object stops
    // them.
    if (!active) {
        engine_.routines().StopAll(c);
    }
}

void World::RefreshObject(GameObject& object) {
    // Callbacks may add components; walk by index.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        RefreshComponent(*object.components_[i]);
    }
}

void World::RefreshTree(GameObject& object) {
    Handle<GameObject> guard(&object);
    RefreshObject(object);
    // Copied, because callbacks may add or move children. One that has left this parent meanwhile
    // is skipped.
    auto children = object.transform()->children();
    for (Transform* child : children) {
        if (guard && child->parent() == object.transform()) {
            RefreshTree(*child->gameObject());
        }
    }
}

void World::RunStarts() {
    // Components that become live during a Start land in the emptied queue and wait for the next
    // call.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : pending) {
        // An entry that is not live now is dropped. As started_ is still false, becoming live
        // again queues it anew.
        if (!c->live_ || c->started_ || c->destroyPending_ || c->gameObject_->destroyPending()) {
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void World::RunFixedUpdate() {
    // The count is fixed at the start, so components added by a callback wait for the next pass.
    // Indexing stays valid when such an addition reallocates the vector.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->live_ && c->started_) {
            c->FixedUpdate();
        }
    }
}

void World::RunUpdate() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->live_ && c->started_) {
            c->Update();
        }
    }
}

void World::RunLateUpdate() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->live_ && c->started_) {
            c->LateUpdate();
        }
    }
}

void World::ForEachLive(const std::function<void(Component&)>& call) {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        // Unlike the update passes, this also reaches live components whose Start has not run yet.
        if (c->live_) {
            call(*c);
        }
    }
}

void World::QueueDestroy(GameObject& object) {
    // The flag keeps an object to one queue entry however often it is destroyed, and keeps
    // RefreshComponent from making its components live.
    if (object.destroyPending_) {
        return;
    }
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyPending_) {
        return;
    }
    component.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void World::QueueDestroy(GameObject& object, double atTime) {
    // The object is not marked yet, so it behaves normally until the time comes. If it is
    // destroyed sooner, its handle goes null and FlushDestroyed drops the entry.
    delayed_.push_back({Handle<GameObject>(&object), atTime});
}

void World::FlushDestroyed() {
    double now = engine_.clock().time;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (!it->object) {
            it = delayed_.erase(it);
        } else if (it->atTime <= now) {
            QueueDestroy(*it->object);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
            return;
        }
        // Moved out, so whatever the callbacks queue goes into the next round instead of the
        // vector being walked. Components go before objects in each round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& handle : components) {
            Component* c = handle.get();
            if (c == nullptr) {
                continue;
            }
            if (c->live_) {
                SetLive(*c, false);
                c->OnDisable();
            }
            if (c->awoken_) {
                c->OnDestroy();
            }
            // The lists must drop the pointer before the erase below frees the component, since
            // DropForgotten reads a flag through it.
            ForgetComponent(*c);
            DropForgotten();
            auto& list = c->gameObject_->components_;
            list.erase(std::find_if(list.begin(), list.end(),
                                    [c](const auto& owned) { return owned.get() == c; }));
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& handle : objects) {
            if (GameObject* object = handle.get()) {
                DestroyNow(*object);
            }
        }
    }
    Log::Warning("Destruction keeps queueing more objects; the rest waits for the next frame");
}

void World::DestroyNow(GameObject& object) {
    // Callbacks may destroy this object themselves, so the guard is checked after each stage. The
    // whole subtree is disabled before any OnDestroy runs, and systems are told while the objects
    // still exist.
    Handle<GameObject> guard(&object);
    RunDisable(object);
    if (guard) {
        RunOnDestroy(object);
    }
    if (guard) {
        NotifySystems(object);
    }
    if (!guard) {
        return;
    }
    // Only the top of the subtree is unlinked, as everything below it is freed along with it.
    if (Transform* parent = object.transform()->parent()) {
        std::erase(parent->children_, object.transform());
    } else {
        RemoveRoot(object);
    }
    Free(object);
}

void World::RunDisable(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) {
            SetLive(c, false);
            c.OnDisable();
        }
    }
    auto children = object.transform()->children();
    for (Transform* child : children) {
        RunDisable(*child->gameObject());
    }
}

void World::RunOnDestroy(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ && ComponentAs<Transform>(&c) == nullptr) {
            // Cleared before the call, so a nested destruction of the same object does not run
            // OnDestroy again.
            c.awoken_ = false;
            c.OnDestroy();
        }
    }
    auto children = object.transform()->children();
    for (Transform* child : children) {
        RunOnDestroy(*child->gameObject());
    }
}

void World::NotifySystems(GameObject& object) {
    for (const auto& system : engine_.systems()) {
        system->OnObjectDestroyed(object);
    }
    for (Transform* child : object.transform()->children()) {
        NotifySystems(*child->gameObject());
    }
}

void World::ForgetComponent(Component& c) {
    engine_.routines().StopAll(c);
    engine_.invokes().CancelAll(c);
    c.forgotten_ = true;
}

void World::DropForgotten() {
    auto forgotten = [](const Component* c) { return c->forgotten_; };
    std::erase_if(components_, forgotten);
    std::erase_if(pendingStart_, forgotten);
    for (TypeList* list : builtTypeLists_) {
        // Lists that lost no member keep their revision, so caches built on them stay valid.
        if (std::erase_if(list->members, forgotten) > 0) {
            list->revision = NextTypeRevision();
        }
    }
}

void World::Free(GameObject& object) {
    // One pass over each list for the whole subtree, while its components
    // still exist, instead of one search per component.
    ForgetTree(object);
    // Has to come between the two walks: it needs the marks set by ForgetTree and reads them from
    // components that EraseTree deletes.
    DropForgotten();
    EraseTree(object);
}

void World::ForgetTree(GameObject& object) {
    auto children = object.transform()->children();
    for (Transform* child : children) {
        ForgetTree(*child->gameObject());
    }
    for (const auto& c : object.components_) {
        ForgetComponent(*c);
    }
}

void World::EraseTree(GameObject& object) {
    auto children = object.transform()->children();
    // Children are freed before their parent, so no child outlives the object its transform hangs
    // from.
    for (Transform* child : children) {
        EraseTree(*child->gameObject());
    }
    objects_.erase(&object);
}

void World::DestroySceneNow(int sceneHandle) {
    auto* data = engine_.scenes().Data(sceneHandle);
    if (data == nullptr) {
        return;
    }
    // DestroyNow removes entries from data->roots, so the walk uses a copy. Handles let it skip a
    // root that an earlier root's callbacks destroyed.
    std::vector<Handle<GameObject>> roots(data->roots.begin(), data->roots.end());
    for (auto& root : roots) {
        if (GameObject* object = root.get()) {
            DestroyNow(*object);
        }
    }
}

void World::DestroyAllNow() {
    for (int handle : engine_.scenes().handles()) {
        DestroySceneNow(handle);
    }
    // Sweeps up what the scenes did not cover, such as objects created by OnDestroy. Roots are
    // collected first because DestroyNow erases from objects_, which would upset the iteration.
    for (int round = 0; round < kMaxDestroyRounds && !objects_.empty(); ++round) {
        std::vector<Handle<GameObject>> roots;
        for (const auto& [key, owned] : objects_) {
            if (owned->transform()->parent() == nullptr) {
                roots.emplace_back(owned.get());
            }
        }
        for (auto& root : roots) {
            if (GameObject* object = root.get()) {
                DestroyNow(*object);
            }
        }
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayed_.clear();
}

}  // namespace engine
