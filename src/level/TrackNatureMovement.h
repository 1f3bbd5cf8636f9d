#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace loopvard {

class AudioManager;
class GameManager;

// Keeps a scenery item out of sight while the puzzle is played and lets it
// enter once the circuit closes: trees and rocks rise out of the ground,
// tunnels drop from the sky. The builder makes items enter at once.
class TrackNatureMovement : public engine::Component {
public:
    static constexpr float DROP_HEIGHT = 30.0f;
    static constexpr float BUILDER_DROP_SPEED = 96.0f;
    static constexpr float LANDING_DUST_SECONDS = 0.15f;

    engine::Handle<GameManager> gameManager;
    engine::Handle<AudioManager> audioManager;
    float randomTimeDelay = 0.0f;
    bool animateNature = false;
    float targetHeight = 0.0f;
    float moveSpeed = 0.0f;
    bool startbelow = false;
    float particleTimer = 0.0f;
    bool playLandingParticles = false;
    bool noAnimationOnLoad = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void AnimateNatureNow();
    void PlaceImmediate() { noAnimationOnLoad = true; }
    engine::Routine PlayDustThenDestroy(bool destroy);
    void TurnOnRotatingDust(bool enable);
    // The largest scaled extent of any mesh on the item or below it.
    float GetObjectHeight() const;

private:
    bool RisesFromBelow() const;
    void StartDust();
    void StopDust();
    void HoldDustAt(float height);
    // A wide view can reach the drop height, so a waiting item is kept out of
    // sight by switching its models off until it falls.
    void HideModelsWhileWaiting();
    void ShowHiddenModels();

    std::vector<engine::Handle<engine::MeshRenderer>> hiddenModels_;
};

}  // namespace loopvard
