#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// For run-wide services that keep only their first instance. Call first
// thing in Awake:
//
//   static Handle<GameValues> instance;
//   void Awake() override {
//       if (!KeepFirstInstance(instance, this)) return;
//       ...
//   }
//
// The first caller becomes the instance and its root object survives scene
// loads; a later copy destroys its object and returns false (its Start never runs).
template <class T>
bool KeepFirstInstance(Handle<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    DontDestroyOnLoad(self->transform()->root()->gameObject());
    return true;
}

}  // namespace engine
