/*
 * Drives the whole game without a window so that tests can open a level, step frames and play it
 * to the end. The constructor clears the run-wide values, builds the engine with its systems and
 * registers the scenes. Opening a level then yields the session that solving needs, and solving
 * lays the pieces by the searched pose and rides the result. Time moves only through Run, in fixed
 * steps of one sixtieth of a second.
 */
#include "support/HeadlessGame.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "AppScenes.h"
#include "catalogue/GameLevels.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/CanvasOverlay.h"
#include "level/BezierCurve.h"
#include "level/SceneLookup.h"
#include "level/SolvedPoseSearch.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"

namespace loopvard::test {

namespace {

// A run of the app starts with these; an earlier game of this process left
// its own.
void ResetRunState() {
    // These are statics, so they outlive any single engine and must be put back before the scenes
    // of a new one read them.
    VolatileGameValues::currentWorldNumber = 0;
    VolatileGameValues::difficultyLevel = 0;
    VolatileGameValues::currentLevelNumber = 0;
    VolatileGameValues::firstload = true;
    VolatileGameValues::levelsInWorld.clear();
    VolatileGameValues::builderLoadedFromSlot = 0;
    VolatileGameValues::playerChangedRollerCoasterView = false;
}

}  // namespace

// The data path lies inside dir_, which is declared before engine_: the folder exists when the
// engine is made and is removed only after the engine is gone.
HeadlessGame::HeadlessGame()
    : engine_(std::make_unique<engine::Engine>(
          engine::EngineOptions{.seed = 7, .persistentDataPath = dir_.str() + "/data"})) {
    ResetRunState();
    // The game's log lines would bury the figures.
    engine::Log::SetStderrEnabled(false);
    engine::Engine& e = *engine_;
    e.AddSystem(std::make_unique<engine::RenderSystem>(
        std::make_unique<engine::NullRenderBackend>(engine::NullRenderBackend::Frames::Skip)));
    e.AddSystem(
        std::make_unique<engine::InputSystem>(std::make_unique<engine::NullInputBackend>()));
    e.AddSystem(std::make_unique<engine::PhysicsSystem>());
    e.AddSystem(std::make_unique<engine::NavMeshSystem>());
    engine::AddUISystems(e);
    e.AddSystem(std::make_unique<engine::AnimatorSystem>());
    e.AddSystem(std::make_unique<engine::ParticleSystemUpdater>());
    engine::AddAudioSystem(e, false);
    engine::AddDesktopPhoneServices(e);
    engine::AddDesktopRemoteConfig(e);
    RegisterScenes(e);
    e.scenes().RegisterScene("Empty", [] {});
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->RunFrame(FRAME);
    }
}

GameManager* HeadlessGame::OpenLevel(LevelId id) {
    // The start is stored before the load because LoadScene itself is given only a scene name.
    scenes::SetWorldSceneStart({.difficulty = id.difficulty, .level = id.level});
    // World 1 opens the first scene; any other number opens the second.
    if (!engine_->scenes().LoadScene(id.world == 1 ? "SeasidePark" : "PiratesBay")) {
        return nullptr;
    }
    Run(3);
    return FindInRoot<GameManager>("RuntimeScripts");
}

void HeadlessGame::OpenEmptyScene() {
    engine_->scenes().LoadScene("Empty");
    Run(3);
}

bool HeadlessGame::Solve(GameManager& session, LevelId id) {
    const GameLevelData level = GameLevels::GetLevelData(id.world, id.difficulty, id.level);
    // Height moves are allowed from difficulty 2 up; on difficulty 1 the search may only turn
    // pieces.
    const auto pose = FindSolvedPose(level, {.heightMoves = id.difficulty > 1});
    engine::Transform* track = session.GetTrackTransform();
    if (!pose || track == nullptr) {
        return false;
    }
    // A piece sunk under another hangs below it in the tree; find each
    // record's piece by where it was laid, and pose parents before children.
    struct Placed {
        engine::Transform* piece;
        std::size_t record;
        int depth;
    };
    std::vector<Placed> placed;
    for (const BezierCurve* curve :
         track->gameObject()->GetComponentsInChildren<BezierCurve>(true)) {
        engine::Transform* piece = curve->transform();
        for (std::size_t i = 0; i < level.trackCoordinates.size(); ++i) {
            if (engine::Vector3::Distance(piece->position(), level.trackCoordinates[i]) < 0.01f) {
                // Steps up to the track: a direct child has depth 1, a piece hanging below that
                // one has depth 2.
                int depth = 0;
                for (engine::Transform* up = piece; up != track && up != nullptr;
                     up = up->parent()) {
                    ++depth;
                }
                placed.push_back({piece, i, depth});
            }
        }
    }
    // Each yaw needs one matched piece. A piece that was moved away or matched two records changes
    // the count, and the method gives up before it has moved anything.
    if (placed.size() != pose->yaw.size()) {
        return false;
    }
    // Moving a parent carries its children along, so a child posed first would be shifted again.
    // Sorting by depth poses the parent first, and the child's world position then stands.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    for (const Placed& p : placed) {
        const engine::Vector3 at = level.trackCoordinates[p.record];
        // The pose gives only height and yaw; x and z stay as the record has them.
        p.piece->SetPositionAndRotation({at.x, pose->height[p.record], at.z},
                                        engine::Quaternion::Euler(0, pose->yaw[p.record], 0));
    }
    Run(1);
    session.SendTestVehicle();
    // Read straight after the call, with no frame between, so a track that is not complete fails
    // here and not after the long wait.
    if (session.trackComplete != 1) {
        return false;
    }
    engine::Transform* cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");
    // At most 3600 frames, which is one minute of game time.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Run(1);
        if (cars->childCount() >= 2) {
            return true;
        }
    }
    return false;
}

}  // namespace loopvard::test
