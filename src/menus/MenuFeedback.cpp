/*
 * Plays the click and triggers the press vibration for a button, skipping whichever of the two has
 * an empty handle.
 */
#include "menus/MenuFeedback.h"

#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace loopvard {

void PressFeedback(const engine::Handle<AudioManager>& audio,
                   const engine::Handle<VibrationManager>& vibration) {
    if (audio) {
        audio->PlayButtonClick();
    }
    if (vibration) {
        vibration->ButtonVibratePress();
    }
}

}  // namespace loopvard
