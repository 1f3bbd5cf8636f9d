#pragma once

#include <string>

#include "builder/BuilderAchievements.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace loopvard {

class AudioManager;

// One achievement row: the goal, its reward, a progress bar and the claim
// button. The stage-clear menu and the builder's ride menu use the same rows.
class AchievementBar : public engine::Component {
public:
    static constexpr float EMPTY_BAR_WIDTH = 128.0f;
    static constexpr float FULL_BAR_WIDTH = 600.0f;

    engine::SpritePtr standardButton;
    engine::SpritePtr adButton;
    engine::SpritePtr coinIcon;
    engine::SpritePtr starIcon;
    std::string achievementType;
    int uniqueAchievementID = 0;
    std::string rewardType;
    int rewardAmount = 0;
    engine::Color32 enabledColor{255, 255, 255, 255};
    engine::Color32 disabledColor{200, 200, 200, 255};

    void UpdateBarUI(const AchievementData& achievementData, float acheivementProgress,
                     bool animateLoadingBar, bool rollImmediately);
    void RewardPlayer();
    void EnableButton(bool enable);
    void EnableSparkle(bool enable);
    void RollLoadingBar(const AchievementData& achievementData, float achievementProgress,
                        bool rollImmediately);
    engine::Routine RollProgressBar(float target, bool rollImmediately);
    engine::GameObject* GetRuntimeScripts() const;
    engine::GameObject* GetCanvasTransform() const;
    AudioManager* GetAudioManager() const;

private:
    void RecordClaim() const;
    void SetBarWidth(float width) const;
};

// Fades a row's background and button together; the row's own fades and the
// ride-complete menu's share it.
void SetAchievementRowGroups(engine::Transform& row, float alpha, bool interactable);

}  // namespace loopvard
