// Bounds, Rect, Ray and Plane.
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {
using test::VectorNear;

TEST(Bounds, ContainsItsFacesAndGrowsToEncapsulate) {
    // The second argument is the full size, so the extents are half of it: (2, 4, 6) gives (1, 2,
    // 3).
    Bounds box(Vector3::zero, Vector3(2, 4, 6));
    EXPECT_EQ(box.extents, Vector3(1, 2, 3));
    EXPECT_EQ(box.min(), Vector3(-1, -2, -3));
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    // Only the x maximum has to move, from 1 to 5. The minimum stays at -1, which makes the new x
    // size 6.
    box.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(box.max(), Vector3(5, 2, 3));
    EXPECT_EQ(box.min(), Vector3(-1, -2, -3));
    EXPECT_EQ(box.size(), Vector3(6, 4, 6));
}

TEST(Bounds, IntersectsTouchingBoxesAndMeasuresSquaredDistance) {
    const Bounds a(Vector3::zero, Vector3::one * 2.f);
    // Both boxes reach to x = 1 and share just that face, which counts as intersecting.
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, Vector3::one * 2.f)));
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, Vector3::one * 2.f)));
    // The box spans -1 to 1, so the point lies 3 outside in x, 4 in y and 0 in z.
    EXPECT_FLOAT_EQ(a.SqrDistance({4, 5, 0}), 9.f + 16.f);
    EXPECT_EQ(a.SqrDistance({0.5f, 0.5f, 0.5f}), 0.f);
}

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.f);
    EXPECT_EQ(r.yMax(), 60.f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    // x = 40 is the maximum edge and is excluded, so a point on the border of two adjoining rects
    // belongs to one of them only.
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({15, 60}));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
}

TEST(Ray, NormalisesItsDirection) {
    const Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(VectorNear(ray.direction, Vector3::forward, 1e-6f));
    // The given direction has length 5; without normalising, 3 would lead to z = 15.
    EXPECT_TRUE(VectorNear(ray.GetPoint(3), {1, 0, 3}, 1e-6f));
}

TEST(Plane, RaycastReportsDistanceOnlyInFront) {
    const Plane ground(Vector3::up, Vector3(0, 1, 0));
    float enter = 0.f;
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 1}), enter));
    // The ray starts 4 above the plane and descends at 45 degrees, so it travels 4 * sqrt(2),
    // about 5.66.
    EXPECT_NEAR(enter, 4.f * Mathf::Sqrt(2.f), 1e-4f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
    EXPECT_LT(enter, 0.f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
    // enter was negative after the previous cast, so zero shows that a parallel ray writes it too.
    EXPECT_EQ(enter, 0.f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3, 4, 5}), 3.f);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_TRUE(VectorNear(ground.ClosestPointOnPlane({3, 4, 5}), {3, 1, 5}));
}

}  // namespace
}  // namespace engine
