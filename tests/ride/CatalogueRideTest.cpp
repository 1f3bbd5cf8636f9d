/*
 * Rides real trains round the first Seaside Park level and checks that they keep to a closed
 * circuit and crash on a broken one. Setup loads the scene, moves the pieces into a solved pose
 * and adds up the circuit's length, against which the laps are measured. The tests then send the
 * session's test vehicle, whose result decides whether trains come out by themselves, and step
 * frames while watching the cars. The window test repeats the ride with a renderer and looks for
 * the lead car in a captured frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/GameLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "level/BezierCurve.h"
#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "level/SolvedPoseSearch.h"
#include "ride/VehicleMovement.h"
#include "scenes/WorldScenes.h"
#include "state/VolatileGameValues.h"
#include "support/TempDir.h"

namespace loopvard {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The first Seaside Park level in its real scene, with its pieces put in
// their solved pose, driven by the level session's own frame loop.
class CatalogueRideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before the scene loads and the first frame runs.
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        VolatileGameValues::currentWorldNumber = 1;
        VolatileGameValues::difficultyLevel = 1;
        VolatileGameValues::currentLevelNumber = 1;
        scenes::RegisterWorldScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene("SeasidePark"));
        Run(2);
        session = FindInRoot<GameManager>("RuntimeScripts");
        ASSERT_NE(session, nullptr);
        track = session->GetTrackTransform();
        cars = FindChildNamed(FindRootObject("Scene")->transform(), "Cars");

        const auto solved = test::FindSolvedPose(GameLevels::GetLevelData(1, 1, 1), {});
        ASSERT_TRUE(solved.has_value());
        // The pose is indexed by record entry and the loop below by child, so the two counts have
        // to agree. This relies on each piece of this level being a direct child of the track.
        ASSERT_EQ(track->childCount(), static_cast<int>(solved->yaw.size()));
        circuit = static_cast<int>(solved->circuit.size());
        circuitPieces = solved->circuit;
        for (int i = 0; i < track->childCount(); ++i) {
            engine::Transform* piece = track->GetChild(i);
            const engine::Vector3 at = piece->position();
            piece->SetPosition({at.x, solved->height[static_cast<std::size_t>(i)], at.z});
            piece->SetEulerAngles({0, solved->yaw[static_cast<std::size_t>(i)], 0});
        }
        // The curves take up their moved points in a frame, so the lengths are read only after it.
        Run(1);
        // Adds up only the pieces on the solved circuit; a piece left over from it would make a
        // lap look too long.
        for (int index : solved->circuit) {
            circuitLength +=
                track->GetChild(index)->gameObject()->GetComponent<BezierCurve>()->trackLength;
        }
    }
    void TearDown() override {
        VolatileGameValues::currentWorldNumber = 0;
        VolatileGameValues::currentLevelNumber = 0;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }

    test::TempDir dir;
    engine::Engine engine{engine::EngineOptions{.seed = 3, .persistentDataPath = dir.str()}};
    GameManager* session = nullptr;
    engine::Transform* track = nullptr;
    engine::Transform* cars = nullptr;
    int circuit = 0;
    std::vector<int> circuitPieces;
    float circuitLength = 0.0f;
};

TEST_F(CatalogueRideTest, TrainsRideTheSolvedCircuitLapAfterLap) {
    // Asks for more than 1.8 units a piece on average, 18 for ten pieces. A length near zero would
    // let the lap check below pass with hardly any travel.
    ASSERT_GT(circuitLength, 2.0f * static_cast<float>(circuit) * 0.9f);
    session->SendTestVehicle();
    // The session's own walk must cover as many pieces as the solver's circuit, so a shorter loop
    // does not pass.
    EXPECT_EQ(session->piecesOfTrack, circuit);
    ASSERT_EQ(session->trackComplete, 1);
    Run(2);
    ASSERT_EQ(cars->childCount(), 1) << "the test car is gone and the first train is out";
    // Held as a handle because it is tested again after frames in which the car might be
    // destroyed.
    engine::Handle<VehicleMovement> first =
        cars->GetChild(0)->gameObject()->GetComponent<VehicleMovement>();
    bool chainHeard = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Run(1);
        // Looks through all levels below the container, so the cars behind a lead car are checked
        // as well.
        for (auto* car : cars->gameObject()->GetComponentsInChildren<VehicleMovement>()) {
            ASSERT_FALSE(car->carInFlight) << "left the track at frame " << frame;
        }
        // The chain runs for only part of a lap, so having heard it once is remembered.
        chainHeard = chainHeard || (first && first->liftChainOn);
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(cars->childCount(), 2) << "two trains run";
    EXPECT_GT(first->totalTravelDistance, 3.0f * circuitLength) << "three laps and more";
    EXPECT_TRUE(chainHeard) << "the hill's climb is a chain lift";
    EXPECT_EQ(first->numberCars, 1) << "the two-car train is whole";
    EXPECT_TRUE(first->allCarsActive);
}

TEST_F(CatalogueRideTest, ATrainOnABrokenCircuitFliesOffAndExplodes) {
    // Takes a piece from the middle of the circuit, away from its start: with eight pieces, the
    // fifth.
    engine::Transform* piece = track->GetChild(circuitPieces[circuitPieces.size() / 2]);
    // A quarter turn takes the piece's ends away from its neighbours, which opens the circuit.
    piece->SetEulerAngles(piece->eulerAngles() + engine::Vector3(0, 90, 0));
    Run(1);
    session->SendTestVehicle();
    ASSERT_EQ(session->trackComplete, 0);
    Run(1);
    // The circuit is open, so the test places the train itself.
    session->PlaceNewTrain(true, 0, 0, "Standard");
    Run(1);
    engine::Handle<VehicleMovement> lead =
        cars->GetChild(0)->gameObject()->GetComponent<VehicleMovement>();
    int frame = 0;
    // Stops at the mark, while the lead car still exists and its fields can be read. The cap is 30
    // seconds of riding.
    while (lead && !lead->markedForDestruction && frame < 60 * 30) {
        Run(1);
        ++frame;
    }
    ASSERT_TRUE(lead);
    EXPECT_TRUE(lead->carInFlight);
    EXPECT_TRUE(lead->explosionPosUpdated) << "hit something before two seconds were up";
    // Gives the crash up to ten seconds to clear both cars, and ends early once they are gone.
    for (frame = 0; frame < 60 * 10 && cars->childCount() > 0; ++frame) {
        Run(1);
    }
    EXPECT_EQ(cars->childCount(), 0) << "both cars crashed and were removed";
}

// The same ride drawn in a real window (Xvfb in CI): the lead car's blue
// body shows where the car is.
class CatalogueRideWindowTest : public CatalogueRideTest {
protected:
    void SetUp() override {
        // A skip returns from SetUp and the test body does not run, so no window is opened without
        // a display.
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display (scripts/test runs the tests under xvfb-run)";
        }
        auto backend =
            std::make_unique<engine::GlRenderBackend>(std::make_unique<engine::SdlGlWindow>(
                engine::WindowSettings{.width = 360, .height = 640, .title = "ride"}));
        // The drawable size can differ from the 360 by 640 asked for. It has to be read here,
        // since the next line moves the backend away.
        const glm::ivec2 size = backend->window().DrawableSize();
        render = &engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        // The camera projects to this size, so it must match the captured image for the lead car's
        // pixel to be found.
        engine::Screen::SetSize(size.x, size.y);
        // Runs last, so the scene loads with the renderer and the screen size already in place.
        CatalogueRideTest::SetUp();
    }
    engine::RenderSystem* render = nullptr;
};

TEST_F(CatalogueRideWindowTest, TheTrainIsSeenRiding) {
    session->SendTestVehicle();
    ASSERT_EQ(session->trackComplete, 1);
    Run(60 * 3);
    ASSERT_GT(cars->childCount(), 0);
    engine::Transform* lead = cars->GetChild(0);
    // The request has to come before the frame it captures; the image is taken once that frame has
    // run.
    render->CaptureNextFrame();
    Run(1);
    engine::PixelImage image;
    ASSERT_TRUE(render->TakeCapture(image));
    test::TempDir shot;
    std::string error;
    ASSERT_TRUE(engine::WritePng(shot.path() / "ride.png", image, error)) << error;

    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(lead->position());
    int blue = 0;
    // Searches 21 by 21 pixels round the projected point, 441 in all, because that point need not
    // fall on the blue body itself.
    for (int dy = -10; dy <= 10; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            const int x = static_cast<int>(screen.x) + dx;
            // Screen y counts up from the bottom and image rows down from the top: in an image 640
            // high, y = 200 is row 439.
            const int y = image.height - 1 - static_cast<int>(screen.y) + dy;
            // A car near the edge has part of the square outside the image, and those pixels are
            // left out.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                continue;
            }
            const std::uint8_t* p = image.At(x, y);
            // Blue must stand out against both other channels: (50, 80, 200) counts, while a light
            // grey such as (200, 200, 200) does not.
            blue += (p[2] > p[0] + 60 && p[2] > p[1] + 30) ? 1 : 0;
        }
    }
    // Five matching pixels are enough, as the car may be small or partly hidden in the view.
    EXPECT_GT(blue, 4);
}

}  // namespace
}  // namespace loopvard
