/*
 * Drives one track piece through turns, height steps, hints, refusals and the reactions to a
 * completed track. Player moves and undos only set a target and a motion flag; Update then steps
 * the motion each frame until TrackMoveComplete clears the flags and asks the game manager for a
 * track check. Hints go through the same entry points one step at a time, until the piece matches
 * its solution or a step is refused. Floor supports and their shadows sit in two parallel lists,
 * whose heights are corrected on every motion step.
 */
#include "level/RotateTrack.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "hud/CoasterMenuManager.h"
#include "hud/TutorialManager.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/MaterialTint.h"
#include "level/Particles.h"
#include "level/SceneLookup.h"
#include "level/SupportColumn.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

using engine::Color;
using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float COLOR_FADE_SECONDS = 0.5f;
constexpr int FLOOR_SUPPORT_SEARCH_FRAMES = 4;
constexpr float SHADOW_HEIGHT = 0.01f;
constexpr float HIDDEN_SUPPORT_HEIGHT = -4.0f;

bool IsShadow(const engine::MeshRenderer* renderer) {
    return NameContains(renderer->gameObject(), "Shadow");
}

// Works on the world height, so a child can be held at ground level while its parent moves.
void SetHeight(engine::Transform* t, float y) {
    Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
}
}  // namespace

// Fills only the references that are still empty. One that is not found stays empty, which is why
// every later use is guarded.
void RotateTrack::Awake() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        const std::string& name = root->name();
        if (name == "RuntimeScripts") {
            if (!gameManager)
                gameManager = root->GetComponentInChildren<GameManager>(true);
            if (!vibrationManager) {
                vibrationManager = root->GetComponentInChildren<VibrationManager>(true);
            }
        } else if (name == "Audio") {
            if (!audioManager)
                audioManager = root->GetComponentInChildren<AudioManager>(true);
        } else if (name == "Canvas") {
            if (!coasterMenuManager) {
                coasterMenuManager = root->GetComponentInChildren<CoasterMenuManager>(true);
            }
            if (!tutorialManager) {
                tutorialManager = root->GetComponentInChildren<TutorialManager>(true);
            }
        }
    }
}

void RotateTrack::Start() {
    // Each piece draws its own delay, so unused pieces do not all explode in the same frame.
    explosionTimer = engine::Random::Range(0.1f, 0.5f);
    if (trackLocked) {
        ChangeTrackColor(lockedColor);
    }
}

void RotateTrack::Update() {
    // One motion runs at a time, and a turn or height step comes before the hint, so StepHint
    // picks its next step only when the piece is at rest.
    if (trackRotating) {
        StepTurn();
    } else if (trackHeightChanging) {
        StepHeight();
    } else if (movingToHint || showNextMove) {
        StepHint();
    }
    CompletionReactions();
    if (!shadowFound) {
        SearchFloorSupports();
    }
    if (spawnCars) {
        SpawnerStep();
    }
}

void RotateTrack::Rotate() {
    if (trackLocked) {
        RefuseMove(errorColor, lockedColor);
        return;
    }
    // A press during a motion is dropped without feedback, so it neither replaces the running
    // target nor adds a history entry.
    if (trackRotating || trackHeightChanging) {
        return;
    }
    StartTurn(-90.0f, true);
    // Recorded here and not in StartTurn, which undo also uses; otherwise an undo would put itself
    // on the stack.
    UpdateHistoryStack(ROTATE);
}

void RotateTrack::StartTurn(float degrees, bool addingMove) {
    if (vibrationManager)
        vibrationManager->ButtonVibratePress();
    if (audioManager)
        audioManager->PlayCoasterClick();
    trackRotating = true;
    currentRotation.y = transform()->eulerAngles().y;
    targetAngle = currentRotation.y + degrees;
    // The resting position: the hop is added to it while turning, and TrackMoveComplete puts the
    // piece back on it.
    setPosition = transform()->position();
    MoveCounter(addingMove);
}

void RotateTrack::StepTurn() {
    if (tutorialManager)
        tutorialManager->TrackMoving();
    // The target can lie outside 0 to 360 (a yaw of 0 aims at -90), so the turn steps its own
    // stored yaw and does not read the angle back midway.
    currentRotation.y =
        TrackMotion::StepYaw(currentRotation.y, targetAngle, engine::Time::deltaTime());
    transform()->SetEulerAngles({0.0f, currentRotation.y, 0.0f});
    const float rise = TrackMotion::HopRise(currentRotation.y, targetAngle);
    // The rise is added to the saved position, not the current one, so the rises of successive
    // frames do not pile up.
    transform()->SetPosition({setPosition.x, setPosition.y + rise, setPosition.z});
    SetShadowAndParticlePosition(true);
    // The exact compare needs StepYaw to return targetAngle itself on its last step; a value
    // merely close to it would keep the turn running.
    if (currentRotation.y == targetAngle) {
        TrackMoveComplete();
    }
}

