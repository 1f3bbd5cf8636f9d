/*
 * Passes an undo press to the game manager found in Awake; without one, presses do nothing.
 */
#include "level/UndoButton.h"

#include "level/GameManager.h"
#include "level/SceneLookup.h"

namespace loopvard {

void UndoButton::Awake() {
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
}

void UndoButton::UndoButtonPressed() {
    if (gameManager) {
        gameManager->UndoButtonPress();
    }
}

}  // namespace loopvard
