#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of the object world. Created with GameObject::Create (owned by
// the current Engine's world, freed at the end of the frame in which Destroy
// is called). Children are ordered; lookups by name take the first match.
class GameObject : public Object {
public:
    // A new active object under `parent` (a root of the active scene when null),
    // with identity local pose. TransformType lets UI objects carry a derived transform.
    template <class TransformType = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform* transform() const { return transform_; }
    GameObject* parentObject() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Deactivating sends OnDisable to the subtree's live components and stops
    // their routines; activating awakes and enables them.
    void SetActive(bool active);

    // Destroy has been called on this object or an ancestor this frame.
    bool destroyPending() const;
    // The scene this object belongs to (its root's scene).
    Scene scene() const;

    // Adds a component. Awake/OnEnable run at once when the object is active in
    // the hierarchy, unless a template or scene is being built (then they run
    // when the build finishes, after its fields were set).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // The first component of type T (enabled or not) on this object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then depth first in child order. Inactive objects (this one
    // included) are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then up the parent chain.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A root object of the active scene by name, or a path "Root/Child/...";
    // inactive objects included. Null when absent.
    static GameObject* Find(std::string_view path);
    // As Find, but a step that names no child may give its position instead:
    // "Scene/Track/3" is child 3 of "Track" unless a child is named "3".
    // For scripted input, which aims at objects that share one name.
    static GameObject* FindByPath(std::string_view path);

private:
    friend class World;
    friend class Component;
    friend class Transform;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component, int typeId);
    void AttachTransform(std::unique_ptr<Transform> transform, int typeId, Transform* parent);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* FirstInChildren(bool includeInactive) const;

    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    // Created while a template or scene is being built: lifecycle calls wait.
    bool underConstruction_ = false;
    // The scene a root object belongs to (children follow their root).
    int sceneHandle_ = 0;
};

// Queues the object (with its children) or component for removal at the end
// of this frame; with a delay, at the end of the first frame the delay has passed.
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(GameObject* object, float delaySeconds);
// Keeps a root object (and its children) alive across scene switches.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#define ENGINE_CORE_GAMEOBJECT_DEFINED
#include "engine/core/ObjectTemplates.h"
