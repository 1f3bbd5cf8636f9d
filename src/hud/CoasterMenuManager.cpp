/*
 * Lays out the in-level interface, watches how the level ends and drives the menu animations frame
 * by frame. Awake and Start collect the managers and the canvas scale, and the first layout
 * follows three frames later. From then on Update polls trackComplete, raises the end menu once
 * per finished level and runs the slide and star steps, which hand over to one another through
 * flags. MenusToInitialPosition clears what an ended level left behind and must run before the
 * next end menu, because that menu's slide starts from the parked positions.
 */
#include "hud/CoasterMenuManager.h"

#include "builder/BuilderMenuManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StateDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/HudParts.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "services/AudioManager.h"
#include "services/NotificationManager.h"
#include "state/VolatileGameValues.h"

namespace loopvard {

namespace {

// Frames between Start and the first layout. Until it has run, stageClearBackground,
// stageClearContents and starContainer are null, so code that uses them tests them first.
constexpr int LAYOUT_FRAMES = 3;
constexpr float VIEW_BUTTON_MARGIN = 15.0f;

// Builds the snapshot for the state dump. The banner is looked up with Find and not with Child, so
// a scene without it gives an empty string and no warning in the log.
engine::JsonValue HudJson(const CoasterMenuManager& menus) {
    engine::JsonValue v = engine::JsonValue::MakeObject();
    v.Set("stageFinishMenuShowing", menus.stageFinishMenuShowing);
    const engine::Transform* banner =
        menus.transform()->Find("LevelCompleteContents/ClearBannerContainer/ClearBanner");
    const auto* text = banner != nullptr
                           ? banner->gameObject()->GetComponentInChildren<engine::Text>(true)
                           : nullptr;
    v.Set("banner", text != nullptr ? text->text : std::string());
    v.Set("starsEarned", menus.starsEarned);
    v.Set("coinsEarned", menus.coinsEarned);
    engine::JsonValue shown = engine::JsonValue::MakeArray();
    for (int id : menus.achievementsBeingDisplayed) {
        shown.Push(id);
    }
    v.Set("achievementsBeingDisplayed", std::move(shown));
    return v;
}

}  // namespace

void CoasterMenuManager::Awake() {
    if (!gameManager) {
        gameManager = FindInRoots<GameManager>("RuntimeScripts");
    }
    if (!audioManager) {
        audioManager = FindInRoots<AudioManager>("Audio");
    }
    // The callback can be called after this component is gone, so it captures a handle instead of
    // a raw pointer and returns an empty value once that handle is dead.
    const engine::Handle<CoasterMenuManager> self = this;
    engine::Engine::Current().stateDump().Add(
        "hud", [self] { return self ? HudJson(*self) : engine::JsonValue(); });
}

void CoasterMenuManager::Start() {
    // Without a canvas on this object the scale keeps its default of 1, and pixels then count as
    // canvas units.
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvasScale = canvas->scaleFactor();
    }
    if (engine::Transform* instructions = Child("RotateInstructionsContainer")) {
        rotateInstructions = instructions->gameObject();
    }
    StartRoutine(MenusAfterThreeFrames());
    if (engine::GameObject* rate = GetRateButtonXform()) {
        rate->SetActive(false);
    }
    if (engine::Transform* builder = Child("BuilderMenu")) {
        if (auto* builderMenu = builder->gameObject()->GetComponent<BuilderMenuManager>()) {
            builderMenu->EnableRateButton(false);
        }
    }
}

void CoasterMenuManager::Update() {
    if (gameManager) {
        const int trackComplete = gameManager->trackComplete;
        // A value of 1 is a cleared level and 2 a failed one. The "Builder" game type never raises
        // the end menu.
        const bool ended = (trackComplete == 1 || trackComplete == 2) &&
                           gameManager->GetCurrentGameType() != "Builder";
        // stageFinishMenuShowing is a latch that lets this block run once per ending. It is
        // released only when trackComplete is back at 0, so a change from 1 straight to 2 does not
        // raise the menu again.
        if (ended && !stageFinishMenuShowing) {
            stageFinishMenuShowing = true;
            // UpperRightButtonContainer has to stay visible: the view button sits in it, and the
            // collected coins fly to a target inside it.
            for (const char* name :
                 {"UpperLeftButtonContainer", "LowerLeftButtonContainer", "LowerRightContainer"}) {
                hud::SetActive(Child(std::string("GameMenu/") + name), false);
            }
            ShowPartialStageClearMenu(trackComplete == 1);
            if (trackComplete == 1) {
                WorldSpecificPuzzleCompleteActions();
            }
            EnablePuzzleCompleteSFX();
        } else if (stageFinishMenuShowing && trackComplete == 0) {
            stageFinishMenuShowing = false;
        }
    }
    // The stars wait for the slide. PartialSlideStep sets animateStars on its last step, and
    // StarStep first sees it one frame later.
    if (animatePartialMenu) {
        PartialSlideStep();
    } else {
        StarStep();
    }
    if (animateBackgroundFull) {
        FullSlideStep();
    }
    if (firstUpdate) {
        firstUpdate = false;
        ShowGameMenu();
    }
}

