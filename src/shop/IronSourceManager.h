#pragma once

#include <string>

#include "engine/core/Component.h"

namespace loopvard {

// The rewarded-video service of the whole run: the first instance stays, a
// later copy removes itself. A finished video pays by the reward key set
// before it was shown.
class IronSourceManager : public engine::Component {
public:
    static engine::Handle<IronSourceManager> ironSourceInstance;

    std::string reward;
    // The achievement row an "AchievementBar" video pays.
    engine::Handle<engine::GameObject> achievementBarPressed;

    void Awake() override;
    void OnDestroy() override;

    bool RewardAdAvailable() const;
    void ShowRewardedVideo();
    // A video closed; it pays only when it reached its reward.
    void RewardedVideoAdClosedEvent(bool rewarded);
    void RewardedVideoAvailabilityChangedEvent(bool available);
    // Enables the video claim buttons of the achievement rows in sight.
    void EnableAchievementAdButtons(bool adAvailable);
};

}  // namespace loopvard
