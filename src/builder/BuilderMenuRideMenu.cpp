// The ride-complete menu: it rises while the coaster runs, with a banner and
// three builder achievement rows.
#include <algorithm>

#include "builder/BuilderAchievements.h"
#include "builder/BuilderMenuManager.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/AchievementBar.h"
#include "hud/CoasterMenuManager.h"
#include "level/SceneLookup.h"
#include "state/GameValues.h"

namespace loopvard {

namespace {

// Must not exceed the size of achievementsBeingDisplayed, which is 3, because row numbers below
// this limit index that array.
constexpr int ROWS = 3;
constexpr float BAND_SHARE = 0.25f;      // of the screen's height
constexpr float CONTENTS_DROP = 145.0f;  // canvas units below the parked background
constexpr float SAFE_MARGIN = 15.0f;     // canvas units above the safe area

constexpr const char* kContainer = "CoasterRideMenu/CoasterRideMenuContents/AchievementsContainer";

// Without a GameValues instance nothing counts as claimed, so the rows are still filled from the
// start of the list.
bool Claimed(int id) {
    const GameValues* values = GameValues::instance;
    if (values == nullptr) {
        return false;
    }
    const auto& passed = values->passedBuilderAchievements;
    return std::find(passed.begin(), passed.end(), id) != passed.end();
}

BuilderAchievements* Achievements() {
    return FindInRoot<BuilderAchievements>("RuntimeScripts");
}

}  // namespace

// Puts the menu back in its parked state. It sets absolute positions, so it can be called
// repeatedly and serves both the first start and the end of a ride. It does not stop a running
// scroll: killRideMenuScroll has to be set beforehand, or ScrollRideContentsIn would lift the menu
// again on its next step.
void BuilderMenuManager::CloseRideMenu() {
    const float s = CanvasScale();
    const float W = static_cast<float>(engine::Screen::width()) / s;
    const float H = static_cast<float>(engine::Screen::height()) / s;
    for (engine::Transform* child : transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (name == "CoasterRideMenu") {
            if (auto* rect = engine::AsRect(child)) {
                rect->SetSizeDelta({W, H});
                rect->SetAnchoredPosition({0, 0});
            }
        } else if (name == "UpperLeftButtonContainer" || name == "UpperRightButtonContainer" ||
                   name == "LowerLeftButtonContainer" || name == "LowerRightContainer") {
            child->gameObject()->SetActive(true);
        } else if (name == "ULButtonContainerRideMenu") {
            // Moves the ticket panel out to the left and deactivates it until its slide routine
            // activates it again.
            SetTicketProgressBarInitPosition(child->gameObject());
        }
    }
    engine::Transform* menu = Child("CoasterRideMenu");
    if (menu == nullptr) {
        return;
    }
    for (engine::Transform* child : menu->children()) {
        const std::string& name = child->gameObject()->name();
        auto* rect = engine::AsRect(child);
        if (rect == nullptr) {
            continue;
        }
        if (name == "Background") {
            rect->SetSizeDelta({W, H});
            float bandHeight = 0.0f;
            // The band is the background's first child. It is sized first because its height is
            // part of the background's offset below; without a band that height stays 0.
            if (auto* band =
                    child->childCount() > 0 ? engine::AsRect(child->GetChild(0)) : nullptr) {
                bandHeight = BAND_SHARE * H;
                band->SetSizeDelta({W, bandHeight});
                band->SetAnchoredPosition({0, bandHeight});
            }
            // With H at 800 the band is 200 high and the background is parked at -1000, or at -800
            // without a band.
            rect->SetAnchoredPosition({0, -(H + bandHeight)});
        } else if (name == "CoasterRideMenuContents") {
            auto* burst = engine::AsRect(child->Find("BurstImage"));
            const float burstHeight = burst != nullptr ? burst->rect().height : 0.0f;
            // With a burst 400 high and H at 800 this gives -600 - 145 = -745. A missing burst
            // counts as height 0 and gives -545.
            rect->SetAnchoredPosition({0, -0.5f * (burstHeight + H) - CONTENTS_DROP});
            if (burst != nullptr) {
                burst->gameObject()->SetActive(false);
            }
            if (engine::Transform* banner = child->Find("ClearBannerContainer")) {
                banner->gameObject()->SetActive(false);
            }
        }
    }
}

// Showing hides the builder groups and starts two independent routines, one lifting the menu and
// one sliding in the ticket panel. Hiding raises the stop flag before the menu is parked.
void BuilderMenuManager::ShowBuilderLevelCompleteMenu(bool show) {
    if (!show) {
        killRideMenuScroll = true;
        ShowMenuButtons(true);
        CloseRideMenu();
        return;
    }
    ShowMenuButtons(false);
    // The previous ride's end left this flag set. It must be cleared before the routine starts, or
    // the scroll loop would end without moving.
    killRideMenuScroll = false;
    StartRoutine(ScrollRideContentsIn());
    StartRoutine(ScrollWorldTicketProgressInCoroutine());
}

// Moves the whole "CoasterRideMenu", so background and contents rise together. Before moving, it
// activates the burst and banner that CloseRideMenu hid and fills in the banner text.
engine::Routine BuilderMenuManager::ScrollRideContentsIn() {
    engine::Transform* contents = Child("CoasterRideMenu/CoasterRideMenuContents");
    auto* menu = engine::AsRect(Child("CoasterRideMenu"));
    if (contents == nullptr || menu == nullptr) {
        co_return;
    }
    for (const char* part : {"BurstImage", "ClearBannerContainer"}) {
        if (engine::Transform* object = contents->Find(part)) {
            object->gameObject()->SetActive(true);
        }
    }
    if (auto* banner = contents->Find("ClearBannerContainer/ClearBanner")) {
        auto* label = banner->gameObject()->GetComponent<engine::Text>();
        if (const CoasterMenuManager* hud = GetCoasterMenuManager(); label != nullptr && hud) {
            label->text = hud->EndBannerText();
        }
    }
    // The rows come before the measurements, because filling them changes the container's layout
    // and the target depends on its height and position.
    SetupAchievements();
    auto* container = engine::AsRect(contents->Find("AchievementsContainer"));
    if (container == nullptr) {
        co_return;
    }
    const float s = CanvasScale();
    const float c = container->position().y;
    // Position and safe area are divided by the scale to match the height's canvas units. A height
    // of 300, c at -400, scale 2 and a safe area starting at 0 give 300 + 200 + 0 + 15 = 515.
    // CloseRideMenu left the menu at y 0, so this is also the distance to rise.
    const float target =
        container->rect().height - c / s + engine::Screen::safeArea().y / s + SAFE_MARGIN;
    engine::Log::Info("achievementContainerYPos: " + std::to_string(c));
    engine::Log::Info("desiredYPos: " + std::to_string(target));
    // The object can be destroyed while the routine is suspended. The handle is tested before each
    // use of the raw pointer in the loop.
    const engine::Handle<engine::Transform> held = menu;
    while (held && menu->anchoredPosition().y != target && !killRideMenuScroll) {
        const float y = menu->anchoredPosition().y;
        const float step = RIDE_MENU_SPEED * engine::Time::deltaTime();
        // The clamp lands exactly on the target, which lets the loop compare floats with !=. At y
        // 500 with target 515, a step of 40 ends at 515, not 540.
        menu->SetAnchoredPosition(
            {0, y < target ? std::min(y + step, target) : std::max(y - step, target)});
        co_await engine::NextFrame{};
    }
}

// Hides every child, then fills rows from the top with the first unclaimed achievements in list
// order. If ids 1 to 5 are listed and 2 is claimed, the rows show 1, 3 and 4.
void BuilderMenuManager::SetupAchievements() {
    engine::Transform* container = Child(kContainer);
    const BuilderAchievements* achievements = Achievements();
    if (container == nullptr || achievements == nullptr) {
        return;
    }
    for (engine::Transform* child : container->children()) {
        child->gameObject()->SetActive(false);
    }
    int filled = 0;
    for (const AchievementData& data : achievements->availableBuilderAchievements) {
        if (filled >= ROWS || filled >= container->childCount()) {
            break;
        }
        if (Claimed(data.achievementUniqueID)) {
            continue;
        }
        engine::GameObject* row = container->GetChild(filled)->gameObject();
        row->SetActive(true);
        if (auto* bar = row->GetComponent<AchievementBar>()) {
            bar->UpdateBarUI(data, achievements->GetAchievementProgress(data.achievementUniqueID),
                             true, false);
        }
        // Remembered per row so that ReplaceAchievement does not offer an achievement that is
        // already on display.
        achievementsBeingDisplayed[static_cast<std::size_t>(filled)] = data.achievementUniqueID;
        ++filled;
    }
    // The child after the three rows appears only when no row could be filled, for example when
    // everything is claimed.
    if (container->childCount() > ROWS) {
        container->GetChild(ROWS)->gameObject()->SetActive(filled == 0);
    }
    // Rebuilt at once because ScrollRideContentsIn reads the container's height right after this
    // call.
    if (auto* rect = engine::AsRect(container)) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

// The row's sibling index is also its slot in achievementsBeingDisplayed, so the bar must be a
// direct child of the container and the rows must keep their order.
void BuilderMenuManager::ReplaceAchievement(engine::GameObject* barToReplace) {
    engine::Transform* container = Child(kContainer);
    const BuilderAchievements* achievements = Achievements();
    if (container == nullptr || achievements == nullptr || barToReplace == nullptr ||
        barToReplace->transform()->parent() != container) {
        return;
    }
    const int index = barToReplace->transform()->GetSiblingIndex();
    if (index < 0 || index >= ROWS) {
        return;
    }
    for (const AchievementData& candidate : achievements->availableBuilderAchievements) {
        const int id = candidate.achievementUniqueID;
        // The outgoing id is still in its slot, so it cannot be picked again. With 1, 3, 4 on
        // display and 2 claimed, replacing the middle row picks 5 and leaves 1, 5, 4.
        if (Claimed(id) ||
            std::find(achievementsBeingDisplayed.begin(), achievementsBeingDisplayed.end(), id) !=
                achievementsBeingDisplayed.end()) {
            continue;
        }
        // The slot is taken before the routine starts, so replacing another row during the fade
        // cannot choose the same id.
        achievementsBeingDisplayed[static_cast<std::size_t>(index)] = id;
        StartRoutine(ReplaceAchievementCoroutine(achievements->GetAchievementDataByID(id),
                                                 barToReplace, false));
        return;
    }
    // Nothing is left to offer, so the row is made transparent and stays that way.
    StartRoutine(ReplaceAchievementCoroutine(nullptr, barToReplace, true));
}

// Blanks the row at once, refills it while it is invisible, waits, then fades it in. The bar is
// held by handle because it may be destroyed during a wait.
engine::Routine BuilderMenuManager::ReplaceAchievementCoroutine(
    const AchievementData* achievementData, engine::Handle<engine::GameObject> achievementBar,
    bool hide) {
    if (!achievementBar) {
        co_return;
    }
    SetAchievementRowGroups(*achievementBar->transform(), 0.0f, false);
    if (hide || achievementData == nullptr) {
        co_return;
    }
    // The list is built once per scene, so the record outlives the routine.
    const AchievementData data = *achievementData;
    // Looks the progress up anew on each call, since the second call comes more than a second
    // after the first and the value may have moved.
    const auto progress = [&data] {
        const BuilderAchievements* achievements = Achievements();
        return achievements != nullptr
                   ? achievements->GetAchievementProgress(data.achievementUniqueID)
                   : 0.0f;
    };
    if (auto* bar = achievementBar->GetComponent<AchievementBar>()) {
        bar->UpdateBarUI(data, progress(), false, false);
    }
    co_await engine::WaitForSeconds{ROW_REFILL_DELAY};
    float alpha = 0.0f;
    while (achievementBar) {
        // Tested before the fade step, so the final bar update happens one frame after alpha
        // reaches 1. With frames of 0.1 s alpha runs through 0, 0.30, 0.61, 0.91 and 1.
        if (alpha >= 1.0f) {
            SetAchievementRowGroups(*achievementBar->transform(), 1.0f, false);
            if (auto* bar = achievementBar->GetComponent<AchievementBar>()) {
                bar->UpdateBarUI(data, progress(), true, true);
            }
            co_return;
        }
        SetAchievementRowGroups(*achievementBar->transform(), alpha, false);
        alpha = std::min(1.0f, alpha + engine::Time::deltaTime() / ROW_FADE_SECONDS);
        co_await engine::NextFrame{};
    }
}

}  // namespace loopvard
