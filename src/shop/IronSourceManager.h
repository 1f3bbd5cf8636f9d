#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace loopvard {

// The rewarded-video service of the whole run: the first instance stays, a
// later copy removes itself. A finished video pays by the reward key set
// before it was shown, and every watch-a-video button of the scene follows
// whether a video is ready.
class IronSourceManager : public engine::Component {
public:
    static engine::Handle<IronSourceManager> ironSourceInstance;

    std::string reward;
    // The achievement row an "AchievementBar" video pays.
    engine::Handle<engine::GameObject> achievementBarPressed;
    // Set once the video on screen has reached its reward; cleared when a
    // video opens and when it is paid.
    bool rewardPlayer = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void InitIronSource();
    bool RewardAdAvailable() const;
    void ShowRewardedVideo();

    void RewardAdsAvailable(bool adAvailable);
    void EnableAchievementAdButtons(bool adAvailable);
    void EnableAdButtonsInAchievementContainer(engine::Transform* achievementsContainer,
                                               bool enable);
    void EnableShopAdButtons(bool adAvailable);
    void ShowHintReward();

    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent() {}

private:
    // The payment of the reward key of a finished video.
    void PayReward();
};

}  // namespace loopvard
