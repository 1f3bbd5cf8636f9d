/*
 * Checks the track piece shapes: where each kind's curve starts and ends, how the turn bends, and
 * how a local point is placed in the world. FindPieceKind supplies the control points and
 * PlacePiecePoint applies yaw and origin, the two steps other level code combines to find a
 * piece's ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/PieceGeometry.h"

namespace loopvard {
namespace {

using engine::Vector3;

// The order of the ends matters: the flat straight starts at z = 1, while the hills start low at z
// = -1 and climb towards z = 1.
struct KindCase {
    const char* type;
    bool straight;
    Vector3 start;
    Vector3 end;
};

// The ends every layout relies on, at yaw 0 and relative to the piece's origin.
const KindCase KIND_CASES[] = {
    {"StraightFlat", true, {0, 0.2f, 1}, {0, 0.2f, -1}},
    {"TurnFlat", false, {-1, 0.2f, 0}, {0, 0.2f, 1}},
    {"Hill1m", true, {0, 0.2f, -1}, {0, 1.2f, 1}},
    {"Hill2m", true, {0, 0.2f, -1}, {0, 2.2f, 1}},
    {"Hill3m", true, {0, 0.2f, -1}, {0, 3.2f, 1}},
    {"Hill4m", true, {0, 0.2f, -1}, {0, 4.2f, 1}},
};

TEST(PieceGeometryTest, EveryKindHasItsEndsOnTheCellEdges) {
    for (const KindCase& c : KIND_CASES) {
        SCOPED_TRACE(c.type);
        const PieceKind* kind = FindPieceKind(c.type);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->straight, c.straight);
        // The first and last of the four control points are the ends of the curve; the two between
        // only shape it.
        EXPECT_LT(Vector3::Distance(kind->controlPoints[0], c.start), 1e-6f);
        EXPECT_LT(Vector3::Distance(kind->controlPoints[3], c.end), 1e-6f);
    }
}

TEST(PieceGeometryTest, UnknownKindsAreRefused) {
    // Hills stop at 4 m, and names must match in case as well.
    EXPECT_EQ(FindPieceKind("Hill5m"), nullptr);
    EXPECT_EQ(FindPieceKind(""), nullptr);
    EXPECT_EQ(FindPieceKind("straightflat"), nullptr);
}

TEST(PieceGeometryTest, TurnHandlesFollowAQuarterCircleAboutTheCellCorner) {
    const PieceKind* turn = FindPieceKind("TurnFlat");
    ASSERT_NE(turn, nullptr);
    // The midpoint of the cubic lies on the circle of radius 1 about (-1, 0, 1).
    const Vector3* p = turn->controlPoints.data();
    // A cubic Bezier curve at t = 0.5 weighs its points 1, 3, 3, 1 over 8, hence the factor 0.125.
    // Height is dropped below, as the circle lies in the ground plane.
    const Vector3 mid = (p[0] + p[1] * 3.0f + p[2] * 3.0f + p[3]) * 0.125f;
    const float radius = Vector3::Distance(Vector3{mid.x, 0, mid.z}, Vector3{-1, 0, 1});
    EXPECT_NEAR(radius, 1.0f, 2e-4f);
}

struct PlaceCase {
    float yaw;
    Vector3 local;
    Vector3 expected;
};

// At yaw 90 the local point (0, 0.2, 1) turns to (1, 0.2, 0), and adding the origin (2, 1.3, -4)
// gives (3, 1.5, -4). Yaw -90 must land where 270 does.
TEST(PieceGeometryTest, YawNinetyCarriesForwardOntoRight) {
    const Vector3 origin{2, 1.3f, -4};
    const PlaceCase cases[] = {
        {0, {0, 0.2f, 1}, {2, 1.5f, -3}},   {90, {0, 0.2f, 1}, {3, 1.5f, -4}},
        {180, {0, 0.2f, 1}, {2, 1.5f, -5}}, {270, {0, 0.2f, 1}, {1, 1.5f, -4}},
        {90, {-1, 0.2f, 0}, {2, 1.5f, -3}}, {-90, {0, 0.2f, 1}, {1, 1.5f, -4}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.yaw));
        const Vector3 placed = PlacePiecePoint(c.local, origin, c.yaw);
        EXPECT_LT(Vector3::Distance(placed, c.expected), 1e-5f);
    }
}

}  // namespace
}  // namespace loopvard
