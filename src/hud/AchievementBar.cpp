/*
 * Fills one achievement row, rolls its progress bar and pays out its reward. UpdateBarUI copies
 * the goal's type, id and reward into the component, and RewardPlayer later works from those
 * fields alone, so a row has to be filled before it can be claimed. A claim is recorded, paid and
 * saved, and then a menu is asked to put another goal into the same row. Child objects are looked
 * up by path on each use, and a part that is not found is skipped.
 */
#include "hud/AchievementBar.h"

#include <algorithm>
#include <vector>

#include "builder/BuilderMenuManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "hud/PuzzleAchievements.h"
#include "hud/TutorialManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/VibrationManager.h"
#include "shop/IronSourceManager.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

// Gives the menu a moment before the bar moves; a roll started with rollImmediately skips it.
constexpr float ROLL_DELAY_SECONDS = 0.33f;
// RollProgressBar multiplies by the raw timer instead of timer / ROLL_SECONDS, so the bar arrives
// at its target on time only while this is 1.
constexpr float ROLL_SECONDS = 1.0f;
const engine::Color32 CLAIM_AMOUNT_COLOR{254, 229, 46, 255};
const engine::Color32 VIDEO_AMOUNT_COLOR{255, 255, 255, 255};

// Null-tolerant, so the result of a Find can be passed in directly; an object without a
// CanvasGroup is left as it is.
void SetGroup(engine::Transform* object, float alpha, bool interactable) {
    if (object == nullptr) {
        return;
    }
    if (auto* group = object->gameObject()->GetComponent<engine::CanvasGroup>()) {
        group->alpha = alpha;
        group->interactable = interactable;
    }
}

// Joins Find and GetComponent into one null check: a missing object and a missing component both
// come back as null.
template <class T>
T* On(engine::Transform* object) {
    return object != nullptr ? object->gameObject()->GetComponent<T>() : nullptr;
}

void SetActive(engine::Transform* object, bool active) {
    if (object != nullptr) {
        object->gameObject()->SetActive(active);
    }
}

}  // namespace

