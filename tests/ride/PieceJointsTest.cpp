/*
 * Checks that the joints of a piece are the world positions of its first and last curve points,
 * and stay so while the piece, its parents or a point move. The follow test changes one level of
 * the hierarchy after another and asks the same PieceJoints object each time, so a position kept
 * from an earlier call would show.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ride/PieceJoints.h"

namespace loopvard {
namespace {

using engine::Vector3;

// Compares with a small tolerance, since a turn by 90 degrees leaves rounding errors in the
// coordinates.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// A piece under "Track" with its four curve points along x.
class PieceJointsTest : public ::testing::Test {
protected:
    PieceJointsTest() {
        track = engine::GameObject::Create("Track")->transform();
        piece = engine::GameObject::Create("Piece", track)->transform();
        points = engine::GameObject::Create("CurvePoints", piece)->transform();
        const char* names[4] = {"P0", "P1", "P2", "P3"};
        // The points lie at x = -1, -1/3, 1/3 and 1, all at height 0.2.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject::Create(names[i], points)
                ->transform()
                ->SetLocalPosition({-1.0f + 2.0f * static_cast<float>(i) / 3.0f, 0.2f, 0});
        }
    }
    // As a member the engine exists before the constructor body creates the first object.
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    engine::Transform* track = nullptr;
    engine::Transform* piece = nullptr;
    engine::Transform* points = nullptr;
};

TEST_F(PieceJointsTest, TheTwoEndsInWorldSpaceStartFirst) {
    piece->SetPosition({4, 0.3f, 2});
    PieceJoints joints(points);
    ASSERT_EQ(joints.joints().size(), 2u);
    EXPECT_TRUE(joints.joints()[0].start);
    EXPECT_FALSE(joints.joints()[1].start);
    // 4 - 1 = 3 and 0.3 + 0.2 = 0.5.
    ExpectNear(joints.joints()[0].position, {3, 0.5f, 2});
    ExpectNear(joints.joints()[1].position, {5, 0.5f, 2});
}

TEST_F(PieceJointsTest, FollowThePieceWhenItOrAnythingAboveItMoves) {
    PieceJoints joints(points);
    ExpectNear(joints.joints()[0].position, {-1, 0.2f, 0});

    piece->SetEulerAngles({0, 90, 0});  // yaw 90 carries -x onto +z
    ExpectNear(joints.joints()[0].position, {0, 0.2f, 1});

    track->SetPosition({0, 1, 0});
    ExpectNear(joints.joints()[0].position, {0, 1.2f, 1});

    // A lower piece of a crossing hangs under another piece.
    engine::Transform* upper = engine::GameObject::Create("Upper", track)->transform();
    upper->SetLocalPosition({10, 0, 0});
    // Passing false keeps the local pose, so yaw 90 remains and carries the end at x = 1 to z =
    // -1, now ten units along x.
    piece->SetParent(upper, false);
    ExpectNear(joints.joints()[1].position, {10, 1.2f, -1});

    // Moving the end point alone must show as well: 1 + 0.7 = 1.7.
    points->GetChild(3)->SetLocalPosition({1, 0.7f, 0});
    ExpectNear(joints.joints()[1].position, {10, 1.7f, -1});
}

TEST(PieceJointsNone, NoCurvePointsGiveNoJoints) {
    PieceJoints joints(nullptr);
    EXPECT_TRUE(joints.joints().empty());
}

}  // namespace
}  // namespace loopvard
