#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace loopvard {

class AudioManager;
class GameManager;

// The second world's celebration on "PiratesBayScripts": when a circuit is
// complete the depot cannon rises, turns and fires, the scenery cannons join
// in and the ships speed up; the reset for the next level puts it all back.
class PiratesBayGameManager : public engine::Component {
public:
    static constexpr float CANNON_DOWN_Y = 2.22f;  // local height in the depot
    static constexpr float CANNON_UP_Y = 3.18f;
    // The rise takes half a second: speed is twice the way up, per second.
    static constexpr float RISE_RATE = 2.0f;
    static constexpr int RISE_GUARD_FRAMES = 1000;
    static constexpr float CANNON_TURN_DEGREES_PER_SECOND = -45.0f;
    static constexpr float DEPOT_SHOT_MIN_SECONDS = 1.0f;
    static constexpr float DEPOT_SHOT_MAX_SECONDS = 2.5f;

    engine::Handle<AudioManager> audioManager;
    // The celebration is running; scenery cannons watch it.
    bool rotateFireCannon = false;

    void Awake() override;

    void PiratesBayPuzzleComplete();
    void PiratesBayResetLevel();
    // A shot's end: called with the cannon whose firing animation ended.
    void CannonFired(engine::GameObject* cannon);

    engine::Routine AnimateCannon(engine::Handle<engine::GameObject> cannon);
    engine::Routine BringCannonUp(engine::Handle<engine::GameObject> cannon);
    engine::Routine RotateAndFireCannon(engine::Handle<engine::GameObject> cannon);

    engine::Transform* GetSceneXform() const;
    GameManager* GetGameManager() const;
    AudioManager* GetAudioManagerReference() const;
};

}  // namespace loopvard
