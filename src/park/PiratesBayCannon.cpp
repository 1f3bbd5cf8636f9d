/*
 * Reports a cannon's finished shots to the manager and, for scenery cannons, runs the turning and
 * firing. The routine sets the "CannonFire" trigger, the clip's end event comes back through
 * OnAnimationEvent, and the manager's CannonFired then plays smoke and sound. The manager's
 * rotateFireCannon flag starts and stops the routine.
 */
#include "park/PiratesBayCannon.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "level/SceneLookup.h"
#include "level/TrackNatureMovement.h"
#include "park/ParkRandom.h"
#include "park/PiratesBayGameManager.h"

namespace loopvard {

void PiratesBayCannon::Awake() {
    piratesBayGameManager = FindInRoot<PiratesBayGameManager>("PiratesBayScripts");
    engine::Transform* parent = transform()->parent();
    // Only a cannon directly under a scenery item runs its own loop; the manager turns and fires
    // the depot cannon itself.
    if (parent != nullptr && parent->gameObject()->GetComponent<TrackNatureMovement>() != nullptr) {
        StartRoutine(RotateAndFireCannon());
        transform()->Rotate(engine::Vector3::up(), ParkRandom::Range(0.0f, 359.0f));
    }
}

void PiratesBayCannon::OnAnimationEvent(const engine::ClipEvent& event) {
    if (event.functionName == "CannonFireAnimationComplete") {
        CannonFireAnimationComplete();
    }
}

void PiratesBayCannon::CannonFireAnimationComplete() {
    if (piratesBayGameManager) {
        piratesBayGameManager->CannonFired(gameObject());
    }
}

engine::Routine PiratesBayCannon::RotateAndFireCannon() {
    // Drawn before the wait but counted down only once the celebration runs, so cannons that start
    // together fire their first shots at different moments.
    float fireTimer = ParkRandom::Range(FIRST_SHOT_MIN_SECONDS, FIRST_SHOT_MAX_SECONDS);
    while (!(piratesBayGameManager && piratesBayGameManager->rotateFireCannon)) {
        co_await engine::NextFrame{};
    }
    while (piratesBayGameManager && piratesBayGameManager->rotateFireCannon) {
        const float dt = engine::Time::deltaTime();
        transform()->Rotate(engine::Vector3::up(),
                            PiratesBayGameManager::CANNON_TURN_DEGREES_PER_SECOND * dt);
        fireTimer -= dt;
        if (fireTimer <= 0.0f) {
            if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
                animator->SetTrigger("CannonFire");
            }
            // The timer restarts even without an animator; otherwise it would stay below zero and
            // try again each frame.
            fireTimer = ParkRandom::Range(SHOT_MIN_SECONDS, SHOT_MAX_SECONDS);
        }
        co_await engine::NextFrame{};
    }
    // Back to waiting for the next celebration, with a new first shot.
    StartRoutine(RotateAndFireCannon());
}

}  // namespace loopvard
