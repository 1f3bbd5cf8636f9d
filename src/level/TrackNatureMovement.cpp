/*
 * Moves a scenery item from a hidden start height to the height it was placed at. Start records
 * that height and shifts the item below the ground or up into the sky; once trackComplete is 1,
 * Update waits out a random delay and then moves the item each frame until it lands.
 * AnimateNatureNow skips the wait. Both ways in set animateNature, and landing clears it. The dust
 * comes from direct children picked by name.
 */
#include "level/TrackNatureMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "level/GameManager.h"
#include "level/Particles.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

namespace {
// Parks randomTimeDelay once an entry has begun. The countdown resumes after landing clears
// animateNature, and from a value this large it does not start a second entry.
constexpr float NEVER = 1000000.0f;

void SetHeight(engine::Transform* t, float y) {
    engine::Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
}
}  // namespace

void TrackNatureMovement::Awake() {
    if (!gameManager) {
        gameManager = FindInRoots<GameManager>("RuntimeScripts");
    }
    if (!audioManager) {
        audioManager = FindInRoots<AudioManager>("Audio");
    }
}

bool TrackNatureMovement::RisesFromBelow() const {
    return NameContains(gameObject(), "Tree") || NameContains(gameObject(), "Rock");
}

void TrackNatureMovement::Start() {
    // Has to be read before SetHeight moves the item away, as this is the height it returns to.
    targetHeight = transform()->position().y;
    startbelow = RisesFromBelow();
    // PlaceImmediate counts only if it is called before Start; the item then keeps its placed
    // height.
    if (noAnimationOnLoad) {
        return;
    }
    if (startbelow) {
        SetHeight(transform(), -GetObjectHeight());
        randomTimeDelay = engine::Random::Range(0.5f, 1.5f);
        moveSpeed = engine::Random::Range(8.0f, 12.0f);
    } else {
        SetHeight(transform(), DROP_HEIGHT);
        // An item told to enter before Start ran keeps its models on, or it would fall unseen.
        if (!animateNature) {
            HideModelsWhileWaiting();
        }
        randomTimeDelay = engine::Random::Range(0.0f, 1.0f);
        // A faster speed set before Start is kept, such as the 96 from AnimateNatureNow.
        if (moveSpeed < 48.0f) {
            moveSpeed = engine::Random::Range(40.0f, 48.0f);
        }
    }
}

void TrackNatureMovement::Update() {
    const float dt = engine::Time::deltaTime();
    const int complete = gameManager ? gameManager->trackComplete : 0;
    if (complete == 1 || animateNature) {
        if (animateNature) {
            const float height =
                engine::Mathf::MoveTowards(transform()->position().y, targetHeight, moveSpeed * dt);
            SetHeight(transform(), height);
            // The dust objects are children and travel with the item, so after each step they are
            // put back at the resting height.
            HoldDustAt(targetHeight);
            // Exact comparison works because MoveTowards returns the target itself once it is
            // within one step.
            if (height == targetHeight) {
                animateNature = false;
                if (startbelow) {
                    StopDust();
                } else {
                    StartDust();
                    playLandingParticles = true;
                    particleTimer = LANDING_DUST_SECONDS;
                    // Sound and vibration belong to a drop made while trackComplete is 0; items
                    // released by the finished circuit land without them.
                    if (complete == 0) {
                        if (audioManager)
                            audioManager->PlayCannonFire();
                        if (auto* haptics = gameManager
                                                ? gameManager->GetComponent<VibrationManager>()
                                                : nullptr) {
                            haptics->VibrateHeavyImpact();
                        }
                    }
                }
            }
        } else if (!gameManager || gameManager->GetCurrentGameType() != "Builder") {
            // Counts down outside the builder only; there an item waits until animateNature is set
            // for it.
            randomTimeDelay -= dt;
            if (randomTimeDelay < 0.0f) {
                animateNature = true;
                randomTimeDelay = NEVER;
                ShowHiddenModels();
                if (startbelow) {
                    StartDust();
                }
            }
        }
    }
    if (playLandingParticles) {
        particleTimer -= dt;
        if (particleTimer < 0.0f) {
            StopDust();
            playLandingParticles = false;
        }
    }
}

void TrackNatureMovement::AnimateNatureNow() {
    animateNature = true;
    randomTimeDelay = NEVER;
    ShowHiddenModels();
    // Worked out again because this can be called before Start has set it.
    startbelow = RisesFromBelow();
    if (startbelow) {
        StartDust();
    } else {
        moveSpeed = BUILDER_DROP_SPEED;
    }
}

// With destroy set, the models vanish at once, dust is emitted for 0.15 seconds and the object
// goes 2.5 seconds later, about 2.65 in all. Without it, this is just a short puff and the item
// stays.
engine::Routine TrackNatureMovement::PlayDustThenDestroy(bool destroy) {
    if (destroy) {
        for (engine::Transform* child : transform()->children()) {
            if (!NameContains(child->gameObject(), "NatureParticleSystem")) {
                child->gameObject()->SetActive(false);
            }
        }
    }
    StartDust();
    co_await engine::WaitForSeconds{LANDING_DUST_SECONDS};
    StopDust();
    if (!destroy) {
        co_return;
    }
    // Gives particles already emitted time to fade, since destroying the object takes its dust
    // children with it.
    co_await engine::WaitForSeconds{2.5f};
    engine::Destroy(gameObject());
}

void TrackNatureMovement::TurnOnRotatingDust(bool enable) {
    if (enable) {
        StartDust();
    } else {
        StopDust();
    }
}

float TrackNatureMovement::GetObjectHeight() const {
    // Starting from 0 means an item without meshes returns 0 and a negative scale adds nothing.
    // Extents (1, 2, 1) with local scale (1, 1.5, 1) give 3.
    float height = 0.0f;
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!renderer->mesh()) {
            continue;
        }
        const engine::Vector3 extents = renderer->mesh()->bounds().extents;
        const engine::Vector3 scale = renderer->transform()->localScale();
        height = engine::Mathf::Max(height, extents.x * scale.x);
        height = engine::Mathf::Max(height, extents.y * scale.y);
        height = engine::Mathf::Max(height, extents.z * scale.z);
    }
    return height;
}

void TrackNatureMovement::HideModelsWhileWaiting() {
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Only renderers that are on get remembered, so one that was already off stays off when
        // the others are shown again.
        if (renderer->enabled()) {
            renderer->SetEnabled(false);
            hiddenModels_.emplace_back(renderer);
        }
    }
}

void TrackNatureMovement::ShowHiddenModels() {
    for (const engine::Handle<engine::MeshRenderer>& renderer : hiddenModels_) {
        if (renderer) {
            renderer->SetEnabled(true);
        }
    }
    // With the list empty, a second call does nothing.
    hiddenModels_.clear();
}

void TrackNatureMovement::StartDust() {
    for (engine::Transform* child : transform()->children()) {
        if (NameStartsWith(child->gameObject(), "NatureParticleSystem")) {
            StartParticleEmission(child->gameObject());
        }
    }
}

void TrackNatureMovement::StopDust() {
    for (engine::Transform* child : transform()->children()) {
        if (NameStartsWith(child->gameObject(), "NatureParticleSystem")) {
            StopParticleEmission(child->gameObject());
        }
    }
}

void TrackNatureMovement::HoldDustAt(float height) {
    for (engine::Transform* child : transform()->children()) {
        if (NameStartsWith(child->gameObject(), "NatureParticleSystem")) {
            SetHeight(child, height);
        }
    }
}

}  // namespace loopvard