// Every row first gets the video look, and a goal with progress of 1 or more is then switched to
// the claim look. Because each call sets both looks from scratch, a row that showed a complete
// goal can be reused for an incomplete one.
void AchievementBar::UpdateBarUI(const AchievementData& achievementData, float acheivementProgress,
                                 bool animateLoadingBar, bool rollImmediately) {
    achievementType = achievementData.achievementType;
    uniqueAchievementID = achievementData.achievementUniqueID;
    rewardType = achievementData.rewardType;
    rewardAmount = achievementData.rewardAmount;
    engine::Transform* background = transform()->Find("Background");
    engine::Transform* button = transform()->Find("Button");
    // Without animation the groups keep their alpha, which lets ReplaceAchievementCoroutine fill a
    // hidden row and reveal it later.
    if (animateLoadingBar) {
        SetGroup(background, 1.0f, true);
        SetGroup(button, 1.0f, true);
    }
    if (background != nullptr) {
        if (auto* text = background->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            text->text = achievementData.description;
        }
    }
    engine::Transform* rewardContainer = transform()->Find("Button/RewardContainer");
    if (auto* icon =
            On<engine::Image>(transform()->Find("Button/RewardContainer/IconParent/Icon"))) {
        // Any type other than Stars gets the coin icon and its larger scale.
        const bool stars = rewardType == "Stars";
        icon->sprite = stars ? starIcon : coinIcon;
        const float scale = stars ? 0.18f : 0.25f;
        icon->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    auto* amount = On<engine::Text>(transform()->Find("Button/RewardContainer/Amount"));
    if (amount != nullptr) {
        amount->text = std::to_string(rewardAmount);
    }

    // The video look first; a complete goal takes the claim look below.
    SetActive(transform()->Find("Button/AdIcon"), true);
    if (auto* image = On<engine::Image>(button)) {
        image->sprite = adButton;
    }
    if (auto* rect = engine::AsRect(rewardContainer)) {
        rect->SetAnchoredPosition({0.0f, -24.2f});
    }
    if (amount != nullptr) {
        amount->color = VIDEO_AMOUNT_COLOR;
    }
    // The animator goes off before EnableButton resets the rotation, so a tilt it may have left
    // does not stay on the button.
    if (auto* animator = On<engine::Animator>(button)) {
        animator->SetEnabled(false);
    }
    // An incomplete goal can be claimed only through a video, so with no ad ready the button is
    // greyed out until a later UpdateBarUI call asks again.
    const IronSourceManager* ads = IronSourceManager::ironSourceInstance;
    EnableButton(ads != nullptr && ads->RewardAdAvailable());
    EnableSparkle(false);

    // The width restarts at empty and only the roll moves it. A goal at 0.5 filled without
    // animation therefore stays at 128 until a call with animation; a goal at 0 shows no bar at
    // all.
    engine::Transform* bar = transform()->Find("Background/Bar");
    SetActive(bar, acheivementProgress > 0.0f);
    if (acheivementProgress > 0.0f) {
        SetBarWidth(EMPTY_BAR_WIDTH);
    }
    if (animateLoadingBar) {
        RollLoadingBar(achievementData, acheivementProgress, rollImmediately);
    }
    // Progress is not clamped here, so 1.2 counts as complete just as 1.0 does. Hiding the AdIcon
    // is more than looks: AchievementButton reads it to decide between paying at once and asking
    // for a video.
    if (acheivementProgress >= 1.0f) {
        SetActive(transform()->Find("Button/AdIcon"), false);
        if (auto* image = On<engine::Image>(button)) {
            image->sprite = standardButton;
        }
        if (auto* rect = engine::AsRect(rewardContainer)) {
            rect->SetAnchoredPosition({0.0f, 2.0f});
        }
        if (auto* animator = On<engine::Animator>(button)) {
            animator->SetEnabled(true);
        }
        EnableButton(true);
        // Has to follow EnableButton, which tints the amount along with the icons and would
        // overwrite the claim colour.
        if (amount != nullptr) {
            amount->color = CLAIM_AMOUNT_COLOR;
        }
    }
}

// With no GameValues nothing is recorded, paid or replaced. The order matters: the claim and the
// balance change before the save, so one write holds both, and the row is replaced last because a
// refill overwrites the type and reward fields read here.
void AchievementBar::RewardPlayer() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    RecordClaim();
    engine::Transform* particles = transform()->Find("ParticleContainer");
    auto* menus = FindInRoot<CoasterMenuManager>("Canvas");
    // Sends off the particle systems whose object name contains the given part. It is display
    // only: the balance has already been raised when it runs, so a missing menu or particle
    // container costs the effect but not the reward.
    const auto fly = [&](std::string_view part, bool coins) {
        if (particles == nullptr || menus == nullptr) {
            return;
        }
        for (engine::Transform* child : particles->children()) {
            auto* system = child->gameObject()->GetComponent<engine::ParticleSystem>();
            if (system != nullptr && NameContains(child->gameObject(), part)) {
                coins ? menus->MoveCoinsToPlayerScorePublic(system)
                      : menus->MoveStarsToWorldTicketPublic(system);
            }
        }
    };
    if (rewardType == "Stars") {
        values->creatorsPlaceTotalStars =
            SaturatingAdd(values->creatorsPlaceTotalStars, rewardAmount);
        if (auto* builderMenu = FindInRoot<BuilderMenuManager>("Canvas")) {
            builderMenu->UpdateStarCount(0);
        }
        fly("StarParticle", false);
    } else if (rewardType == "Coins") {
        // Keeps the old balance for the counter before the new one is stored. With 120 coins and a
        // reward of 50, displayCoins is 120 and playerCoins 170, and UpdateDisplayCoins can roll
        // between them; taken after the addition, both would be 170 and nothing would roll.
        if (menus != nullptr) {
            menus->displayCoins = values->playerCoins;
        }
        values->playerCoins = SaturatingAdd(values->playerCoins, rewardAmount);
        fly("Coin", true);
    }
    if (auto* tutorial = FindInRoot<TutorialManager>("Canvas")) {
        tutorial->TurnOffAnimations();
    }
    // On the very first level a claim moves the guidance on to the next button. The tutorial
    // animations are turned off before this, so that call cannot affect the new pointer.
    const GameManager* session = FindInRoot<GameManager>("RuntimeScripts");
    if (menus != nullptr && session != nullptr && session->currentWorldNumber == 1 &&
        session->currentDifficultyLevel == 1 && session->currentLevelNumber == 1) {
        menus->PointerToNextButton();
    }
    SaveSystem::SaveGameData(*values);
    if (AudioManager* audio = GetAudioManager(); audio != nullptr && audio->coinsEarned) {
        audio->coinsEarned->Play();
    }
    // The substring covers both PuzzleRecurring and PuzzleNonRecurring; builder goals go back to
    // the builder menu instead.
    if (achievementType.find("Puzzle") != std::string::npos && menus != nullptr) {
        menus->ReplaceAchievement(gameObject());
    } else if (achievementType == "Builder") {
        if (auto* builderMenu = FindInRoot<BuilderMenuManager>("Canvas")) {
            builderMenu->ReplaceAchievement(gameObject());
        }
    }
}

// Dereferences GameValues unchecked, relying on the test at the top of RewardPlayer. Other types
// than the three below leave no record but are still reported as an event.
void AchievementBar::RecordClaim() const {
    GameValues& values = *GameValues::instance;
    if (achievementType == "Builder") {
        values.passedBuilderAchievements.push_back(uniqueAchievementID);
    } else if (achievementType == "PuzzleNonRecurring") {
        // The id is what Claimed searches for, so it keeps this goal out of later fills. Only
        // non-recurring claims move the two countdowns, by one each.
        values.passedPuzzleAchievements.push_back(uniqueAchievementID);
        values.countdownTo5LevelsAchievement =
            SaturatingAdd(values.countdownTo5LevelsAchievement, -1);
        values.countdownTolast3PlayTimes = SaturatingAdd(values.countdownTolast3PlayTimes, -1);
    } else if (achievementType == "PuzzleRecurring") {
        // Takes the plain id, without the threshold that the stage-clear menu adds for its list of
        // displayed rows.
        if (auto* puzzle = FindInRoot<PuzzleAchievements>("RuntimeScripts")) {
            puzzle->RecurringAchievementEarned(uniqueAchievementID);
        }
    }
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->AchievementEarned(achievementType, uniqueAchievementID);
    }
}

