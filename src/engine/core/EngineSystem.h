#pragma once

namespace engine {

class GameObject;
class Scene;

// A module that plugs into the frame loop (physics, input, rendering, audio,
// services...). Register it with Engine::AddSystem; systems are called in the
// order they were added. Core knows nothing of the modules beyond this.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // A frame begins, before anything else in it runs.
    virtual void FrameBegin() {}
    // Once per frame, before Update (after the fixed steps).
    virtual void SampleInput() {}
    // Once per fixed step, after every component's FixedUpdate.
    virtual void FixedStep() {}
    // Once per frame after the timed calls, before LateUpdate (animation,
    // agents, particles: the engine's own per-frame work).
    virtual void FrameUpdate() {}
    // Once per frame, after LateUpdate.
    virtual void Render() {}
    // A frame has ended: its destroyed objects are gone.
    virtual void FrameEnd() {}
    // An object is about to be freed (its components' OnDestroy have run).
    virtual void OnObjectDestroyed(GameObject& object) { (void)object; }
    virtual void OnSceneLoaded(const Scene& scene) { (void)scene; }
    // The scene's objects are about to be destroyed.
    virtual void OnSceneUnloaded(const Scene& scene) { (void)scene; }
};

}  // namespace engine
