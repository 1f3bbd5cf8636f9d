// The world-ticket progress panel: a bar and a percentage of the way to the
// next ticket. The builder's ride menu and the puzzle stage-clear menu share it.
#include <algorithm>

#include "builder/BuilderMenuManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "menus/MessageMenuManager.h"
#include "state/GameConstants.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

constexpr float PARKED_MARGIN = 15.0f;
// Progress 0 still shows a bar 128 wide. Adding the growth of 192 at progress 1 gives exactly the
// full width of 320, so the three values must be changed together.
constexpr float EMPTY_BAR_WIDTH = 128.0f;
constexpr float FULL_BAR_GROWTH = 192.0f;
constexpr float FULL_BAR_WIDTH = 320.0f;

constexpr const char* kProgress = "ULButtonContainerRideMenu/StarProgressContainer";

// The stars of the previous and the next ticket; none once all are earned.
struct TicketSpan {
    // True by default, so an empty TicketSpan means that no ticket is left and its Fraction is 1
    // without dividing 0 by 0.
    bool allEarned = true;
    float previous = 0.0f;
    float next = 0.0f;

    // Not clamped. Between 10 and 30 stars, 20 gives 0.5 and 36 gives 1.3; the width and text
    // functions cap the excess.
    float Fraction(float stars) const {
        return allEarned ? 1.0f : (stars - previous) / (next - previous);
    }
};

// The number of tickets earned is the index of the next threshold. With thresholds 10 and 30, no
// ticket gives the span 0 to 10, one gives 10 to 30, and two are past the end. Neighbouring
// thresholds must differ, because Fraction divides by their gap.
TicketSpan NextTicket() {
    const GameValues* values = GameValues::instance;
    const int t = values != nullptr ? values->totalTicketsEarned : 0;
    const auto& thresholds = GameConstants::starsToUnlockTickets;
    if (t < 0 || t >= static_cast<int>(thresholds.size())) {
        return {};
    }
    const auto index = static_cast<std::size_t>(t);
    return {.allEarned = false,
            .previous = t == 0 ? 0.0f : static_cast<float>(thresholds[index - 1]),
            .next = static_cast<float>(thresholds[index])};
}

}  // namespace

void BuilderMenuManager::SetTicketProgressBarInitPosition(engine::GameObject* container) {
    auto* rect = container != nullptr ? engine::AsRect(container->transform()) : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The parked position depends on the width, so the layout is brought up to date first. A panel
    // 300 wide is parked at x -315 and keeps its y.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    rect->SetAnchoredPosition({-PARKED_MARGIN - rect->rect().width, rect->anchoredPosition().y});
    container->SetActive(false);
}

void BuilderMenuManager::ScrollWorldTicketProgressIn() {
    StartRoutine(ScrollWorldTicketProgressInCoroutine());
}

// Sets star counts, text and bar before the first movement, so the panel slides in with current
// values. Without a GameManager it shows no progress.
engine::Routine BuilderMenuManager::ScrollWorldTicketProgressInCoroutine() {
    engine::Transform* container = Child("ULButtonContainerRideMenu");
    auto* rect = engine::AsRect(container);
    if (rect == nullptr) {
        co_return;
    }
    container->gameObject()->SetActive(true);
    UpdateStarCount(0);
    // Makes the shown count equal to the total, so StarReachedTicket has nothing to roll until
    // UpdateStarCount brings a new total.
    displayStars = totalStars;
    const float fraction = gameManager ? gameManager->GetPercentProgressToNextTicket(0) : 0.0f;
    if (engine::Transform* progress = Child(kProgress)) {
        if (auto* text = progress->Find("PercentText")) {
            if (auto* label = text->gameObject()->GetComponent<engine::Text>()) {
                label->text = ProgressFloatToString(fraction);
            }
        }
        SetTicketProgressBar(engine::AsRect(progress->Find("Background/Bar")), fraction);
    }
    const engine::Handle<engine::Transform> held = container;
    while (held && rect->anchoredPosition().x != 0.0f) {
        const engine::Vector2 at = rect->anchoredPosition();
        const float step = TICKET_SLIDE_SPEED * engine::Time::deltaTime();
        // Stops exactly at 0, which the loop's != test relies on. From -315 with steps of 80 the
        // panel passes -235, -155 and -75, then reaches 0.
        const float x = at.x < 0.0f ? std::min(at.x + step, 0.0f) : std::max(at.x - step, 0.0f);
        rect->SetAnchoredPosition({x, at.y});
        co_await engine::NextFrame{};
    }
}

