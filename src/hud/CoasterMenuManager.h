/*
 * Declares the single component behind the in-level interface, with its state held mostly in
 * public fields. An ended level passes through those fields in order: the partial slide sets the
 * stars and coins earned, the star step counts the stars out, collecting pays the coins, and the
 * full slide brings up the Next buttons. The animate flags say which step is running, and
 * targetYPos is shared by both slides, so it belongs to whichever started last. Work that has to
 * wait is written as routines, which can outlive the call that started them.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "builder/BuilderAchievements.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
// Named below only through pointers and handles, so forward declarations are enough here.
class ParticleSystem;
class Text;
}  // namespace engine

namespace loopvard {

class AudioManager;
class GameManager;
class MessageMenuManager;

// The in-level interface on "Canvas": the level HUD, the stage-clear and fail
// menu raised when a level ends, and the achievement rows of the full menu.
// Every element it drives is a named child of its object.
class CoasterMenuManager : public engine::Component {
public:
    // The full slide uses this speed and the partial slide half of it. At 60 frames per second
    // that is about 83 and 42 units per frame.
    static constexpr float menuMoveSpeed = 5000.0f;  // canvas units per second
    // Gap between two stars; the first one waits a shorter time of its own.
    static constexpr float timeBetweenStars = 0.5f;  // seconds
    static constexpr int RECURRING_ACHIEVEMENT_THRESHOLD = 100000;

    // Awake looks these two managers up only if they are not already set. Either can stay null, so
    // users test them.
    engine::Handle<GameManager> gameManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<engine::GameObject> rotateInstructions;
    // Screen pixels per canvas unit, read once in Start. Pixels are divided by it: at 2, a height
    // of 2000 pixels is 1000 units.
    float canvasScale = 1.0f;
    bool stageFinishMenuShowing = false;
    // Anchored y that the stage-clear contents slide to. ShowPartialStageClearMenu sets it, and
    // ShowFullStageClearMenu later replaces it.
    float targetYPos = 0.0f;
    bool animatePartialMenu = false;
    // Set only for a cleared level, so a failed one gives no stars.
    bool animateStars = false;
    bool animateBackgroundFull = false;
    engine::Handle<engine::GameObject> stageClearBackground;
    engine::Handle<engine::GameObject> stageClearContents;
    engine::Handle<engine::GameObject> starContainer;
    // Valid once the partial menu has come to rest. Until then it holds the previous level's
    // value.
    int starsEarned = 0;
    // Counts star animations started, whereas starParticlesOn counts those that have finished.
    int starsGiven = 0;
    int starParticlesOn = 0;
    float countdownTimer = 0.0f;
    bool runningInLandscapeMode = false;
    bool firstUpdate = true;
    // Set while a hint is searched for or carried out, and blocks further hint requests. A failed
    // second search clears it; after a hint that was found, TrackMovingToHint has to.
    bool movingToHint = false;
    // The single reward; the triple one is worked out from it when it is shown and when it is
    // paid.
    int coinsEarned = 0;
    // The figure on screen. It starts from the old balance and catches up as coins arrive, while
    // the real balance is raised at once.
    int displayCoins = 0;
    bool playerAckdHintAnimationThisLevel = false;
    bool builderMenuActive = false;
    std::array<int, 3> achievementsBeingDisplayed{};
    engine::Color32 enabledColor{255, 255, 255, 255};
    engine::Color32 disabledColor{200, 200, 200, 200};
    // The level-authoring panel is shown after each layout (--authoring).
    bool showDebugMenu = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // Level HUD.
    void MenusToInitialPosition();
    void ShowGameMenu();
    void TurnOnBuilderMenu(bool enable);
    void SetCounterType(const std::string& gameType);
    void SetMoveCounterValue(int value, const std::string& gameType);
    void UpdateLevelText(int difficulty, int levelNumber);
    void UpdateHintCount();
    void AnimateHintButton(bool animate);
    void HideHintButton(bool hide);
    void HideRotateInstructions(bool hide);
    void HorizontalSwipeStarted();
    void TrackMovingToHint(bool moving) { movingToHint = moving; }
    // Hints.
    void HintButtonPress(bool removeHintFromCount);
    engine::Routine TestTrackOppositeDirection();
    engine::Routine SlideViewButtonIn(bool slideIn);
    void UpdatePlayerCoins();
    void UpdateDisplayCoins();
    engine::Routine RollScoreTo(int currentScore, int finalScore, float delayBeforeRoll);
    void GivePlayerCoinsForRating();
    void TurnOffRateButton();
    void ResumeApplication();
    void RunInLandscapeMode();
    MessageMenuManager* GetMessageMenuManager() const;
    engine::GameObject* GetUpperRightButtonContainer() const;
    engine::GameObject* GetLowerLeftButtonContainer() const;
    engine::GameObject* GetRateButtonXform() const;

    // Stage clear and fail.
    void ShowPartialStageClearMenu(bool levelCompleteSuccess);
    std::string EndBannerText() const;
    void ShowStarProgress();
    void GetStarsEarnedThisLevel(const std::string& levelType);
    void CreateCoinRewards(int stars);
    void EnableCollectCoinsButtons(bool enable);
    void EnableEndOfLevelCoinsRewardButton(bool enable);
    void EnableNextButtons(bool enable);
    void EnableNextLevelButtons(bool enable);
    void CollectEndOfLevelCoins(bool reward);
    void ShowFullStageClearMenu();
    void StarAnimationComplete();
    void MoveCoinsToPlayerScorePublic(engine::ParticleSystem* coinPS);
    void MoveStarsToWorldTicketPublic(engine::ParticleSystem* starPS);
    void GoToNextLevel(const std::string& buttonType);
    void PointerToNextButton();
    void WorldSpecificPuzzleCompleteActions();
    void ResetWorld();
    void EnablePuzzleCompleteSFX();

    // Achievement rows.
    void SetupAchievements();
    void ReplaceAchievement(engine::GameObject* barToReplace);
    engine::Routine ReplaceAchievementCoroutine(std::optional<AchievementData> achievementData,
                                                engine::Handle<engine::GameObject> achievementBar,
                                                bool hide);
    void RefreshAchievements();
    engine::Routine PointerOnAchivementButton(engine::Handle<engine::GameObject> button,
                                              float yOffset);

private:
    // The child at `path` ("GameMenu/LowerLeftButtonContainer"); a missing one
    // is logged and the caller skips its work.
    engine::Transform* Child(std::string_view path) const;
    engine::Text* TextIn(std::string_view path) const;
    engine::Routine MenusAfterThreeFrames();
    engine::Routine AnimateMoveCounter(engine::Handle<engine::GameObject> display);
    engine::Routine FadeRotateInstructionsOut();
    engine::Routine UpdatePlayTimesAfter(float seconds);
    engine::Routine ShowFullStageClearMenuAfter(float seconds);
    engine::Routine WiggleCollectButtonAfter(float seconds);
    // The coin or star flight of one particle system to the HUD target at `targetPath`.
    engine::Routine MoveParticlesToTarget(engine::Handle<engine::ParticleSystem> particles,
                                          std::string targetPath, bool coins);
    void RateButtonRule();
    void PartialSlideStep();
    void StarStep();
    void FullSlideStep();
    void TicketCheck();
    void SetupAchievementRows(bool mayRebuild);
    float ProgressOf(const AchievementData& data) const;
};

}  // namespace loopvard
