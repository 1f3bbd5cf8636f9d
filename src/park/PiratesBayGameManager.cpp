/*
 * Runs the celebration and its reset. PiratesBayPuzzleComplete speeds up the ships and starts
 * AnimateCannon, which raises the depot cannon and then turns and fires it. The end of the rise
 * sets rotateFireCannon, which the scenery cannons also poll, so they join in only then.
 * CannonFired handles the end of each shot for both kinds, and PiratesBayResetLevel clears the
 * flag, which ends the firing loops.
 */
#include "park/PiratesBayGameManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "park/ParkRandom.h"
#include "park/ParkStateDump.h"
#include "park/PirateShipMovement.h"
#include "services/AudioManager.h"

namespace loopvard {

namespace {

void SetShipSpeeds(engine::Transform* ships, float speed) {
    for (PirateShipMovement* ship :
         ships->gameObject()->GetComponentsInChildren<PirateShipMovement>(true)) {
        ship->shipSpeed = speed;
    }
}

engine::Animator* AnimatorOf(engine::GameObject* cannon) {
    return cannon != nullptr ? cannon->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void PiratesBayGameManager::Awake() {
    audioManager = GetAudioManagerReference();
    // The dump reads this manager's flag and cannon, so it is registered along with the manager.
    AddParkStateDump();
}

engine::Transform* PiratesBayGameManager::GetSceneXform() const {
    engine::GameObject* scene = FindRootObject("Scene");
    return scene != nullptr ? scene->transform() : nullptr;
}

GameManager* PiratesBayGameManager::GetGameManager() const {
    return FindInRoot<GameManager>("RuntimeScripts");
}

AudioManager* PiratesBayGameManager::GetAudioManagerReference() const {
    engine::GameObject* audio = FindLastRootObject("Audio");
    return audio != nullptr ? audio->GetComponentInChildren<AudioManager>(true) : nullptr;
}

void PiratesBayGameManager::PiratesBayPuzzleComplete() {
    engine::Transform* scene = GetSceneXform();
    if (scene == nullptr) {
        return;
    }
    for (engine::Transform* child : scene->children()) {
        const std::string& name = child->gameObject()->name();
        if (name == "DepotContainer") {
            if (engine::Transform* cannon = FindChildNamed(child, "CannonContainer")) {
                // The rise spreads over many frames, so it runs as a routine while the ships speed
                // up at once.
                StartRoutine(AnimateCannon(cannon->gameObject()));
            }
        } else if (name == "PirateShipsContainer") {
            SetShipSpeeds(child, PirateShipMovement::CELEBRATION_SPEED);
        }
    }
}

engine::Routine PiratesBayGameManager::AnimateCannon(engine::Handle<engine::GameObject> cannon) {
    // Firing waits for the whole rise, since RotateAndFireCannon would end at once while
    // rotateFireCannon is still false.
    co_await BringCannonUp(cannon);
    co_await RotateAndFireCannon(cannon);
}

engine::Routine PiratesBayGameManager::BringCannonUp(engine::Handle<engine::GameObject> cannon) {
    if (!cannon) {
        co_return;
    }
    engine::Transform* xform = cannon->transform();
    for (engine::Transform* child : xform->children()) {
        if (child->gameObject()->name() == "BarrelContainer") {
            // The reset hides the barrel outside the builder, so it must be shown again before the
            // rise.
            child->gameObject()->SetActive(true);
        }
    }
    // The int Range leaves out its upper end, so the heading is a whole degree from 0 to 358.
    xform->SetLocalRotation(
        engine::Quaternion::Euler(0.0f, static_cast<float>(ParkRandom::Range(0, 359)), 0.0f));
    // Fixed before the loop so the rise is even: from 2.22 it is (3.18 - 2.22) * 2 = 1.92 units a
    // second, half a second in all. A cannon that is already up gets speed 0 and skips the loop.
    const float speed = (CANNON_UP_Y - xform->localPosition().y) * RISE_RATE;
    int moves = 0;
    // The exact comparison can succeed because MoveTowards stops on the target instead of passing
    // it. The handle is tested first, as xform belongs to the cannon and must not be used once
    // that is gone.
    while (cannon && xform->localPosition().y != CANNON_UP_Y) {
        const engine::Vector3 at = xform->localPosition();
        xform->SetLocalPosition(
            {at.x, engine::Mathf::MoveTowards(at.y, CANNON_UP_Y, speed * engine::Time::deltaTime()),
             at.z});
        ++moves;
        // Ends the wait if the height never arrives, for instance while delta time stays 0; the
        // snap below then finishes the rise.
        if (moves > RISE_GUARD_FRAMES) {
            break;
        }
        co_await engine::NextFrame{};
    }
    if (cannon) {
        // Also sets x and z to 0, which the loop left as they were.
        xform->SetLocalPosition({0.0f, CANNON_UP_Y, 0.0f});
    }
    rotateFireCannon = true;
}

engine::Routine PiratesBayGameManager::RotateAndFireCannon(
    engine::Handle<engine::GameObject> cannon) {
    // Starting at 0 makes the first shot fall on the first frame; later ones follow after 1 to 2.5
    // seconds.
    float fireTimer = 0.0f;
    while (rotateFireCannon && cannon) {
        const float dt = engine::Time::deltaTime();
        cannon->transform()->Rotate(engine::Vector3::up(), CANNON_TURN_DEGREES_PER_SECOND * dt);
        fireTimer -= dt;
        if (fireTimer <= 0.0f) {
            if (engine::Animator* animator = AnimatorOf(cannon.get())) {
                animator->SetTrigger("CannonFire");
            }
            fireTimer = ParkRandom::Range(DEPOT_SHOT_MIN_SECONDS, DEPOT_SHOT_MAX_SECONDS);
        }
        co_await engine::NextFrame{};
    }
}

void PiratesBayGameManager::CannonFired(engine::GameObject* cannon) {
    if (cannon == nullptr) {
        return;
    }
    if (engine::Animator* animator = AnimatorOf(cannon)) {
        // Clears a trigger set again during the animation, so it can't start another shot straight
        // after this one.
        animator->ResetTrigger("CannonFire");
    }
    if (auto* smoke = cannon->GetComponentInChildren<engine::ParticleSystem>()) {
        smoke->Play();
    }
    // Looks again when the reference from Awake is empty; if there is still no audio, the shot
    // stays silent.
    if (!audioManager) {
        audioManager = GetAudioManagerReference();
    }
    if (audioManager && audioManager->cannonFire) {
        audioManager->cannonFire->Play();
    }
}

void PiratesBayGameManager::PiratesBayResetLevel() {
    if (engine::Transform* scene = GetSceneXform()) {
        const GameManager* session = GetGameManager();
        // Without a GameManager this is false, and the cannon is lowered as in normal play.
        const bool builder = session != nullptr && session->GetCurrentGameType() == "Builder";
        for (engine::Transform* child : scene->children()) {
            const std::string& name = child->gameObject()->name();
            if (name == "DepotContainer") {
                engine::Transform* cannon = FindChildNamed(child, "CannonContainer");
                if (cannon == nullptr) {
                    continue;
                }
                // The builder keeps its cannon up between rides.
                if (!builder) {
                    // Undoes BringCannonUp: back to 2.22 with the barrel hidden. In the builder
                    // the cannon stays at 3.18, so the next celebration goes straight to turning
                    // and firing.
                    cannon->SetLocalPosition({0.0f, CANNON_DOWN_Y, 0.0f});
                    if (engine::Transform* barrel = FindChildNamed(cannon, "BarrelContainer")) {
                        barrel->gameObject()->SetActive(false);
                    }
                }
                // Done in the builder too, so a trigger still pending can't fire a shot after the
                // reset.
                if (engine::Animator* animator = AnimatorOf(cannon->gameObject())) {
                    animator->ResetTrigger("CannonFire");
                }
            } else if (name == "PirateShipsContainer") {
                SetShipSpeeds(child, PirateShipMovement::CRUISING_SPEED);
            }
        }
    }
    // Outside the scene check, so the flag is cleared even when no scene is found. The depot loop
    // ends at its next check, and the scenery cannons go back to waiting.
    rotateFireCannon = false;
}

}  // namespace loopvard
