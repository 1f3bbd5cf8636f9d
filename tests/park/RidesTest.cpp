/*
 * Runs single park rides in an engine without a world scene and compares where they stand after a
 * counted number of frames with motion worked out by hand. The wheel and the flume come from the
 * scene builders, while the route ships and the swinging ship are put together here. Each test
 * runs at least one frame before it reads a ride's state. The tests of track followers then
 * shorten the distance left on a segment, so that its end is passed in the very next frame.
 */
#include <cmath>

#include "park/FerrisWheelController.h"
#include "park/FerrisWheelMovement.h"
#include "park/LogRideController.h"
#include "park/LogRideMovement.h"
#include "park/ParkFixture.h"
#include "park/PirateShipMovement.h"
#include "park/PirateShipRideManager.h"
#include "scenes/ParkRides.h"
#include "scenes/RouteSegments.h"

namespace loopvard::test {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class ParkLifeRides : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(FRAME);
        }
    }
    // The fixed seed makes random choices repeat from run to run, and each test gets an engine of
    // its own.
    engine::Engine engine{engine::EngineOptions{.seed = 2}};
};

TEST_F(ParkLifeRides, GondolasHangFromTheirPinsAsTheWheelTurns) {
    GameObject* ride = scenes::BuildFerrisWheel(nullptr, nullptr);
    // A stray child among the pins is passed over.
    GameObject::Create("Lamp", ride->transform()->Find("Wheel/PinLocations"));
    // In 120 frames the wheel turns -30 degrees, which reads back as 330.
    Run(120);
    Transform* cars = ride->transform()->Find("Cars");
    // A gondola made for the stray lamp would push this count above GONDOLAS.
    ASSERT_EQ(cars->childCount(), FerrisWheelController::GONDOLAS);
    for (int i = 0; i < cars->childCount(); ++i) {
        auto* gondola = cars->GetChild(i)->gameObject()->GetComponent<FerrisWheelMovement>();
        ASSERT_TRUE(gondola->pinToFollow);
        EXPECT_EQ(gondola->pinToFollow->gameObject()->name(), std::to_string(i));
        // Placed from the pin as it stood when the gondola moved this frame.
        EXPECT_LT(Vector3::Distance(gondola->transform()->position(),
                                    gondola->pinToFollow->position() - Vector3(0, 0.2f, 0)),
                  0.01f);
        // The wheel has turned by now, so a gondola that took over its rotation would not read
        // zero here.
        EXPECT_LT(Vector3::Distance(gondola->transform()->eulerAngles(), Vector3::zero()), 1e-3f);
    }
    // Two seconds at -15 degrees a second about its own z.
    EXPECT_NEAR(ride->transform()->Find("Wheel")->localEulerAngles().z, 330.0f, 0.5f);
}

TEST_F(ParkLifeRides, LogsFloatRoundTheFourSegmentsAndWrapToTheFirst) {
    GameObject* ride = scenes::BuildLogFlume(nullptr);
    Transform* flume = ride->transform()->Find("LogRideController");
    Run(1);
    std::vector<LogRideMovement*> logs;
    // Segments and logs are children of the same object, so the logs are picked out by component.
    for (Transform* child : flume->children()) {
        if (auto* log = child->gameObject()->GetComponent<LogRideMovement>()) {
            logs.push_back(log);
        }
    }
    ASSERT_EQ(logs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(logs[static_cast<std::size_t>(i)]->trackNumber, i);
    }
    // The last segment's end is passed within one frame: on to segment 0.
    LogRideMovement& log = *logs[0];
    // These fields have to describe the same segment together: its number, its curve, its length
    // and what is left of it.
    log.trackNumber = 3;
    log.bezierCurve = flume->GetChild(3)->gameObject()->GetComponent<BezierCurve>();
    log.distanceOfCurrentTrack = log.bezierCurve->trackLength;
    log.distanceLeftOnCurve = 0.005f;
    Run(1);
    EXPECT_EQ(log.trackNumber, 0);
    const BezierCurve* first = flume->GetChild(0)->gameObject()->GetComponent<BezierCurve>();
    // A frame covers 1.5 / 60 = 0.025, of which 0.005 finishes the old segment; the other 0.02
    // must already be spent on segment 0.
    EXPECT_NEAR(log.distanceLeftOnCurve, first->trackLength - (1.5f * FRAME - 0.005f), 1e-4f);
    EXPECT_LT(Vector3::Distance(log.transform()->position(), first->DeCasteljausAlgorithm(0)),
              0.05f);
}