void RotateTrack::ChangeHeightSwipe(bool swipeUp, bool move) {
    // With `move` false even an unlocked piece refuses, and the flash ends on the colour the piece
    // should keep.
    if (!move) {
        RefuseMove(errorColor, trackLocked ? lockedColor : Color::white());
        return;
    }
    if (trackLocked) {
        RefuseMove(errorColor, lockedColor);
        return;
    }
    if (trackRotating || trackHeightChanging) {
        return;
    }
    // Locks and running motions are ruled out above, so a failure here means the target height is
    // out of range.
    if (!StartHeightChange(swipeUp, true)) {
        RefuseMove(errorColor, Color::white());
        return;
    }
    UpdateHistoryStack(swipeUp ? MOVE_UP : MOVE_DN);
}

bool RotateTrack::StartHeightChange(bool swipeUp, bool addingMove) {
    // The range check judges the target: from height 2 a swipe up asks for 3. It comes before the
    // sound, the dust and the move count, so a refused step leaves none of them behind.
    trackHeightChanging = true;
    currentHeight = transform()->position().y;
    targetHeight = currentHeight + (swipeUp ? 1.0f : -1.0f);
    const int maxHeight = gameManager ? gameManager->trackMaxHeight : 5;
    if (!TrackMotion::HeightInRange(targetHeight, maxHeight)) {
        trackHeightChanging = false;
        return false;
    }
    if (vibrationManager)
        vibrationManager->ButtonVibratePress();
    if (audioManager)
        audioManager->PlayCoasterClick();
    setPosition = transform()->position();
    PlayDustParticles();
    MoveCounter(addingMove);
    return true;
}

void RotateTrack::StepHeight() {
    if (tutorialManager)
        tutorialManager->TrackMoving();
    currentHeight = TrackMotion::StepHeight(currentHeight, targetHeight, engine::Time::deltaTime());
    // Only the height of the saved position follows the motion, so TrackMoveComplete leaves the
    // piece at its new level with x and z unchanged.
    setPosition.y = currentHeight;
    transform()->SetPosition(setPosition);
    SetShadowAndParticlePosition(false);
    if (currentHeight == targetHeight) {
        TrackMoveComplete();
    }
}

void RotateTrack::TrackMoveComplete() {
    trackRotating = false;
    trackHeightChanging = false;
    // The curves, inactive ones included, take up the new place before the flag below asks for a
    // track check.
    for (BezierCurve* curve : GetComponentsInChildren<BezierCurve>(true)) {
        curve->UpdateTrackPosition();
    }
    if (gameManager)
        gameManager->checkTrackNextFrame = true;
    if (tutorialManager)
        tutorialManager->TrackMoveComplete();
    // After a turn this removes any hop that is left; after a height change it repeats the height
    // already reached.
    transform()->SetPosition(setPosition);
    PlayDustParticles();
}

// Hinted moves are not counted, and an undo takes one off. In "LooseCoaster" the count is kept but
// not shown.
void RotateTrack::MoveCounter(bool addingMove) {
    if (movingToHint || !gameManager) {
        return;
    }
    gameManager->numberOfMoves += addingMove ? 1 : -1;
    if (gameManager->GetCurrentGameType() != "LooseCoaster" && coasterMenuManager) {
        coasterMenuManager->SetMoveCounterValue(gameManager->numberOfMoves, "Standard");
    }
}

void RotateTrack::UpdateHistoryStack(int moveType) {
    engine::Transform* parent = transform()->parent();
    // The stack stores a child index, which identifies a piece only among the children of "Track",
    // so pieces under another parent are left out. Hinted moves are not recorded either.
    if (movingToHint || !gameManager || parent == nullptr ||
        parent->gameObject()->name() != "Track") {
        return;
    }
    gameManager->historyStack.push({GetThisTracksIndex(), moveType});
}

// Returns 0 when the undo has started, 1 while the piece is still moving and 2 when it is locked.
// The turn of +90 reverses the -90 of Rotate.
int RotateTrack::UndoRotate() {
    if (trackLocked)
        return 2;
    if (trackRotating || trackHeightChanging)
        return 1;
    StartTurn(90.0f, false);
    return 0;
}

