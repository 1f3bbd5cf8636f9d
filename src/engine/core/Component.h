#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeId.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Base of every behaviour attached to a GameObject. Override the lifecycle
// calls you need; the engine calls them in the frame order (see Engine.h):
// - Awake once, when the object is first active in the hierarchy (at creation
//   or later activation); OnEnable each time the component becomes live
//   (enabled and active in the hierarchy); OnDisable when it stops being live.
// - Start once, before the first FixedUpdate/Update, never in the frame the
//   component was created during Update.
// - OnDestroy when it is removed at the end of the frame (only if it was awoken).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and active in the hierarchy (and OnEnable has run).
    bool isActiveAndEnabled() const { return live_; }

    // Shorthands for the same calls on gameObject().
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines run only while the object is active; deactivating it or
    // destroying the component stops them. Starting one runs it at once up to
    // its first wait. Returns an empty id (and logs) when the object is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Timed calls keyed by name, like the game's Invoke("Method", 0.1f):
    //   Invoke("SetAudio", 0.1f, [this] { SetAudio(); });
    // They run after the routines, keep running while the object is inactive,
    // and stop with the component's destruction or CancelInvoke.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Sent to every live component when the app is paused/resumed or gains/loses focus.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // The id of this component's own class (see TypeIdOf).
    int typeId() const { return typeId_; }

private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class World;

    GameObject* gameObject_ = nullptr;
    int typeId_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    // Removed from the world's lists at the end of the current free.
    bool forgotten_ = false;
    // Routines of this component not yet stopped or finished, so stopping
    // them all needs no scan when there are none.
    int runningRoutines_ = 0;
};

// The component as a T (its own class, a base class or an interface it
// implements), or null. Answers from the per-type table after the first
// component of its class was asked, so lookups compare no type names.
template <class T>
T* ComponentAs(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        detail::TypeMatch& match = detail::TypeMatchSlot(component->typeId(), TypeIdOf<T>());
        if (match == detail::TypeMatch::Unknown) {
            match = dynamic_cast<T*>(component) != nullptr ? detail::TypeMatch::Yes
                                                           : detail::TypeMatch::No;
        }
        if (match == detail::TypeMatch::No) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }
}

template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace engine

#include "engine/core/GameObject.h"