// Leaves displayStars alone; the gap between the two counts is what StarReachedTicket later rolls
// through.
void BuilderMenuManager::UpdateStarCount(int starsEarnedThisLvl) {
    totalStars = gameManager ? gameManager->GetPlayerTotalStarsGameManager(starsEarnedThisLvl) : 0;
}

void BuilderMenuManager::StarReachedTicket() {
    if (displayStars == totalStars) {
        return;
    }
    StartRoutine(
        RollTicketProgressToFrom(static_cast<float>(displayStars), static_cast<float>(totalStars)));
    // Moved up at once, not when the roll ends, so a second call with the same total does not
    // start another roll.
    displayStars = totalStars;
}

engine::Routine BuilderMenuManager::RollTicketProgressToFrom(float from, float to) {
    // The flag stays up for one frame so that a roll already running can leave its loop. It is
    // then cleared, or this roll's own loop would not run.
    killTicketRoll = true;
    co_await engine::NextFrame{};
    killTicketRoll = false;
    engine::Transform* progress = Child(kProgress);
    engine::Text* label = nullptr;
    if (engine::Transform* text = progress != nullptr ? progress->Find("PercentText") : nullptr) {
        label = text->gameObject()->GetComponent<engine::Text>();
    }
    auto* bar = progress != nullptr ? engine::AsRect(progress->Find("Background/Bar")) : nullptr;
    // Taken once, so text and bar are measured against the same ticket for the whole roll. If the
    // stars pass the threshold, the end value exceeds 1.
    const TicketSpan span = NextTicket();
    const float end = span.Fraction(to);
    float shown = span.Fraction(from);
    // The whole distance is covered in one second. From 0.25 to 0.75 the speed is 0.5, so a frame
    // of 0.1 s moves the bar by 0.05. The step below uses the absolute value so that falling
    // progress works too.
    const float speed = end - shown;
    float timer = 0.0f;
    while (timer < TICKET_ROLL_SECONDS && !killTicketRoll) {
        const float dt = engine::Time::deltaTime();
        timer += dt;
        if (label != nullptr) {
            label->text = ProgressFloatToString(
                span.Fraction(engine::Mathf::Lerp(from, to, timer / TICKET_ROLL_SECONDS)));
        }
        shown = engine::Mathf::MoveTowards(shown, end, dt * std::fabs(speed));
        SetTicketProgressBar(bar, shown);
        co_await engine::NextFrame{};
    }
    // The loop may be stopped early, so the exact end values are written once more.
    if (label != nullptr) {
        label->text = ProgressFloatToString(end);
    }
    SetTicketProgressBar(bar, end);
    // Other game types share this panel but get no message from here. The allEarned test is needed
    // because an empty span has next at 0, which any total of 0 or more would reach.
    if (gameManager && gameManager->GetCurrentGameType() == "Builder" && !span.allEarned &&
        static_cast<float>(totalStars) >= span.next) {
        if (MessageMenuManager* box = GetMessageMenuManager()) {
            box->ShowMessage("NewTicket");
        }
    }
}

void BuilderMenuManager::SetTicketProgressBar(engine::RectTransform* barRT, float progress) {
    if (barRT == nullptr) {
        return;
    }
    // Progress 0.5 gives 128 + 96 = 224, while 1.3 would give 377.6 and is capped at 320. There is
    // no lower cap.
    const float width = std::min(EMPTY_BAR_WIDTH + FULL_BAR_GROWTH * progress, FULL_BAR_WIDTH);
    barRT->SetSizeDelta({width, barRT->sizeDelta().y});
}

std::string BuilderMenuManager::ProgressFloatToString(float num) {
    // Rounded once to the tenth shown, so that 0.96% reads "1.0%" and
    // 99.96% reads "100%".
    const float tenths = std::max(engine::Mathf::Round(num * 1000.0f), 0.0f);
    if (tenths >= 1000.0f) {
        return "100%";
    }
    // The value is between 0 and 999 here, so the integer split is exact: 0.1234 becomes 123
    // tenths, then 12 and 3, and reads "12.3%". Negative input was raised to 0 and reads "0.0%".
    const int whole = static_cast<int>(tenths) / 10;
    const int tenth = static_cast<int>(tenths) % 10;
    return std::to_string(whole) + "." + std::to_string(tenth) + "%";
}

}  // namespace loopvard
