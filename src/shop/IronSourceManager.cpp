/*
 * Runs rewarded videos from start-up to payment and keeps the buttons that offer them in step with
 * their availability. Whoever offers a video sets `reward` before `ShowRewardedVideo`. The events
 * then drive the rest: opening clears `rewardPlayer`, the reward event sets it, and closing pays
 * by the key and saves. Availability events go separately to the buttons of the active scene.
 */
#include "shop/IronSourceManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingleInstance.h"
#include "engine/services/PhoneServices.h"
#include "hud/AchievementBar.h"
#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "shop/AdForCoinsButton.h"
#include "shop/ShopManager.h"
#include "state/GameSettings.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

engine::Handle<IronSourceManager> IronSourceManager::ironSourceInstance;

namespace {

// The hint count is set to this number, not raised by it: a player with 3 hints left has 10 after
// the video.
constexpr int HINTS_FOR_A_VIDEO = 10;

// Asked for afresh on each use; null when there are no phone services, which every caller has to
// check.
engine::RewardedVideo* Videos() {
    engine::PhoneServices* services = engine::PhoneServices::Current();
    return services != nullptr ? &services->rewardedVideo() : nullptr;
}

bool InMainMenu() {
    return engine::Engine::Current().scenes().GetActiveScene().name() == "MainMenu";
}

}  // namespace

void IronSourceManager::Awake() {
    // A later copy stops here, so the ad service is initialised only by the instance that stays.
    if (!engine::KeepFirstInstance(ironSourceInstance, this)) {
        return;
    }
    InitIronSource();
}

void IronSourceManager::InitIronSource() {
    if (engine::RewardedVideo* videos = Videos()) {
        videos->Init(GameSettings::Current().adAppKey);
        videos->ValidateIntegration();
    }
}

void IronSourceManager::Start() {
    engine::RewardedVideo* videos = Videos();
    if (videos == nullptr) {
        return;
    }
    const engine::Handle<IronSourceManager> self = this;
    // Each event reaches the service only while it lives.
    auto call = [self](void (IronSourceManager::*handler)()) {
        // Copies the handle and the member pointer, since the listener runs long after `Start` and
        // its local `call` have gone. The availability event carries a bool and so needs its own
        // lambda below.
        return [self, handler] {
            if (self)
                (self.get()->*handler)();
        };
    };
    videos->SetListener({
        .opened = call(&IronSourceManager::RewardedVideoAdOpenedEvent),
        .closed = call(&IronSourceManager::RewardedVideoAdClosedEvent),
        .availabilityChanged =
            [self](bool available) {
                if (self)
                    self->RewardedVideoAvailabilityChangedEvent(available);
            },
        .started = call(&IronSourceManager::RewardedVideoAdStartedEvent),
        .ended = call(&IronSourceManager::RewardedVideoAdEndedEvent),
        .rewarded = call(&IronSourceManager::RewardedVideoAdRewardedEvent),
        .showFailed = call(&IronSourceManager::RewardedVideoAdShowFailedEvent),
    });
}

void IronSourceManager::OnDestroy() {
    // Only the registered instance clears the listener. Without this test, a copy removing itself
    // would cut off the events of the one that stays.
    if (ironSourceInstance.get() == this) {
        if (engine::RewardedVideo* videos = Videos()) {
            videos->SetListener({});
        }
    }
}

void IronSourceManager::OnApplicationPause(bool paused) {
    if (ironSourceInstance.get() != this) {
        return;
    }
    if (engine::RewardedVideo* videos = Videos()) {
        videos->SetPaused(paused);
    }
}

bool IronSourceManager::RewardAdAvailable() const {
    const engine::RewardedVideo* videos = Videos();
    return videos != nullptr && videos->IsAvailable();
}

void IronSourceManager::ShowRewardedVideo() {
    engine::RewardedVideo* videos = Videos();
    // Availability is asked again here because it can have changed since the button was enabled.
    if (videos == nullptr || !videos->IsAvailable()) {
        engine::Log::Info("Rewarded video is not ready at the moment! Please try again later!");
        return;
    }
    videos->Show();
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->AdEvent("Reward");
    }
}

// Drops a reward left from an earlier video and disables the ad buttons; they come back with the
// next event that reports a video as available.
void IronSourceManager::RewardedVideoAdOpenedEvent() {
    rewardPlayer = false;
    RewardAdsAvailable(false);
}

void IronSourceManager::RewardedVideoAdRewardedEvent() {
    rewardPlayer = true;
}

