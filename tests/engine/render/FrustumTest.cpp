#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "engine/render/Frustum.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

// Every plane tried on its own, in the plain order of the sums.
bool PlainIntersects(const Frustum& f, const Bounds& b) {
    for (const Plane& p : f.planes) {
        const float reach = Mathf::Abs(p.normal.x) * b.extents.x + Mathf::Abs(p.normal.y) * b.extents.y +
                            Mathf::Abs(p.normal.z) * b.extents.z;
        if (p.GetDistanceToPoint(b.center) + reach < 0.f) return false;
    }
    return true;
}

// Boxes of every size strewn in and around a turned view, many of them touching its planes, and a few
// that are not numbers at all: the answer is the plain one for each.
TEST(Frustum, IntersectsGivesThePlainPlaneByPlaneAnswer) {
    ClientHarness clients{1};   // the seeded random of a client
    Random::InitState(77);
    const Matrix4x4 view = Matrix4x4::Inverse(Matrix4x4::TRS({3.f, 1.5f, -2.f}, Quaternion::Euler(10.f, 35.f, 0.f), Vector3::one));
    const Frustum f = Frustum::FromMatrix(Matrix4x4::Perspective(60.f, 16.f / 9.f, 0.3f, 80.f) * view);
    int inside = 0, outside = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 center(Random::Range(-90.f, 90.f), Random::Range(-60.f, 60.f), Random::Range(-90.f, 90.f));
        const float size = Random::Range(0.f, 1.f) < 0.5f ? Random::Range(0.f, 0.5f) : Random::Range(0.f, 20.f);
        const Bounds box(center, Vector3(size, size * Random::Range(0.f, 2.f), size * Random::Range(0.f, 2.f)));
        const bool want = PlainIntersects(f, box);
        ASSERT_EQ(f.Intersects(box), want) << "box " << i;
        (want ? inside : outside) += 1;
    }
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const Bounds& odd : {Bounds({nan, 0.f, 10.f}, Vector3::one), Bounds({0.f, 0.f, inf}, Vector3::one),
                              Bounds({0.f, 0.f, 10.f}, {inf, 1.f, 1.f}), Bounds({-inf, 0.f, 10.f}, {inf, 1.f, 1.f})})
        EXPECT_EQ(f.Intersects(odd), PlainIntersects(f, odd));
}

}  // namespace
