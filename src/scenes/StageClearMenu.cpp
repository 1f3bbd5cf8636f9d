/*
 * Builds the object tree of the stage-clear and fail menu: a background and a contents rect, both
 * parked below the screen, with the contents filled by one helper per group. The groups overlap in
 * places, since the different endings use the same spots, and they start hidden by zero alpha,
 * zero scale or being inactive. Animators get their controllers here, but the triggers and the
 * integer that drive them are set by other code. Buttons pass their presses to a handler component
 * whose type string says what was pressed. The achievement row stands outside the unnamed
 * namespaces because other menus build it too.
 */
#include "scenes/StageClearMenu.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "hud/AchievementBar.h"
#include "hud/AchievementButton.h"
#include "hud/AnimationEvent.h"
#include "hud/StageClearButton.h"
#include "scenes/CanvasParts.h"
#include "shop/StoreCustomButton.h"

namespace loopvard::scenes {

namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::Vector2;

// Positions below are offsets from the centre of a rect of this size, so y runs from -960 to 960.
// The store buttons' row at -800, 150 high, thus ends at -875, clear of the bottom edge.
constexpr Vector2 SCREEN{1080, 1920};
constexpr Vector2 WIDE_BUTTON{380, 160};
// It is the entry clip's length, its last key and the time of its event, so all three move
// together when it changes.
constexpr float STAR_LANDS = 0.4f;  // seconds into a star's entry
const engine::Color WHITE{1, 1, 1, 1};
const engine::Color DIM{0.25f, 0.27f, 0.38f, 1};
const engine::Color BLUE{0.3f, 0.65f, 0.95f, 1};

// The handler tells buttons apart by buttonType, not by object name or caption: both "RetryButton"
// objects pass "Retry" and so act alike. Two buttons may share a name as long as they have
// different parents.
engine::Button* AddStageClearButton(const std::string& name, const std::string& buttonType,
                                    const std::string& caption, engine::Transform* parent,
                                    Vector2 at, engine::Color face) {
    engine::Button* button =
        AddCaptionButton(name, parent, at, WIDE_BUTTON, caption, face, nullptr);
    auto* handler = button->gameObject()->AddComponent<StageClearButton>();
    handler->buttonType = buttonType;
    // The listener keeps a handle instead of the raw pointer and tests it at each press, so a
    // press that comes when the handler is gone does nothing.
    engine::Handle<StageClearButton> held = handler;
    button->onClick.AddListener([held] {
        if (held)
            held->StageClearButtonPressed();
    });
    return button;
}

// A fading group: hidden at rest, faded in by its trigger.
void AddFadeIn(GameObject* object, const std::string& trigger) {
    // The fade works on the group's alpha, which covers the whole subtree, so the pictures and
    // labels inside need no tracks of their own.
    object->AddComponent<engine::CanvasGroup>();
    // The trigger's name doubles as the name of the state it starts. "Rest" is listed first and
    // holds alpha at 0; the second clip takes it from 0 to 1 in 0.3 seconds. Neither clip touches
    // the active flag, so an inactive group must be activated for its fade to show.
    object->AddComponent<engine::Animator>()->runtimeAnimatorController = TriggeredStates(
        {{"Rest", Clip(0.1f, {{"", AnimatedProperty::Alpha, {{0, {0}}}}})},
         {trigger, Clip(0.3f, {{"", AnimatedProperty::Alpha, {{0, {0}}, {0.3f, {1}}}}})}});
}

void AddBanner(engine::Transform* contents) {
    GameObject* container = AddUIRect("ClearBannerContainer", contents, {0, 380}, {900, 150});
    GameObject* banner =
        AddPicture("ClearBanner", container->transform(), {0, 0}, {900, 150}, "RoundedPanel", GOLD);
    // Sliced drawing keeps the rounded corners in shape while the sprite is stretched to 900 by
    // 150.
    banner->GetComponent<engine::Image>()->type = engine::Image::Type::Sliced;
    AddLabel("Text", banner->transform(), {0, 0}, {880, 140}, "", 80, INK);
}

// Shadows and stars go into two parallel containers with the same place and size, so a star and
// its shadow line up when given the same local position. The burst sits in a holder of its own and
// starts inactive.
void AddStars(engine::Transform* contents) {
    constexpr float STAR_X[3] = {-250, 0, 250};
    constexpr float STAR_Y[3] = {0, 40, 0};
    GameObject* burst = AddUIRect("BurstImage", contents, {0, 150}, {480, 480});
    AddPicture("Burst", burst->transform(), {0, 0}, {480, 480}, "Burst", {1, 0.9f, 0.5f, 0.4f})
        ->SetActive(false);
    GameObject* shadows = AddUIRect("StarShadowContainer", contents, {0, 150}, {800, 260});
    GameObject* stars = AddUIRect("StarContainer", contents, {0, 150}, {800, 260});
    // Hiding by scale leaves the star active, so its animator can still take the trigger. Only x
    // and y go to zero; z stays 1.
    const engine::AnimationTrack hidden{"", AnimatedProperty::LocalScale, {{0, {0, 0, 1}}}};
    // The star overshoots on its way in: from nothing to 1.3 times its size at 0.25 seconds, then
    // back to full size at STAR_LANDS.
    const engine::AnimationTrack enter{
        "",
        AnimatedProperty::LocalScale,
        {{0, {0, 0, 1}}, {0.25f, {1.3f, 1.3f, 1}}, {STAR_LANDS, {1, 1, 1}}}};
    // One controller serves the three stars, but each has its own Animator, so they can be
    // triggered one after another. The event at the clip's last moment reports "StarEarned" as the
    // star lands; the AnimationEvent component added beside each Animator is there for it.
    const auto controller = TriggeredStates(
        {{"Rest", Clip(0.1f, {hidden})},
         {"StarEnter", Clip(STAR_LANDS, {enter}, {{STAR_LANDS, "AnimEvent", "StarEarned"}})}});
    // The index is the name of both the shadow and the star, so "1" is the middle one in either
    // container, at x 0 and raised by 40.
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::to_string(i);
        const Vector2 at{STAR_X[i], STAR_Y[i]};
        GameObject* shadow = AddPicture(name, shadows->transform(), at, {210, 210}, "Star", DIM);
        AddPicture("Glow", shadow->transform(), {0, 0}, {300, 300}, "Burst", {1, 0.85f, 0.3f, 0.6f})
            ->SetActive(false);
        GameObject* star = AddPicture(name, stars->transform(), at, {210, 210}, "Star", GOLD);
        // Same value as the "Rest" clip, so the star does not flash at full size before its
        // animator first applies a frame.
        star->transform()->SetLocalScale({0, 0, 1});
        star->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
        star->AddComponent<AnimationEvent>();
        AddUIBurst("StarParticles", star->transform(), {0, 0}, "Star", GOLD, 6);
    }
}

