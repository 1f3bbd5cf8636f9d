// The stage-clear and fail menu of the in-level interface: the partial menu
// with banner, stars and coins, the collect, the full menu and the flights of
// coins and stars into the HUD.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "builder/BuilderMenuManager.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UIParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "hud/HudParts.h"
#include "hud/PuzzleAchievementProgress.h"
#include "hud/StageClearRules.h"
#include "hud/TutorialManager.h"
#include "level/CameraManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "park/PiratesBayGameManager.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/VibrationManager.h"
#include "shop/IronSourceManager.h"
#include "state/GameConstants.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

// StarStep plays three stars about 0.25, 0.75 and 1.25 seconds after the partial menu settles:
// this delay first, then timeBetweenStars twice.
constexpr float FIRST_STAR_SECONDS = 0.25f;
// The coin flight lasts about 0.3 + 0.8 = 1.1 seconds, so with 1.25 the full menu starts to rise
// just after it. Keep this above the sum of the two flight times when changing any of them.
constexpr float FULL_MENU_DELAY = 1.25f;
constexpr float WIGGLE_DELAY = 0.75f;
constexpr float FLIGHT_DELAY = 0.3f;
constexpr float FLIGHT_SECONDS = 0.8f;
// Measured in the particle system's own units, like the goal in MoveParticlesToTarget, and not in
// pixels.
constexpr float ARRIVAL_DISTANCE = 0.1f;
constexpr float SFX_FADE_SECONDS = 0.1f;
constexpr float VIEW_CLEARANCE = 15.0f;  // canvas units of level seen above the dimmed menu
constexpr const char* COIN_TARGET =
    "GameMenu/UpperRightButtonContainer/CoinScoreContainer/CoinIcon/ParticleTarget";
constexpr const char* VIEW_BUTTON = "GameMenu/UpperRightButtonContainer/ViewButton";
constexpr const char* STAR_TARGET =
    "BuilderMenu/ULButtonContainerRideMenu/StarProgressContainer/TicketIcon/ParticleTarget";

// Stops exactly on the target: from 10 toward 0 with a step of 83 gives 0 and not -73. Both slides
// compare positions with == or != to find their end, so an overshoot would keep them running for
// ever.
float StepToward(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

// The highest anchored y of the partial background, band included, that
// leaves the view button clear above it: the contents, shrunk in landscape,
// rise far enough to carry the band over the button otherwise.
float BelowViewButton(engine::RectTransform* background, engine::Transform* view, float scale) {
    // Without a view button there is no limit, and the caller's std::min then picks the other
    // value.
    if (view == nullptr) {
        return std::numeric_limits<float>::infinity();
    }
    const float viewBottom = engine::AsRect(view)->GetWorldCorners()[0].y;
    // The gap is in pixels and negative when the background reaches above the button's lower edge.
    // With that edge at 1600, the background's top at 1700, a scale of 2 and y = -100, the result
    // is -100 - 50 - 15 = -165.
    const float gap = viewBottom - hud::HighestDrawnTop(background);
    return background->anchoredPosition().y + gap / scale - VIEW_CLEARANCE;
}

// Holds for levels 1 to lastLevel of world 1 at difficulty 1. StarStep asks with 3 for the button
// layout and with 1 for the tutorial.
bool FirstEasyLevels(const GameManager& session, int lastLevel) {
    return session.currentWorldNumber == 1 && session.currentDifficultyLevel == 1 &&
           session.currentLevelNumber >= 1 && session.currentLevelNumber <= lastLevel;
}

IronSourceManager* Ads() {
    return IronSourceManager::ironSourceInstance;
}

bool VideoAvailable() {
    return Ads() != nullptr && Ads()->RewardAdAvailable();
}

}  // namespace