engine::Routine CoasterMenuManager::MenusAfterThreeFrames() {
    co_await engine::WaitFrames{LAYOUT_FRAMES};
    MenusToInitialPosition();
}

void CoasterMenuManager::MenusToInitialPosition() {
    const float s = canvasScale;
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::Vector2 safeSize{safe.width / s, safe.height / s};
    // The y offset is the strip above the safe area, taken as negative. With H = 2000, safe.y =
    // 100, safe.height = 1800 and s = 2 it is (1800 - 2000 + 100) / 2 = -50, so the menu moves
    // down 50 canvas units.
    const engine::Vector2 safeOffset{0.0f, (safe.height - H + safe.y) / s};
    // Parking height shared by two children: StageClearBackground sets it and
    // LevelCompleteContents reads it. The background must therefore come first among the children;
    // otherwise b is still 0 and the contents are not parked below the screen.
    float b = 0.0f;
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* object = child->gameObject();
        auto* rect = engine::AsRect(child);
        const std::string& name = object->name();
        if (rect == nullptr) {
            continue;
        }
        if (name == "StageClearBackground") {
            stageClearBackground = object;
            rect->SetSizeDelta({W / s, H / s});
            float bandHeight = 0.0f;
            if (auto* band =
                    child->childCount() > 0 ? engine::AsRect(child->GetChild(0)) : nullptr) {
                // The band is a quarter of the screen height. With H = 2000 and s = 2 the
                // background is 1000 units high and the band 250, so b becomes -1250, low enough
                // to hide both.
                bandHeight = H / s * 0.25f;
                band->SetSizeDelta({W / s, bandHeight});
                band->SetAnchoredPosition({0.0f, bandHeight});
            }
            b = -(H / s + bandHeight);
            rect->SetAnchoredPosition({0.0f, b});
        } else if (name == "LevelCompleteContents") {
            stageClearContents = object;
            rect->SetAnchoredPosition({0.0f, b});
            // On a short screen, or shrunk in landscape, the contents reach
            // higher above their centre than the band is tall; park them
            // lower until none of them peeks in above the screen's bottom.
            const float peek = hud::HighestDrawnTop(child);
            if (b < 0.0f && peek > 0.0f) {
                rect->SetAnchoredPosition({0.0f, b - peek / s});
            }
            engine::Transform* stars = FindChildNamed(child, "StarContainer");
            starContainer = stars != nullptr ? stars->gameObject() : nullptr;
        } else if (name == "GameMenu" || name == "BuilderMenu") {
            object->SetActive(true);
            rect->SetSizeDelta(safeSize);
            rect->SetAnchoredPosition(safeOffset);
            if (name == "BuilderMenu") {
                if (auto* builderMenu = object->GetComponent<BuilderMenuManager>()) {
                    engine::Transform* ride = FindChildNamed(child, "ULButtonContainerRideMenu");
                    builderMenu->SetTicketProgressBarInitPosition(
                        ride != nullptr ? ride->gameObject() : nullptr);
                }
                object->SetActive(false);
            }
        } else if (name == "DebugMenu") {
            rect->SetSizeDelta(safeSize);
            object->SetActive(showDebugMenu);
        }
    }

    // The button is parked at its own width plus the margin, so a width of 100 gives x = 115. Its
    // y is kept.
    if (auto* view = engine::AsRect(Child("GameMenu/UpperRightButtonContainer/ViewButton"))) {
        view->SetAnchoredPosition(
            {view->rect().width + VIEW_BUTTON_MARGIN, view->anchoredPosition().y});
    }
    // The loop above has just shown GameMenu and hidden BuilderMenu, so a builder session needs
    // its menu switched back on.
    if (builderMenuActive) {
        TurnOnBuilderMenu(true);
    }
    if (starContainer) {
        for (int i = 0; i < 3 && i < starContainer->transform()->childCount(); ++i) {
            if (auto* animator = starContainer->transform()
                                     ->GetChild(i)
                                     ->gameObject()
                                     ->GetComponentInChildren<engine::Animator>(true)) {
                // A trigger that was set but never consumed would otherwise play a star of the
                // last level in the next one.
                animator->ResetTrigger("StarEnter");
            }
        }
    }
    // StarAnimationComplete uses this as the index of the next star, so each level must start from
    // 0.
    starParticlesOn = 0;
    if (stageClearContents) {
        engine::Transform* contents = stageClearContents->transform();
        hud::SetFirstChildActive(FindChildNamed(contents, "BurstImage"), false);
        if (engine::Transform* shadows = FindChildNamed(contents, "StarShadowContainer")) {
            for (int i = 0; i < 3 && i < shadows->childCount(); ++i) {
                hud::SetFirstChildActive(shadows->GetChild(i), false);
            }
        }
        for (const char* name : {"NextButtonContainer", "CompletionPercent"}) {
            if (auto* animator = hud::AnimatorOn(FindChildNamed(contents, name))) {
                animator->ResetTrigger("FadeIn");
            }
        }
        // Else last level's Next and Retry rise with the next partial menu,
        // pressable before the coins are collected.
        EnableNextButtons(false);
        // PartialSlideStep switches off either this container or the fail container, depending on
        // the outcome. Both are made active again here, and state 0 takes the collect animator out
        // of the state StarStep chose.
        if (engine::Transform* collect = FindChildNamed(contents, "CollectCoinsButtonContainer")) {
            collect->gameObject()->SetActive(true);
            if (auto* animator = hud::AnimatorOn(collect)) {
                animator->SetInteger("CollectCoinsState", 0);
            }
        }
        if (engine::Transform* fail = FindChildNamed(contents, "LevelFailButtonContainer")) {
            fail->gameObject()->SetActive(true);
            if (auto* animator = hud::AnimatorOn(fail)) {
                animator->ResetTrigger("LevelFailFadeIn");
            }
        }
    }
    UpdateHintCount();
    RateButtonRule();
    if (NotificationManager* notifications = NotificationManager::notificationInstance) {
        notifications->UpdateNotifications();
    }
    UpdatePlayerCoins();
    // Brings back the three button containers that Update hid when the level ended.
    // EnableNextLevelButtons then undoes the lock that GoToNextLevel put on the Next buttons.
    ShowGameMenu();
    EnableNextLevelButtons(true);
    AnimateHintButton(false);
    playerAckdHintAnimationThisLevel = false;
    VolatileGameValues::playerChangedRollerCoasterView = false;
    ResetWorld();
}

