/*
 * Checks the pointer that teaches the first levels: which levels have a lesson, where it points
 * and when it moves on. TutorialLevel starts or skips a lesson and sets tutorialLevel and
 * knowNextMove. While knowNextMove is false, a frame may ask the solver for a move, and the answer
 * is left in trackIndexToMove and animationType for the animator to show. The TutorialTest cases
 * call these steps by hand on a laid ring, while the TutorialPlay cases build real levels and let
 * the frames do the work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/services/PhoneServices.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/RectTransform.h"
#include "hud/CoasterMenuManager.h"
#include "hud/TutorialManager.h"
#include "level/RingFixture.h"
#include "ride/StoredLayouts.h"
#include "scenes/WorldScenes.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "state/GameValues.h"
#include "state/SaveSystem.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

// Adds the pointer and its animator to the ring fixture. The base SetUp has to run first, because
// the canvas searched here comes from it.
class TutorialTest : public test::RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        tutorial = FindInRoot<TutorialManager>("Canvas");
        ASSERT_NE(tutorial, nullptr);
        animator = tutorial->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
    }
    // The pointer is moved through its parent, so the position is read there and not from the
    // object that carries the animator.
    engine::Vector2 PointerAt() const {
        return engine::AsRect(tutorial->transform()->parent())->anchoredPosition();
    }
    bool HintButtonShown() const {
        return FindRootObject("Canvas")
            ->transform()
            ->Find("GameMenu/LowerLeftButtonContainer/HintButton")
            ->gameObject()
            ->activeSelf();
    }
    bool PointerShown() const {
        return tutorial->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    // Moves piece 1's touch point to where the screen shows `share` of its width.
    void PutPieceOnScreenAt(float share) {
        // Every point on the ray through a pixel is seen at that pixel, so the distance of 5 does
        // not change the share of the width. Only the touch point moves; the piece stays on its
        // place in the ring.
        const engine::Camera* camera = engine::Camera::main();
        const engine::Ray ray =
            camera->ScreenPointToRay({share * static_cast<float>(camera->pixelWidth()),
                                      0.5f * static_cast<float>(camera->pixelHeight()), 0.0f});
        pieces[0]
            ->transform()
            ->Find("TrackTouchPoint")
            ->SetPosition(ray.origin + ray.direction * 5.0f);
    }

    TutorialManager* tutorial = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(TutorialTest, LessonsByLevelAndVariant) {
    struct Case {
        int world, difficulty, level;
        bool extended;
        bool lesson;
        int cameraAngle;
        bool hintHidden;
        float desiredCameraAngle;
    };
    // An angle of 1000 stands where a level asks for no particular view. Easy level 2 is the
    // camera lesson and wants 90, easy level 3 has a lesson only in the extended variant, and
    // medium level 1 has a lesson but keeps its hint button.
    const Case cases[] = {
        {1, 1, 1, false, true, 0, true, 1000},      {1, 1, 2, false, true, 3, true, 90},
        {1, 1, 3, false, false, 1000, false, 1000}, {1, 1, 3, true, true, 0, true, 1000},
        {1, 2, 1, false, true, 0, false, 1000},     {1, 2, 1, true, true, 0, false, 1000},
        {1, 1, 4, true, false, 1000, false, 1000},  {2, 1, 1, true, false, 1000, false, 1000},
        {1, 3, 1, false, false, 1000, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.difficulty) + "/" +
                     std::to_string(c.level) + (c.extended ? " extended" : ""));
        tutorial->extendedTutorial = c.extended;
        const TutorialData data = tutorial->TutorialLevel(c.world, c.difficulty, c.level);
        EXPECT_EQ(data.cameraAngle, c.cameraAngle);
        EXPECT_EQ(data.hideHintButton, c.hintHidden);
        EXPECT_EQ(HintButtonShown(), !c.hintHidden);
        EXPECT_EQ(tutorial->tutorialLevel, c.lesson);
        // Without a lesson knowNextMove is true from the start, which keeps the frames from asking
        // for a move nobody will be shown.
        EXPECT_EQ(tutorial->knowNextMove, !c.lesson);
        EXPECT_EQ(PointerShown(), c.lesson);
        EXPECT_FLOAT_EQ(tutorial->desiredCameraAngle, c.desiredCameraAngle);
    }
}

TEST_F(TutorialTest, CameraLessonEndsOutsideTheWindow) {
    struct Case {
        float angle;
        bool done;
    };
    // The lesson stays open from 153 to 348, both ends included, and ends outside that range. An
    // angle of -10 counts as outside, just as 350 would.
    for (const Case c : {Case{152.9f, true}, Case{153.0f, false}, Case{348.0f, false},
                         Case{348.1f, true}, Case{-10.0f, true}, Case{270.0f, false}}) {
        for (bool extended : {false, true}) {
            tutorial->extendedTutorial = extended;
            // Each check starts the lesson anew, since a finished one has already changed the
            // flags that are compared.
            tutorial->TutorialLevel(1, 1, 2);
            EXPECT_EQ(tutorial->AllPiecesVisible(c.angle, 0.0f), c.done) << c.angle;
            // Done in the plain variant ends the level's tutorial; the
            // extended one goes on to point at moves.
            EXPECT_EQ(tutorial->tutorialLevel, !(c.done && !extended)) << c.angle;
            EXPECT_EQ(tutorial->knowNextMove, c.done && !extended) << c.angle;
        }
    }
}

TEST_F(TutorialTest, RotateNearTheRightEdgeAsksForAViewTurn) {
    LayRing({1, 0, 0, 0, 0});
    struct Case {
        int look;
        float share;
        const char* on;
        const char* off;
    };
    // Look 0 uses Tap and SwipeLeft, look 1 uses TapB and HorizontalSwipe. At 0.15 of the width
    // the piece is tapped, and at 0.85 the same request turns into the swipe.
    for (const Case& c :
         {Case{0, 0.15f, "Tap", "SwipeLeft"}, Case{0, 0.85f, "SwipeLeft", "Tap"},
          Case{1, 0.15f, "TapB", "HorizontalSwipe"}, Case{1, 0.85f, "HorizontalSwipe", "TapB"}}) {
        SCOPED_TRACE(std::to_string(c.look) + " at " + std::to_string(c.share));
        tutorial->pointerType = c.look;
        tutorial->TutorialLevel(1, 1, 1);
        // With this already true the frame below does not ask for a move of its own, which could
        // replace the one given by hand.
        tutorial->knowNextMove = true;
        PutPieceOnScreenAt(c.share);
        tutorial->NextMove(1, "Rotate");
        Run(1);
        EXPECT_TRUE(animator->GetBool(c.on));
        EXPECT_FALSE(animator->GetBool(c.off));
    }
}

TEST_F(TutorialTest, PieceBeyondTheTrackStopsThePointer) {
    LayRing({1, 0, 0, 0, 0});
    tutorial->TutorialLevel(1, 1, 1);
    tutorial->knowNextMove = true;
    // Index 40 lies far past the ring. The request must clear the animation type instead of
    // reaching for a child that is not there, and the pointer goes to where the world origin
    // appears on the canvas.
    tutorial->NextMove(40, "Rotate");
    Run(1);
    EXPECT_TRUE(tutorial->animationType.empty());
    const engine::Vector3 origin =
        tutorial->PixelToCanvasPosition(engine::Camera::main()->WorldToScreenPoint({0, 0, 0}));
    EXPECT_NEAR(PointerAt().x, origin.x, 1e-3f);
    EXPECT_NEAR(PointerAt().y, origin.y, 1e-3f);
    EXPECT_FALSE(animator->GetBool("TapB"));
}

TEST_F(TutorialTest, OnlyLookOnePointsAtButtons) {
    engine::GameObject* button = FindRootObject("Canvas")
                                     ->transform()
                                     ->Find("GameMenu/LowerLeftButtonContainer/HintButton")
                                     ->gameObject();
    for (int look : {0, 1}) {
        tutorial->pointerType = look;
        tutorial->TurnOffAnimations();
        // The position of -1, -1 is a marker: look 0 must leave it untouched, while look 1 must
        // move away from it.
        engine::AsRect(tutorial->transform()->parent())->SetAnchoredPosition({-1, -1});
        tutorial->PointToButton(button, 15.0f);
        Run(4);
        EXPECT_EQ(animator->GetBool("TapB"), look == 1);
        const engine::Vector3 at = tutorial->PixelToCanvasPosition(button->transform()->position());
        if (look == 1) {
            // The second argument of PointToButton is added to the button's height on the canvas.
            EXPECT_NEAR(PointerAt().y, at.y + 15.0f, 1e-3f);
        } else {
            EXPECT_EQ(PointerAt(), engine::Vector2(-1, -1));
        }
    }
}

// The solver reads pieces on the grid: the next move is asked for only in a
// frame in which no piece moves.
TEST_F(TutorialTest, NextMoveWaitsForMovingPieces) {
    LayRing({1, 1, 0, 0, 0});
    tutorial->TutorialLevel(1, 1, 1);
    Piece(1)->Rotate();
    Run(2);
    // The piece has to be in the middle of its turn here, or the check below would prove nothing
    // about waiting.
    ASSERT_TRUE(Piece(1)->trackRotating);
    // Setting this to false asks for a new move. The request has to stay open through the turn and
    // be answered once the piece has come to rest.
    tutorial->knowNextMove = false;
    Run(1);
    EXPECT_FALSE(tutorial->knowNextMove);
    Run(60);
    ASSERT_FALSE(Piece(1)->trackRotating);
    EXPECT_TRUE(tutorial->knowNextMove);
    EXPECT_EQ(tutorial->trackIndexToMove, 2);
    EXPECT_EQ(tutorial->animationType, "Rotate");
}

// Tapping, each time, the piece the pointer names solves the first level.
TEST(TutorialPlay, TappingWhatThePointerNamesSolvesEasyOne) {
    test::LayoutScene scene(catalogue::Layout::Default);
    GameManager* session = scene.Build({"seaside_easy", 1, 1, 1});
    ASSERT_NE(session, nullptr);
    auto* tutorial = FindInRoot<TutorialManager>("Canvas");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->tutorialLevel);
    engine::Transform* track = session->GetTrackTransform();
    int taps = 0;
    // The limit of 200 rounds ends the test when the pointer stops naming useful pieces, and the
    // check of trackComplete then fails.
    for (int round = 0; round < 200 && session->trackComplete == 0; ++round) {
        scene.Run(1);
        // A frame with no turn to show is passed over, and the next round runs another one.
        if (tutorial->animationType != "Rotate") {
            continue;
        }
        // The index is checked first because GetChild is called with it on the next line.
        ASSERT_LT(tutorial->trackIndexToMove, track->childCount());
        session->PressedTrackPiece(track->GetChild(tutorial->trackIndexToMove)->gameObject());
        ++taps;
        scene.Run(40);  // the turn arrives and the test car runs
    }
    EXPECT_EQ(session->trackComplete, 1);
    // Equal counts show that each tap was taken as one move and none was ignored.
    EXPECT_EQ(session->numberOfMoves, taps);
}

// The pointer reads its variant when it starts, and it starts before the
// level session builds the scene's first level (the canvas is made before
// the scripts), so that first level already has the fetched variant and the
// scene keeps one variant throughout.
TEST(TutorialPlay, FirstLevelOfASceneSeesTheFetchedVariant) {
    test::TempDir dir;
    const std::string data = dir.str() + "/data";
    std::filesystem::create_directories(data);
    // The file is written before the engine and its remote config service exist, so the values are
    // there when the fetch looks for them. Both differ from what a plain start would have to show
    // for this test to mean anything.
    std::ofstream(data + "/remote_config.json")
        << R"({"tutorial_pointer_type": 0, "tutorial_extended": true})";
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = data}};
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine::AddDesktopPhoneServices(engine);
    engine::AddDesktopRemoteConfig(engine);
    // This flag is static, so a test run earlier in the same process could have left it set.
    SaveSystem::saveFileOpen = false;
    // Both scenes call this, but the check for an existing GameValues keeps the second one from
    // creating another set of services.
    const auto services = [] {
        if (!GameValues::instance) {
            engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
            engine::GameObject* firebase = engine::GameObject::Create("FirebaseManager");
            firebase->AddComponent<FirebaseManager>();
            firebase->AddComponent<FirebaseRemoteConfig>();
        }
    };
    engine.scenes().RegisterScene("Boot", services);
    engine.scenes().RegisterScene("SeasidePark", [services] {
        services();
        scenes::BuildSeasideParkScene();
    });
    ASSERT_TRUE(engine.scenes().LoadScene("Boot"));
    const auto fetched = [] {
        const FirebaseManager* firebase = FirebaseManager::firebaseInstance;
        return firebase != nullptr && firebase->remoteConfigFetched;
    };
    // The fetch takes an unknown number of frames, so it is polled for up to 600, or 10 s. The
    // park is loaded only after it has finished.
    for (int i = 0; i < 600 && !fetched(); ++i) {
        engine.RunFrame(1.0f / 60.0f);
    }
    ASSERT_TRUE(fetched());
    engine.RunFrame(1.0f / 60.0f);
    // The start level is set before the scene is loaded, because building the scene already
    // creates its first level.
    scenes::SetWorldSceneStart({.difficulty = 1, .level = 3});
    VolatileGameValues::currentWorldNumber = 1;
    VolatileGameValues::difficultyLevel = 1;
    VolatileGameValues::currentLevelNumber = 3;
    ASSERT_TRUE(engine.scenes().LoadScene("SeasidePark"));
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    auto* session = FindInRoot<GameManager>("RuntimeScripts");
    auto* tutorial = FindInRoot<TutorialManager>("Canvas");
    ASSERT_NE(session, nullptr);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(session->currentLevelNumber, 3);
    EXPECT_EQ(tutorial->pointerType, 0);
    EXPECT_TRUE(tutorial->extendedTutorial);
    // Easy level 3 has a lesson only in the extended variant.
    EXPECT_TRUE(tutorial->tutorialLevel);
}

}  // namespace
}  // namespace loopvard