// Starts the end menu for both outcomes and returns at once. The slide then runs in
// PartialSlideStep, and stars, coins and the choice between collect and fail buttons wait until it
// has finished.
void CoasterMenuManager::ShowPartialStageClearMenu(bool levelCompleteSuccess) {
    if (engine::Text* banner = TextIn("LevelCompleteContents/ClearBannerContainer/ClearBanner")) {
        banner->text = levelCompleteSuccess ? EndBannerText() : "LEVEL FAIL";
    }
    // If the collect container is missing, the lift stays 0, the target equals the parked position
    // and the slide ends on its first step.
    float lift = 0.0f;
    if (auto* collect =
            engine::AsRect(Child("LevelCompleteContents/CollectCoinsButtonContainer"))) {
        lift = collect->rect().height * 0.5f - collect->position().y / canvasScale +
               engine::Screen::safeArea().y + 25.0f;
    }
    ShowStarProgress();
    animatePartialMenu = true;
    if (stageClearContents) {
        // The target is relative to where the contents are now, so they must be in their parked
        // position when this runs. A second call in the middle of a slide would add the lift
        // again.
        targetYPos = engine::AsRect(stageClearContents->transform())->anchoredPosition().y + lift;
    }
    if (levelCompleteSuccess) {
        StartRoutine(SlideViewButtonIn(true));
    }
    HideRotateInstructions(true);
    if (engine::Transform* pointer = Child("TutorialPointerContainer")) {
        if (auto* tutorial = pointer->gameObject()->GetComponentInChildren<TutorialManager>(true)) {
            tutorial->EndTutorial();
        }
    }
    // Has to be 0 before the first star lands, because StarAnimationComplete uses it to pick the
    // shadow and the particles.
    starParticlesOn = 0;
}

std::string CoasterMenuManager::EndBannerText() const {
    return BannerText(engine::Random::Range(0, 4));
}

// Shows the ticket progress over the level by activating BuilderMenu with just its ride container
// visible. The stars' flight target lies inside that container.
void CoasterMenuManager::ShowStarProgress() {
    engine::Transform* builder = Child("BuilderMenu");
    if (builder == nullptr) {
        return;
    }
    builder->gameObject()->SetActive(true);
    for (engine::Transform* child : builder->children()) {
        child->gameObject()->SetActive(child->gameObject()->name() == "ULButtonContainerRideMenu");
    }
    if (auto* builderMenu = builder->gameObject()->GetComponent<BuilderMenuManager>()) {
        builderMenu->ScrollWorldTicketProgressIn();
    }
}

void CoasterMenuManager::PartialSlideStep() {
    // With either part missing there is nothing to slide. Clearing the flag lets Update go on to
    // StarStep instead of coming back here every frame.
    if (!stageClearContents || !stageClearBackground) {
        animatePartialMenu = false;
        return;
    }
    auto* contents = engine::AsRect(stageClearContents->transform());
    auto* background = engine::AsRect(stageClearBackground->transform());
    const float y0 = contents->anchoredPosition().y;
    const float y = StepToward(y0, targetYPos, menuMoveSpeed * 0.5f * engine::Time::deltaTime());
    contents->SetAnchoredPosition({0.0f, y});
    // The limit is worked out anew in every step from where the background is now. The contents
    // always travel to their target, while the background follows them only as far as the limit.
    const float ceiling = BelowViewButton(background, transform()->Find(VIEW_BUTTON), canvasScale);
    background->SetAnchoredPosition({0.0f, std::min(y, ceiling)});
    // Tests the position from before this step, so the block runs one frame after the contents
    // arrive, and only once because it clears the flag.
    if (y0 == targetYPos) {
        animatePartialMenu = false;
        engine::Transform* collect = FindChildNamed(contents, "CollectCoinsButtonContainer");
        engine::Transform* fail = FindChildNamed(contents, "LevelFailButtonContainer");
        // The order matters: GetStarsEarnedThisLevel stores starsEarned, which the coin reward,
        // the star count and the event then use. Any trackComplete other than 1 takes the fail
        // branch.
        if (gameManager && gameManager->trackComplete == 1) {
            hud::SetActive(collect, true);
            hud::SetActive(fail, false);
            animateStars = true;
            GetStarsEarnedThisLevel(gameManager->GetCurrentGameType());
            CreateCoinRewards(starsEarned);
            if (engine::Transform* builder = Child("BuilderMenu")) {
                if (auto* builderMenu = builder->gameObject()->GetComponent<BuilderMenuManager>()) {
                    builderMenu->UpdateStarCount(starsEarned);
                }
            }
            auto* progress = gameManager->GetComponent<PuzzleAchievementProgress>();
            if (progress != nullptr && progress->Is5CoasterAchievementAvailable() &&
                GameValues::instance) {
                GameValues::instance->progressTo5Levels =
                    SaturatingAdd(GameValues::instance->progressTo5Levels, 1);
            }
            gameManager->FirePuzzlePassedEvent(starsEarned);
        } else {
            hud::SetActive(collect, false);
            hud::SetActive(fail, true);
            if (auto* animator = hud::AnimatorOn(fail)) {
                animator->SetTrigger("LevelFailFadeIn");
            }
        }
    }
    // Runs on every step, so the burst is visible from the start of the slide.
    // MenusToInitialPosition switches it off again.
    hud::SetFirstChildActive(FindChildNamed(contents, "BurstImage"), true);
}