// Uses the codes of UndoRotate, with 1 also covering a target out of range. `swipeUp` is the
// direction to move now, not that of the move being undone.
int RotateTrack::UndoHeight(bool swipeUp) {
    if (trackLocked)
        return 2;
    if (trackRotating || trackHeightChanging)
        return 1;
    return StartHeightChange(swipeUp, false) ? 0 : 1;
}

// With `showHint` the piece carries out the moves itself; without it, StepHint only announces the
// next move to the tutorial.
void RotateTrack::MoveToPosRot(const SolutionTable& solution, int index, bool showHint) {
    if (showHint) {
        movingToHint = true;
    } else {
        showNextMove = true;
    }
    for (const auto& row : solution) {
        if (static_cast<int>(row[0]) != index) {
            continue;
        }
        hintTargetHeight = row[1];
        hintTargetRotation = TrackMotion::HintYaw(row[2]);
        // StepHint compares these two values before any motion has refreshed them, so they are
        // read from the transform here.
        currentRotation.y = transform()->eulerAngles().y;
        currentHeight = transform()->position().y;
    }
}

// Rotation is settled before height. Each pass starts at most one turn or one level, and Update
// comes back here once that motion ends: a piece two levels too low swipes up twice, then locks.
void RotateTrack::StepHint() {
    if (Mathf::Abs(currentRotation.y - hintTargetRotation) < SAME_DISTANCE_THRESHOLD) {
        if (Mathf::Abs(currentHeight - hintTargetHeight) < SAME_DISTANCE_THRESHOLD) {
            // Locking the piece at its target makes later moves and undos refuse, so the solved
            // position stays.
            trackLocked = true;
            movingToHint = false;
            showNextMove = false;
            ChangeTrackColor(lockedColor);
            if (coasterMenuManager)
                coasterMenuManager->TrackMovingToHint(false);
        } else if (movingToHint) {
            ChangeHeightSwipe(currentHeight < hintTargetHeight, true);
            // ChangeHeightSwipe returns nothing, so the motion flag tells whether the step was
            // taken.
            if (!trackHeightChanging) {
                EndRefusedHint();
            }
        } else {
            if (tutorialManager) {
                tutorialManager->NextMove(GetThisTracksIndex(), currentHeight < hintTargetHeight
                                                                    ? "SwipeUp"
                                                                    : "SwipeDown");
            }
            // Cleared after one announcement, or the tutorial would be told the same move every
            // frame.
            showNextMove = false;
        }
    } else if (movingToHint) {
        Rotate();
        if (!trackRotating) {
            EndRefusedHint();
        }
    } else {
        if (tutorialManager)
            tutorialManager->NextMove(GetThisTracksIndex(), "Rotate");
        showNextMove = false;
    }
}

// A hinted step the piece cannot take would be refused again every frame:
// the refusal ends the hint, and the interface hears that it is over.
void RotateTrack::EndRefusedHint() {
    movingToHint = false;
    if (coasterMenuManager)
        coasterMenuManager->TrackMovingToHint(false);
}

void RotateTrack::RefuseMove(Color from, Color to) {
    // While a fade runs, further refusals are swallowed, so quick presses do not stack sounds and
    // fades on the same meshes.
    if (colorChangingActive) {
        return;
    }
    if (vibrationManager)
        vibrationManager->NotValidButtonVibratePress();
    if (audioManager)
        audioManager->PlayCoasterNotMove();
    StartRoutine(TrackColorChange(from, to));
}

void RotateTrack::PressNotAvailable() {
    if (vibrationManager)
        vibrationManager->NotValidButtonVibratePress();
    if (audioManager)
        audioManager->PlayCoasterNotMove();
    StartRoutine(TrackColorChange(errorColor, Color::white()));
}

void RotateTrack::ChangeTrackColor(Color color) {
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!IsShadow(renderer)) {
            SetMaterialColor(renderer, color);
        }
    }
}

