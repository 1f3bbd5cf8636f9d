// The solver's authoring side: the full test with its flip search, the
// stepped display and laying the solutions found out on the grid.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "ride/LevelTester.h"

namespace loopvard {

namespace {
constexpr float DIMMED_ALPHA = 128.0f / 255.0f;
}  // namespace

// Searches for all circuits. With a positive timeBetweenSteps it only prepares the search, and
// Update makes the steps; otherwise the search runs to its end here, and a failure starts the one
// with the station turned.
void LevelTester::TestLevel(int stepCap) {
    gameManager->testingLevel = true;
    testSolutionFound = false;
    ResetTest();
    stepTimer = 0.0f;
    if (timeBetweenSteps > 0.0f) {
        return;
    }
    RunSteps(stepCap, "Test ended prematurely");
    RestoreRemovedPieces();
    if (!testSolutionFound) {
        engine::Log::Info("No solution... flipping direction");
        StartRoutine(TestTrackOppositeDirection(stepCap));
    }
}

// The search leaves only by the station's end point, so a half turn makes it try the other way
// round. ResetTest has to follow the turn, since it reads the station's points from the scene. The
// station never goes on the path, so restoring the pieces leaves it alone and the opposite turn
// brings it back.
engine::Routine LevelTester::TestTrackOppositeDirection(int stepCap) {
    if (engine::GameObject* station = GetFirstTrack()) {
        station->transform()->Rotate(engine::Vector3{0.0f, 180.0f, 0.0f});
    }
    co_await engine::WaitForSeconds{0.01f};
    gameManager->testingLevel = true;
    testSolutionFound = false;
    ResetTest();
    RunSteps(stepCap, "Test ended prematurely");
    RestoreRemovedPieces();
    if (engine::GameObject* station = GetFirstTrack()) {
        station->transform()->Rotate(engine::Vector3{0.0f, -180.0f, 0.0f});
    }
}

// Makes at most one step per frame, and only while a search is running. An immediate search has
// cleared testingLevel by the time it returns, so its steps are not repeated here.
void LevelTester::Update() {
    if (!gameManager || !gameManager->testingLevel) {
        return;
    }
    stepTimer -= engine::Time::deltaTime();
    if (stepTimer >= 0.0f) {
        return;
    }
    // Set before the step, because CheckSolution may replace it with a five-second pause on a new
    // solution.
    stepTimer = timeBetweenSteps;
    TestNextCase();
    ++caseCounter;
    if (caseCounter > MAX_TESTS) {
        engine::Log::Info("Test ended prematurely");
        gameManager->testingLevel = false;
    }
}

void LevelTester::ShowOnGrid(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    engine::Transform* piece = PieceOf(slot);
    if (piece == nullptr) {
        return;
    }
    piece->SetPosition(solutionPositionList[i]);
    piece->SetLocalEulerAngles({0.0f, solutionRotationList[i], 0.0f});
}

// Steps through the solutions and then back to the recorded layout. With two solutions, the first
// two calls show them, the third restores the pieces and the fourth starts again.
void LevelTester::ShowNextSolution() {
    ++solutionDisplayCounter;
    if (solutionDisplayCounter <= static_cast<int>(solutionList.size())) {
        const SolutionTable& solution =
            solutionList[static_cast<std::size_t>(solutionDisplayCounter - 1)];
        // A row holds no x or z, so those stay as they are. Crossing pieces are skipped because
        // they follow the piece that holds them.
        for (const auto& row : solution) {
            const int slot = static_cast<int>(row[0]);
            engine::Transform* piece = IsNested(slot) ? nullptr : PieceOf(slot);
            if (piece == nullptr) {
                continue;
            }
            engine::Vector3 at = piece->position();
            at.y = row[1];
            piece->SetPosition(at);
            engine::Vector3 turn = piece->eulerAngles();
            turn.y = row[2];
            piece->SetEulerAngles(turn);
        }
        return;
    }
    solutionDisplayCounter = 0;
    // Starts at 1, as the station is part of no solution and was not moved.
    for (std::size_t s = 1; s < trackIndexList.size(); ++s) {
        engine::Transform* piece =
            IsNested(static_cast<int>(s)) ? nullptr : PieceOf(static_cast<int>(s));
        if (piece == nullptr) {
            continue;
        }
        piece->SetPosition(trackPositionList[s]);
        piece->SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(rotationList[s]), 0.0f});
    }
}

void LevelTester::SetSolutionsText(const std::string& text) {
    if (!solutionsTextContainer) {
        return;
    }
    if (auto* label = solutionsTextContainer->GetComponentInChildren<engine::Text>(true)) {
        label->text = text;
    }
}

void LevelTester::SetNextSolutionsButton(bool enabled) {
    if (!nextSolutionsButton) {
        return;
    }
    // ResetTest turns the button off and EndTest turns it on once there is a solution to show.
    nextSolutionsButton->interactable = enabled;
    if (auto* label =
            nextSolutionsButton->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        label->color.a = enabled ? 1.0f : DIMMED_ALPHA;
    }
}

}  // namespace loopvard
