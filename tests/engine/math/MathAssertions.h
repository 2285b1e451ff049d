/*
 * Gives the math tests comparisons for vectors, rotations and Euler angles that allow a small
 * error. Each returns a gtest AssertionResult, so it is used inside EXPECT_TRUE or ASSERT_TRUE,
 * and the message appears when the check fails.
 */
#pragma once
// Tolerance comparisons for the math tests, reporting both values on failure.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::test {

inline ::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // Written as "within tolerance" so that a NaN component, which makes the comparison false,
    // ends in failure.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                         << tolerance << " of (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

inline ::testing::AssertionResult VectorNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    // Both sides are widened in the same way, so the third component adds nothing to the distance.
    return VectorNear(Vector3(actual), Vector3(expected), tolerance);
}

// Same rotation (q and -q count as equal), judged by where the three axes go.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-4f) {
    for (const Vector3& axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        // The axes have length 1, so for small errors the tolerance is roughly an angle in
        // radians.
        if (Vector3::Distance(actual * axis, expected * axis) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                   << ") is not the rotation (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                   << expected.w << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Euler angles equal up to whole turns.
inline ::testing::AssertionResult AnglesNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
    for (int i = 0; i < 3; ++i) {
        // DeltaAngle wraps at 360 degrees, so 359.995 and 0 differ by 0.005 and pass. Each
        // component is compared on its own: two different triples that describe the same rotation
        // still fail.
        if (Mathf::Abs(Mathf::DeltaAngle(actual[i], expected[i])) > tolerance) {
            return ::testing::AssertionFailure() << "angles (" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << ") are not (" << expected.x << ", " << expected.y << ", "
                                                 << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test