void CoasterMenuManager::ShowGameMenu() {
    for (const char* name : {"UpperLeftButtonContainer", "UpperRightButtonContainer",
                             "LowerLeftButtonContainer", "LowerRightContainer"}) {
        hud::SetActive(Child(std::string("GameMenu/") + name), true);
    }
    UpdateHintCount();
}

// The choice is kept in builderMenuActive because MenusToInitialPosition resets both menus and has
// to restore it.
void CoasterMenuManager::TurnOnBuilderMenu(bool enable) {
    builderMenuActive = enable;
    hud::SetActive(Child("GameMenu"), !enable);
    hud::SetActive(Child("BuilderMenu"), enable);
}

// Shrinks only the end menu's contents. Offsets set inside them are scaled too, which is why
// ShowFullStageClearMenu divides by the parent's scale.
void CoasterMenuManager::RunInLandscapeMode() {
    runningInLandscapeMode = true;
    if (engine::Transform* contents = Child("LevelCompleteContents")) {
        contents->SetLocalScale({0.65f, 0.65f, 1.0f});
    }
}

MessageMenuManager* CoasterMenuManager::GetMessageMenuManager() const {
    engine::Transform* box = Child("MessageMenu");
    return box != nullptr ? box->gameObject()->GetComponent<MessageMenuManager>() : nullptr;
}

engine::GameObject* CoasterMenuManager::GetUpperRightButtonContainer() const {
    engine::Transform* found = Child("GameMenu/UpperRightButtonContainer");
    return found != nullptr ? found->gameObject() : nullptr;
}

engine::GameObject* CoasterMenuManager::GetLowerLeftButtonContainer() const {
    engine::Transform* found = Child("GameMenu/LowerLeftButtonContainer");
    return found != nullptr ? found->gameObject() : nullptr;
}

// Returns the container's first child and not the container itself. The result is null when the
// container is missing or empty.
engine::GameObject* CoasterMenuManager::GetRateButtonXform() const {
    engine::Transform* container = Child("GameMenu/RateButtonContainer");
    return container != nullptr && container->childCount() > 0
               ? container->GetChild(0)->gameObject()
               : nullptr;
}

// Each failed lookup writes a warning, so code that runs every frame is better served by
// transform()->Find, as PartialSlideStep does for the view button.
engine::Transform* CoasterMenuManager::Child(std::string_view path) const {
    engine::Transform* found = transform()->Find(path);
    if (found == nullptr) {
        engine::Log::Warning("CoasterMenuManager: no child '" + std::string(path) + "'");
    }
    return found;
}

engine::Text* CoasterMenuManager::TextIn(std::string_view path) const {
    engine::Transform* found = Child(path);
    return found != nullptr ? found->gameObject()->GetComponentInChildren<engine::Text>(true)
                            : nullptr;
}

}  // namespace loopvard
