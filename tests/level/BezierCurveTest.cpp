/*
 * Checks a track piece's cubic curve: its points, derivatives, lengths and the search from a
 * distance back to a parameter. Control points come from the table of piece kinds, so the tests
 * also pin the shapes the game uses. The straight gives exact answers and the quarter turn is held
 * to pi / 2. On the hills, where no simple length is at hand, one method's result is fed back into
 * another and the two must agree.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "level/BezierCurve.h"
#include "level/PieceGeometry.h"

namespace loopvard {
namespace {

using engine::Vector3;

void SetPolygon(BezierCurve& curve, const std::array<Vector3, 4>& p) {
    curve.A = p[0];
    curve.B = p[1];
    curve.C = p[2];
    curve.D = p[3];
}

void SetKind(BezierCurve& curve, const char* type) {
    // The result is dereferenced without a check, so `type` must name a kind that the piece table
    // holds.
    SetPolygon(curve, FindPieceKind(type)->controlPoints);
}

TEST(BezierCurveTest, StraightPieceIsTwoUnitsLongAndEvenlyParameterised) {
    BezierCurve curve;
    SetKind(curve, "StraightFlat");
    EXPECT_NEAR(curve.GetLengthSimpsons(0, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(curve.GetLengthNaive(0, 1), 2.0f, 1e-5f);
    // Speed is constant along this piece, so 0.5 of 2 units is t = 0.25.
    EXPECT_NEAR(curve.FindTValue(0.5f, 2.0f), 0.25f, 1e-5f);
    EXPECT_LT(Vector3::Distance(curve.DeCasteljausAlgorithm(0.5f), {0, 0.2f, 0}), 1e-6f);
}

TEST(BezierCurveTest, TurnPieceIsAQuarterCircle) {
    BezierCurve curve;
    SetKind(curve, "TurnFlat");
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    EXPECT_NEAR(curve.GetLengthSimpsons(0, 1), quarter, 1e-3f);
    // The polyline cuts the corners, so it falls short of the true length.
    EXPECT_LT(curve.GetLengthNaive(0, 1), curve.GetLengthSimpsons(0, 1));
    EXPECT_NEAR(curve.GetLengthNaive(0, 1), quarter, 5e-3f);
}

TEST(BezierCurveTest, DerivativeFormsAgree) {
    BezierCurve curve;
    SetKind(curve, "Hill3m");
    // Both forms are polynomials in t, so they must also agree beyond the ends, where t is below 0
    // or above 1.
    for (float t : {-0.5f, 0.0f, 0.3f, 0.5f, 0.9f, 1.0f, 1.5f}) {
        SCOPED_TRACE(t);
        const Vector3 bernstein = curve.BezierDerivative(t);
        const Vector3 power = curve.DeCasteljausAlgorithmDerivative(t);
        EXPECT_LT(Vector3::Distance(bernstein, power), 1e-4f);
        EXPECT_NEAR(curve.GetArcLengthIntegrand(t), power.magnitude(), 1e-6f);
    }
}

TEST(BezierCurveTest, PointsExtrapolateOutsideTheUnitInterval) {
    BezierCurve curve;
    SetKind(curve, "StraightFlat");
    EXPECT_LT(Vector3::Distance(curve.DeCasteljausAlgorithm(0), {0, 0.2f, 1}), 1e-6f);
    EXPECT_LT(Vector3::Distance(curve.DeCasteljausAlgorithm(1), {0, 0.2f, -1}), 1e-6f);
    // Here z = 1 - 2t, so t = 1.5 gives -2, half a piece past the end.
    EXPECT_LT(Vector3::Distance(curve.DeCasteljausAlgorithm(1.5f), {0, 0.2f, -2}), 1e-5f);
}

TEST(BezierCurveTest, SimpsonWithOneSegmentUsesOnlyTheEnds) {
    BezierCurve curve;
    SetKind(curve, "Hill2m");
    curve.numberOfSegments = 1;
    const float ends = curve.GetArcLengthIntegrand(0) + curve.GetArcLengthIntegrand(1);
    // With one segment the step is 1 and no inner samples exist, which leaves step / 3 times the
    // two end speeds.
    EXPECT_FLOAT_EQ(curve.GetLengthSimpsons(0, 1), ends / 3.0f);
    // No segments means no chords to add, and the length must be exactly zero.
    curve.numberOfSegments = 0;
    EXPECT_EQ(curve.GetLengthNaive(0, 1), 0.0f);
}

TEST(BezierCurveTest, NewtonInversionFindsTheDistanceOnAHill) {
    for (const char* type : {"Hill1m", "Hill4m", "TurnFlat"}) {
        SCOPED_TRACE(type);
        BezierCurve curve;
        SetKind(curve, type);
        const float length = curve.GetLengthSimpsons(0, 1);
        EXPECT_EQ(curve.FindTValue(0.0f, length), 0.0f);
        EXPECT_NEAR(curve.FindTValue(length, length), 1.0f, 0.005f);
        for (float fraction : {0.2f, 0.5f, 0.8f}) {
            const float d = fraction * length;
            const float t = curve.FindTValue(d, length);
            // Within one Newton step of the stop rule, in distance along the curve.
            EXPECT_NEAR(curve.GetLengthSimpsons(0, t), d, 0.005f * length);
        }
    }
}

TEST(BezierCurveTest, NewtonInversionIsUnclamped) {
    BezierCurve curve;
    SetKind(curve, "StraightFlat");
    // 3 / 2 = 1.5 and -1 / 2 = -0.5: distances off the piece give parameters off the piece.
    EXPECT_NEAR(curve.FindTValue(3.0f, 2.0f), 1.5f, 1e-4f);
    EXPECT_NEAR(curve.FindTValue(-1.0f, 2.0f), -0.5f, 1e-4f);
}

}  // namespace
}  // namespace loopvard
