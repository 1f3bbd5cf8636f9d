#include "builder/BuilderMenuManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "level/SessionRules.h"
#include "state/GameConstants.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

constexpr float PARKED_MARGIN = 15.0f;
constexpr float EMPTY_BAR_WIDTH = 128.0f;
constexpr float FULL_BAR_GROWTH = 192.0f;
constexpr float FULL_BAR_WIDTH = 320.0f;
const engine::Color ENABLED_COLOR(engine::Color32(255, 255, 255, 255));
const engine::Color DISABLED_COLOR(engine::Color32(200, 200, 200, 255));

}  // namespace

void BuilderMenuManager::EnableRateButton(bool enable) {
    if (engine::Transform* button = transform()->Find("RateButtonContainer/RateButton")) {
        button->gameObject()->SetActive(enable);
    }
}

void BuilderMenuManager::EnableRideButton(bool enable) {
    engine::Transform* button = transform()->Find("UpperRightButtonContainer/LaunchCoasterButton");
    if (button == nullptr) {
        return;
    }
    if (auto* press = button->gameObject()->GetComponent<engine::Button>()) {
        press->interactable = enable;
    }
    const engine::Color tint = enable ? ENABLED_COLOR : DISABLED_COLOR;
    if (engine::Transform* icon = button->Find("Icon")) {
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            image->color = tint;
        }
    }
    if (engine::Transform* description = button->Find("ButtonDescription")) {
        if (auto* label = description->gameObject()->GetComponent<engine::Text>()) {
            label->color = tint;
        }
    }
}

void BuilderMenuManager::EnableMessagePanelButton(bool enable) {
    engine::Transform* panel = transform()->Find("UpperCenterContainer/BuilderMessageContainer");
    auto* button = panel != nullptr
                       ? panel->gameObject()->GetComponentInChildren<engine::Button>(true)
                       : nullptr;
    if (button != nullptr) {
        button->interactable = enable;
    }
}

void BuilderMenuManager::SetTicketProgressBarInitPosition(engine::GameObject* container) {
    auto* rect = container != nullptr ? engine::AsRect(container->transform()) : nullptr;
    if (rect == nullptr) {
        return;
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    rect->SetAnchoredPosition({-PARKED_MARGIN - rect->rect().width, rect->anchoredPosition().y});
    container->SetActive(false);
}

void BuilderMenuManager::UpdateStarCount(int starsEarnedThisLvl) {
    totalStars = TotalStars(starsEarnedThisLvl);
}

engine::Routine BuilderMenuManager::ScrollWorldTicketProgressIn() {
    engine::Transform* container = transform()->Find("ULButtonContainerRideMenu");
    auto* rect = engine::AsRect(container);
    if (rect == nullptr) {
        co_return;
    }
    container->gameObject()->SetActive(true);
    totalStars = TotalStars(0);
    displayedTotalStars = totalStars;
    ShowTicketProgress(static_cast<float>(displayedTotalStars));
    const engine::Handle<engine::Transform> held = container;
    while (held && rect->anchoredPosition().x != 0.0f) {
        const engine::Vector2 at = rect->anchoredPosition();
        const float step = TICKET_SLIDE_SPEED * engine::Time::deltaTime();
        const float x = at.x < 0.0f ? std::min(at.x + step, 0.0f) : std::max(at.x - step, 0.0f);
        rect->SetAnchoredPosition({x, at.y});
        co_await engine::NextFrame{};
    }
}

void BuilderMenuManager::StarReachedTicket() {
    if (displayedTotalStars == totalStars) {
        return;
    }
    StartRoutine(RollTicketProgress(displayedTotalStars, totalStars));
    displayedTotalStars = totalStars;
}

engine::Routine BuilderMenuManager::RollTicketProgress(int from, int to) {
    float timer = 0.0f;
    while (timer < TICKET_ROLL_SECONDS) {
        ShowTicketProgress(static_cast<float>(from) +
                           static_cast<float>(to - from) * timer / TICKET_ROLL_SECONDS);
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    ShowTicketProgress(static_cast<float>(to));
}

void BuilderMenuManager::ShowTicketProgress(float totalStarsShown) {
    const GameValues* values = GameValues::instance;
    const int tickets = values != nullptr ? values->totalTicketsEarned : 0;
    const float progress = ProgressToNextTicket(static_cast<int>(std::lround(totalStarsShown)),
                                                tickets, GameConstants::starsToUnlockTickets);
    engine::Transform* progressContainer =
        transform()->Find("ULButtonContainerRideMenu/StarProgressContainer");
    if (progressContainer == nullptr) {
        return;
    }
    if (auto* text = progressContainer->Find("PercentText")) {
        if (auto* label = text->gameObject()->GetComponent<engine::Text>()) {
            label->text = ProgressFloatToString(progress);
        }
    }
    SetTicketProgressBar(engine::AsRect(progressContainer->Find("Background/Bar")), progress);
}

void BuilderMenuManager::SetTicketProgressBar(engine::RectTransform* barRT, float progress) {
    if (barRT == nullptr) {
        return;
    }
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
    const int whole = static_cast<int>(tenths) / 10;
    const int tenth = static_cast<int>(tenths) % 10;
    return std::to_string(whole) + "." + std::to_string(tenth) + "%";
}

int BuilderMenuManager::TotalStars(int extraStars) const {
    const auto* session = FindInRoot<GameManager>("RuntimeScripts");
    return session != nullptr ? session->GetPlayerTotalStarsGameManager(extraStars) : 0;
}

}  // namespace loopvard
