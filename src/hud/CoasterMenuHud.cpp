// The level HUD of the in-level interface: move counter, level label, hint
// count and pulse, rotate instructions, view button, coin counter, rate button.
#include <cmath>

#include "builder/BuilderMenuManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/CoasterMenuManager.h"
#include "hud/HudParts.h"
#include "hud/StageClearRules.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "services/FirebaseManager.h"
#include "shop/IronSourceManager.h"
#include "state/GameValues.h"
#include "state/SaturatingAdd.h"
#include "state/SaveSystem.h"

namespace loopvard {

namespace {

constexpr float PULSE_SECONDS = 0.25f;
constexpr float PULSE_PEAK = 1.15f;
constexpr float FADE_SECONDS = 1.0f;
constexpr float VIEW_SLIDE_SECONDS = 0.33f;
// Used on both sides of the screen edge: the gap when the button is in view and the extra distance
// when it is out.
constexpr float VIEW_BUTTON_MARGIN = 15.0f;
// Ends a score roll that cannot advance, for example while the frame time is zero. A normal roll
// takes about a second, well below this many frames.
constexpr int MAX_ROLL_FRAMES = 1000;
constexpr int RATING_COINS = 500;
constexpr float RATING_ROLL_DELAY = 0.15f;
constexpr float PLAY_TIME_DELAY = 3.0f;
constexpr double RATE_BUTTON_HOURS = 24.0;
constexpr int RATE_BUTTON_LEVELS = 7;

// Scales the children when there are any, so the display itself keeps its own scale; a display
// without children is scaled directly.
void ApplyScale(engine::Transform* display, float k) {
    if (display->childCount() > 0) {
        for (engine::Transform* child : display->children()) {
            child->SetLocalScale({k, k, 1.0f});
        }
    } else {
        display->SetLocalScale({k, k, 1.0f});
    }
}

}  // namespace

void CoasterMenuManager::SetCounterType(const std::string& gameType) {
    if (auto* container =
            engine::AsRect(Child("GameMenu/LowerRightContainer/MoveCountContainer"))) {
        container->SetAnchoredPosition({0.0f, 30.0f});
    }
    // Loose coaster levels start with 3 on the counter, the others with no moves made.
    SetMoveCounterValue(gameType == "LooseCoaster" ? 3 : 0, gameType);
}

// Both counters share one container, so all are hidden before the one for this game type is shown:
// a value of 3 reads "x 3" for LooseCoaster and "MOVES: 3" otherwise. Each call also starts a
// pulse.
void CoasterMenuManager::SetMoveCounterValue(int value, const std::string& gameType) {
    engine::Transform* displays =
        Child("GameMenu/LowerRightContainer/MoveCountContainer/TextContainer");
    if (displays == nullptr) {
        return;
    }
    for (engine::Transform* child : displays->children()) {
        child->gameObject()->SetActive(false);
    }
    const bool loose = gameType == "LooseCoaster";
    engine::Transform* display = FindChildNamed(displays, loose ? "CoasterCount" : "MoveCount");
    if (display != nullptr) {
        display->gameObject()->SetActive(true);
        if (auto* text = display->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            text->text = (loose ? "x " : "MOVES: ") + std::to_string(value);
        }
        StartRoutine(AnimateMoveCounter(display->gameObject()));
    }
    // The hint pulse depends on the move count, so loose coaster levels never start it here, nor
    // does a level where the player has already acknowledged it.
    if (!loose && gameManager && gameManager->ShouldHintButtonBeAnimated(value) &&
        !playerAckdHintAnimationThisLevel) {
        AnimateHintButton(true);
    }
}

engine::Routine CoasterMenuManager::AnimateMoveCounter(engine::Handle<engine::GameObject> display) {
    constexpr float HALF = PULSE_SECONDS / 2.0f;
    constexpr float SPAN = PULSE_PEAK - 1.0f;
    float t = 0.0f;
    float scale = 1.0f;
    while (display) {
        t += engine::Time::deltaTime();
        // Rises for 0.125 seconds and falls for as long: the scale is 1.075 at 0.0625, 1.15 at
        // 0.125 and 1.075 again at 0.1875. A last frame at 0.26 gives about 0.988.
        scale = t < HALF ? 1.0f + t / HALF * SPAN : PULSE_PEAK - (t - HALF) / HALF * SPAN;
        ApplyScale(display->transform(), scale);
        if (t >= PULSE_SECONDS) {
            // Not snapped back to 1: the last step may end a little below it.
            ApplyScale(display->transform(), scale);
            break;
        }
        co_await engine::NextFrame{};
    }
}

void CoasterMenuManager::UpdateLevelText(int difficulty, int levelNumber) {
    // Difficulty 2 and level 7 give "MEDIUM LVL 7"; a value outside 1 to 3 leaves the word empty.
    const char* word = difficulty == 1   ? "EASY"
                       : difficulty == 2 ? "MEDIUM"
                       : difficulty == 3 ? "HARD"
                                         : "";
    if (engine::Text* text = TextIn("GameMenu/UpperRightButtonContainer/LevelNumberContainer")) {
        text->text = std::string(word) + " LVL " + std::to_string(levelNumber);
    }
}

void CoasterMenuManager::UpdateHintCount() {
    const GameValues* values = GameValues::instance;
    engine::Transform* button = Child("GameMenu/LowerLeftButtonContainer/HintButton");
    if (values == nullptr || button == nullptr) {
        return;
    }
    if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        text->text = std::to_string(values->hintsAvailable);
    }
    if (engine::Transform* count = FindChildNamed(button, "HintCount")) {
        if (auto* group = count->gameObject()->GetComponent<engine::CanvasGroup>()) {
            // The count stays invisible until five hints have been used, though its text is kept
            // up to date all the time.
            group->alpha = values->hintsUsed >= 5 ? 1.0f : 0.0f;
        }
        if (count->childCount() > 0) {
            // Three digits need more room, so from 100 hints on the number shrinks to 0.7.
            const float k = values->hintsAvailable < 100 ? 1.0f : 0.7f;
            count->GetChild(0)->SetLocalScale({k, k, 1.0f});
        }
    }
}

