#include <cmath>
#include <functional>
#include <string>

#include "ride/RideFixture.h"

namespace loopvard {
namespace {

using engine::Vector3;
using test::RideFixture;

class CompletionWalkTest : public RideFixture {
public:
    // Yaws by the two sides a piece opens to (N +z, E +x, S -z, W -x).
    static constexpr float STRAIGHT_NS = 0;
    static constexpr float TURN_WN = 0;
    static constexpr float TURN_NE = 90;
    static constexpr float TURN_ES = 180;
    static constexpr float TURN_SW = 270;

    // The station at the origin, its end point on its +z side.
    void Station() { Piece("StraightFlat", 0, 0, TOWARD_PLUS_Z); }

    // Station plus five pieces round a 2 x 3 block back to the station's start.
    void Ring() {
        Station();
        Piece("TurnFlat", 0, 2, TURN_ES);
        Piece("TurnFlat", 2, 2, TURN_SW);
        Piece("StraightFlat", 2, 0, STRAIGHT_NS);
        Piece("TurnFlat", 2, -2, TURN_WN);
        Piece("TurnFlat", 0, -2, TURN_NE);
    }

    // A closed ring of `pieces` straight segments, the first one standing as the station.
    void Polygon(int pieces) {
        const float radius = static_cast<float>(pieces) / 6.0f;
        const auto vertex = [&](int i) {
            const float a =
                6.2831853f * static_cast<float>(i % pieces) / static_cast<float>(pieces);
            return Vector3(radius * std::cos(a), 0.5f, radius * std::sin(a));
        };
        for (int i = 0; i < pieces; ++i) {
            Segment(vertex(i), vertex(i + 1));
        }
    }