engine::Routine RotateTrack::TrackColorChange(Color a, Color b) {
    colorChangingActive = true;
    float elapsed = 0.0f;
    // The fade spans several frames, and a mesh may be destroyed in between; handles let the loop
    // below skip it.
    std::vector<engine::Handle<engine::MeshRenderer>> renderers;
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!IsShadow(renderer)) {
            renderers.emplace_back(renderer);
        }
    }
    while (true) {
        // Tested before the time is added, so the last blend and the final colour fall in
        // different frames. With frames of 0.25 s, the first draws half, the second the full
        // blend, and the third sets `b` and ends the fade.
        const bool done = elapsed >= COLOR_FADE_SECONDS;
        // The frame's time counts before its blend, so the first frame already moves off `a`.
        if (!done) {
            elapsed += engine::Time::deltaTime();
        }
        const Color colour = done ? b : Color::Lerp(a, b, elapsed / COLOR_FADE_SECONDS);
        for (const auto& renderer : renderers) {
            if (renderer)
                SetMaterialColor(renderer, colour);
        }
        if (done) {
            colorChangingActive = false;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void RotateTrack::PlayDustParticles() {
    for (engine::Transform* child : transform()->children()) {
        if (!NameContains(child->gameObject(), "BottomSupports")) {
            continue;
        }
        for (engine::Transform* emitter : child->children()) {
            if (NameStartsWith(emitter->gameObject(), "SupportParticleSystem")) {
                PlayParticles(emitter->gameObject());
            }
        }
    }
}

void RotateTrack::PlayDustThenDestroy() {
    PlayDustParticles();
    // Copied first, so destroying a child cannot disturb the list being walked.
    const std::vector<engine::Transform*> children = transform()->children();
    for (engine::Transform* child : children) {
        engine::GameObject* object = child->gameObject();
        if (NameContains(object, "Mesh")) {
            object->SetActive(false);
        } else if (NameContains(object, "Supports") && !NameContains(object, "Bottom")) {
            if (engine::Transform* meshes = FindChildNamed(child, "MeshContainer")) {
                meshes->gameObject()->SetActive(false);
            }
        } else if (NameContains(object, "Bottom")) {
            for (engine::Transform* part : child->children()) {
                // The emitters stay active while the parts around them are hidden, so the dust can
                // play out before the whole piece is destroyed.
                if (!NameContains(part->gameObject(), "SupportParticleSystem")) {
                    part->gameObject()->SetActive(false);
                }
            }
        } else if (NameContains(object, "TrackContainer")) {
            engine::Destroy(object);
        }
    }
    StartRoutine(DestroyAfter(2.5f));
}

engine::Routine RotateTrack::DestroyAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    engine::Destroy(gameObject());
}

void RotateTrack::SetTrackMesh(int meshNumber) {
    engine::Transform* meshes = FindChildNamed(transform(), "TrackMeshes");
    if (meshes == nullptr) {
        return;
    }
    for (int i = 0; i < meshes->childCount(); ++i) {
        // An index outside the children hides every mesh.
        meshes->GetChild(i)->gameObject()->SetActive(i == meshNumber);
    }
}

int RotateTrack::GetTrackMesh() const {
    engine::Transform* meshes = FindChildNamed(transform(), "TrackMeshes");
    if (meshes == nullptr) {
        return 0;
    }
    for (int i = 0; i < meshes->childCount(); ++i) {
        if (meshes->GetChild(i)->gameObject()->activeSelf()) {
            return i;
        }
    }
    // With no mesh active the result is one past the last index; passed to SetTrackMesh, it hides
    // them all again.
    return meshes->childCount();
}

// 1000 means no index: the piece has no parent or is not among its children.
int RotateTrack::GetThisTracksIndex() const {
    engine::Transform* parent = transform()->parent();
    if (parent == nullptr) {
        return 1000;
    }
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->GetChild(i) == transform()) {
            return i;
        }
    }
    return 1000;
}

void RotateTrack::CompletionReactions() {
    if (!gameManager || gameManager->trackComplete != 1) {
        return;
    }
    if (!trackUsedInLoop && !trackExploded) {
        // The early return above holds this countdown until the track is complete, so the random
        // delay counts from that moment.
        explosionTimer -= engine::Time::deltaTime();
        if (explosionTimer < 0.0f) {
            Explode();
        }
    }
    if (trackUsedInLoop && !trackColorUpdatedOnComplete) {
        trackColorUpdatedOnComplete = true;
        auto* first = GetComponentInChildren<engine::MeshRenderer>(true);
        // The first renderer's colour stands for the whole piece, and a piece that is already
        // white needs no fade.
        if (first != nullptr && GetMaterialColor(first) != Color::white()) {
            StartRoutine(TrackColorChange(GetMaterialColor(first), Color::white()));
        }
    }
}

void RotateTrack::Explode() {
    // The timer stays below zero from now on, so this flag is what keeps the piece from exploding
    // again every frame.
    trackExploded = true;
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // A nested lower piece that carries the circuit stays in sight.
        const RotateTrack* owner = renderer->gameObject()->GetComponentInParent<RotateTrack>();
        if (owner != this && owner != nullptr && owner->trackUsedInLoop) {
            continue;
        }
        // Only the renderers go dark; the object stays active so that its explosion can play.
        renderer->SetEnabled(false);
    }
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "TrackExplosion") {
            PlayParticles(child->gameObject());
        }
    }
}