void CoasterMenuManager::AnimateHintButton(bool animate) {
    if (auto* animator = hud::AnimatorOn(Child("GameMenu/LowerLeftButtonContainer/HintButton"))) {
        animate ? animator->SetTrigger("Pulse") : animator->ResetTrigger("Pulse");
    }
}

void CoasterMenuManager::HideHintButton(bool hide) {
    hud::SetActive(Child("GameMenu/LowerLeftButtonContainer/HintButton"), !hide);
}

void CoasterMenuManager::HideRotateInstructions(bool hide) {
    // Looked up once and kept. HorizontalSwipeStarted does no lookup of its own, so it has no
    // effect until this has run.
    if (!rotateInstructions) {
        if (engine::Transform* found = Child("RotateInstructionsContainer")) {
            rotateInstructions = found->gameObject();
        }
    }
    if (!rotateInstructions) {
        return;
    }
    rotateInstructions->SetActive(!hide);
    // A finished fade leaves the alpha at 0, so without this the instructions would be active but
    // invisible the next time.
    if (auto* group = rotateInstructions->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 1.0f;
    }
}

void CoasterMenuManager::HorizontalSwipeStarted() {
    if (!rotateInstructions) {
        return;
    }
    const auto* group = rotateInstructions->GetComponent<engine::CanvasGroup>();
    // Near-full alpha means no fade is under way; once a running fade has lowered it, further
    // swipes do not start another.
    if (group != nullptr && group->alpha > 0.99f && rotateInstructions->activeSelf()) {
        StartRoutine(FadeRotateInstructionsOut());
    }
}

// Ends with the alpha at 0 but the object still active; HideRotateInstructions is what switches it
// off or makes it visible again.
engine::Routine CoasterMenuManager::FadeRotateInstructionsOut() {
    float alpha = 1.0f;
    float timer = 0.0f;
    const auto set = [this](float a) {
        if (rotateInstructions) {
            if (auto* group = rotateInstructions->GetComponent<engine::CanvasGroup>()) {
                group->alpha = a;
            }
        }
    };
    set(alpha);
    while (true) {
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
        if (timer >= FADE_SECONDS) {
            set(0.0f);
            co_return;
        }
        // Each frame removes the share timer / FADE_SECONDS of what is left, so the fade starts
        // gently and speeds up. With frames of 0.1 seconds the alpha goes from 1 to 0.9 and then
        // 0.72. It is the time limit above that ends it.
        alpha += (0.0f - alpha) * timer / FADE_SECONDS;
        set(alpha);
    }
}

engine::Routine CoasterMenuManager::SlideViewButtonIn(bool slideIn) {
    auto* view = engine::AsRect(Child("GameMenu/UpperRightButtonContainer/ViewButton"));
    if (view == nullptr) {
        co_return;
    }
    const engine::Handle<engine::Transform> held = view;
    // In view the button sits at -15. Out of view it is moved right by its own width plus 15, so a
    // button 100 wide goes to 115.
    const float target = slideIn ? -VIEW_BUTTON_MARGIN : view->rect().width + VIEW_BUTTON_MARGIN;
    // Taken once from the starting distance, so the slide lasts 0.33 seconds from wherever it
    // begins: the 130 units from -15 to 115 give a speed of about 394.
    const float speed = std::fabs(view->anchoredPosition().x - target) / VIEW_SLIDE_SECONDS;
    // The exact comparison works because min and max below return the target itself on the last
    // step. The handle is tested first, since view may be used after a wait only while it is
    // alive.
    while (held && view->anchoredPosition().x != target) {
        const engine::Vector2 at = view->anchoredPosition();
        const float step = speed * engine::Time::deltaTime();
        const float x =
            at.x < target ? std::min(at.x + step, target) : std::max(at.x - step, target);
        view->SetAnchoredPosition({x, at.y});
        co_await engine::NextFrame{};
    }
}

// Writes the balance at once, without a roll, and leaves displayCoins alone.
void CoasterMenuManager::UpdatePlayerCoins() {
    const GameValues* values = GameValues::instance;
    engine::Text* text = TextIn("GameMenu/UpperRightButtonContainer/CoinScoreContainer");
    if (values != nullptr && text != nullptr) {
        text->text = std::to_string(values->playerCoins);
    }
}

