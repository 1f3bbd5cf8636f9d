/*
 * Copies the pin's position every frame, lowered by 0.2 in y, and leaves the rotation alone.
 */
#include "park/FerrisWheelMovement.h"

#include "engine/core/GameObject.h"

namespace loopvard {

void FerrisWheelMovement::Update() {
    if (pinToFollow) {
        transform()->SetPosition(pinToFollow->position() -
                                 engine::Vector3(0.0f, HANG_BELOW_PIN, 0.0f));
    }
}

}  // namespace loopvard
