/*
 * Drives guests through MiniPark with scripted draws and checks where they go, how long they wait
 * and how they move. GetNewTarget turns a draw into a destination, with other odds while the
 * circuit is complete, and draws again if the guest was just there. A walking guest passes the
 * entrance and two stops before it heads for a new destination. A test must set random->units
 * before the frame that draws, or the choice falls to the seeded stream.
 */
#include <algorithm>
#include <map>
#include <string>

#include "park/ParkFixture.h"
#include "scenes/ParkGuests.h"

namespace loopvard::test {
namespace {

using engine::GameObject;
using engine::Vector3;

class ParkLifeGuests : public MiniPark {
protected:
    // A walking guest already bound for a destination's entrance and standing on it.
    GuestMovement* GuestAtEntranceOf(int destination) {
        // Scripted before the guest exists, because its first frame uses this draw to choose the
        // destination. There is no earlier destination to avoid, so one value is enough.
        random->units = {UnitFor(destination)};
        GuestMovement* g = Guest(Around(destination, 4));
        Run(1);
        return g;
    }
    // A draw in [0, 1] that picks destination i while the circuit is open.
    static double UnitFor(int i) {
        // In the order of DESTINATIONS, each value well inside its band: index 4 gives 0.5,
        // between 0.45 and 0.6, which is AttractionA.
        static constexpr double UNITS[] = {0.05, 0.2, 0.3, 0.9, 0.5, 0.7};
        return UNITS[i];
    }
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) {
                return true;
            }
            Run(1);
        }
        // Asked once more, so that a condition met in the very last frame still counts.
        return done();
    }
};

// One expected choice. trackComplete is 0 for an open circuit, 1 for a complete one and 2 for a
// failed one, which draws like an open one. Many rows come in pairs, just below and just above the
// edge of a band.
struct Threshold {
    int trackComplete;
    double unit;  // the draw's share of its range
    const char* destination;
    const char* moveType;
};

TEST_F(ParkLifeGuests, DestinationFollowsTheDrawAndTheCircuit) {
    const Threshold table[] = {
        {0, 0.05, "ShopA", ""},
        {0, 0.099, "ShopA", ""},
        {0, 0.101, "ShopB", ""},
        {0, 0.249, "ShopB", ""},
        {0, 0.251, "DeadEnd1", ""},
        {0, 0.449, "DeadEnd1", ""},
        {0, 0.451, "AttractionA", ""},
        {0, 0.599, "AttractionA", ""},
        {0, 0.601, "AttractionB", ""},
        {0, 0.799, "AttractionB", ""},
        {0, 0.801, "DeadEnd2", ""},
        {0, 1.0, "DeadEnd2", ""},
        {2, 1.0, "DeadEnd2", ""},
        {1, 0.1, "DeadEnd1", ""},
        {1, 0.25, "DeadEnd2", ""},  // r = 1 exactly
        {1, 0.2501, "RollerCoaster", "Run"},
        {1, 1.0, "RollerCoaster", "Run"},
    };
    for (const Threshold& t : table) {
        session->trackComplete = t.trackComplete;
        random->units = {t.unit};
        // An empty last destination matches none of the names, so no redraw asks for a second
        // value.
        const GuestData data = waypoints->GetNewTarget("");
        EXPECT_EQ(data.attractionToVisit, t.destination) << t.trackComplete << " " << t.unit;
        EXPECT_EQ(data.moveType, t.moveType) << t.unit;
        // As a std::string the name is compared by its text; two plain character pointers would be
        // compared by address.
        const std::string name = t.destination;
        const auto at = std::find(std::begin(DESTINATIONS), std::end(DESTINATIONS), name);
        const Vector3 expected = name == "RollerCoaster"
                                     ? Gathering()
                                     : Around(static_cast<int>(at - std::begin(DESTINATIONS)), 4);
        EXPECT_LT(Vector3::Distance(data.target, expected), 1e-4f) << name;
    }
}

TEST_F(ParkLifeGuests, NoDestinationTwiceInARow) {
    for (int complete : {0, 1}) {
        session->trackComplete = complete;
        std::map<std::string, int> seen;
        std::string last;
        // Nothing is scripted here, so the draws come from the seeded stream and the counts repeat
        // from run to run.
        for (int i = 0; i < 3000; ++i) {
            const GuestData data = waypoints->GetNewTarget(last);
            ASSERT_NE(data.attractionToVisit, last);
            ++seen[data.attractionToVisit];
            last = data.attractionToVisit;
        }
        // The coaster only while the circuit is complete, and then most often.
        EXPECT_EQ(seen.count("RollerCoaster"), static_cast<std::size_t>(complete));
        if (complete == 1) {
            // No destination follows itself, so the coaster can come up at most 1500 times in
            // 3000.
            EXPECT_GT(seen["RollerCoaster"], 1000);
        }
    }
    // A redraw walks, whatever the draw after it.
    session->trackComplete = 0;
    random->units = {0.05, 0.5};
    // 0.05 is ShopA, which was just visited, so 0.5 is drawn next and gives AttractionA. As a
    // first draw the same value would leave moveType empty.
    const GuestData redrawn = waypoints->GetNewTarget("ShopA");
    EXPECT_EQ(redrawn.attractionToVisit, "AttractionA");
    EXPECT_EQ(redrawn.moveType, "Walk");
}

