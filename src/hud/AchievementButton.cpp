/*
 * Handles a press on a row's button and picks the outcome from its AdIcon child. Hidden or absent,
 * the icon means a complete goal, and the parent row's AchievementBar pays at once; visible, it
 * means a rewarded video is requested and nothing is paid here. AchievementBar::UpdateBarUI sets
 * that icon, so the row must be filled before a press.
 */
#include "hud/AchievementButton.h"

#include "hud/AchievementBar.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "shop/IronSourceManager.h"

namespace loopvard {

void AchievementButton::AchievementButtonPressed() {
    engine::GameObject* scripts = GetRuntimeScripts();
    if (auto* vibration = scripts != nullptr
                              ? scripts->GetComponentInChildren<VibrationManager>(true)
                              : nullptr) {
        vibration->ButtonVibratePress();
    }
    engine::Transform* row = transform()->parent();
    auto* bar = row != nullptr ? row->gameObject()->GetComponent<AchievementBar>() : nullptr;
    if (bar == nullptr) {
        return;
    }
    engine::Transform* adIcon = transform()->Find("AdIcon");
    if (adIcon == nullptr || !adIcon->gameObject()->activeSelf()) {
        bar->RewardPlayer();
        return;
    }
    if (AudioManager* audio = GetAudioManager()) {
        audio->PlayButtonClick();
    }
    if (IronSourceManager* ads = IronSourceManager::ironSourceInstance) {
        // The reward name and the row are stored before the video is requested, so they are in
        // place by the time it ends.
        ads->reward = "AchievementBar";
        ads->achievementBarPressed = row->gameObject();
        ads->ShowRewardedVideo();
    }
}

engine::GameObject* AchievementButton::GetRuntimeScripts() const {
    return FindRootObject("RuntimeScripts");
}

AudioManager* AchievementButton::GetAudioManager() const {
    return FindInRoot<AudioManager>("Audio");
}

}  // namespace loopvard
