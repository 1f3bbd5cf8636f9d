#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::testing_physics {

// A headless engine with physics, and shorthands for building colliders.
class PhysicsTestScene {
public:
    PhysicsTestScene() : engine_(SeededOptions()) {
        physics_ = &engine_.AddSystem(std::make_unique<PhysicsSystem>());
    }

    Engine& engine() { return engine_; }
    PhysicsSystem& physics() { return *physics_; }

    // Runs small frames until `count` more fixed steps have run, so that no
    // frame holds more than one.
    void RunFixedSteps(int count) {
        const auto target = engine_.clock().fixedStepCount + count;
        while (engine_.clock().fixedStepCount < target) {
            engine_.RunFrame(engine_.clock().fixedDeltaTime / 4.0f);
        }
    }

    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size,
                            Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    static EngineOptions SeededOptions() {
        EngineOptions options;
        options.seed = 1u;
        return options;
    }

private:
    Engine engine_;
    PhysicsSystem* physics_ = nullptr;
};

}  // namespace engine::testing_physics
