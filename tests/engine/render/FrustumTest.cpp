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

// Balls strewn in and around a turned view, each with boxes inside it (one touching the ball from
// within): no box inside a ball placed outside passes Intersects, every box inside a ball placed inside
// does; a frustum or a ball that is not a number is placed across.
TEST(Frustum, ABallPlacedOutsideOrInsideDecidesEveryBoxWithinIt) {
    ClientHarness clients{1};
    Random::InitState(78);
    const Matrix4x4 view = Matrix4x4::Inverse(Matrix4x4::TRS({-4.f, 2.f, 6.f}, Quaternion::Euler(-15.f, 200.f, 0.f), Vector3::one));
    const Frustum f = Frustum::FromMatrix(Matrix4x4::Perspective(50.f, 16.f / 9.f, 0.3f, 60.f) * view);
    int places[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const Vector3 center(Random::Range(-80.f, 80.f), Random::Range(-50.f, 50.f), Random::Range(-80.f, 80.f));
        const float radius = Random::Range(0.f, 1.f) < 0.5f ? Random::Range(0.f, 0.6f) : Random::Range(0.f, 15.f);
        const Frustum::BallPlace at = f.PlaceBall(center, radius);
        places[static_cast<int>(at)] += 1;
        for (int j = 0; j < 4; ++j) {
            // A box whose corners are within the ball: its centre inside, its half-size what is left.
            const Vector3 offset = Random::insideUnitSphere() * (radius * Random::value());
            const Vector3 direction = Random::onUnitSphere();
            const Vector3 half(Mathf::Abs(direction.x), Mathf::Abs(direction.y), Mathf::Abs(direction.z));
            const float left = j == 0 ? radius - offset.magnitude() : (radius - offset.magnitude()) * Random::value();
            const Bounds box(center + offset, half * (2.f * Mathf::Max(left, 0.f)));
            if (at != Frustum::BallPlace::Across) {
                ASSERT_EQ(f.Intersects(box), at == Frustum::BallPlace::Inside) << "ball " << i << ", box " << j;
            }
        }
    }
    EXPECT_GT(places[static_cast<int>(Frustum::BallPlace::Outside)], 100);
    EXPECT_GT(places[static_cast<int>(Frustum::BallPlace::Inside)], 20);
    EXPECT_GT(places[static_cast<int>(Frustum::BallPlace::Across)], 20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix4x4 broken = Matrix4x4::Perspective(50.f, 16.f / 9.f, 0.3f, 60.f) * view;
    broken(0, 0) = nan;
    EXPECT_EQ(Frustum::FromMatrix(broken).PlaceBall({0.f, 0.f, -1000.f}, 1.f), Frustum::BallPlace::Across);
    EXPECT_EQ(f.PlaceBall({nan, 0.f, 0.f}, 1.f), Frustum::BallPlace::Across);
    EXPECT_EQ(f.PlaceBall({-4.f, 2.f, -6.f}, nan), Frustum::BallPlace::Across);
}

}  // namespace
