// The three achievement rows of the full stage-clear menu.
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "hud/AchievementBar.h"
#include "hud/CoasterMenuManager.h"
#include "hud/PuzzleAchievements.h"
#include "hud/TutorialManager.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// Goals use the container's children 0 to 2; a child at index 3 is the one shown when no goal
// could be placed.
constexpr int ROWS = 3;
constexpr float REFILL_DELAY = 1.0f;
constexpr float FADE_IN_SECONDS = 0.33f;
constexpr float POINTER_DELAY = 1.0f;

// Without GameValues nothing counts as claimed, so every goal stays on offer.
bool Claimed(int id) {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return false;
    }
    const auto& passed = values->passedPuzzleAchievements;
    return std::find(passed.begin(), passed.end(), id) != passed.end();
}

}  // namespace

void CoasterMenuManager::SetupAchievements() {
    SetupAchievementRows(true);
}

// Puts unclaimed non-recurring goals into the first rows and recurring ones after them. If that
// leaves a row empty and mayRebuild is set, the recurring goals are reset and the whole fill runs
// once more.
void CoasterMenuManager::SetupAchievementRows(bool mayRebuild) {
    engine::Transform* container = Child("LevelCompleteContents/AchievementsContainer");
    auto* puzzle = gameManager ? gameManager->GetComponent<PuzzleAchievements>() : nullptr;
    if (container == nullptr || puzzle == nullptr) {
        return;
    }
    // Everything starts hidden, so a row that gets no goal this time does not keep showing an old
    // one.
    for (engine::Transform* child : container->children()) {
        child->gameObject()->SetActive(false);
    }
    const std::vector<AchievementData> recurring = puzzle->GetAvailableRecurringAchievements();
    // Recurring goals have their places reserved first: with one available, up to two
    // non-recurring rows are filled. Three or more give zero or less, and the non-recurring loop
    // is skipped.
    const int nonRecurringRows = ROWS - static_cast<int>(recurring.size());
    int filled = 0;
    // Writes to the row at index filled, so the loops below check that count against the
    // container's children before each call.
    const auto show = [&](const AchievementData& data, float progress, int shownId) {
        engine::Transform* row = container->GetChild(filled);
        row->gameObject()->SetActive(true);
        if (auto* bar = row->gameObject()->GetComponent<AchievementBar>()) {
            bar->UpdateBarUI(data, progress, true, false);
        }
        achievementsBeingDisplayed[static_cast<std::size_t>(filled)] = shownId;
        ++filled;
    };
    if (nonRecurringRows >= 1) {
        for (const AchievementData& data : puzzle->availableNonRecurringPuzzleAchievements) {
            if (filled >= nonRecurringRows || filled >= container->childCount()) {
                break;
            }
            if (!Claimed(data.achievementUniqueID)) {
                show(data, puzzle->GetNonRecurringAchievementProgress(data.achievementUniqueID),
                     data.achievementUniqueID);
            }
        }
    }
    for (const AchievementData& data : recurring) {
        if (filled >= ROWS || filled >= container->childCount()) {
            break;
        }
        // The threshold keeps recurring ids apart from non-recurring ones in a single list;
        // RefreshAchievements subtracts it again.
        show(data, puzzle->GetRecurringAchievementProgress(data.achievementUniqueID),
             data.achievementUniqueID + RECURRING_ACHIEVEMENT_THRESHOLD);
    }
    if (container->childCount() > ROWS) {
        container->GetChild(ROWS)->gameObject()->SetActive(filled == 0);
    }
    // Passing false limits this to one retry, since a reset may still not yield three goals. The
    // return matters because the inner call has already started the pointer and rebuilt the
    // layout.
    if (filled < ROWS && mayRebuild) {
        puzzle->ResetRecurringAchievements();
        SetupAchievementRows(false);
        return;
    }
    // gameManager needs no test here: puzzle was obtained from it and is not null.
    if (gameManager->currentWorldNumber == 1 && gameManager->currentDifficultyLevel == 1 &&
        gameManager->currentLevelNumber == 1) {
        for (engine::Transform* row : container->children()) {
            engine::Transform* adIcon = row->Find("Button/AdIcon");
            // A hidden ad icon marks a complete goal, so on the first level the pointer goes to
            // the first row that can be claimed without a video.
            if (row->gameObject()->activeSelf() && !NameContains(row->gameObject(), "Message") &&
                adIcon != nullptr && !adIcon->gameObject()->activeSelf()) {
                StartRoutine(PointerOnAchivementButton(row->Find("Button")->gameObject(), 0.0f));
                break;
            }
        }
    }
    // Rows were switched on and off above, so the layout is rebuilt now instead of showing old
    // positions first.
    if (auto* rect = engine::AsRect(container)) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

// Looks for a recurring goal first and a non-recurring one second. The claimed goal's id stays in
// the displayed list during the search, which keeps it from being chosen again for its own row.
void CoasterMenuManager::ReplaceAchievement(engine::GameObject* barToReplace) {
    engine::Transform* container = Child("LevelCompleteContents/AchievementsContainer");
    auto* puzzle = gameManager ? gameManager->GetComponent<PuzzleAchievements>() : nullptr;
    if (container == nullptr || puzzle == nullptr || barToReplace == nullptr) {
        return;
    }
    const int index = barToReplace->transform()->GetSiblingIndex();
    if (index < 0 || index >= ROWS) {
        return;
    }
    auto& entry = achievementsBeingDisplayed[static_cast<std::size_t>(index)];
    std::optional<AchievementData> taken;
    for (const AchievementData& candidate : puzzle->GetAvailableRecurringAchievements()) {
        bool shown = false;
        // For example, a displayed recurring goal with id 12 rules out candidate 12 and candidates
        // 0 to 9, but not 15.
        for (int displayed : achievementsBeingDisplayed) {
            // As the rows have always read it: any recurring row hides ids below 10.
            if (displayed >= RECURRING_ACHIEVEMENT_THRESHOLD &&
                (candidate.achievementUniqueID < 10 ||
                 displayed == candidate.achievementUniqueID + RECURRING_ACHIEVEMENT_THRESHOLD)) {
                shown = true;
            }
        }
        if (!shown) {
            taken = candidate;
            entry = candidate.achievementUniqueID + RECURRING_ACHIEVEMENT_THRESHOLD;
            break;
        }
    }
    if (!taken) {
        // Non-recurring ids are stored without the threshold, so they are compared as they are.
        for (const AchievementData& candidate : puzzle->availableNonRecurringPuzzleAchievements) {
            const int id = candidate.achievementUniqueID;
            if (Claimed(id) ||
                std::find(achievementsBeingDisplayed.begin(), achievementsBeingDisplayed.end(),
                          id) != achievementsBeingDisplayed.end()) {
                continue;
            }
            taken = candidate;
            entry = id;
            break;
        }
    }
    // When neither list has a goal left, the routine only fades the row out of view and stops.
    StartRoutine(ReplaceAchievementCoroutine(taken, barToReplace, !taken.has_value()));
}

// Hides the row, fills it while invisible, waits a second and fades it in. The row is held by a
// handle because it may be destroyed during the waits, and the loop tests it again after each one.
engine::Routine CoasterMenuManager::ReplaceAchievementCoroutine(
    std::optional<AchievementData> achievementData,
    engine::Handle<engine::GameObject> achievementBar, bool hide) {
    if (!achievementBar) {
        co_return;
    }
    SetAchievementRowGroups(*achievementBar->transform(), 0.0f, false);
    if (hide || !achievementData) {
        co_return;
    }
    auto* puzzle = gameManager ? gameManager->GetComponent<PuzzleAchievements>() : nullptr;
    const float progress = puzzle != nullptr ? ProgressOf(*achievementData) : 0.0f;
    // Fills in the text, icon and button look without showing the row or starting a roll; the
    // second call, after the fade, does both.
    if (auto* bar = achievementBar->GetComponent<AchievementBar>()) {
        bar->UpdateBarUI(*achievementData, progress, false, false);
    }
    co_await engine::WaitForSeconds{REFILL_DELAY};
    float alpha = 0.0f;
    while (achievementBar) {
        SetAchievementRowGroups(*achievementBar->transform(), alpha, false);
        // The row cannot be pressed while it fades. This last UpdateBarUI makes both groups
        // interactable again and rolls the bar without the usual delay, as the row has already
        // waited.
        if (alpha >= 1.0f) {
            SetAchievementRowGroups(*achievementBar->transform(), 1.0f, false);
            if (auto* bar = achievementBar->GetComponent<AchievementBar>()) {
                bar->UpdateBarUI(*achievementData, progress, true, true);
            }
            co_return;
        }
        // The clamp makes the alpha reach exactly 1. At 0.033 seconds a frame each step adds 0.1,
        // so the fade takes about ten frames.
        alpha = std::min(1.0f, alpha + engine::Time::deltaTime() / FADE_IN_SECONDS);
        co_await engine::NextFrame{};
    }
}

// Fills the visible rows again with the goals they already show, which picks up new progress and a
// change in whether a video is available.
void CoasterMenuManager::RefreshAchievements() {
    engine::Transform* container = Child("LevelCompleteContents/AchievementsContainer");
    auto* puzzle = gameManager ? gameManager->GetComponent<PuzzleAchievements>() : nullptr;
    if (container == nullptr || puzzle == nullptr) {
        return;
    }
    for (int i = 0; i < ROWS && i < container->childCount(); ++i) {
        engine::GameObject* row = container->GetChild(i)->gameObject();
        if (!row->activeSelf()) {
            continue;
        }
        const int entry = achievementsBeingDisplayed[static_cast<std::size_t>(i)];
        // Turns the stored entry back into a plain id and asks the matching list; an id that is
        // not found leaves the row unchanged.
        const AchievementData* data =
            entry >= RECURRING_ACHIEVEMENT_THRESHOLD
                ? puzzle->GetRecurringAchievementDataByID(entry - RECURRING_ACHIEVEMENT_THRESHOLD)
                : puzzle->GetNonRecurringAchievementDataByID(entry);
        auto* bar = row->GetComponent<AchievementBar>();
        if (data != nullptr && bar != nullptr) {
            bar->UpdateBarUI(*data, ProgressOf(*data), true, true);
        }
    }
}

engine::Routine CoasterMenuManager::PointerOnAchivementButton(
    engine::Handle<engine::GameObject> button, float yOffset) {
    co_await engine::WaitForSeconds{POINTER_DELAY};
    engine::Transform* pointer = Child("TutorialPointerContainer");
    auto* tutorial = pointer != nullptr
                         ? pointer->gameObject()->GetComponentInChildren<TutorialManager>(true)
                         : nullptr;
    // The button is tested after the wait, since it may have been destroyed in that second.
    if (tutorial != nullptr && button) {
        tutorial->PointToButton(button, yOffset);
    }
}

// The type decides which lookup is used, because the id alone does not tell the two kinds apart.
// Any other type counts as no progress.
float CoasterMenuManager::ProgressOf(const AchievementData& data) const {
    const auto* puzzle = gameManager ? gameManager->GetComponent<PuzzleAchievements>() : nullptr;
    if (puzzle == nullptr) {
        return 0.0f;
    }
    if (data.achievementType == "PuzzleRecurring") {
        return puzzle->GetRecurringAchievementProgress(data.achievementUniqueID);
    }
    if (data.achievementType == "PuzzleNonRecurring") {
        return puzzle->GetNonRecurringAchievementProgress(data.achievementUniqueID);
    }
    return 0.0f;
}

}  // namespace loopvard