// One tint covers the reward icon, the amount and the ad icon, so a caller that wants another
// amount colour must set it afterwards.
void AchievementBar::EnableButton(bool enable) {
    engine::Transform* button = transform()->Find("Button");
    if (auto* press = On<engine::Button>(button)) {
        press->interactable = enable;
    }
    if (button != nullptr) {
        button->SetLocalRotation(engine::Quaternion::identity());
    }
    const engine::Color tint = enable ? engine::Color(enabledColor) : engine::Color(disabledColor);
    if (auto* icon =
            On<engine::Image>(transform()->Find("Button/RewardContainer/IconParent/Icon"))) {
        icon->color = tint;
    }
    if (auto* amount = On<engine::Text>(transform()->Find("Button/RewardContainer/Amount"))) {
        amount->color = tint;
    }
    if (auto* adIcon = On<engine::Image>(transform()->Find("Button/AdIcon"))) {
        adIcon->color = tint;
    }
}

// Matches by name, so every direct child of the button with Sparkle in its name is switched
// together.
void AchievementBar::EnableSparkle(bool enable) {
    if (engine::Transform* button = transform()->Find("Button")) {
        for (engine::Transform* child : button->children()) {
            if (NameContains(child->gameObject(), "Sparkle")) {
                child->gameObject()->SetActive(enable);
            }
        }
    }
}

// Sets the bar's visibility itself, so it also works when called without UpdateBarUI. Progress of
// zero or below hides the bar and starts no roll.
void AchievementBar::RollLoadingBar(const AchievementData&, float achievementProgress,
                                    bool rollImmediately) {
    engine::Transform* bar = transform()->Find("Background/Bar");
    SetActive(bar, achievementProgress > 0.0f);
    if (achievementProgress > 0.0f) {
        StartRoutine(RollProgressBar(achievementProgress, rollImmediately));
    }
}

// Moves the width linearly from 128 towards 128 + 472 * target, taking one second whatever the
// target. For a target of 0.5 the bar is 246 wide after half a second and ends at 364.
engine::Routine AchievementBar::RollProgressBar(float target, bool rollImmediately) {
    // Keeps an overfull goal within the 600 width, and makes the exact comparison with 1 below
    // hold for it.
    target = std::min(target, 1.0f);
    if (!rollImmediately) {
        co_await engine::WaitForSeconds{ROLL_DELAY_SECONDS};
    }
    constexpr float SPAN = FULL_BAR_WIDTH - EMPTY_BAR_WIDTH;
    float timer = 0.0f;
    while (timer < ROLL_SECONDS) {
        SetBarWidth(EMPTY_BAR_WIDTH + target * timer * SPAN);
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    // The loop ends on the first frame past the full second without drawing it, so the last width
    // drawn was short of the target.
    SetBarWidth(EMPTY_BAR_WIDTH + SPAN * target);
    // The sound and the vibration belong to complete goals; a partial bar stops silently.
    if (target == 1.0f) {
        if (AudioManager* audio = GetAudioManager()) {
            audio->PlayStarRing();
        }
        if (auto* vibration = FindInRoot<VibrationManager>("RuntimeScripts")) {
            vibration->VibrateHeavyImpact();
        }
    }
}

engine::GameObject* AchievementBar::GetRuntimeScripts() const {
    return FindRootObject("RuntimeScripts");
}

engine::GameObject* AchievementBar::GetCanvasTransform() const {
    return FindRootObject("Canvas");
}

AudioManager* AchievementBar::GetAudioManager() const {
    return FindInRoot<AudioManager>("Audio");
}

// Changes the width only and carries the current height over.
void AchievementBar::SetBarWidth(float width) const {
    if (auto* bar = engine::AsRect(transform()->Find("Background/Bar"))) {
        bar->SetSizeDelta({width, bar->sizeDelta().y});
    }
}

// This interactable flag belongs to the CanvasGroup and is separate from the one EnableButton sets
// on the Button, so fading a row does not lose whether its button was enabled.
void SetAchievementRowGroups(engine::Transform& row, float alpha, bool interactable) {
    for (const char* part : {"Background", "Button"}) {
        engine::Transform* object = row.Find(part);
        if (auto* group = object != nullptr
                              ? object->gameObject()->GetComponent<engine::CanvasGroup>()
                              : nullptr) {
            group->alpha = alpha;
            group->interactable = interactable;
        }
    }
}

}  // namespace loopvard