// Plays one star each time the countdown runs out. On the step that starts the last star it also
// ends the sequence and places the collect buttons.
void CoasterMenuManager::StarStep() {
    if (!animateStars) {
        return;
    }
    countdownTimer -= engine::Time::deltaTime();
    if (countdownTimer > 0.0f) {
        return;
    }
    countdownTimer = timeBetweenStars;
    if (starContainer && starsGiven < starContainer->transform()->childCount()) {
        engine::GameObject* star = starContainer->transform()->GetChild(starsGiven)->gameObject();
        if (auto* animator = star->GetComponentInChildren<engine::Animator>(true)) {
            animator->SetTrigger("StarEnter");
        }
    }
    // Counted even if no star object was found, so a missing one cannot stall the sequence.
    ++starsGiven;
    // At least, not exactly: the step must end even if the stars changed under it.
    if (starsGiven < starsEarned) {
        return;
    }
    animateStars = false;
    engine::Transform* collect = Child("LevelCompleteContents/CollectCoinsButtonContainer");
    auto* collectRect = engine::AsRect(collect);
    auto* animator = hud::AnimatorOn(collect);
    if (collectRect == nullptr || !gameManager) {
        return;
    }
    const float y = collectRect->anchoredPosition().y;
    // The animator state and the container's x belong together: 2 with -127 on the first three
    // easy levels, and 1 with -306 everywhere else. Change them as a pair.
    if (FirstEasyLevels(*gameManager, 3)) {
        if (animator != nullptr) {
            animator->SetInteger("CollectCoinsState", 2);
        }
        collectRect->SetAnchoredPosition({-127.0f, y});
        if (FirstEasyLevels(*gameManager, 1)) {
            FirebaseManager* firebase = FirebaseManager::firebaseInstance;
            // The message needs a fetched remote config with its switch on. The tutorial pointer
            // and the wiggle below do not depend on it.
            if (firebase != nullptr && firebase->remoteConfigFetched) {
                auto* remote = firebase->GetComponent<FirebaseRemoteConfig>();
                MessageMenuManager* box = GetMessageMenuManager();
                if (remote != nullptr && box != nullptr &&
                    remote->GetRemoteConfigBoolValue("show_first_coaster_message")) {
                    box->ShowMessage("CollectCoins");
                }
            }
            if (engine::Transform* pointer = Child("TutorialPointerContainer")) {
                if (auto* tutorial =
                        pointer->gameObject()->GetComponentInChildren<TutorialManager>(true)) {
                    engine::Transform* button = FindChildNamed(collect, "Collect");
                    tutorial->PointToButton(button != nullptr ? button->gameObject() : nullptr,
                                            15.0f);
                }
            }
            StartRoutine(WiggleCollectButtonAfter(WIGGLE_DELAY));
        }
    } else {
        if (animator != nullptr) {
            animator->SetInteger("CollectCoinsState", 1);
        }
        collectRect->SetAnchoredPosition({-306.0f, y});
    }
}

// Looks the container up after the wait, so no pointer is held across the pause.
engine::Routine CoasterMenuManager::WiggleCollectButtonAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (auto* animator =
            hud::AnimatorOn(Child("LevelCompleteContents/CollectCoinsButtonContainer"))) {
        animator->SetInteger("CollectCoinsState", 3);
    }
}

// Raises the background to 0 and moves the contents to targetYPos, both at full speed. A
// background that starts at -600 needs about 600 / 5000 = 0.12 seconds.
void CoasterMenuManager::FullSlideStep() {
    if (!stageClearContents || !stageClearBackground) {
        animateBackgroundFull = false;
        return;
    }
    auto* contents = engine::AsRect(stageClearContents->transform());
    auto* background = engine::AsRect(stageClearBackground->transform());
    const float step = menuMoveSpeed * engine::Time::deltaTime();
    const float b0 = background->anchoredPosition().y;
    background->SetAnchoredPosition({0.0f, StepToward(b0, 0.0f, step)});
    contents->SetAnchoredPosition(
        {0.0f, StepToward(contents->anchoredPosition().y, targetYPos, step)});
    // The background alone decides when the slide is over, again judged by its position before
    // this step. The contents stop with it, so they should not have a longer way to go.
    if (b0 != 0.0f) {
        return;
    }
    animateBackgroundFull = false;
    // The collect buttons go and the Next buttons come in the same step, so the player is never
    // offered both.
    EnableCollectCoinsButtons(false);
    EnableNextButtons(true);
    if (auto* animator = hud::AnimatorOn(FindChildNamed(contents, "NextButtonContainer"))) {
        animator->SetTrigger("FadeIn");
    }
    TicketCheck();
}

