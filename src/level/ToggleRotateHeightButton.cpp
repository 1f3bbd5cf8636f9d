/*
 * Flips the touch mode held by the GameManager on each press and shows the matching sprite on the
 * first child. Awake has to find the manager first, as a press without one changes nothing.
 */
#include "level/ToggleRotateHeightButton.h"

#include "engine/ui/Image.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"

namespace loopvard {

void ToggleRotateHeightButton::Awake() {
    gameManager = FindInRoot<GameManager>("RuntimeScripts");
}

void ToggleRotateHeightButton::ToggleRotateHeightButtonPressed() {
    if (!gameManager) {
        return;
    }
    // Flipped before the sprite is picked, so the icon shows the new mode.
    gameManager->rotateTracksOnTouch = !gameManager->rotateTracksOnTouch;
    engine::Transform* icon = transform()->GetChild(0);
    auto* image = icon != nullptr ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image != nullptr) {
        image->sprite = gameManager->rotateTracksOnTouch ? rotateIcon : heightIcon;
    }
}

}  // namespace loopvard
