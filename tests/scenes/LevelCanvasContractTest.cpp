/*
 * Builds each world scene for real, runs one frame and checks that the objects the level's menus
 * find by name exist and carry the expected components. The names are paths relative to the Canvas
 * root, listed in tables so that a renamed or moved object shows up here and not as a failed
 * lookup during play. After the tables come the structural rules: sibling order, child counts and
 * components that must share an object. The test runs once per world, with the scene's name as its
 * parameter.
 */
#include <gtest/gtest.h>

#include <string>

#include "builder/BuilderMenuManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/AchievementBar.h"
#include "hud/AchievementButton.h"
#include "hud/AnimationEvent.h"
#include "hud/CoasterMenuManager.h"
#include "hud/CoasterTopBannerButton.h"
#include "hud/PuzzleAchievementProgress.h"
#include "hud/PuzzleAchievements.h"
#include "hud/StageClearButton.h"
#include "hud/TutorialManager.h"
#include "level/SceneLookup.h"
#include "menus/MessageMenuManager.h"
#include "menus/SettingsMenuManager.h"
#include "park/PiratesBayGameManager.h"
#include "scenes/WorldScenes.h"
#include "state/GameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// Every name the level menus look up under "Canvas", in both world scenes.
constexpr const char* CANVAS_PATHS[] = {
    "GameMenu/UpperLeftButtonContainer",
    "GameMenu/UpperRightButtonContainer/ViewButton",
    "GameMenu/UpperRightButtonContainer/CoinScoreContainer/CoinsText",
    "GameMenu/UpperRightButtonContainer/CoinScoreContainer/CoinIcon/ParticleTarget",
    "GameMenu/UpperRightButtonContainer/LevelNumberContainer/Level",
    "GameMenu/LowerLeftButtonContainer/HintButton/HintCount",
    "GameMenu/LowerRightContainer/MoveCountContainer/TextContainer/MoveCount",
    "GameMenu/LowerRightContainer/MoveCountContainer/TextContainer/CoasterCount",
    "GameMenu/RateButtonContainer",
    "BuilderMenu/ULButtonContainerRideMenu/StarProgressContainer/TicketIcon/ParticleTarget",
    "BuilderMenu/ULButtonContainerRideMenu/StarProgressContainer/PercentText",
    "BuilderMenu/ULButtonContainerRideMenu/StarProgressContainer/Background/Bar",
    "BuilderMenu/RateButtonContainer/RateButton",
    "StageClearBackground",
    "LevelCompleteContents/ClearBannerContainer/ClearBanner",
    "LevelCompleteContents/StarContainer",
    "LevelCompleteContents/StarShadowContainer",
    "LevelCompleteContents/BurstImage",
    "LevelCompleteContents/CollectCoinsButtonContainer/Collect",
    "LevelCompleteContents/CollectCoinsButtonContainer/TripleCollect",
    "LevelCompleteContents/LevelFailButtonContainer/RetryButton",
    "LevelCompleteContents/LevelFailButtonContainer/MenuButton",
    "LevelCompleteContents/NextButtonContainer/NextButton",
    "LevelCompleteContents/NextButtonContainer/RetryButton",
    "LevelCompleteContents/Store&CustomizationButtons",
    "LevelCompleteContents/CompletionPercent",
    "LevelCompleteContents/AchievementsContainer",
    "DebugMenu",
    "MessageMenu",
    "TutorialPointerContainer",
    "RotateInstructionsContainer",
};

// Relative to a single achievement row, and checked for each of the first three children of
// AchievementsContainer.
constexpr const char* ROW_PATHS[] = {
    "Background/Bar",
    "Button/RewardContainer/IconParent/Icon",
    "Button/RewardContainer/Amount",
    "Button/AdIcon",
    "ParticleContainer",
};

class LevelCanvasContract : public testing::TestWithParam<const char*> {
protected:
    // Declared before the engine, whose options read its path. Members are destroyed in reverse,
    // so the engine is gone before the directory is.
    test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
};