void CoasterMenuManager::TicketCheck() {
    // Once per arrival of the full menu: acknowledging "NewTicket" earns the ticket.
    const GameValues* values = GameValues::instance;
    // The threshold depends on the tickets earned so far. If there is none for that count, no
    // message is shown.
    const auto threshold = values != nullptr
                               ? GameConstants::TicketThreshold(values->totalTicketsEarned)
                               : std::nullopt;
    if (!threshold || !gameManager) {
        return;
    }
    if (gameManager->GetPlayerTotalStarsGameManager(starsEarned) >= *threshold) {
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("NewTicket");
        }
    }
}

// Stores its result in starsEarned rather than returning it. A loose coaster level gives one star
// per coaster, held to 1 to 3, so 0 coasters still give 1 star and 5 give 3. Other types compare
// the moves made with the three-star limit. It also rewinds the star countdown, so it has to run
// before StarStep begins.
void CoasterMenuManager::GetStarsEarnedThisLevel(const std::string& levelType) {
    if (levelType == "LooseCoaster") {
        // A loose coaster lost after the circuit closed still leaves a cleared level.
        starsEarned = std::clamp(gameManager ? gameManager->numberOfCoasters : 1, 1, 3);
    } else if (gameManager) {
        starsEarned = StarsForMoves(gameManager->movesForThreeStars, gameManager->numberOfMoves);
    }
    countdownTimer = FIRST_STAR_SECONDS;
    starsGiven = 0;
}

// Works out the coins and labels both collect buttons, but pays nothing; CollectEndOfLevelCoins
// does that.
void CoasterMenuManager::CreateCoinRewards(int stars) {
    EnableCollectCoinsButtons(true);
    EnableNextButtons(false);
    const GameValues* values = GameValues::instance;
    if (values == nullptr || !gameManager) {
        return;
    }
    const int world = gameManager->currentWorldNumber;
    const int difficulty = gameManager->currentDifficultyLevel;
    // World 2 has its own star list, and every other world number uses the seaside one.
    const auto& list = world == 2 ? values->piratesBayLevelStars : values->seaSideLevelStars;
    // Stars already recorded for this level, or 0 if it has no entry. An entry holds difficulty,
    // level number and stars in that order. The list is updated only on collecting, so this is
    // still the count from before the present clear.
    int stored = 0;
    for (const StarEntry& entry : list) {
        if (entry[0] == difficulty && entry[1] == gameManager->currentLevelNumber) {
            stored = entry[2];
        }
    }
    coinsEarned = CoinsForStars(difficulty, stars, stored);
    if (engine::Text* collect =
            TextIn("LevelCompleteContents/CollectCoinsButtonContainer/Collect")) {
        collect->text = std::to_string(coinsEarned);
    }
    if (engine::Text* triple =
            TextIn("LevelCompleteContents/CollectCoinsButtonContainer/TripleCollect")) {
        // The factor must match the one in CollectEndOfLevelCoins, or the button would promise a
        // different sum from the one paid.
        triple->text = std::to_string(coinsEarned * 3);
    }
    // The triple reward needs a video to show and a level counter of at least 3. This comes after
    // EnableCollectCoinsButtons, which governs visibility, while this call sets whether the button
    // reacts and how it is tinted.
    EnableEndOfLevelCoinsRewardButton(VideoAvailable() && values->playerLevelCounter > 2);
}