TEST_F(ParkLifeGuests, LooksShowOneBodyAndOneHair) {
    GuestMovement* g = GuestAtEntranceOf(0);
    int bodies = 0;
    int hair = 0;
    // Guest() makes two bodies and three heads of hair, all active; the first frame has to leave
    // one of each.
    for (engine::Transform* part : g->transform()->Find("Guest")->children()) {
        if (part->gameObject()->activeSelf()) {
            bodies += NameStartsWith(part->gameObject(), "Body") ? 1 : 0;
            hair += NameStartsWith(part->gameObject(), "Hair") ? 1 : 0;
        }
    }
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(hair, 1);
    EXPECT_TRUE(g->walkingGuest);
    EXPECT_FALSE(g->agent->updateRotation);
    // Priority 0 stays free for the walker in ParkLifeScene, to which guests must give way.
    EXPECT_GE(g->agent->avoidancePriority, 1);
    EXPECT_LE(g->agent->avoidancePriority, 98);
}

TEST_F(ParkLifeGuests, WaitsAtEachStopOnlyOnceThere) {
    GuestMovement* g = GuestAtEntranceOf(4);
    EXPECT_EQ(g->lastAttractionVisited, "AttractionA");
    // The guest already stands at the entrance, so this frame sends it on to the first stop, whose
    // name, 1.5, is the wait in seconds.
    Run(1);
    ASSERT_EQ(g->targetType, "Midpoint1");
    EXPECT_FLOAT_EQ(g->waitTimer, 1.5f);
    EXPECT_FLOAT_EQ(g->agent->radius, 0.01f);
    float waited = 0.0f;
    float previous = g->waitTimer;
    bool countedAway = false;
    // RunUntil asks once a frame, so every drop of the timer is seen. Drops count only while the
    // target is Midpoint1; otherwise the change from the first stop's timer to the second's 0.5
    // could pass for waiting.
    RunUntil(20, [&] {
        if (g->targetType == "Midpoint1" && g->waitTimer < previous) {
            waited += previous - g->waitTimer;
            countedAway =
                countedAway || Vector3::Distance(g->transform()->position(), g->target) >= 0.25f;
        }
        previous = g->waitTimer;
        return g->targetType != "Midpoint1";
    });
    EXPECT_FALSE(countedAway);
    // The frame that moves the guest on is not counted, hence the room of two frames.
    EXPECT_NEAR(waited, 1.5f, 2 * FRAME);
    ASSERT_EQ(g->targetType, "Midpoint2");
    // A stop whose name is no number holds a guest half a second.
    EXPECT_FLOAT_EQ(g->waitTimer, 0.5f);
    // Kept ready for the moment the guest is done with AttractionA and draws again.
    random->units = {0.05};
    ASSERT_TRUE(RunUntil(20, [&] { return g->targetType == "Enter"; }));
    EXPECT_EQ(g->lastAttractionVisited, "ShopA");
    EXPECT_FLOAT_EQ(g->agent->radius, 0.2f);
    // It faces the way it walks.
    Run(30);
    Vector3 heading = g->agent->velocity();
    // Only the direction over the ground matters; 0.99 allows about 8 degrees between facing and
    // walking.
    heading.y = 0;
    EXPECT_GT(Vector3::Dot(g->transform()->forward(), heading.normalized()), 0.99f);
}

TEST_F(ParkLifeGuests, OpeningAndClosingTheCoasterSendsEveryoneOnAtOnce) {
    GuestMovement* g = GuestAtEntranceOf(4);
    Run(60);
    ASSERT_EQ(g->targetType, "Midpoint1");
    session->trackComplete = 1;
    random->units = {0.9};  // 3.6 of [0, 4]
    Run(1);
    EXPECT_TRUE(g->rollerCoasterOpen);
    EXPECT_EQ(g->targetType, "Enter");
    EXPECT_EQ(g->lastAttractionVisited, "RollerCoaster");
    EXPECT_FLOAT_EQ(g->agent->speed, GuestMovement::runSpeed);
    // A failed circuit keeps the coaster open.
    session->trackComplete = 2;
    // GetNewTarget treats 2 like an open circuit, yet a guest already bound for the coaster must
    // not be sent elsewhere. Only the return to 0 below does that.
    Run(1);
    EXPECT_TRUE(g->rollerCoasterOpen);
    EXPECT_EQ(g->lastAttractionVisited, "RollerCoaster");
    session->trackComplete = 0;
    random->units = {0.5};
    Run(1);
    EXPECT_FALSE(g->rollerCoasterOpen);
    EXPECT_EQ(g->lastAttractionVisited, "AttractionA");
    EXPECT_FLOAT_EQ(g->agent->speed, GuestMovement::walkSpeed);
}