    bool Marked(int child) const {
        return track->GetChild(child)->gameObject()->GetComponent<RotateTrack>()->trackUsedInLoop;
    }
};

struct WalkCase {
    const char* name;
    std::function<void(CompletionWalkTest&)> lay;
    int expected;
};

TEST_F(CompletionWalkTest, LayoutsGiveTheirCircuitLength) {
    const WalkCase cases[] = {
        {"station and one reversed straight",
         [](auto& t) {
             t.Station();
             t.Piece("StraightFlat", 0, 0, 180);
         },
         2},
        {"ring of six", [](auto& t) { t.Ring(); }, 6},
        {"ring with one piece turned across",
         [](auto& t) {
             t.Ring();
             t.track->GetChild(3)->SetEulerAngles({0, 90, 0});
         },
         0},
        {"open chain", [](auto& t) { t.StraightLine(4); }, 0},
        {"station alone", [](auto& t) { t.Station(); }, 0},
        // A straight leads from the station into a loop of four turns that
        // never comes back; the loop's pieces come first in the list.
        {"loop avoiding the station",
         [](auto& t) {
             t.Station();
             t.Piece("TurnFlat", 0, 2, TURN_NE);
             t.Piece("TurnFlat", 2, 2, TURN_WN);
             t.Piece("TurnFlat", 2, 4, TURN_SW);
             t.Piece("TurnFlat", 0, 4, TURN_ES);
             t.Piece("StraightFlat", 0, 2, STRAIGHT_NS);
         },
         0},
        // The walk comes back down onto the station's end point and enters it backwards.
        {"return through the station's end point",
         [](auto& t) {
             t.Station();
             t.Piece("TurnFlat", 0, 2, TURN_ES);
             t.Piece("TurnFlat", 2, 2, TURN_WN);
             t.Piece("TurnFlat", 2, 4, TURN_SW);
             t.Piece("TurnFlat", 0, 4, TURN_ES);
             t.Piece("StraightFlat", 0, 2, STRAIGHT_NS);
         },
         6},
        {"101 pieces", [](auto& t) { t.Polygon(101); }, 101},
        {"102 pieces", [](auto& t) { t.Polygon(102); }, 0},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (engine::Transform* piece : track->children()) {
            engine::Destroy(piece->gameObject());
        }
        Run(1);
        c.lay(*this);
        Run(1);
        EXPECT_EQ(TestCircuit(), c.expected);
    }
}

TEST_F(CompletionWalkTest, AJointHoldsBelowFiveHundredthsOfAUnit) {
    const struct {
        float shift;
        int expected;
    } cases[] = {{0.049f, 6}, {0.0501f, 0}};
    for (const auto& c : cases) {
        for (engine::Transform* piece : track->children()) {
            engine::Destroy(piece->gameObject());
        }
        Run(1);
        Ring();
        engine::Transform* straight = track->GetChild(3);
        straight->SetPosition(straight->position() + Vector3(c.shift, 0, 0));
        Run(1);
        EXPECT_EQ(TestCircuit(), c.expected) << c.shift;
    }
}

TEST_F(CompletionWalkTest, MarksExactlyTheCircuitAndClearsThemNextTime) {
    Ring();
    Piece("StraightFlat", -2, 0, 0);  // off the circuit
    Run(1);
    ASSERT_EQ(TestCircuit(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Marked(i)) << i;
    }
    EXPECT_FALSE(Marked(6));

    track->GetChild(2)->SetEulerAngles({0, 0, 0});
    Run(1);
    ASSERT_EQ(TestCircuit(), 0);
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(3)) << "beyond the break";
}

// The lower piece of a crossing hangs under the upper piece.
TEST_F(CompletionWalkTest, ClearsTheMarkOfANestedLowerPiece) {
    Ring();
    engine::GameObject* upper = Piece("StraightFlat", -2, 0, 90);
    engine::GameObject* lower = Piece("StraightFlat", 0, 2, STRAIGHT_NS, 0.3f, upper->transform());
    // The lower piece stands where the ring's turn (0, 2) was.
    engine::Destroy(track->GetChild(1)->gameObject());
    Run(1);
    ASSERT_EQ(TestCircuit(), 0);
    auto* lowerMark = lower->GetComponent<RotateTrack>();
    EXPECT_TRUE(lowerMark->trackUsedInLoop) << "walked up the open chain";

    lower->transform()->SetEulerAngles({0, 90, 0});
    Run(1);
    ASSERT_EQ(TestCircuit(), 0);
    EXPECT_FALSE(lowerMark->trackUsedInLoop);
}

TEST_F(CompletionWalkTest, FirstHopNeverEndsTheWalk) {
    Station();
    Run(1);
    auto* car = engine::Instantiate(scenes::CarTemplate(1), Vector3::zero(),
                                    engine::Quaternion::identity(), cars)
                    ->GetComponent<VehicleMovement>();
    EXPECT_EQ(car->IsTrackComplete(), 0);
    EXPECT_FALSE(car->checkingTrack);
}

TEST_F(CompletionWalkTest, NoTrackGivesZero) {
    engine::Destroy(track->gameObject());
    Run(1);
    EXPECT_EQ(TestCircuit(), 0);
}

// Track: piece 0 carries a crossing's lower piece, so the piece list runs one
// ahead of the child positions from piece 1 on.
TEST_F(CompletionWalkTest, SpawnerPieceIsFoundByObjectPastACrossing) {
    engine::GameObject* upper = Piece("StraightFlat", 0, 0, 0);
    Piece("StraightFlat", 0, 0, 90, 1.3f, upper->transform());
    engine::GameObject* spawner = Piece("StraightFlat", 4, 0, 0);
    Piece("StraightFlat", 4, 2, 0);
    Run(1);
    VehicleMovement* car = PlaceTrain(1, "CrashCourse", 1);
    Run(1);
    EXPECT_EQ(car->GetLastTrackXform(), spawner);
    EXPECT_FALSE(car->driveMotion) << "a crash-course car waits for its tap";
    EXPECT_NEAR(car->transform()->position().z, 0.0f, 0.05f) << "middle of its start piece";
    EXPECT_NEAR(car->transform()->position().x, 4.0f, 1e-4f);
}

TEST_F(CompletionWalkTest, SpawnIndexOutsideTheTrackLeavesTheCarStill) {
    StraightLine(2);
    Run(1);
    VehicleMovement* car = PlaceTrain(1, "Standard", 7);
    Run(30);
    EXPECT_EQ(car->GetLastTrackXform(), nullptr);
    EXPECT_EQ(car->transform()->position(), Vector3::zero());
}

}  // namespace
}  // namespace loopvard