// Hides the buttons by disabling their components and deactivating their children, while the
// button objects themselves stay active.
void CoasterMenuManager::EnableCollectCoinsButtons(bool enable) {
    for (const char* name : {"Collect", "TripleCollect"}) {
        engine::Transform* button =
            Child(std::string("LevelCompleteContents/CollectCoinsButtonContainer/") + name);
        if (button == nullptr) {
            continue;
        }
        const bool triple = std::string_view(name) == "TripleCollect";
        if (auto* press = button->gameObject()->GetComponent<engine::Button>()) {
            // The triple button's press also depends on a video being available. Its image does
            // not, so it can be seen without being usable.
            press->SetEnabled(enable && (!triple || VideoAvailable()));
        }
        if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
            image->SetEnabled(enable);
        }
        for (engine::Transform* child : button->children()) {
            child->gameObject()->SetActive(enable);
        }
    }
}

void CoasterMenuManager::EnableEndOfLevelCoinsRewardButton(bool enable) {
    engine::Transform* triple =
        Child("LevelCompleteContents/CollectCoinsButtonContainer/TripleCollect");
    if (triple == nullptr) {
        return;
    }
    if (auto* press = triple->gameObject()->GetComponent<engine::Button>()) {
        press->interactable = enable;
    }
    for (auto* image : triple->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        image->color = enable ? engine::Color(enabledColor) : engine::Color(disabledColor);
    }
    for (auto* text : triple->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        // Text keeps its own colour and only fades, to 200/255 or about 0.78, the same alpha as
        // disabledColor.
        text->color.a = enable ? 1.0f : 200.0f / 255.0f;
    }
}

// Shows or hides the whole container. EnableNextLevelButtons leaves it visible and only changes
// whether its buttons react.
void CoasterMenuManager::EnableNextButtons(bool enable) {
    hud::SetActive(Child("LevelCompleteContents/NextButtonContainer"), enable);
}

void CoasterMenuManager::EnableNextLevelButtons(bool enable) {
    if (engine::Transform* next = Child("LevelCompleteContents/NextButtonContainer")) {
        for (auto* button : next->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
            button->interactable = enable;
        }
    }
}

// Pays the reward, records the stars and leads over to the full menu. With reward set the coins
// are tripled. Without game values or a game manager it does nothing, and the collect buttons stay
// up.
void CoasterMenuManager::CollectEndOfLevelCoins(bool reward) {
    GameValues* values = GameValues::instance;
    if (values == nullptr || !gameManager) {
        return;
    }
    gameManager->UpdateStarList(starsEarned);
    values->playerLevelCounter = SaturatingAdd(values->playerLevelCounter, 1);
    // Needs 20 levels, more than 4 ads watched, 2000 coins spent and a video ready, all at once.
    // The flag is not cleared here, so the test is skipped from then on.
    if (!values->superUser && values->playerLevelCounter >= 20 && values->adsWatched > 4 &&
        values->coinsSpent >= 2000 && VideoAvailable()) {
        values->superUser = true;
        SaveSystem::SaveGameData(*values);
    }
    // Taken away before the coins are paid, so a second press cannot collect the same reward
    // again.
    EnableCollectCoinsButtons(false);
    std::vector<engine::ParticleSystem*> systems;
    if (engine::Transform* collect = Child("LevelCompleteContents/CollectCoinsButtonContainer")) {
        systems = collect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
    }
    if (audioManager) {
        audioManager->PlayCoinsEarned();
    }
    // Must be read before the balance is raised below. With 500 coins and 40 earned, a triple
    // collect leaves displayCoins at 500 and playerCoins at 620, and the arriving coins close the
    // gap.
    displayCoins = values->playerCoins;
    // The particle systems are told apart only by their order under the container: the first
    // serves the plain collect, the second the triple one. Reordering them in the scene swaps the
    // effects.
    const std::size_t pick = reward ? 1 : 0;
    if (pick < systems.size()) {
        MoveCoinsToPlayerScorePublic(systems[pick]);
    }
    values->playerCoins =
        SaturatingAdd(values->playerCoins, reward ? coinsEarned * 3 : coinsEarned);
    // Saved before the animations start, so leaving during the coin flight does not lose the
    // coins.
    SaveSystem::SaveGameData(*values);
    StartRoutine(ShowFullStageClearMenuAfter(FULL_MENU_DELAY));
    if (engine::Transform* pointer = Child("TutorialPointerContainer")) {
        if (auto* tutorial = pointer->gameObject()->GetComponentInChildren<TutorialManager>(true)) {
            tutorial->TurnOffAnimations();
        }
    }
}

engine::Routine CoasterMenuManager::ShowFullStageClearMenuAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    ShowFullStageClearMenu();
}

