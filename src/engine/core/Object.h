#pragma once

#include <memory>

namespace engine {

namespace detail {
// Shared between an object and every handle to it; cleared when the object is
// freed so that handles read as absent instead of dangling.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of everything in the object world (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run, never reused.
    int GetInstanceID() const { return instanceId_; }

    const std::shared_ptr<detail::Life>& life() const { return life_; }

private:
    int instanceId_;
    std::shared_ptr<detail::Life> life_;
};

// A weak reference to a game object or component. Reads as null once the
// target has been freed (destruction is deferred to the end of the frame, so a
// handle stays valid for the rest of the frame in which Destroy was called).
// Hold a Handle whenever a reference may outlive the current call; raw pointers
// are only safe within one frame phase.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target != nullptr) {
            life_ = static_cast<const Object*>(target)->life();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Compares and tests like a pointer: `if (h)`, `h == nullptr`, `h == other`.
    operator T*() const { return get(); }
    void reset() { *this = Handle(); }

private:
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