void CoasterMenuManager::UpdateDisplayCoins() {
    const GameValues* values = GameValues::instance;
    if (values != nullptr && displayCoins != values->playerCoins) {
        StartRoutine(RollScoreTo(displayCoins, values->playerCoins, 0.0f));
        // Moved on as soon as the roll starts, so a second call during the roll finds no
        // difference and does not start another.
        displayCoins = values->playerCoins;
    }
}

engine::Routine CoasterMenuManager::RollScoreTo(int currentScore, int finalScore,
                                                float delayBeforeRoll) {
    if (delayBeforeRoll > 0.0f) {
        co_await engine::WaitForSeconds{delayBeforeRoll};
    }
    engine::Text* text = TextIn("GameMenu/UpperRightButtonContainer/CoinScoreContainer/CoinsText");
    if (text == nullptr) {
        co_return;
    }
    const engine::Handle<engine::Text> held = text;
    float v = static_cast<float>(currentScore);
    // The speed is the whole difference per second, so any amount rolls in about a second; from
    // 120 to 170 it is 50 coins a second.
    const float speed =
        std::fabs(static_cast<float>(finalScore) - static_cast<float>(currentScore));
    int shown = currentScore;
    for (int frame = 0; shown != finalScore && frame < MAX_ROLL_FRAMES && held; ++frame) {
        const float step = speed * engine::Time::deltaTime();
        const float goal = static_cast<float>(finalScore);
        v = v < goal ? std::min(v + step, goal) : std::max(v - step, goal);
        shown = RolledValue(v);
        text->text = std::to_string(shown);
        co_await engine::NextFrame{};
    }
    if (held) {
        // Written from the integer, so the right total shows even when the frame cap ended the
        // loop or a large score lost precision as a float.
        text->text = std::to_string(finalScore);
    }
}

void CoasterMenuManager::GivePlayerCoinsForRating() {
    GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return;
    }
    // The old balance is kept as the start of the roll. The coins are added and saved straight
    // away, so leaving during the animation does not lose them.
    const int c = values->playerCoins;
    values->playerCoins = SaturatingAdd(c, RATING_COINS);
    StartRoutine(RollScoreTo(c, values->playerCoins, RATING_ROLL_DELAY));
    SaveSystem::SaveGameData(*values);
}

// The builder menu has its own rate button, so both have to be switched together here and in
// RateButtonRule.
void CoasterMenuManager::TurnOffRateButton() {
    if (engine::GameObject* rate = GetRateButtonXform()) {
        rate->SetActive(false);
    }
    if (engine::Transform* builder = Child("BuilderMenu")) {
        if (auto* builderMenu = builder->gameObject()->GetComponent<BuilderMenuManager>()) {
            builderMenu->EnableRateButton(false);
        }
    }
}

void CoasterMenuManager::OnApplicationFocus(bool focused) {
    if (focused) {
        ResumeApplication();
    }
}

// Returning to the game removes the rate button; it comes back only when RateButtonRule finds its
// conditions met.
void CoasterMenuManager::ResumeApplication() {
    TurnOffRateButton();
    StartRoutine(UpdatePlayTimesAfter(PLAY_TIME_DELAY));
}

engine::Routine CoasterMenuManager::UpdatePlayTimesAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // GameValues is fetched after the wait, not before, so the instance that exists at that moment
    // is the one updated.
    if (GameValues* values = GameValues::instance) {
        values->UpdatePlayTimes();
    }
}

// Shows the rate button when more than 24 hours have passed since the last review request, a
// rewarded video is ready, the level counter has reached 7 and the review screen has not been
// shown. Exactly 24 hours is not enough.
void CoasterMenuManager::RateButtonRule() {
    const GameValues* values = GameValues::instance;
    engine::GameObject* rate = GetRateButtonXform();
    if (values == nullptr || rate == nullptr) {
        return;
    }
    // The rewarded-video service's availability stands in for the network check.
    const IronSourceManager* ads = IronSourceManager::ironSourceInstance;
    const bool connected = ads != nullptr && ads->RewardAdAvailable();
    const bool dayPassed =
        (engine::Time::Now() - values->lastTimeReviewRequested).TotalHours() > RATE_BUTTON_HOURS;
    // A button that is already visible also stops here, so the show event is sent once per
    // appearance and not on every call.
    if (!dayPassed || !connected || values->playerLevelCounter < RATE_BUTTON_LEVELS ||
        rate->activeSelf() || values->reviewScreenShown) {
        return;
    }
    if (FirebaseManager* firebase = FirebaseManager::firebaseInstance) {
        firebase->ReviewEvent("ReviewButtonShow");
    }
    rate->SetActive(true);
    if (engine::Transform* builder = Child("BuilderMenu")) {
        if (auto* builderMenu = builder->gameObject()->GetComponent<BuilderMenuManager>()) {
            builderMenu->EnableRateButton(true);
        }
    }
}

}  // namespace loopvard