void CoasterMenuManager::ShowFullStageClearMenu() {
    // The slide starts with the next Update, by which time targetYPos has been set below. If the
    // label or the store row is missing, the contents keep the partial menu's target.
    animateBackgroundFull = true;
    SetupAchievements();
    StartRoutine(SlideViewButtonIn(false));
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform* parent = camera->transform()->parent();
        // The CameraManager is expected on the main camera's parent. A camera without such a
        // parent is left as it is.
        if (auto* rig =
                parent != nullptr ? parent->gameObject()->GetComponent<CameraManager>() : nullptr) {
            rig->StandardFinishCamera();
        }
    }
    const float s = canvasScale;
    const float H = static_cast<float>(engine::Screen::height());
    auto* label =
        engine::AsRect(Child("GameMenu/UpperRightButtonContainer/LevelNumberContainer/Level"));
    auto* store = engine::AsRect(Child("LevelCompleteContents/Store&CustomizationButtons"));
    if (label != nullptr && store != nullptr) {
        // Both edges are canvas units below the top of the screen. With H = 2000, s = 2, the label
        // at 1900 and 50 high, top is 950 - 1000 - 25 = -75. With no inset at the bottom and a
        // store row 150 high, bottom is 0 + 75 + 25 - 1000 = -900.
        const float top = label->position().y / s - H / s - label->rect().height * 0.5f;
        const float bottom =
            engine::Screen::safeArea().y / s + store->rect().height * 0.5f + 25.0f - H / s;
        // Centres the contents between the two edges, shifted up by 225. In the example that is
        // 225 - 487.5 = -262.5.
        targetYPos = 225.0f + (top + bottom) * 0.5f;
        store->gameObject()->SetActive(true);
        // The offset is in canvas units, and the contents may be shrunk (landscape).
        const float shrink = store->parent()->localScale().y;
        // Takes the 225 back so that the row ends up at the bottom edge: -412.5 - 225 = -637.5,
        // and -262.5 - 637.5 = -900. At a landscape scale of 0.65 the offset becomes about -981,
        // which shrinks back to -637.5.
        store->SetAnchoredPosition({0.0f, ((bottom - top) * 0.5f - 225.0f) / shrink});
    }
    if (MessageMenuManager* box = GetMessageMenuManager()) {
        box->CheckEndOfLevelMessages();
    }
}

// Expects one call for each star that has landed, in order, since the counter alone tells which
// star is meant. From the fourth call on, only the sound and the vibration remain.
void CoasterMenuManager::StarAnimationComplete() {
    if (audioManager) {
        audioManager->PlayStarRing();
    }
    if (auto* vibration = FindInRoot<VibrationManager>("RuntimeScripts")) {
        vibration->VibrateHeavyImpact();
    }
    if (starParticlesOn >= 0 && starParticlesOn <= 2) {
        if (engine::Transform* shadows = Child("LevelCompleteContents/StarShadowContainer")) {
            if (starParticlesOn < shadows->childCount()) {
                hud::SetFirstChildActive(shadows->GetChild(starParticlesOn), true);
            }
        }
        if (starContainer && starParticlesOn < starContainer->transform()->childCount()) {
            engine::GameObject* star =
                starContainer->transform()->GetChild(starParticlesOn)->gameObject();
            if (auto* particles = star->GetComponentInChildren<engine::ParticleSystem>(true)) {
                MoveStarsToWorldTicketPublic(particles);
            }
        }
    }
    ++starParticlesOn;
}

void CoasterMenuManager::MoveCoinsToPlayerScorePublic(engine::ParticleSystem* coinPS) {
    StartRoutine(MoveParticlesToTarget(coinPS, COIN_TARGET, true));
}

void CoasterMenuManager::MoveStarsToWorldTicketPublic(engine::ParticleSystem* starPS) {
    StartRoutine(MoveParticlesToTarget(starPS, STAR_TARGET, false));
}

