/*
 * Pins down the rotation conventions of the quaternion type and its behaviour on awkward input.
 * The Euler tests fix the sign of each axis and the order in which the axes apply, and the later
 * tests then use Quaternion::Euler as the yardstick for look rotations, interpolation and
 * stepping. Rotations are mostly compared by their effect on vectors or through SameRotation,
 * because a quaternion and its negation turn vectors alike. Component or exact comparisons are
 * kept for results that must match without rounding.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {
using test::AnglesNear;
using test::SameRotation;
using test::VectorNear;

TEST(QuaternionEuler, PositivePitchLooksDown) {
    // Forward (0, 0, 1) tips to y = -sin(30 degrees) = -0.5 and z = cos(30 degrees), about 0.866.
    const Vector3 look = Quaternion::Euler(30, 0, 0) * Vector3::forward;
    EXPECT_TRUE(VectorNear(look, Vector3(0, -0.5f, 0.8660254f)));
}

TEST(QuaternionEuler, PositiveYawTurnsRight) {
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right));
    // A second axis is needed, since forward going to right alone would leave the roll about the
    // new direction open.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 90, 0) * Vector3::right, Vector3::back));
}

TEST(QuaternionEuler, PositiveRollTurnsRightIntoUp) {
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up));
    EXPECT_TRUE(VectorNear(Quaternion::Euler(0, 0, 90) * Vector3::up, Vector3::left));
}

TEST(QuaternionEuler, AppliesRollThenPitchThenYaw) {
    // Pitch before yaw: looking down 30 degrees, then turned to the right.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(30, 90, 0) * Vector3::forward, Vector3(0.8660254f, -0.5f, 0)));
    // Roll before pitch: right rolls to up, which the pitch tips forward.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::forward));
    // The rightmost factor acts first, so this product spells out roll about forward, then pitch
    // about right, then yaw about up.
    const Quaternion composed = Quaternion::AngleAxis(-70, Vector3::up) * Quaternion::AngleAxis(25, Vector3::right) *
                                Quaternion::AngleAxis(140, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -70, 140), composed));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(25, -70, 140)), composed));
}

TEST(QuaternionEuler, EulerAnglesReproduceTheRotation) {
    struct Case {
        Vector3 euler;
        Vector3 expected;  // the triple eulerAngles reports, each in [0, 360)
    };
    // Negative angles come back with 360 added, as -30 becomes 330. A pitch past the pole comes
    // back as an equal triple with a smaller pitch: 120 is reported as 60 with yaw and roll turned
    // by 180. At the poles roll comes back as 0: looking down, yaw 30 and roll 20 give 30 - 20 =
    // 10, and looking up they give 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},          {{30, 0, 0}, {30, 0, 0}},          {{-30, 0, 0}, {330, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},        {{0, -90, 0}, {0, 270, 0}},        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 45}, {0, 0, 45}},        {{10, 20, 30}, {10, 20, 30}},      {{-30, -45, -60}, {330, 315, 300}},
        {{45, 135, -60}, {45, 135, 300}}, {{89, 10, 20}, {89, 10, 20}},     {{-89.5f, 350, 5}, {270.5f, 350, 5}},
        {{120, 0, 0}, {60, 180, 180}},   {{0, 720, 0}, {0, 0, 0}},          {{10, 370, -370}, {10, 10, 350}},
        // Straight up or down, yaw and roll turn about the same axis; roll is folded into yaw.
        {{90, 30, 0}, {90, 30, 0}},      {{90, 30, 20}, {90, 10, 0}},       {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 angles = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.f);
            // The upper bound is strict because a tiny negative angle with 360 added can round to
            // exactly 360 in float.
            EXPECT_LT(angles[i], 360.f);
        }
        EXPECT_TRUE(AnglesNear(angles, c.expected));
        // The reported triple may differ from the one put in, but it must still build the same
        // rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q));
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTripOverAGridIncludingThePoles) {
    // The steps are whole numbers that float holds exactly, so the loops meet the poles at -90 and
    // 90 and include the end at 180. That makes 25 * 9 * 7 = 1575 rotations.
    for (float pitch = -180.f; pitch <= 180.f; pitch += 15.f)
        for (float yaw = -180.f; yaw <= 180.f; yaw += 45.f)
            for (float roll = -180.f; roll <= 180.f; roll += 60.f) {
                const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                // Only the rotation is compared, since several triples can describe it and the one
                // returned need not be the one given.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q))
                    << "Euler(" << pitch << ", " << yaw << ", " << roll << ")";
            }
}

TEST(QuaternionLookRotation, PointsForwardAlongTheDirectionWithUpKeptUp) {
    // The last direction is almost straight up, where the sideways axis has to come from a very
    // small horizontal part.
    const Vector3 directions[] = {Vector3::forward, Vector3::back,   Vector3::right,       Vector3::left,
                                  {1, 1, 1},        {0, -1, 1},      {-3, 0.5f, -2},       {0.001f, 1, 0}};
    for (const Vector3& direction : directions) {
        SCOPED_TRACE(testing::Message() << "(" << direction.x << ", " << direction.y << ", " << direction.z << ")");
        const Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(VectorNear(q * Vector3::forward, direction.normalized()));
        EXPECT_NEAR((q * Vector3::right).y, 0.f, 1e-5f);  // no roll
        // A level right axis would also fit a view turned upside down; this rules that out.
        EXPECT_GE((q * Vector3::up).y, 0.f);
    }
}

TEST(QuaternionLookRotation, MatchesTheEulerConventions) {
    // The direction drops as much as it runs forward, which is a pitch of 45 degrees, positive
    // because it looks down.
    EXPECT_TRUE(AnglesNear(Quaternion::LookRotation(Vector3(0, -1, 1)).eulerAngles(), {45, 0, 0}));
    EXPECT_TRUE(AnglesNear(Quaternion::LookRotation(Vector3::right).eulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(AnglesNear(Quaternion::LookRotation(Vector3::back).eulerAngles(), {0, 180, 0}));
    // The up hint is already at a right angle to forward, so it must become the up axis unchanged,
    // which rolls the view by a quarter turn.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right));
}

TEST(QuaternionLookRotation, DegenerateInputsStillGiveValidRotations) {
    // A zero vector has no direction to look along, so the result falls back to no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Looking along the up hint leaves the roll undetermined, so only the forward axis is checked
    // here. The same goes for a zero up hint below.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::left, Vector3::zero) * Vector3::forward, Vector3::left));
}

TEST(QuaternionFromToRotation, TurnsFromOntoTo) {
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 90, 0)));
    // Opposite vectors have a zero cross product and many possible axes, and the last two pairs
    // are so nearly opposite that the cross product is tiny. Some inputs are not of unit length
    // either.
    const Vector3 pairs[][2] = {{Vector3::forward, Vector3::back}, {Vector3::up, Vector3::down},
                                {Vector3::right, Vector3::left},   {{1, 2, 3}, {-2, 0.5f, 1}},
                                {Vector3::forward, {1e-4f, 0, -1}}, {{0.3f, -0.4f, 0.5f}, {-0.3f, 0.4f, -0.50001f}}};
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        // A rotation keeps lengths, so both sides are compared as unit vectors; which axis was
        // chosen for opposite pairs is left open.
        EXPECT_TRUE(VectorNear(q * pair[0].normalized(), pair[1].normalized()));
        // The dot product with itself is the squared length, which has to stay 1 for a rotation.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.f, 1e-5f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, CompositionAppliesTheRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(30, 0, 0);
    const Vector3 v(0.3f, -1, 2);
    // b turns v first and a turns the result, just as with matrix products.
    EXPECT_TRUE(VectorNear((a * b) * v, a * (b * v)));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity));
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(a) * (a * v), v));
}

TEST(Quaternion, AngleIsTheShortestTurnInDegrees) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.f, 1e-3f);
    // A turn of 200 degrees one way is 360 - 200 = 160 the other way, and the smaller one counts.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 200, 0)), 160.f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(10, 0, 0), Quaternion::Euler(-20, 0, 0)), 30.f, 1e-3f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Exactly 0 is asked for, although q dotted with itself may round to just below 1, where an
    // arc cosine alone would give about 0.04 degrees. The negated quaternion is the same rotation
    // and must give 0 too.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.f);
}

TEST(Quaternion, SlerpHitsItsEndpointsAndClampsT) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.f), b));
    // Without the clamp t = 2 runs on past the end: 10 + 2 * 90 = 190 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.f), Quaternion::Euler(0, 190, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1.f), b));
}

TEST(Quaternion, SlerpTakesTheShortWayRound) {
    // A yaw of 270 is a turn of 90 to the left, so half-way is -45 and not 135.
    const Quaternion halfway = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 270, 0), 0.5f);
    EXPECT_TRUE(SameRotation(halfway, Quaternion::Euler(0, -45, 0)));
    const Quaternion nlerp = Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(0, 270, 0), 0.5f);
    // At t = 0.5 normalised linear and spherical interpolation agree by symmetry, so the same
    // expected value serves for both.
    EXPECT_TRUE(SameRotation(nlerp, Quaternion::Euler(0, -45, 0)));
}

TEST(Quaternion, RotateTowardsStepsByAtMostMaxDegreesAndLandsExactly) {
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, to, 30.f), Quaternion::Euler(0, 30, 0)));
    const Quaternion landed = Quaternion::RotateTowards(Quaternion::identity, to, 100.f);
    // The components are compared one by one, because == on quaternions accepts small differences
    // and would hide a landing that is only close.
    EXPECT_EQ(landed.x, to.x);
    EXPECT_EQ(landed.y, to.y);
    EXPECT_EQ(landed.z, to.z);
    EXPECT_EQ(landed.w, to.w);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, to, 0.f), Quaternion::identity));
    Quaternion q = Quaternion::identity;
    int steps = 0;
    // The cap of 100 ends the loop if the target is never met. With steps of 10 degrees over 90,
    // the ninth must land on it.
    while (!(q == to) && steps < 100) {
        q = Quaternion::RotateTowards(q, to, 10.f);
        ++steps;
    }
    EXPECT_EQ(steps, 9);
}

TEST(Quaternion, EqualityUsesTheDotThreshold) {
    // The dot product of two unit quaternions is the cosine of half the angle between them. For
    // 0.05 degrees it is only about 1e-7 below 1, for 1 degree about 4e-5, so the threshold must
    // lie between these.
    EXPECT_EQ(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 10.05f, 0));
    EXPECT_NE(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 11, 0));
    EXPECT_EQ(Quaternion(), Quaternion::identity);
}

TEST(Quaternion, AngleAxisRoundTripsThroughToAngleAxis) {
    const Quaternion q = Quaternion::AngleAxis(70.f, Vector3(1, 1, 0));
    float degrees = 0.f;
    Vector3 axis;
    q.ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.f, 1e-3f);
    // The axis was given with length sqrt(2) and comes back with unit length.
    EXPECT_TRUE(VectorNear(axis, Vector3(1, 1, 0).normalized()));
    Quaternion::identity.ToAngleAxis(degrees, axis);
    // Without a turn there is no particular axis, so only the angle is checked.
    EXPECT_EQ(degrees, 0.f);
    // An axis or quaternion of length 0 cannot be normalised; identity is returned instead of a
    // division by zero.
    EXPECT_EQ(Quaternion::AngleAxis(30.f, Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity);
}

}  // namespace
}  // namespace engine
