/*
 * Checks what happens when cars run off an open end of the track: the launch, the flight, what
 * counts as a hit, the explosion, the removal, and the effect on the session's counters and the
 * chain-lift sound. A typical test lays pieces, runs a frame, places a train and then steps frame
 * by frame while it watches the car's flags. carInFlight comes first, markedForDestruction follows
 * at the explosion, and the object itself goes later, so code that may outlast a car holds it by
 * engine::Handle.
 */
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Colliders.h"
#include "ride/CrashFlight.h"
#include "ride/RideFixture.h"
#include "ride/VehicleCollider.h"

namespace loopvard {
namespace {

using engine::Vector3;
using test::RideFixture;

// The ground is laid on request only, so that a test can leave it out when a flight must hit
// nothing.
class CrashTest : public RideFixture {
protected:
    // The ground the cars fall onto, as the world scenes lay it.
    void Ground() {
        engine::GameObject* ground = engine::GameObject::Create("GroundTouchable");
        // This height fixes where falling cars hit: AFlightEndsWhereItHitsTheGround expects its
        // impact near y = -0.2.
        ground->transform()->SetPosition({0, -0.21f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {60, 0.01f, 60};
    }

    // The value starts at 1000, far from the -3 and -80 the tests look for, so a failed read
    // cannot pass for a real level.
    float ChainLiftDecibels() const {
        float value = 1000.0f;
        EXPECT_TRUE(audio->audioMixer->GetFloat("ChainLiftVolume", value));
        return value;
    }

    // Runs until every car is gone, noting each car that took off.
    std::vector<engine::Handle<VehicleMovement>> RunUntilCarsGone(float seconds) {
        // Handles, because a car noted here can be destroyed while later frames still compare
        // against it.
        std::vector<engine::Handle<VehicleMovement>> flown;
        // The limit counts 60 frames to a second, so 30 seconds allow 1800 frames; the loop ends
        // early once cars has no children.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && cars->childCount() > 0;
             ++frame) {
            for (auto* movement : cars->gameObject()->GetComponentsInChildren<VehicleMovement>()) {
                bool known = false;
                for (const auto& f : flown) {
                    known = known || f == movement;
                }
                if (movement->carInFlight && !known) {
                    flown.emplace_back(movement);
                }
            }
            Run(1);
        }
        return flown;
    }
};

TEST_F(CrashTest, LaunchAngleByThePieceLeft) {
    // The angles equal 15, 20, 25 and 30 degrees with pi taken as 3.14: 15 * 3.14 / 180 =
    // 0.2616667. A fuller pi gives 0.2617994, which EXPECT_FLOAT_EQ would reject.
    const struct {
        const char* piece;
        float radians;
    } cases[] = {
        {"StraightFlatTrackContainer", 0.2616667f}, {"TurnFlatTrackContainer", 0.2616667f},
        {"Hill1mTrackContainer", 0.2616667f},       {"Hill2mTrackContainer", 0.3488889f},
        {"Hill3mTrackContainer", 0.4361111f},       {"LOCKHill4mTrackContainer", 0.5233334f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CrashFlight::LaunchAngle(c.piece), c.radians) << c.piece;
    }
}

// A car on the station of a two-piece line; contacts are handed in directly.
TEST_F(CrashTest, ContactRule) {
    StraightLine(2);
    engine::GameObject* support = engine::GameObject::Create("SupportColumn", track->GetChild(0));
    engine::GameObject::Create("SupportsCollider", support->transform());
    // Bears the same name as the piece's own collider but hangs directly under the piece. The one
    // at TrackColliders/TracksCollider is ignored and this one counts, so the name alone does not
    // decide.
    engine::GameObject* loose = engine::GameObject::Create("TracksCollider", track->GetChild(0));
    Ground();
    Run(1);
    VehicleMovement* car = PlaceTrain(1);
    Run(1);
    car->driveMotion = false;
    // The own-piece and next-piece cases below mean something only while the car's last piece is
    // child 0.
    ASSERT_EQ(car->GetLastTrackXform(), track->GetChild(0)->gameObject());
    auto* hull = car->GetComponentInChildren<VehicleCollider>();
    ASSERT_EQ(hull->vehicleMovement, car);

    const auto find = [&](engine::Transform* piece, const char* path) {
        return piece->Find(path)->gameObject();
    };
    engine::GameObject* otherCar = engine::GameObject::Create("TrainVehicleRoot");
    engine::GameObject* otherHull =
        engine::GameObject::Create("VehicleCollider", otherCar->transform());
    const struct {
        const char* name;
        bool inFlight;
        engine::GameObject* other;
        bool counts;
    } cases[] = {
        {"on the track, the ground", false, FindRootObject("GroundTouchable"), false},
        {"another car", true, otherHull, false},
        {"own piece's track", true, find(track->GetChild(0), "TrackColliders/TracksCollider"),
         false},
        {"own piece's supports", true, find(track->GetChild(0), "SupportColumn/SupportsCollider"),
         false},
        {"a track collider only one level down", true, loose, true},
        {"next piece's track", true, find(track->GetChild(1), "TrackColliders/TracksCollider"),
         true},
        {"the ground", true, FindRootObject("GroundTouchable"), true},
    };
    for (const auto& c : cases) {
        // All three fields are set afresh so that no case inherits the result of the one before.
        // The flight time starts positive because a counted contact shows as a negative one. The
        // ground appears twice in the table, and only carInFlight tells those two cases apart.
        car->carInFlight = c.inFlight;
        car->carFlightTime = 1.0f;
        car->explosionPosUpdated = false;
        engine::Collision contact;
        contact.gameObject = c.other;
        contact.transform = c.other->transform();
        contact.contacts = {{Vector3(1, 2, 3)}};
        hull->OnCollisionEnter(contact);
        EXPECT_EQ(car->explosionPosUpdated, c.counts) << c.name;
        EXPECT_EQ(car->carFlightTime < 0.0f, c.counts) << c.name;
        if (c.counts) {
            EXPECT_EQ(car->explosionPosition, Vector3(1, 2, 3)) << c.name;
        }
    }
}

TEST_F(CrashTest, AFlightThatHitsNothingExplodesAfterTwoSecondsAndIsRemoved) {
    Piece("StraightFlat", 0, 0, TOWARD_PLUS_Z);
    Run(1);
    engine::Handle<VehicleMovement> car = PlaceTrain(1);
    int frame = 0;
    while (car && !car->carInFlight && frame < 600) {
        Run(1);
        ++frame;
    }
    ASSERT_TRUE(car && car->carInFlight);
    const float takeOffZ = car->transform()->position().z;
    // The station is centred on the origin and 2 long, so its open end lies at z = 1.
    EXPECT_NEAR(takeOffZ, 1.0f, 0.05f) << "left at the station's end";
    int flightFrames = 0;
    while (car && !car->markedForDestruction && flightFrames < 600) {
        Run(1);
        ++flightFrames;
    }
    ASSERT_TRUE(car);
    EXPECT_NEAR(flightFrames / 60.0f, 2.0f, 0.05f);
    EXPECT_FALSE(car->explosionPosUpdated);
    EXPECT_GT(car->transform()->position().z, takeOffZ + 2.0f) << "flew on along the piece";
    // At a gravity of 9.8, two seconds of free fall cover 0.5 * 9.8 * 4 = 19.6, so the bound of
    // -10 leaves room for a launch that points upwards.
    EXPECT_LT(car->transform()->position().y, -10.0f) << "and fell";
    EXPECT_FALSE(FindChildNamed(car->transform(), "ShadowContainer")->gameObject()->activeSelf());
    // The car outlives its explosion: it must still exist after 1.4 s and be gone after 1.6 s.
    RunSeconds(1.4f);
    EXPECT_TRUE(car);
    RunSeconds(0.2f);
    EXPECT_FALSE(car);
}

// The step that carries the car off the end still integrates its speed.
TEST_F(CrashTest, TheStepThatLeavesTheTrackUpdatesTheSpeed) {
    constexpr float STEP = 0.02f;
    // Speed lost in one step is STEP * DRAG * v * v, with DRAG about 0.00414. At a speed of 3 that
    // is about 0.00075, well above the 1e-4 tolerance, so a step that skipped the update would
    // show.
    constexpr float DRAG = 0.5f * 1.225f * 0.23f / 34.0f;
    StraightLine(1);
    Run(1);
    VehicleMovement* car = PlaceTrain(1);
    Run(1);
    float before = car->previousVelocity;
    // FixedUpdate is called directly so that exactly one step lies between reading the speed and
    // testing the flag. When the loop ends, before holds the speed that went into the step that
    // left the track.
    for (int step = 0; step < 100 && !car->carInFlight; ++step) {
        before = car->previousVelocity;
        car->FixedUpdate();
    }
    ASSERT_TRUE(car->carInFlight);
    const float expected = before - STEP * DRAG * before * before;
    EXPECT_NEAR(car->vehicleSpeed, expected, 1e-4f);
    EXPECT_EQ(car->previousVelocity, car->vehicleSpeed);
}

// Three cars of a loose coaster pour off an open end one after another onto
// the ground; the lost coaster is counted once, when the last one explodes.
TEST_F(CrashTest, ATrainPoursOffAnOpenEndCarByCar) {
    StraightLine(2);
    Ground();
    session->gameLevelData.levelType = "LooseCoaster";
    session->numberOfCoasters = 3;
    session->trainsOnTrack = 1;
    Run(1);
    PlaceTrain(3, "LooseCoaster");
    const auto flown = RunUntilCarsGone(30);
    EXPECT_EQ(cars->childCount(), 0);
    EXPECT_EQ(flown.size(), 3u);
    // Three cars make one coaster, so the count drops from 3 to 2. With coasters left,
    // trackComplete stays 0; the next-to-last case table in this suite shows it becoming 2 when
    // the last one is lost.
    EXPECT_EQ(session->numberOfCoasters, 2);
    EXPECT_EQ(session->trainsOnTrack, 0);
    EXPECT_EQ(session->trackComplete, 0);
}

TEST_F(CrashTest, AFlightEndsWhereItHitsTheGround) {
    StraightLine(1);
    Ground();
    Run(1);
    engine::Handle<VehicleMovement> car = PlaceTrain(1, "LooseCoaster");
    int frame = 0;
    while (car && !car->markedForDestruction && frame < 1200) {
        if (car->carInFlight) {
            EXPECT_EQ(car->gravityAcceleration, 9.8f) << "the slow settings end at take-off";
        }
        Run(1);
        ++frame;
    }
    ASSERT_TRUE(car);
    // Set by a contact, so the flight ended on the ground and not on its two-second timer.
    EXPECT_TRUE(car->explosionPosUpdated);
    EXPECT_NEAR(car->explosionPosition.y, -0.2f, 0.1f);
    EXPECT_GT(car->explosionPosition.z, 1.0f);
    engine::Transform* burst = car->transform()->Find("Vehicle/TrackExplosion");
    EXPECT_NEAR(burst->position().z, car->explosionPosition.z, 1e-4f);
    EXPECT_TRUE(burst->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    // Only the visible parts are switched off; the car object stays active so that the burst below
    // it can play.
    EXPECT_FALSE(car->transform()->Find("Vehicle/Vehicles")->gameObject()->activeSelf());
    EXPECT_FALSE(car->transform()->Find("Vehicle/PersonContainer")->gameObject()->activeSelf());
}

// A loose coaster cut off after the level was solved still counts as lost, but
// the solved level stays solved.
TEST_F(CrashTest, ALossAfterCompletionKeepsTheLevelComplete) {
    const struct {
        int trackCompleteBefore;
        int trackCompleteAfter;
    } cases[] = {{0, 2}, {1, 1}};
    for (const auto& c : cases) {
        for (engine::Transform* child : track->children()) {
            engine::Destroy(child->gameObject());
        }
        // Gives the destroyed pieces a frame to go before the next line is laid, so that child
        // indexes start from 0 again.
        Run(1);
        StraightLine(1);
        session->gameLevelData.levelType = "LooseCoaster";
        session->numberOfCoasters = 1;
        session->trainsOnTrack = 1;
        session->trackComplete = c.trackCompleteBefore;
        Run(1);
        PlaceTrain(1, "LooseCoaster");
        RunUntilCarsGone(20);
        EXPECT_EQ(session->numberOfCoasters, 0);
        EXPECT_EQ(session->trackComplete, c.trackCompleteAfter) << c.trackCompleteBefore;
    }
}

// The car holding the chain-lift loop crashes while another train runs on:
// the loop must not go on playing for a car that is gone.
TEST_F(CrashTest, ACrashingCarHandsTheChainLiftBack) {
    // The short line takes children 0 and 1, so the first piece of the far line is child 2, which
    // is the spawn index of the second train. Its 30 pieces of length 2 give that train 60 units
    // to run on while the first one crashes.
    StraightLine(2);
    for (int i = 0; i < 30; ++i) {
        Piece("StraightFlat", 20, 2.0f * static_cast<float>(i), TOWARD_PLUS_Z);
    }
    Run(1);
    engine::Handle<VehicleMovement> slow = PlaceTrain(1, "LooseCoaster");
    VehicleMovement* fast = PlaceTrain(1, "Standard", 2);
    RunSeconds(2.0f);
    ASSERT_TRUE(slow && slow->liftChainOn);
    ASSERT_FALSE(fast->liftChainOn);
    EXPECT_NEAR(ChainLiftDecibels(), -3.0f, 0.1f);
    while (slow && !slow->carInFlight) {
        Run(1);
    }
    // No ground is laid, and the loop must be silent by now without waiting for the crashed car to
    // be removed.
    RunSeconds(1.6f);
    ASSERT_TRUE(fast->driveMotion) << "the other train still runs";
    EXPECT_NEAR(ChainLiftDecibels(), -80.0f, 0.1f);
}

TEST_F(CrashTest, ACrashCourseCarWaitsForItsTap) {
    StraightLine(3);
    Run(1);
    VehicleMovement* car = PlaceTrain(1, "CrashCourse", 1);
    RunSeconds(0.5f);
    const float waiting = car->totalTravelDistance;
    EXPECT_FALSE(car->driveMotion);
    car->CarPressed();
    // Read before another frame runs, so the timer still has the value the tap gave it.
    EXPECT_FLOAT_EQ(track->GetChild(1)->gameObject()->GetComponent<RotateTrack>()->spawnCarTimer,
                    2.0f);
    RunSeconds(0.5f);
    EXPECT_GT(car->totalTravelDistance, waiting + 2.0f);
}

}  // namespace
}  // namespace loopvard