// The circuit closes in the very frame in which a guest leaves the coaster
// through a dead end: its next destination is given while its agent is off,
// and it must still walk there once the agent is back.
TEST_F(ParkLifeGuests, DeadEndJumpInTheFrameTheCircuitClosesStillWalksOn) {
    GuestMovement* g = Guest(Gathering());
    // Lets the guest make its own first choice now, so that it cannot overwrite the state forced
    // below.
    Run(1);
    // Arrived at the coaster, in the frame the circuit breaks.
    g->transform()->SetPosition(Gathering());
    g->target = Gathering();
    g->targetType = "Enter";
    g->lastAttractionVisited = "RollerCoaster";
    g->rollerCoasterOpen = true;
    session->trackComplete = 0;
    random->units = {0.9, 0.5};  // DeadEnd2, then AttractionA
    // Both draws are used in this one frame: arriving at the coaster jumps the guest to DeadEnd2,
    // and the closed circuit then asks for another destination.
    Run(1);
    EXPECT_FALSE(g->rollerCoasterOpen);
    EXPECT_EQ(g->lastAttractionVisited, "AttractionA");
    EXPECT_EQ(g->targetType, "Enter");
    EXPECT_FALSE(g->agent->enabled());
    // Index 3 is DeadEnd2 and radius 7 its exit: the jump has happened, though the destination is
    // already AttractionA.
    EXPECT_LT(Vector3::Distance(g->transform()->position(), Around(3, 7)), 0.01f);
    Run(1);
    EXPECT_TRUE(g->agent->enabled());
    EXPECT_TRUE(RunUntil(
        20, [&] { return Vector3::Distance(g->transform()->position(), Around(4, 4)) < 0.25f; }));
}

TEST_F(ParkLifeGuests, LeavingTheCoasterReappearsAtADeadEndAndMovesOnNextFrame) {
    session->trackComplete = 1;
    // On the complete circuit 1.0 is 4 of [0, 4], the coaster, while 0.05 is 0.2, a dead end.
    random->units = {0.05, 1.0};
    GuestMovement* g = Guest(Around(0, 4));
    Run(2);
    random->units = {0.0};  // DeadEnd1
    ASSERT_TRUE(RunUntil(30, [&] { return g->lastAttractionVisited == "DeadEnd1"; }));
    EXPECT_EQ(g->targetType, "Exit");
    EXPECT_LT(Vector3::Distance(g->transform()->position(), Around(2, 7)), 0.01f);
    EXPECT_FALSE(g->agent->enabled());
    random->units = {0.1};  // 0.4 of [0, 4]: DeadEnd1 again is redrawn
    // The script is empty after the repeated DeadEnd1, so the redraw comes from the seeded stream.
    // The checks can therefore only say where the guest does not go.
    Run(1);
    EXPECT_TRUE(g->agent->enabled());
    EXPECT_EQ(g->targetType, "Enter");
    EXPECT_NE(g->lastAttractionVisited, "DeadEnd1");
}

TEST_F(ParkLifeGuests, SeatedGuestOnlySits) {
    const engine::Recipe vehicle = [] {
        GameObject* log = GameObject::Create("LogRideVehicle");
        scenes::AddSeatedGuest(log->transform(), {0, 0.1f, 0});
        return log;
    };
    GameObject* log = engine::Instantiate(vehicle, {3, 2, 3}, engine::Quaternion::identity());
    Run(30);
    GuestMovement* g = log->GetComponentInChildren<GuestMovement>();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->walkingGuest);
    EXPECT_FALSE(g->agent->enabled());
    EXPECT_FALSE(g->agent->isOnNavMesh());
    EXPECT_TRUE(g->animator->GetBool("Sitting"));
    EXPECT_TRUE(g->animator->GetCurrentAnimatorStateInfo().IsName("Sit"));
    // The vehicle's height of 2 plus the seat's 0.1 gives 2.1, unchanged after thirty frames.
    EXPECT_LT(Vector3::Distance(g->transform()->position(), {3, 2.1f, 3}), 1e-4f);
}

}  // namespace
}  // namespace loopvard::test
