/*
 * Checks the 4x4 matrix type against the quaternion and vector maths and against values worked out
 * by hand, from composition and inversion to storage order and projection. Results that pass
 * through rounding are compared through MatrixNear and VectorNear with a tolerance, while single
 * stored elements are compared exactly. The perspective tests share one fixture, whose projection
 * and expected edge points come from the same constants.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {
using test::VectorNear;

::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    // Walks the flat storage, so the index in a failure message is column-major: element 12 is row
    // 0 of column 3.
    for (int i = 0; i < 16; ++i) {
        if (Mathf::Abs(actual.m[i] - expected.m[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << ": " << actual.m[i] << " vs " << expected.m[i];
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Quaternion::Euler(20, -40, 60);
    const Vector3 scale(2, 0.5f, 3);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p(0.7f, -1.2f, 4);
    // The expected point is built step by step without a matrix. The scale differs per axis, so
    // rotating before scaling would give another point and fail.
    EXPECT_TRUE(VectorNear(trs.MultiplyPoint3x4(p), rotation * Vector3::Scale(scale, p) + position));
    EXPECT_TRUE(VectorNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p)));
    // A direction takes the scale and the rotation but not the position.
    EXPECT_TRUE(VectorNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
    EXPECT_TRUE(VectorNear(Vector3(trs.GetColumn(3)), position, 0.f));
    EXPECT_FLOAT_EQ(trs.GetColumn(3).w, 1.f);
}

TEST(Matrix4x4, InverseUndoesTRSAndProjection) {
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, -40, 60), {2, 0.5f, 3}),
        Matrix4x4::Perspective(60.f, 1.5f, 0.1f, 500.f),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 20.f),
    };
    for (const Matrix4x4& m : matrices) {
        // Both orders are tried, because matrix products do not commute and a wrong inverse could
        // pass on one side.
        EXPECT_TRUE(MatrixNear(Matrix4x4::Inverse(m) * m, Matrix4x4::identity, 1e-4f));
        EXPECT_TRUE(MatrixNear(m * Matrix4x4::Inverse(m), Matrix4x4::identity, 1e-4f));
    }
    const Matrix4x4 trs = matrices[0];
    const Vector3 p(5, -6, 7);
    EXPECT_TRUE(VectorNear(Matrix4x4::Inverse(trs).MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p));
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    // A zero scale on one axis flattens space and makes the determinant 0, so no inverse exists;
    // the zero matrix is the answer for that.
    EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale({1, 0, 1})), Matrix4x4::zero);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.f);
}

TEST(Matrix4x4, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    // Element (row, column) sits at column * 4 + row, so the x of the translation in column 3 is
    // at 3 * 4 + 0 = 12.
    EXPECT_EQ(t.m[12], 7.f);
    EXPECT_EQ(t(1, 3), 8.f);
    EXPECT_EQ(t.transpose()(3, 2), 9.f);
    Matrix4x4 m = Matrix4x4::identity;
    m.SetColumn(2, {1, 2, 3, 4});
    EXPECT_EQ(m.m[8], 1.f);
    // A row takes one element from each column: 0, 0 and 1 are left from the identity, and 4 is
    // the w of the new column 2.
    EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 4, 1));
    // The right operand acts first: (1, 1, 1) is scaled to (2, 2, 2), then moved to (3, 2, 2). The
    // other order would give (4, 2, 2).
    EXPECT_TRUE(VectorNear((Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2})).MultiplyPoint({1, 1, 1}),
                           {3, 2, 2}));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({1, 0, 0}, {1, 0, 10});
    // The matrix places an object rather than a camera's view: local +Z runs to the target, so (0,
    // 0, 2) lands two units ahead of the eye.
    EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4({0, 0, 2}), {1, 0, 2}));
    EXPECT_TRUE(VectorNear(Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}).MultiplyVector(Vector3::forward), Vector3::right));
}

class PerspectiveTest : public ::testing::Test {
protected:
    static constexpr float kFov = 60.f;
    static constexpr float kAspect = 16.f / 9.f;
    static constexpr float kNear = 0.3f;
    static constexpr float kFar = 1000.f;
    const Matrix4x4 projection = Matrix4x4::Perspective(kFov, kAspect, kNear, kFar);
    // Half the visible height at depth 10 is 10 * tan(30 degrees), about 5.77; times the aspect it
    // gives the half width, about 10.26.
    const float halfHeightAtTen = 10.f * Mathf::Tan(kFov * 0.5f * Mathf::Deg2Rad);
};

TEST_F(PerspectiveTest, PointOnTheViewAxisMapsToTheCentreWithWEqualToDepth) {
    // MultiplyPoint divides by this w, so it must carry the depth for distant points to shrink
    // towards the centre.
    const Vector4 clip = projection * Vector4(0, 0, 10, 1);
    EXPECT_FLOAT_EQ(clip.w, 10.f);
    const Vector3 ndc = projection.MultiplyPoint({0, 0, 10});
    EXPECT_NEAR(ndc.x, 0.f, 1e-6f);
    EXPECT_NEAR(ndc.y, 0.f, 1e-6f);
    EXPECT_GT(ndc.z, -1.f);
    EXPECT_LT(ndc.z, 1.f);
}

TEST_F(PerspectiveTest, EdgesOfTheFieldOfViewMapToTheEdgesOfNdc) {
    EXPECT_NEAR(projection.MultiplyPoint({0, halfHeightAtTen, 10}).y, 1.f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0, -halfHeightAtTen, 10}).y, -1.f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({halfHeightAtTen * kAspect, 0, 10}).x, 1.f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({-halfHeightAtTen * kAspect, 0, 10}).x, -1.f, 1e-5f);
}

TEST_F(PerspectiveTest, NearAndFarPlanesMapToMinusOneAndOne) {
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, kNear}).z, -1.f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, kFar}).z, 1.f, 1e-4f);
    // Behind the camera w turns negative, which clipping rejects.
    EXPECT_LT((projection * Vector4(0, 0, -1, 1)).w, 0.f);
}

}  // namespace
}  // namespace engine
