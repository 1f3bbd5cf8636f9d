// The hint button's request: one piece moved into its place in a solution,
// searched with the station as it stands and then with the circuit reversed.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "hud/CoasterMenuManager.h"
#include "hud/HudParts.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "ride/LevelTester.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// A searched piece must stand on the grid: a move in progress would be
// recorded off it, and the search would miss circuits through it.
constexpr int MOVE_WAIT_FRAMES = 1000;

bool HintButtonPulsing(engine::Animator* animator) {
    return animator != nullptr &&
           (animator->GetBool("Pulse") || animator->GetCurrentAnimatorStateInfo().IsName("Pulse"));
}

}  // namespace

void CoasterMenuManager::HintButtonPress(bool removeHintFromCount) {
    MessageMenuManager* messageMenu = GetMessageMenuManager();
    GameValues* values = GameValues::instance;
    auto* tester = FindInRoots<LevelTester>("RuntimeScripts");
    if (values != nullptr && values->hintsAvailable <= 0) {
        if (messageMenu != nullptr) {
            messageMenu->ShowMessage("MoreHints");
        }
    } else if (values != nullptr && tester != nullptr && !movingToHint &&
               !tester->AnyTrackMoving()) {
        movingToHint = true;
        if (tester->GiveHint(true)) {
            engine::Log::Info("CoasterMenuManager hint given");
            if (removeHintFromCount) {
                values->hintsAvailable -= 1;
                values->hintsUsed += 1;
            }
        } else {
            StartRoutine(TestTrackOppositeDirection());
        }
        UpdateHintCount();
    }
    if (HintButtonPulsing(hud::AnimatorOn(Child("GameMenu/LowerLeftButtonContainer/HintButton")))) {
        playerAckdHintAnimationThisLevel = true;
    }
    AnimateHintButton(false);
}

// The second search runs the circuit the other way: the solver swaps the
// station's ends, which is what a half turn of that symmetric straight does,
// and the station in the scene, which loose coasters start on, stays put.
engine::Routine CoasterMenuManager::TestTrackOppositeDirection() {
    co_await engine::WaitForSeconds{0.01f};
    for (int frame = 0; frame < MOVE_WAIT_FRAMES; ++frame) {
        auto* tester = FindInRoots<LevelTester>("RuntimeScripts");
        if (tester == nullptr || !tester->AnyTrackMoving()) {
            break;
        }
        co_await engine::NextFrame{};
    }
    MessageMenuManager* messageMenu = GetMessageMenuManager();
    auto* tester = FindInRoots<LevelTester>("RuntimeScripts");
    GameValues* values = GameValues::instance;
    if (tester != nullptr && values != nullptr && tester->GiveHint(true, true)) {
        engine::Log::Info("CoasterMenuManager backwards hint given");
        values->hintsAvailable -= 1;
        values->hintsUsed += 1;
    } else {
        engine::Log::Info("CoasterMenuManager hint fail");
        if (messageMenu != nullptr) {
            messageMenu->ShowMessage("NoHints");
        }
        movingToHint = false;
    }
    UpdateHintCount();
}

}  // namespace loopvard
