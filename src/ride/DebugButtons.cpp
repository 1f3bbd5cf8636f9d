/*
 * Gives each button of the authoring panel its action, picked by comparing buttonType with four
 * names; a press with another name does nothing. The writer gets the scene through GameManager,
 * while the other three actions go through LevelTester. An action whose manager can't be found is
 * skipped.
 */
#include "ride/DebugButtons.h"

#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "ride/LevelTester.h"
#include "ride/LevelWriter.h"

namespace loopvard {

namespace {
constexpr float DIMMED_ALPHA = 128.0f / 255.0f;
}  // namespace

void DebugButtons::Awake() {
    FindManagers();
}

// The canvas is made before the scripts root; the panel's buttons look again
// when pressed.
void DebugButtons::FindManagers() {
    // Searches only while the handle is empty, so repeated calls cost little once both are found.
    if (!gameManager) {
        gameManager = FindInRoots<GameManager>("RuntimeScripts");
    }
    if (!levelTester) {
        levelTester = FindInRoots<LevelTester>("RuntimeScripts");
    }
}

void DebugButtons::Start() {
    if (buttonType != "NextSolution") {
        return;
    }
    if (auto* label = GetComponentInChildren<engine::Text>(true)) {
        // Alpha 128/255 is about half; the label's colour itself is kept.
        label->color.a = DIMMED_ALPHA;
    }
}

void DebugButtons::DebugButtonPressed() {
    FindManagers();
    if (buttonType == "WriteLevel") {
        if (gameManager) {
            LevelWriter::WriteLevelData(gameManager->sceneTransform.get());
        }
    } else if (buttonType == "TestLevel") {
        if (levelTester) {
            levelTester->TestLevel();
        }
    } else if (buttonType == "ToggleHeight") {
        if (levelTester) {
            // The setting lives on the tester, so it is flipped there first and the label then
            // shows the new value. A button without a label still switches it.
            levelTester->testLevelWithHeight = !levelTester->testLevelWithHeight;
            if (auto* label = GetComponentInChildren<engine::Text>(true)) {
                label->text = levelTester->testLevelWithHeight ? "Height:\nOn" : "Height:\nOff";
            }
        }
    } else if (buttonType == "NextSolution") {
        if (levelTester) {
            levelTester->ShowNextSolution();
        }
    }
}

}  // namespace loopvard
