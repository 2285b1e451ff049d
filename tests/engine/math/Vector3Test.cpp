/*
 * Fixes the conventions of the vector types: a left-handed cross product, angles in degrees, and a
 * zero result where a direction cannot be had. It also checks which interpolations clamp at the
 * target and which run past it. Plain results use the tolerant == of the vectors, and those with
 * more rounding go through VectorNear.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {
using test::VectorNear;

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    // Swapping the operands flips the sign, so up before right points back.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
}

TEST(Vector3, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.f);
    // The second vector is 5 long to show that lengths do not affect the angle.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 1), Vector3(5, 0, 0)), 45.f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::forward, Vector3::forward * 3.f), 0.f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::forward), 0.f);
}

TEST(Vector3, SignedAngleIsPositiveForATurnToTheRightAboutUp) {
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.f);
    // The axis decides the sign: the same turn seen about down instead of up is negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.f);
}

TEST(Vector3, NormalizedOfATinyVectorIsZero) {
    // A length of 1e-6 is too short to give a dependable direction, so the result is zero rather
    // than a unit vector blown up from rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_TRUE(VectorNear(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f), 1e-6f));
    Vector3 v(0, 0, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::zero);
}

TEST(Vector3, EqualityToleratesRoundingButNotMillimetres) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000001f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1.001f, 2, 3));
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // The length of the target vector must cancel out: the dot product 8 over the squared length 4
    // is 2, and 2 * (0, 2, 0) gives (0, 4, 0).
    EXPECT_TRUE(VectorNear(Vector3::Project(v, Vector3::up * 2.f), Vector3(0, 4, 0)));
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3, 0, 5)));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    // Only the part along the normal is reversed, so y goes from -1 to 1 while x stays.
    EXPECT_TRUE(VectorNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
}

TEST(Vector3, MoveTowardsAndLerpStopAtTheTarget) {
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3.f), Vector3(3, 0, 0)));
    // The step of 3 is longer than the distance of 1, so the move ends on the target instead of
    // passing it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3.f), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 2.f), Vector3::one);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.f), Vector3(2, 2, 2));
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2.f), Vector3(0, 0, 2)));
}

TEST(Vector3, SlerpTurnsDirectionsAndInterpolatesLength) {
    // Direction and length are blended apart: 45 degrees between the axes, and a length of (1 + 3)
    // / 2 = 2.
    EXPECT_TRUE(VectorNear(Vector3::Slerp(Vector3::forward, Vector3::right * 3.f, 0.5f),
                           Vector3(1, 0, 1).normalized() * 2.f));
    EXPECT_TRUE(VectorNear(Vector3::Slerp(Vector3::forward, Vector3::right, 1.5f), Vector3::right));
    // Opposite directions do not say which way to turn, so only the length and the right angle to
    // the start are checked.
    const Vector3 halfway = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(halfway.magnitude(), 1.f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::forward), 0.f, 1e-5f);
}

TEST(Vector2, ConvertsToAndFromVector3) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    // Here a turn from right to up counts as positive, with no axis argument to set the sign.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right, Vector2::left), 180.f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(0, 0), Vector2(3, 4)), 5.f);
}

}  // namespace
}  // namespace engine