// Payment waits for the closing of the video, so the reward appears once the game is visible
// again. A video closed before its reward event leaves the flag false and pays nothing.
void IronSourceManager::RewardedVideoAdClosedEvent() {
    GameValues* values = GameValues::instance;
    if (!rewardPlayer || values == nullptr) {
        return;
    }
    // One video pays once, however many closed events follow.
    rewardPlayer = false;
    values->adsWatched = SaturatingAdd(values->adsWatched, 1);
    // Paid before saving, so that the hints set here and the raised `adsWatched` go into the same
    // save.
    PayReward();
    SaveSystem::SaveGameData(*values);
}

// Needs `GameValues::instance` to be set, which the closed event has checked. The keys must match
// the strings set by the buttons exactly; an unknown key pays nothing, although the video still
// counts as watched.
void IronSourceManager::PayReward() {
    GameValues& values = *GameValues::instance;
    if (reward == "Hints") {
        values.hintsAvailable = HINTS_FOR_A_VIDEO;
        ShowHintReward();
    } else if (reward == "EndOfLevelCoinReward") {
        if (auto* menus = FindInRoot<CoasterMenuManager>("Canvas")) {
            menus->CollectEndOfLevelCoins(true);
        }
    } else if (reward == "300coins") {
        for (engine::GameObject* root : FindRootObjects("Shop&CustomMenus")) {
            if (auto* shop = root->GetComponent<ShopManager>()) {
                shop->RewardPlayerWithCoins();
            }
        }
    } else if (reward == "AchievementBar") {
        // A row left with its scene pays nothing.
        engine::GameObject* row = achievementBarPressed;
        if (row != nullptr && !row->destroyPending()) {
            if (auto* bar = row->GetComponent<AchievementBar>()) {
                bar->RewardPlayer();
            }
        }
    }
}

void IronSourceManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    RewardAdsAvailable(available);
}

// The hint, end-of-level and achievement buttons are looked up only outside the main menu, while
// the shop's buttons are updated in every scene. Objects are searched for on each call, as this
// service outlives the scenes they belong to, and missing ones are skipped.
void IronSourceManager::RewardAdsAvailable(bool adAvailable) {
    if (!InMainMenu()) {
        if (engine::GameObject* canvas = FindRootObject("Canvas")) {
            if (engine::Transform* box = canvas->transform()->Find("MessageMenu")) {
                if (auto* messages = box->gameObject()->GetComponent<MessageMenuManager>()) {
                    messages->EnableAddHintsButton(adAvailable);
                }
            }
        }
        if (auto* menus = FindInRoot<CoasterMenuManager>("Canvas")) {
            menus->EnableEndOfLevelCoinsRewardButton(adAvailable);
        }
        EnableAchievementAdButtons(adAvailable);
    }
    EnableShopAdButtons(adAvailable);
}

void IronSourceManager::EnableAchievementAdButtons(bool adAvailable) {
    engine::GameObject* canvas = FindRootObject("Canvas");
    if (canvas == nullptr) {
        return;
    }
    // Achievement rows appear both in the ride menu and on the level-complete page, and either
    // container may be absent.
    for (const char* path : {"BuilderMenu/CoasterRideMenu/CoasterRideMenuContents/"
                             "AchievementsContainer",
                             "LevelCompleteContents/AchievementsContainer"}) {
        if (engine::Transform* container = canvas->transform()->Find(path)) {
            EnableAdButtonsInAchievementContainer(container, adAvailable);
        }
    }
}

void IronSourceManager::EnableAdButtonsInAchievementContainer(
    engine::Transform* achievementsContainer, bool enable) {
    // Only rows whose own ad icon is switched on follow the availability. A row without it, or one
    // with "Message" in its name, keeps its button as it is, so a lack of videos doesn't block it.
    for (engine::Transform* row : achievementsContainer->children()) {
        engine::Transform* adIcon = row->Find("Button/AdIcon");
        auto* bar = row->gameObject()->GetComponent<AchievementBar>();
        if (!NameContains(row->gameObject(), "Message") && adIcon != nullptr &&
            adIcon->gameObject()->activeSelf() && bar != nullptr) {
            bar->EnableButton(enable);
        }
    }
}

void IronSourceManager::EnableShopAdButtons(bool adAvailable) {
    for (engine::GameObject* root : FindRootObjects("Shop&CustomMenus")) {
        for (AdForCoinsButton* button : root->GetComponentsInChildren<AdForCoinsButton>(true)) {
            button->EnableCoinForAdsButton(adAvailable);
        }
    }
}

void IronSourceManager::ShowHintReward() {
    for (engine::GameObject* root : FindRootObjects("Canvas")) {
        if (auto* menus = root->GetComponent<CoasterMenuManager>()) {
            menus->UpdateHintCount();
        }
    }
    if (auto* audio = FindInRoot<AudioManager>("Audio")) {
        audio->PlayCoinsEarned();
    }
}

}  // namespace loopvard