class ParkLifeShips : public ParkLifeRides {
protected:
    // A route of three segments round a triangle, or of points all in one
    // place (segments of no length).
    PirateShipMovement* Ship(int start, bool degenerate) {
        GameObject* group = GameObject::Create("Route");
        GameObject* track = GameObject::Create("Track", group->transform());
        const Vector3 corners[] = {{0, 0, 0}, {6, 0, 0}, {0, 0, 6}};
        for (int i = 0; i < 3; ++i) {
            // Control points at about a third and two thirds keep each side straight: on the first
            // side they stand at x = 1.98 and 4.02.
            const Vector3 a = degenerate ? Vector3::zero() : corners[i];
            const Vector3 b = degenerate ? Vector3::zero() : corners[(i + 1) % 3];
            scenes::AddRouteSegment("Segment", track->transform(),
                                    {a, Vector3::Lerp(a, b, 0.33f), Vector3::Lerp(a, b, 0.67f), b});
        }
        auto* ship =
            GameObject::Create("Ship", group->transform())->AddComponent<PirateShipMovement>();
        ship->trackNumberToStartOn = start;
        return ship;
    }
};

TEST_F(ParkLifeShips, ShipStartsOnItsSegmentAndWrapsPastTheLast) {
    PirateShipMovement* ship = Ship(2, false);
    Run(1);
    EXPECT_EQ(ship->numberOfTracks, 3);
    EXPECT_EQ(ship->trackNumber, 2);
    // Segment 2 starts at the third corner, and one frame moves the ship only 0.025 from it.
    EXPECT_LT(Vector3::Distance(ship->transform()->position(), {0, 0, 6}), 0.05f);
    ship->distanceLeftOnCurve = 0.01f;
    Run(1);
    EXPECT_EQ(ship->trackNumber, 0);
    // The frame's 0.025 less the 0.01 that was left puts the ship 0.015 along the x axis.
    EXPECT_NEAR(ship->transform()->position().x, 1.5f * FRAME - 0.01f, 0.01f);
    EXPECT_GT(Vector3::Dot(ship->transform()->forward(), Vector3::right()), 0.99f);
}

TEST_F(ParkLifeShips, AFrameLoopsOverAtMost101SegmentEnds) {
    PirateShipMovement* ship = Ship(0, true);
    Run(1);
    // Sampled after the first frame, which already moves the ship through segments.
    const int before = ship->trackNumber;
    Run(1);
    // With no length to use up, only the cap ends the frame's loop. 101 leaves 2 when divided by
    // 3, so a ship on segment 0 ends on segment 2.
    EXPECT_EQ(ship->trackNumber, (before + 101) % 3);
}

TEST_F(ParkLifeRides, SwingingShipSwingsOneHundredFiftyDegrees) {
    GameObject* swing = GameObject::Create("ShipSwing");
    auto* ride = swing->AddComponent<PirateShipRideManager>();
    // The counts add up, so the ride is checked after 1, 60 and 120 frames.
    for (int frames : {1, 59, 60}) {
        Run(frames);
        // Degrees as the ride turns them: 180 / 3.14 a radian.
        const float degrees = 2.62f * std::cos(1.75f * ride->time) * (180.0f / 3.14f);
        const float z = swing->transform()->localEulerAngles().z;
        // 2.62 radians come to about 150.2 degrees. The remainder lets a swing of -150 match an
        // angle read back as 210.
        EXPECT_NEAR(std::remainder(z - degrees, 360.0f), 0.0f, 0.02f) << ride->time;
    }
    EXPECT_FLOAT_EQ(ride->wau, 1.75f);
    EXPECT_NEAR(ride->time, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace loopvard::test