TEST_P(LevelCanvasContract, EveryNameTheMenusLookUpIsThere) {
    // The parameter is a C string; wrapping it in std::string compares the text and not the
    // pointers.
    const bool pirates = std::string(GetParam()) == "PiratesBay";
    // Wraps the world's builder in a scene of its own so that a GameValues object exists before
    // the menus are built. The lambda captures the flag by value because it runs later, inside
    // LoadScene.
    engine.scenes().RegisterScene("WithPlayer", [pirates] {
        engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
        pirates ? scenes::BuildPiratesBayScene() : scenes::BuildSeasideParkScene();
    });
    ASSERT_TRUE(engine.scenes().LoadScene("WithPlayer"));
    // One frame lets the components start, so the checks see the canvas as it stands once the
    // menus have set themselves up.
    engine.RunFrame(1.0f / 60.0f);
    engine::Transform* canvas = FindRootObject("Canvas")->transform();
    ASSERT_NE(canvas->gameObject()->GetComponent<CoasterMenuManager>(), nullptr);
    for (const char* path : CANVAS_PATHS) {
        // EXPECT instead of ASSERT, so one run reports each missing path and not just the first.
        EXPECT_NE(canvas->Find(path), nullptr) << path;
    }
    // The stage-clear menu's background comes before its contents.
    EXPECT_LT(canvas->Find("StageClearBackground")->GetSiblingIndex(),
              canvas->Find("LevelCompleteContents")->GetSiblingIndex());
    // Passing true includes inactive objects, which matters for menu parts that start hidden.
    EXPECT_NE(canvas->Find("GameMenu/UpperLeftButtonContainer")
                  ->gameObject()
                  ->GetComponentInChildren<CoasterTopBannerButton>(true),
              nullptr);
    EXPECT_NE(FindInRoot<BuilderMenuManager>("Canvas"), nullptr);
    EXPECT_NE(FindInRoot<MessageMenuManager>("Canvas"), nullptr);
    // The settings menu has a root canvas of its own, outside the Canvas that the paths above
    // start from.
    EXPECT_NE(FindInRoot<SettingsMenuManager>("SettingsCanvas"), nullptr);
    EXPECT_NE(canvas->Find("TutorialPointerContainer")
                  ->gameObject()
                  ->GetComponentInChildren<TutorialManager>(true),
              nullptr);
    // The group has to sit on the container itself; one on a child would not satisfy this check.
    EXPECT_NE(canvas->Find("RotateInstructionsContainer")
                  ->gameObject()
                  ->GetComponent<engine::CanvasGroup>(),
              nullptr);

    engine::Transform* stars = canvas->Find("LevelCompleteContents/StarContainer");
    engine::Transform* shadows = canvas->Find("LevelCompleteContents/StarShadowContainer");
    // The counts are asserted first because the loop below takes children by index. Star i and
    // shadow i belong together, so both containers need the same three places.
    ASSERT_EQ(stars->childCount(), 3);
    ASSERT_EQ(shadows->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = stars->GetChild(i)->gameObject();
        EXPECT_NE(star->GetComponent<engine::Animator>(), nullptr);
        // The Animator and the AnimationEvent must be on the star object itself, while the
        // particles may sit anywhere below it.
        EXPECT_NE(star->GetComponent<AnimationEvent>(), nullptr);
        EXPECT_NE(star->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
        // A shadow must have at least one child; an empty placeholder is not enough.
        EXPECT_GT(shadows->GetChild(i)->childCount(), 0);
    }
    // Counts particle systems in the whole container, hidden ones included: exactly two, so adding
    // a third for decoration would fail here.
    engine::Transform* collect = canvas->Find("LevelCompleteContents/CollectCoinsButtonContainer");
    EXPECT_EQ(collect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true).size(),
              2u);
    for (const char* button : {"Collect", "TripleCollect"}) {
        EXPECT_NE(collect->Find(button)->gameObject()->GetComponent<StageClearButton>(), nullptr);
    }

    engine::Transform* rows = canvas->Find("LevelCompleteContents/AchievementsContainer");
    // Three achievement rows followed by one message object. The order matters, since the rows are
    // taken as children 0 to 2 and the message as child 3.
    ASSERT_EQ(rows->childCount(), 4);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* row = rows->GetChild(i);
        EXPECT_NE(row->gameObject()->GetComponent<AchievementBar>(), nullptr);
        // The button component belongs on the child named Button, while the bar component belongs
        // on the row.
        EXPECT_NE(row->Find("Button")->gameObject()->GetComponent<AchievementButton>(), nullptr);
        for (const char* path : ROW_PATHS) {
            EXPECT_NE(row->Find(path), nullptr) << "row " << i << ": " << path;
        }
    }
    EXPECT_TRUE(NameContains(rows->GetChild(3)->gameObject(), "Message"));
    // The achievement logic lives under the RuntimeScripts root and not on the canvas, in both
    // worlds.
    EXPECT_NE(FindInRoot<PuzzleAchievements>("RuntimeScripts"), nullptr);
    EXPECT_NE(FindInRoot<PuzzleAchievementProgress>("RuntimeScripts"), nullptr);
    // Only the Pirates Bay scene is expected to have this extra root; for the other world nothing
    // is checked about it.
    if (pirates) {
        EXPECT_NE(FindInRoot<PiratesBayGameManager>("PiratesBayScripts"), nullptr);
    }
}

// GoogleTest numbers the runs in this order, so a failure ending in /0 is SeasidePark and one
// ending in /1 is PiratesBay.
INSTANTIATE_TEST_SUITE_P(BothWorlds, LevelCanvasContract,
                         testing::Values("SeasidePark", "PiratesBay"));

}  // namespace
}  // namespace loopvard
