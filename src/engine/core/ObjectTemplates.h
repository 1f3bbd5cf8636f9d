// No include guard: this file is read each time and compiles itself once (see below).
// Template bodies of GameObject and Component. They need both GameObject and
// Transform complete, and the two headers include each other, so this part is
// compiled only once both are defined (whichever header came first).
#if defined(ENGINE_CORE_GAMEOBJECT_DEFINED) && defined(ENGINE_CORE_TRANSFORM_DEFINED) && \
    !defined(ENGINE_CORE_OBJECT_TEMPLATES_DONE)
#define ENGINE_CORE_OBJECT_TEMPLATES_DONE

namespace engine {

// Builds game objects with their transform, attaches components, and finds components by type on
// an object, down its subtree or up its parent chain. Each search tests an object's components_ in
// stored order and moves between objects through the transform tree. The public child searches
// check the starting object's activity once, then leave the descent to recursive helpers. The
// Component versions forward to the owning game object, so both give the same answers.
template <class TransformType>
GameObject* GameObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TransformType>);
    auto* object = new GameObject(std::move(name));
    object->AttachTransform(std::make_unique<TransformType>(), TypeIdOf<TransformType>(), parent);
    return object;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one Transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves owned empty. The caller gets a non-owning pointer.
    T* component = owned.get();
    AttachComponent(std::move(owned), TypeIdOf<T>());
    return component;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* found = ComponentAs<T>(c.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* found = ComponentAs<T>(c.get())) {
            out.push_back(found);
        }
    }
    return out;
}

// Appends to out in depth-first order, parents before children. It does not test this object's own
// activity; the caller has to do that first.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& c : components_) {
        if (auto* found = ComponentAs<T>(c.get())) {
            out.push_back(found);
        }
    }
    for (Transform* child : transform_->children()) {
        GameObject* o = child->gameObject();
        // activeSelf is enough here because every ancestor up to the search root was already
        // checked on the way down. An inactive child hides its whole subtree.
        if (includeInactive || o->activeSelf()) {
            o->CollectInChildren(out, includeInactive);
        }
    }
}

template <class T>
T* GameObject::FirstInChildren(bool includeInactive) const {
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (Transform* child : transform_->children()) {
        GameObject* o = child->gameObject();
        if (includeInactive || o->activeSelf()) {
            // Searches this child's entire subtree before the next sibling, so a deep match under
            // the first child wins over a shallow one under the second.
            if (T* found = o->FirstInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Uses the hierarchy state, since an inactive ancestor above the starting object also rules
    // out the search.
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    return FirstInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) {
        return out;
    }
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object itself, so its own component wins over a parent's. Activity is not
    // considered.
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

#endif
