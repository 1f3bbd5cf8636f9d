#include "ride/RideFixture.h"

namespace loopvard {
namespace {

using engine::Vector3;
using test::RideFixture;

// Trains on a straight line of flat straights along +z: distance along the
// track is distance in z, each piece 2 long, the station's middle at z = 0.
class TrainMotionTest : public RideFixture {
protected:
    // A started train, held still so a test moves it step by step.
    VehicleMovement* HeldTrain(int numberCars) {
        VehicleMovement* lead = PlaceTrain(numberCars);
        Run(1);
        lead->driveMotion = false;
        return lead;
    }
    void Move(VehicleMovement* lead, float distance) {
        lead->distanceToMove = distance;
        lead->MoveVehicle();
    }
    // Clears the cars and the track, then lays a new straight line.
    void FreshStraightLine(int pieces) {
        for (engine::Transform* child : cars->children()) {
            engine::Destroy(child->gameObject());
        }
        for (engine::Transform* child : track->children()) {
            engine::Destroy(child->gameObject());
        }
        Run(1);
        StraightLine(pieces);
        Run(1);
    }
};

TEST_F(TrainMotionTest, ATrainSetsOffFromTheMiddleOfTheStation) {
    StraightLine(4);
    Run(1);
    VehicleMovement* lead = HeldTrain(3);
    EXPECT_NEAR(lead->bufferBeforeTrailingCarsAppear, 1.0f, 1e-3f);
    EXPECT_NEAR(lead->transform()->position().z, lead->totalTravelDistance - 1.0f, 1e-3f);
    EXPECT_EQ(lead->numberCars, 2) << "now counts the trailing cars";
    ASSERT_EQ(TrailingCars(lead).size(), 2u);
    for (engine::Transform* car : TrailingCars(lead)) {
        EXPECT_FALSE(Visible(car));
        EXPECT_EQ(car->gameObject()->GetComponent<VehicleMovement>()->trainInstanceId,
                  lead->trainInstanceId);
    }
    // The car's forward axis points back along the track.
    EXPECT_NEAR(lead->transform()->forward().z, -1.0f, 1e-3f);
}

TEST_F(TrainMotionTest, MovingAcrossJointsConservesDistance) {
    const float distances[] = {0.4f, 1.5f, 2.0f, 5.3f};
    for (float distance : distances) {
        SCOPED_TRACE(distance);
        FreshStraightLine(6);
        VehicleMovement* lead = HeldTrain(1);
        const float startZ = lead->transform()->position().z;
        const float startTotal = lead->totalTravelDistance;
        Move(lead, distance);
        EXPECT_NEAR(lead->totalTravelDistance - startTotal, distance, 1e-4f);
        EXPECT_NEAR(lead->transform()->position().z, startZ + distance, 0.01f);
        EXPECT_EQ(lead->distanceToMove, 0.0f);
        const int piece = static_cast<int>((startZ + distance + 1.0f) / 2.0f);
        EXPECT_EQ(lead->GetLastTrackXform(), track->GetChild(piece)->gameObject());
    }
}

TEST_F(TrainMotionTest, TrailingCarsFollowAtTheirSpacingAndShowPastTheStationMiddle) {
    StraightLine(6);
    Run(1);
    VehicleMovement* lead = HeldTrain(4);
    const std::vector<engine::Transform*> trailing = TrailingCars(lead);
    ASSERT_EQ(trailing.size(), 3u);
    // Car k shows once the lead is (k + 1) x 1.05 past the station's middle.
    const float shows[] = {1.05f, 2.1f, 3.15f};
    float moved = 0.0f;
    while (moved < 5.0f) {
        Move(lead, 0.05f);
        moved += 0.05f;
        for (std::size_t k = 0; k < trailing.size(); ++k) {
            if (moved < shows[k] - 0.01f) {
                EXPECT_FALSE(Visible(trailing[k])) << k << " at " << moved;
            } else if (moved > shows[k] + 0.01f) {
                EXPECT_TRUE(Visible(trailing[k])) << k << " at " << moved;
            }
        }
    }
    EXPECT_TRUE(lead->allCarsActive);
    const float leadZ = lead->transform()->position().z;
    for (std::size_t k = 0; k < trailing.size(); ++k) {
        const Vector3 at = trailing[k]->position();
        EXPECT_NEAR(at.z, leadZ - 1.05f * static_cast<float>(k + 1), 0.01f) << k;
        EXPECT_NEAR(at.x, 0.0f, 1e-4f);
        EXPECT_NEAR(at.y, 0.5f, 1e-4f);
        EXPECT_NEAR(trailing[k]->forward().z, -1.0f, 1e-3f);
    }
    EXPECT_EQ(lead->carAngleVectors.size(), 4u);
    EXPECT_NEAR(lead->xAngleCenterGravity, 0.0f, 1e-3f);
}

// Pieces a hundredth of a unit long: one step changes piece at most 101 times
// and moves the rest of its distance in the next step.
TEST_F(TrainMotionTest, AStepChangesPieceAtMost101Times) {
    for (int i = 0; i < 400; ++i) {
        Segment({0, 0.5f, 0.01f * static_cast<float>(i)},
                {0, 0.5f, 0.01f * static_cast<float>(i + 1)});
    }
    Run(1);
    VehicleMovement* lead = HeldTrain(1);
    const float startTotal = lead->totalTravelDistance;
    Move(lead, 2.0f);
    const float moved = lead->totalTravelDistance - startTotal;
    EXPECT_NEAR(moved, 1.01f, 0.02f);
    EXPECT_NEAR(lead->distanceToMove, 2.0f - moved, 1e-4f);
    lead->MoveVehicle();
    EXPECT_NEAR(lead->totalTravelDistance - startTotal, 2.0f, 0.03f);
}

TEST_F(TrainMotionTest, OneCarTrainHasNothingToReveal) {
    StraightLine(4);
    Run(1);
    VehicleMovement* lead = HeldTrain(1);
    Move(lead, 3.0f);
    EXPECT_FALSE(lead->allCarsActive);
    EXPECT_EQ(lead->carAngleVectors.size(), 1u);
}

// A train of four with its lead at z 4.9: car 0 on piece 2, cars 1 and 2 on piece 1.
struct SplitCase {
    const char* name;
    Vector3 eulerChange;
    float lift;
    bool splits;
};

TEST_F(TrainMotionTest, APieceMovedUnderATrailingCarSplitsTheTrainThere) {
    const SplitCase cases[] = {
        {"quarter turn", {0, -90, 0}, 0, true},
        {"height level", {}, 1.0f, true},
        {"half a degree", {0, 0.5f, 0}, 0, false},
        {"five hundredths of a level", {}, 0.05f, false},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStraightLine(6);
        VehicleMovement* lead = HeldTrain(4);
        Move(lead, 4.9f - lead->transform()->position().z);
        const std::vector<engine::Transform*> trailing = TrailingCars(lead);
        ASSERT_EQ(trailing.size(), 3u);
        engine::Transform* piece = track->GetChild(1);
        piece->SetEulerAngles(piece->eulerAngles() + c.eulerChange);
        piece->SetPosition(piece->position() + Vector3(0, c.lift, 0));
        Run(1);  // the piece's curve reads its moved points
        Move(lead, 0.01f);
        if (!c.splits) {
            EXPECT_EQ(TrailingCars(lead).size(), 3u);
            EXPECT_EQ(lead->numberCars, 3);
            continue;
        }
        EXPECT_EQ(TrailingCars(lead).size(), 1u) << "the lead keeps car 0";
        EXPECT_EQ(lead->numberCars, 1);
        auto* newLead = trailing[1]->gameObject()->GetComponent<VehicleMovement>();
        EXPECT_EQ(trailing[1]->parent(), cars);
        EXPECT_EQ(trailing[2]->parent(), trailing[1]);
        EXPECT_TRUE(newLead->driveMotion);
        EXPECT_EQ(newLead->numberCars, 1);
        EXPECT_EQ(newLead->trainInstanceId, lead->trainInstanceId);
        EXPECT_EQ(newLead->GetLastTrackXform(), piece->gameObject());
        EXPECT_NEAR(newLead->distanceLeftOnCurve, 0.19f, 0.02f) << "what is left of piece 1";
        newLead->driveMotion = false;
        newLead->distanceToMove = 0.01f;
        newLead->MoveVehicle();
        EXPECT_EQ(TrailingCars(newLead).size(), 1u) << "the new train holds together";
    }
}

// A crossing's lower piece hangs under the upper piece: turning the upper
// piece turns the lower one in the world while its own local yaw stays.
TEST_F(TrainMotionTest, TurningTheUpperPieceOfACrossingSplitsATrainOnTheLowerOne) {
    Piece("StraightFlat", 0, 0, TOWARD_PLUS_Z);
    Piece("StraightFlat", 0, 2, TOWARD_PLUS_Z);
    engine::GameObject* upper = Piece("StraightFlat", 0, 4, 90, 2.3f);
    Piece("StraightFlat", 0, 4, TOWARD_PLUS_Z, 0.3f, upper->transform());
    Piece("StraightFlat", 0, 6, TOWARD_PLUS_Z);
    Piece("StraightFlat", 0, 8, TOWARD_PLUS_Z);
    Run(1);
    VehicleMovement* lead = HeldTrain(3);
    Move(lead, 7.0f - lead->transform()->position().z);  // car 1 at z 4.9, on the lower piece
    const std::vector<engine::Transform*> trailing = TrailingCars(lead);
    ASSERT_EQ(trailing.size(), 2u);
    upper->transform()->SetEulerAngles({0, 0, 0});
    Run(1);
    Move(lead, 0.01f);
    EXPECT_EQ(TrailingCars(lead).size(), 1u);
    EXPECT_EQ(trailing[1]->parent(), cars);
}

TEST_F(TrainMotionTest, ALeadCarDrivesEveryPhysicsStep) {
    StraightLine(30);
    Run(1);
    VehicleMovement* lead = PlaceTrain(2);
    Run(1);
    const float before = lead->totalTravelDistance;
    RunSeconds(1.0f);
    // About 5.4 units in a second: the start speed less a little drag.
    EXPECT_NEAR(lead->totalTravelDistance - before, 5.45f, 0.15f);
    EXPECT_LT(lead->vehicleSpeed, 5.5f);
}

TEST_F(TrainMotionTest, ALooseTrainStandsWhileAMenuStopsPlayTime) {
    StraightLine(30);
    Run(1);
    session->gameLevelData.levelType = "LooseCoaster";
    VehicleMovement* lead = PlaceTrain(2, "LooseCoaster");
    Run(2);
    lead->gameManager = session;
    session->menuStoppingPlaytime = true;
    const float before = lead->totalTravelDistance;
    RunSeconds(0.5f);
    EXPECT_EQ(lead->totalTravelDistance, before);
    session->trackComplete = 1;  // once solved, menus no longer hold the trains
    RunSeconds(0.5f);
    EXPECT_GT(lead->totalTravelDistance, before);
}

TEST_F(TrainMotionTest, ShadowLiesFlatUnderTheCar) {
    StraightLine(4);
    Run(1);
    VehicleMovement* lead = PlaceTrain(1);
    Run(3);
    engine::Transform* shadow = lead->carShadow->transform();
    EXPECT_NEAR(shadow->position().y, 0.01f, 1e-4f);
    EXPECT_NEAR(shadow->position().z, lead->transform()->position().z, 1e-4f);
    const float size = 0.67f - 0.07674418f * (lead->transform()->position().y - 4.3f);
    EXPECT_NEAR(shadow->localScale().x, size, 1e-4f);
}

}  // namespace
}  // namespace loopvard