// Steers the live particles to a HUD target by rewriting their positions every frame. The handle
// and the path are taken by value because the routine goes on after its caller has returned.
engine::Routine CoasterMenuManager::MoveParticlesToTarget(
    engine::Handle<engine::ParticleSystem> particles, std::string targetPath, bool coins) {
    if (!particles) {
        co_return;
    }
    particles->Play();
    // Gives the system time to emit, since the buffer below is sized by the particles alive at
    // that moment.
    co_await engine::WaitForSeconds{FLIGHT_DELAY};
    engine::Transform* target = Child(targetPath);
    // The particle system may have been destroyed during the wait, so it is tested again.
    if (!particles || target == nullptr) {
        co_return;
    }
    const auto* look = particles->gameObject()->GetComponent<engine::UIParticleRenderer>();
    const float factor = canvasScale * (look != nullptr ? look->scale : 1.0f);
    // Turns the target's position into the units that particle positions use: first into the
    // system's local space, then divided by the canvas scale and the renderer's own scale.
    const engine::Vector3 goal =
        particles->transform()->InverseTransformPoint(target->position()) / factor;
    // One speed for all particles, based on the distance from the system's origin. A goal 400
    // units away gives 400 / 0.8 = 500 units per second, and particles that start nearer arrive
    // sooner.
    const float speed = engine::Vector2(goal.x, goal.y).magnitude() / FLIGHT_SECONDS;
    std::vector<engine::ParticleSystem::Particle> buffer(
        static_cast<std::size_t>(particles->particleCount()));
    if (buffer.empty()) {
        co_return;
    }
    // Tested again after each NextFrame, so the routine ends quietly if the system is destroyed in
    // flight.
    while (particles) {
        const int live = particles->GetParticles(buffer.data(), static_cast<int>(buffer.size()));
        if (live == 0) {
            co_return;
        }
        for (int i = 0; i < live; ++i) {
            engine::ParticleSystem::Particle& p = buffer[static_cast<std::size_t>(i)];
            const engine::Vector2 gap(goal.x - p.position.x, goal.y - p.position.y);
            if (gap.magnitude() < ARRIVAL_DISTANCE) {
                // Marks the particle as expired, so that one arrival moves the counter or the
                // ticket bar once and not on every later frame.
                p.remainingLifetime = -1.0f;
                if (coins) {
                    UpdateDisplayCoins();
                } else if (engine::Transform* builder = Child("BuilderMenu")) {
                    if (auto* builderMenu =
                            builder->gameObject()->GetComponent<BuilderMenuManager>()) {
                        builderMenu->StarReachedTicket();
                    }
                }
            }
            // MoveTowards does not go past the goal, so even on a slow frame a particle ends
            // within the arrival distance.
            p.position =
                engine::Vector3::MoveTowards(p.position, goal, speed * engine::Time::deltaTime());
        }
        particles->SetParticles(buffer.data(), live);
        co_await engine::NextFrame{};
    }
}

void CoasterMenuManager::GoToNextLevel(const std::string& buttonType) {
    if (gameManager) {
        gameManager->LoadNextLevel(starsEarned, buttonType);
    }
    // Locks the Next buttons so that further presses cannot ask for another load.
    // MenusToInitialPosition unlocks them for the new level.
    EnableNextLevelButtons(false);
}

void CoasterMenuManager::PointerToNextButton() {
    engine::Transform* next = Child("LevelCompleteContents/NextButtonContainer/NextButton");
    engine::Transform* pointer = Child("TutorialPointerContainer");
    auto* tutorial = pointer != nullptr
                         ? pointer->gameObject()->GetComponentInChildren<TutorialManager>(true)
                         : nullptr;
    if (next != nullptr && tutorial != nullptr) {
        tutorial->PointToButton(next->gameObject(), 0.0f);
    }
}

// Called by Update for a cleared level only, and does something only in world 2. ResetWorld is its
// counterpart, run at the end of each layout.
void CoasterMenuManager::WorldSpecificPuzzleCompleteActions() {
    if (gameManager && gameManager->currentWorldNumber == 2) {
        if (auto* pirates = FindInRoot<PiratesBayGameManager>("PiratesBayScripts")) {
            pirates->PiratesBayPuzzleComplete();
        }
    }
}

void CoasterMenuManager::ResetWorld() {
    if (gameManager && gameManager->currentWorldNumber == 2) {
        if (auto* pirates = FindInRoot<PiratesBayGameManager>("PiratesBayScripts")) {
            pirates->PiratesBayResetLevel();
        }
    }
}

void CoasterMenuManager::EnablePuzzleCompleteSFX() {
    const GameValues* values = GameValues::instance;
    // Missing game values count as sound switched on.
    if (audioManager && !(values != nullptr && values->soundDisabled)) {
        audioManager->TurnOnSFX(SFX_FADE_SECONDS);
    }
}

}  // namespace loopvard
