#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "level/TrackMotion.h"

namespace loopvard {

class AudioManager;
class CoasterMenuManager;
class GameManager;
class TutorialManager;
class VibrationManager;

// The solver's answer: one row per circuit piece {solver slot, height, yaw in degrees}.
using SolutionTable = std::vector<std::array<float, 3>>;

// Everything one track piece does by itself: the quarter turn with its hop,
// the height change, counting and recording moves, refusing with a flash,
// hint moves, the reactions when the circuit closes, the floor supports'
// shadows and dust, crash-course launches and the skin meshes.
class RotateTrack : public engine::Component {
public:
    static constexpr float rotateSpeed = TrackMotion::rotateSpeed;
    static constexpr float heightToJump = TrackMotion::heightToJump;
    static constexpr float changeheightSpeed = TrackMotion::changeheightSpeed;
    static constexpr float SAME_DISTANCE_THRESHOLD = 0.05f;
    static constexpr int ROTATE = 1;
    static constexpr int MOVE_UP = 2;
    static constexpr int MOVE_DN = 3;

    engine::Handle<GameManager> gameManager;
    engine::Handle<VibrationManager> vibrationManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<CoasterMenuManager> coasterMenuManager;
    engine::Handle<TutorialManager> tutorialManager;
    bool trackRotating = false;
    bool trackHeightChanging = false;
    engine::Vector3 currentRotation;
    float targetAngle = 0.0f;
    float currentHeight = 0.0f;
    float targetHeight = 0.0f;
    engine::Vector3 setPosition;
    std::vector<engine::Handle<engine::Transform>> shadowTransforms;
    std::vector<engine::Handle<engine::Transform>> supportsTransforms;
    bool shadowFound = false;
    int shadowCounter = 0;
    bool trackUsedInLoop = false;
    bool trackExploded = false;
    float explosionTimer = 0.0f;
    bool movingToHint = false;
    bool showNextMove = false;
    float hintTargetRotation = 0.0f;
    float hintTargetHeight = 0.0f;
    bool trackLocked = false;
    bool spawnCars = false;
    float spawnCarTimer = 0.0f;
    bool colorChangingActive = false;
    bool trackColorUpdatedOnComplete = false;
    engine::Color lockedColor{0.5f, 0.72f, 0.5f, 1.0f};
    engine::Color errorColor{0.9f, 0.28f, 0.18f, 1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

    void Rotate();
    void ChangeHeightSwipe(bool swipeUp, bool move);
    // 0: the undo move has started; 1: refused for now; 2: the piece is locked.
    int UndoRotate();
    int UndoHeight(bool swipeUp);
    void MoveToPosRot(const SolutionTable& solution, int index, bool showHint);
    void PlayDustParticles();
    void PlayDustThenDestroy();
    void PressNotAvailable();
    void SetTrackMesh(int meshNumber);
    int GetTrackMesh() const;
    void ResetSpawnTimer() { spawnCarTimer = 2.0f; }
    int GetThisTracksIndex() const;
    void ChangeTrackColor(engine::Color color);
    engine::Routine TrackColorChange(engine::Color a, engine::Color b);
    // A floor support replaced after a skin change stays held on the ground.
    void ReplaceFloorSupport(const engine::GameObject* old, engine::GameObject* replacement);

private:
    // A quarter turn by `degrees` (the player's, or its undo): click, then turn.
    void StartTurn(float degrees, bool addingMove);
    // One step up or down; false, with nothing started, when out of range.
    bool StartHeightChange(bool swipeUp, bool addingMove);
    void StepTurn();
    void StepHeight();
    void StepHint();
    void EndRefusedHint();
    void TrackMoveComplete();
    void MoveCounter(bool addingMove);
    void UpdateHistoryStack(int moveType);
    void RefuseMove(engine::Color from, engine::Color to);
    void CompletionReactions();
    void SearchFloorSupports();
    void SetShadowAndParticlePosition(bool rotateMove);
    void Explode();
    void SpawnerStep();
    void AddFloorSupport(engine::Transform* support);
    engine::Routine DestroyAfter(float seconds);

    float workingYaw() const { return currentRotation.y; }
};

}  // namespace loopvard
