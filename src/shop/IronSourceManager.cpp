#include "shop/IronSourceManager.h"

#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/services/PhoneServices.h"
#include "hud/AchievementBar.h"
#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

engine::Handle<IronSourceManager> IronSourceManager::ironSourceInstance;

namespace {

constexpr int HINTS_FOR_A_VIDEO = 10;
constexpr int COINS_FOR_A_VIDEO = 300;

engine::RewardedVideo* Videos() {
    engine::PhoneServices* services = engine::PhoneServices::Current();
    return services != nullptr ? &services->rewardedVideo() : nullptr;
}

}  // namespace

void IronSourceManager::Awake() {
    if (!engine::KeepFirstInstance(ironSourceInstance, this)) {
        return;
    }
    if (engine::RewardedVideo* videos = Videos()) {
        const engine::Handle<IronSourceManager> self = this;
        videos->SetListener({
            .opened = nullptr,
            .closed =
                [self](bool rewarded) {
                    if (self)
                        self->RewardedVideoAdClosedEvent(rewarded);
                },
            .availabilityChanged =
                [self](bool available) {
                    if (self)
                        self->RewardedVideoAvailabilityChangedEvent(available);
                },
        });
    }
}

void IronSourceManager::OnDestroy() {
    if (ironSourceInstance.get() == this) {
        if (engine::RewardedVideo* videos = Videos()) {
            videos->SetListener({});
        }
    }
}

bool IronSourceManager::RewardAdAvailable() const {
    const engine::RewardedVideo* videos = Videos();
    return videos != nullptr && videos->IsAvailable();
}

void IronSourceManager::ShowRewardedVideo() {
    engine::RewardedVideo* videos = Videos();
    if (videos == nullptr || !videos->IsAvailable()) {
        engine::Log::Info("Rewarded video is not ready at the moment! Please try again later!");
        return;
    }
    videos->Show();
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->AdEvent("Reward");
    }
}

void IronSourceManager::RewardedVideoAdClosedEvent(bool rewarded) {
    GameValues* values = GameValues::instance;
    if (!rewarded || values == nullptr) {
        return;
    }
    values->adsWatched = SaturatingAdd(values->adsWatched, 1);
    if (reward == "EndOfLevelCoinReward") {
        if (auto* menus = FindInRoot<CoasterMenuManager>("Canvas")) {
            menus->CollectEndOfLevelCoins(true);
        }
    } else if (reward == "Hints") {
        values->hintsAvailable = HINTS_FOR_A_VIDEO;
        if (auto* menus = FindInRoot<CoasterMenuManager>("Canvas")) {
            menus->UpdateHintCount();
        }
        if (auto* audio = FindInRoot<AudioManager>("Audio")) {
            audio->PlayCoinsEarned();
        }
    } else if (reward == "AchievementBar") {
        if (achievementBarPressed) {
            if (auto* bar = achievementBarPressed->GetComponent<AchievementBar>()) {
                bar->RewardPlayer();
            }
        }
    } else if (reward == "300coins") {
        values->playerCoins = SaturatingAdd(values->playerCoins, COINS_FOR_A_VIDEO);
    }
    SaveSystem::SaveGameData(*values);
}

void IronSourceManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    if (auto* menus = FindInRoot<CoasterMenuManager>("Canvas")) {
        menus->EnableEndOfLevelCoinsRewardButton(available);
    }
    EnableAchievementAdButtons(available);
}

void IronSourceManager::EnableAchievementAdButtons(bool adAvailable) {
    engine::GameObject* canvas = FindRootObject("Canvas");
    if (canvas == nullptr) {
        return;
    }
    for (const char* path : {"LevelCompleteContents/AchievementsContainer",
                             "BuilderMenu/CoasterRideMenu/CoasterRideMenuContents/"
                             "AchievementsContainer"}) {
        engine::Transform* container = canvas->transform()->Find(path);
        if (container == nullptr) {
            continue;
        }
        for (engine::Transform* row : container->children()) {
            engine::Transform* adIcon = row->Find("Button/AdIcon");
            auto* bar = row->gameObject()->GetComponent<AchievementBar>();
            if (!NameContains(row->gameObject(), "Message") && adIcon != nullptr &&
                adIcon->gameObject()->activeSelf() && bar != nullptr) {
                bar->EnableButton(adAvailable);
            }
        }
    }
}

}  // namespace loopvard