// The container's offset is part of the layout: "Collect" at 127 lands at -306 + 127 = -179 and
// "TripleCollect" at 546 lands at 240. With buttons 380 wide they span -369 to 11 and 50 to 430.
// Change one of these numbers and the others have to follow.
void AddCollectButtons(engine::Transform* contents) {
    GameObject* container =
        AddUIRect("CollectCoinsButtonContainer", contents, {-306, -600}, {1000, 200});
    // Each state writes the active flag of both buttons, even the one it hides, so nothing is left
    // over from the state before. show(true, false) gives "Collect" a 1 and "TripleCollect" a 0.
    const auto show = [](bool collect, bool triple) {
        return std::vector<engine::AnimationTrack>{
            {"Collect", AnimatedProperty::Active, {{0, {collect ? 1.0f : 0.0f}}}},
            {"TripleCollect", AnimatedProperty::Active, {{0, {triple ? 1.0f : 0.0f}}}}};
    };
    // The wiggle is the single-button state plus a rocking turn about z. It starts and ends at 0
    // degrees, so the button is left upright.
    auto wiggle = show(true, false);
    wiggle.push_back({"Collect",
                      AnimatedProperty::LocalEulerAngles,
                      {{0, {0, 0, 0}}, {0.1f, {0, 0, 6}}, {0.3f, {0, 0, -6}}, {0.4f, {0, 0, 0}}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {
        {"CollectCoinsState", engine::AnimatorControllerParameter::Type::Int}};
    controller->states = {{"Hidden", Clip(0.1f, show(false, false))},
                          {"Both", Clip(0.1f, show(true, true))},
                          {"Single", Clip(0.1f, show(true, false))},
                          {"Wiggle", Clip(0.4f, wiggle)}};
    // The position in this list is the value of CollectCoinsState that selects the state: 0 hides
    // both buttons, 1 shows both, 2 shows "Collect" alone and 3 wiggles it. Reordering the list
    // changes what the number means to whoever sets it.
    const char* states[] = {"Hidden", "Both", "Single", "Wiggle"};
    for (int value = 0; value < 4; ++value) {
        // The transitions name no source state, so the number alone decides the target. The
        // condition compares floats, hence the cast; values this small convert exactly.
        controller->transitions.push_back({"",
                                           states[value],
                                           {{engine::AnimatorCondition::Mode::Equals,
                                             "CollectCoinsState", static_cast<float>(value)}}});
    }
    container->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;

    // The first entry is the object's name and must match the track paths in show, or the clips
    // would not find their button. The second is the type passed to the handler.
    for (const auto& [name, type, x] : {std::tuple{"Collect", "1xCollect", 127.0f},
                                        std::tuple{"TripleCollect", "3xCollect", 546.0f}}) {
        engine::Button* button =
            AddStageClearButton(name, type, "", container->transform(), {x, 0}, GOLD);
        // The amount is the button's first text; the caption moves aside for it.
        auto* caption = button->transform()->Find("Text");
        caption->gameObject()->SetActive(false);
        AddLabel("Amount", button->transform(), {30, 0}, {220, 150}, "0", 72, INK)
            ->transform()
            ->SetSiblingIndex(0);
        AddPicture("Coin", button->transform(), {-110, 0}, {90, 90}, "Coin", WHITE);
        // The name is a plain character pointer here; turning it into a string compares the text
        // and not the addresses.
        if (std::string(name) == "TripleCollect") {
            AddLabel("Times", button->transform(), {140, 50}, {100, 60}, "x3", 40, INK);
            AddPicture("Video", button->transform(), {150, -45}, {60, 60}, "Video", INK);
        }
    }
    // The bursts share the buttons' x positions but hang from the container, so coins can keep
    // flying after a state has switched the button itself off.
    AddUIBurst("CollectCoins", container->transform(), {127, 0}, "Coin", GOLD, 12);
    AddUIBurst("TripleCollectCoins", container->transform(), {546, 0}, "Coin", GOLD, 24);
}

// Built like a stage-clear button, but the press goes to a StoreCustomButton, whose type says
// which screen to open.
void AddShopButton(const char* name, const char* type, const char* caption,
                   engine::Transform* parent, engine::Vector2 at) {
    engine::Button* button =
        AddCaptionButton(name, parent, at, WIDE_BUTTON, caption, BLUE, nullptr);
    auto* opener = button->gameObject()->AddComponent<StoreCustomButton>();
    opener->buttonType = type;
    engine::Handle<StoreCustomButton> held = opener;
    button->onClick.AddListener([held] {
        if (held)
            held->StoreCustomButtonPressed();
    });
}

// The fail and next groups share one place and size, and so are meant to be seen one at a time.
// Gold marks the main choice in each: "RETRY" after a fail, "NEXT" after a clear.
void AddEndButtons(engine::Transform* contents) {
    GameObject* fail = AddUIRect("LevelFailButtonContainer", contents, {0, -600}, {1000, 200});
    AddFadeIn(fail, "LevelFailFadeIn");
    AddStageClearButton("RetryButton", "Retry", "RETRY", fail->transform(), {-220, 0}, GOLD);
    AddStageClearButton("MenuButton", "Menu", "MENU", fail->transform(), {220, 0}, BLUE);
    GameObject* next = AddUIRect("NextButtonContainer", contents, {0, -600}, {1000, 200});
    AddFadeIn(next, "FadeIn");
    AddStageClearButton("RetryButton", "Retry", "RETRY", next->transform(), {-220, 0}, BLUE);
    AddStageClearButton("NextButton", "Next", "NEXT", next->transform(), {220, 0}, GOLD);
    next->SetActive(false);
    // The shop's buttons; the store screens take them over.
    GameObject* store = AddUIRect("Store&CustomizationButtons", contents, {0, -800}, {900, 150});
    AddShopButton("StoreButton", "StoreOpen", "STORE", store->transform(), {-220, 0});
    AddShopButton("CustomizeButton", "CustomizeOpen", "CUSTOMIZE", store->transform(), {220, 0});
    store->SetActive(false);
    GameObject* percent = AddUIRect("CompletionPercent", contents, {0, 640}, {600, 80});
    AddFadeIn(percent, "FadeIn");
}

}  // namespace

// The row is 960 wide, from -480 to 480. The background covers -480 to 230 and the button 250 to
// 470, which leaves a gap of 20 between them.
void AddAchievementRow(const std::string& name, engine::Transform* container) {
    GameObject* row = AddUIRect(name, container, {0, 0}, {960, 140});
    auto* bar = row->AddComponent<AchievementBar>();
    bar->standardButton = engine::SpriteLibrary::Get("RoundedPanel");
    bar->adButton = engine::SpriteLibrary::Get("RoundedPanel");
    bar->coinIcon = engine::SpriteLibrary::Get("Coin");
    bar->starIcon = engine::SpriteLibrary::Get("Star");

    GameObject* background = AddPicture("Background", row->transform(), {-125, 0}, {710, 140},
                                        "RoundedPanel", PANEL_COLOR);
    background->AddComponent<engine::CanvasGroup>();
    AddLabel("Description", background->transform(), {0, 28}, {680, 70}, "", 38, WHITE);
    AddPicture("Track", background->transform(), {0, -35}, {620, 34}, "", DIM);
    GameObject* fill = AddPicture("Bar", background->transform(), {-310, -35}, {128, 34}, "", GOLD);
    // With the pivot on its left edge the fill grows to the right when its width changes. It
    // starts at -310, the left end of the 620 wide track, so a width of 620 fills the track
    // exactly.
    engine::AsRect(fill->transform())->SetPivot({0, 0.5f});
    engine::AsRect(fill->transform())->SetAnchoredPosition({-310, -35});

    GameObject* button =
        AddPicture("Button", row->transform(), {360, 0}, {220, 140}, "RoundedPanel", BLUE);
    auto* image = button->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Sliced;
    // This image is what a tap on the button hits.
    image->raycastTarget = true;
    button->AddComponent<engine::CanvasGroup>();
    auto* press = button->AddComponent<engine::Button>();
    auto* claim = button->AddComponent<AchievementButton>();
    engine::Handle<AchievementButton> held = claim;
    press->onClick.AddListener([held] {
        if (held)
            held->AchievementButtonPressed();
    });
    // The controller has one state and no parameters, so enabling or disabling the Animator is
    // what starts and stops the pulse. It is disabled at first. The first and last keys are equal,
    // so the loop has no jump.
    auto* pulse = button->AddComponent<engine::Animator>();
    auto glow = std::make_shared<engine::AnimationClip>();
    glow->length = 0.8f;
    glow->loop = true;
    glow->tracks = {{"",
                     AnimatedProperty::LocalScale,
                     {{0, {1, 1, 1}}, {0.4f, {1.06f, 1.06f, 1}}, {0.8f, {1, 1, 1}}}}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"Claim", glow}};
    pulse->runtimeAnimatorController = controller;
    pulse->SetEnabled(false);
    GameObject* reward = AddUIRect("RewardContainer", button->transform(), {0, -24.2f}, {220, 80});
    GameObject* iconParent = AddUIRect("IconParent", reward->transform(), {-50, 0}, {60, 60});
    // The icon is 220 wide but scaled to a quarter, so it shows at 55, just inside its 60 wide
    // parent.
    AddPicture("Icon", iconParent->transform(), {0, 0}, {220, 220}, "Coin", WHITE)
        ->transform()
        ->SetLocalScale({0.25f, 0.25f, 1});
    AddLabel("Amount", reward->transform(), {30, 0}, {130, 70}, "0", 44, WHITE);
    AddPicture("AdIcon", button->transform(), {0, 35}, {56, 56}, "Video", WHITE);
    for (const auto& [sparkle, at] :
         {std::pair{"Sparkle1", Vector2{-90, 55}}, std::pair{"Sparkle2", Vector2{90, -55}}}) {
        AddPicture(sparkle, button->transform(), at, {40, 40}, "Star", WHITE)->SetActive(false);
    }
    // The particles sit at the button's centre, x 360, but belong to the row, so the button's
    // pulse does not scale them and hiding the button does not hide them.
    GameObject* particles = AddUIRect("ParticleContainer", row->transform(), {360, 0}, {10, 10});
    AddUIBurst("CoinParticles", particles->transform(), {0, 0}, "Coin", GOLD, 10);
    AddUIBurst("StarParticles", particles->transform(), {0, 0}, "Star", GOLD, 6);
}

namespace {

void AddAchievementRows(engine::Transform* contents) {
    // Three rows of 140 with two gaps of 12 take 444 of the 460 units. Expansion is off so that
    // rows keep the size they were built with.
    GameObject* container = AddUIRect("AchievementsContainer", contents, {0, -200}, {960, 460});
    auto* layout = container->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 12.0f;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    for (const char* name : {"0", "1", "2"}) {
        AddAchievementRow(name, container->transform());
    }
    GameObject* message = AddPicture("MessageRow", container->transform(), {0, 0}, {960, 140},
                                     "RoundedPanel", PANEL_COLOR);
    AddLabel("Text", message->transform(), {0, 0}, {940, 130}, "EVERY GOAL REACHED!", 44, WHITE);
    // Runs after the message is added, so the message starts hidden along with the three rows.
    for (engine::Transform* child : container->transform()->children()) {
        child->gameObject()->SetActive(false);
    }
}

}  // namespace

// Parked, the contents' centre waits at least a band's height below the
// screen, lower still when any of their pictures would otherwise peek in.
void AddStageClearMenu(engine::Transform* canvas) {
    GameObject* background = AddPicture("StageClearBackground", canvas, {0, -2400}, SCREEN, "",
                                        {0.05f, 0.08f, 0.18f, 0.85f});
    AnchorAt(background, {0.5f, 1.0f});
    GameObject* band = AddPicture("Band", background->transform(), {0, 480}, {1080, 480}, "",
                                  {0.05f, 0.08f, 0.18f, 0.6f});
    AnchorAt(band, {0.5f, 1.0f});

    // 2400 is 1920 + 480, a band's height past the bottom of a canvas 1920 high. The banner is the
    // highest picture inside: its top edge is 380 + 75 above the centre, so it waits 1945 below
    // the top of the canvas, just out of sight.
    GameObject* contents = AddUIRect("LevelCompleteContents", canvas, {0, -2400}, SCREEN);
    auto* rect = engine::AsRect(contents->transform());
    // Equal minimum and maximum anchors pin the rect to a point, so it keeps its size. The
    // position is set again afterwards because it must now count from the top edge of the canvas.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition({0, -2400});
    engine::Transform* at = contents->transform();
    AddBanner(at);
    AddStars(at);
    AddAchievementRows(at);
    AddCollectButtons(at);
    AddEndButtons(at);
}

}  // namespace loopvard::scenes