// Update repeats this until a floor support turns up or four frames have passed, which leaves time
// for supports attached a little late.
void RotateTrack::SearchFloorSupports() {
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* object = child->gameObject();
        // A support waiting to be destroyed is still a child this frame and must not be listed.
        if (object->destroyPending()) {
            continue;
        }
        if (NameContains(object, "StraightBottomSupports") ||
            NameContains(object, "TurnBottomSupports")) {
            AddFloorSupport(child);
            // The loop goes on after a hit, so a piece with two floor supports lists both in this
            // pass.
            shadowFound = true;
            SetShadowAndParticlePosition(true);
        }
    }
    ++shadowCounter;
    if (shadowCounter >= FLOOR_SUPPORT_SEARCH_FRAMES) {
        // From here on the flag means the search is over, whether or not anything was found;
        // ReplaceFloorSupport relies on that.
        shadowFound = true;
    }
}

// Both lists grow together, because entry i of one belongs to entry i of the other. The shadow has
// to be the support's second child.
void RotateTrack::AddFloorSupport(engine::Transform* support) {
    supportsTransforms.emplace_back(support);
    // A floor support without a shadow child keeps its place with no shadow.
    shadowTransforms.emplace_back(support->GetChild(1));
}

void RotateTrack::ReplaceFloorSupport(const engine::GameObject* old,
                                      engine::GameObject* replacement) {
    for (std::size_t i = 0; i < supportsTransforms.size(); ++i) {
        engine::Transform* listed = supportsTransforms[i];
        if (listed != nullptr && listed->gameObject() == old) {
            // Replaced in place, so support and shadow keep the same index.
            supportsTransforms[i] = replacement->transform();
            shadowTransforms[i] = replacement->transform()->GetChild(1);
            return;
        }
    }
    // Once the search is over, nothing else would pick up a new support. While it still runs,
    // adding it here would list it twice.
    if (shadowFound) {
        AddFloorSupport(replacement->transform());
    }
}

// Shadows and emitters are children that move with the piece, so each step sets them back to the
// ground. In a height change the support itself goes back to 0 too; in a turn it rides along with
// the hop.
void RotateTrack::SetShadowAndParticlePosition(bool rotateMove) {
    for (std::size_t i = 0; i < supportsTransforms.size(); ++i) {
        engine::Transform* support = supportsTransforms[i];
        if (support == nullptr) {
            continue;
        }
        if (!rotateMove) {
            SetHeight(support, 0.0f);
        }
        if (engine::Transform* shadow = shadowTransforms[i]) {
            SetHeight(shadow, SHADOW_HEIGHT);
        }
        for (engine::Transform* part : support->children()) {
            if (NameStartsWith(part->gameObject(), "SupportParticleSystem")) {
                SetHeight(part, SHADOW_HEIGHT);
            }
        }
    }
    if (shadowTransforms.size() < 2) {
        return;
    }
    // Without a nested flat straight this stays 0, and the check below ends the method. Only the
    // first match counts.
    float childTrackHeight = 0.0f;
    for (engine::Transform* child : transform()->children()) {
        if (NameStartsWith(child->gameObject(), "StraightFlatTrackContainer")) {
            childTrackHeight = child->position().y;
            break;
        }
    }
    if (childTrackHeight >= 0.0f) {
        return;
    }
    // Under a sunk lower piece the crosswise floor support and its shadow stay underground.
    for (std::size_t i = 0; i < supportsTransforms.size(); ++i) {
        engine::Transform* support = supportsTransforms[i];
        if (support == nullptr || !IsCrosswiseYaw(support->localEulerAngles().y)) {
            continue;
        }
        // Overrides the ground height set in the first loop. A height change that brings the lower
        // piece back to 0 or above skips this loop, so the support stays at ground level again.
        SetHeight(support, HIDDEN_SUPPORT_HEIGHT);
        if (engine::Transform* shadow = shadowTransforms[i]) {
            SetHeight(shadow, HIDDEN_SUPPORT_HEIGHT);
        }
        for (engine::Transform* part : support->children()) {
            if (NameStartsWith(part->gameObject(), "SupportParticleSystem")) {
                SetHeight(part, HIDDEN_SUPPORT_HEIGHT);
            }
        }
    }
}

void RotateTrack::SpawnerStep() {
    spawnCarTimer -= engine::Time::deltaTime();
    if (spawnCarTimer < 0.0f) {
        if (gameManager) {
            gameManager->PlaceNewTrain(true, 0, GetThisTracksIndex(), "CrashCourse");
        }
        // Puts the next launch out of reach, so one train is sent unless the timer is set anew.
        spawnCarTimer = std::numeric_limits<float>::max();
    }
}

}  // namespace loopvard
