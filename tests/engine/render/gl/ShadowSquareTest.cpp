#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/gl/ShadowSquare.h"

using namespace engine;

namespace {

constexpr float kReach = 28.f, kAhead = 18.f, kDepth = 120.f;
constexpr int kMapSize = 1024;

// Where a world point lands in the map: x and y in 0..1 inside it.
Vector3 InMap(const ShadowSquare& square, const Vector3& p) {
    return square.lightSpace().MultiplyPoint(p) * 0.5f + Vector3{0.5f, 0.5f, 0.5f};
}

}  // namespace

// The map covers the ground ahead of the camera, and a caster is skipped only when nothing of it can
// land in the map: a skipped caster must be one whose every point falls outside.
TEST(ShadowSquare, SkipsOnlyCastersThatCannotLandInTheMap) {
    const Vector3 toLight = Vector3{0.3f, 0.8f, -0.5f}.normalized();
    const ShadowSquare square({5.f, 1.7f, -3.f}, Vector3::forward, toLight, kReach, kAhead, kDepth, kMapSize);
    const Vector3 centre = square.centre();
    EXPECT_NEAR(centre.x, 5.f, 1e-4f);
    EXPECT_NEAR(centre.z, -3.f + kAhead, 1e-4f);
    const Vector3 mid = InMap(square, centre);
    EXPECT_NEAR(mid.x, 0.5f, 0.01f);
    EXPECT_NEAR(mid.y, 0.5f, 0.01f);

    struct Case {
        const char* name;
        Bounds caster;
        bool reaches;
    };
    const Vector3 side = Vector3::Cross(toLight, Vector3::up).normalized();   // across the light
    const std::vector<Case> cases = {
        {"a box at the centre", Bounds(centre, Vector3::one), true},
        {"a pawn at the square's edge", Bounds(centre + side * (kReach - 0.2f), {0.6f, 1.8f, 0.6f}), true},
        {"a pawn well beside the square", Bounds(centre + side * (kReach + 5.f), {0.6f, 1.8f, 0.6f}), false},
        {"a wall beside it reaching in", Bounds(centre + side * (kReach + 5.f), {12.f, 3.f, 12.f}), true},
        {"a tower far up the light's ray", Bounds(centre + toLight * 60.f, {2.f, 2.f, 2.f}), true},
        {"a crate past the map's depth", Bounds(centre + toLight * (kDepth + 10.f), Vector3::one), false},
        {"the whole ground", Bounds({0.f, -0.5f, 0.f}, {400.f, 1.f, 400.f}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.Reaches(c.caster), c.reaches) << c.name;
        if (c.reaches) continue;
        // Every corner of a skipped caster lies outside the map's volume.
        for (int k = 0; k < 8; ++k) {
            const Vector3 e = c.caster.extents;
            const Vector3 corner = c.caster.center + Vector3{k & 1 ? e.x : -e.x, k & 2 ? e.y : -e.y, k & 4 ? e.z : -e.z};
            const Vector3 p = InMap(square, corner);
            const bool inside = p.x >= 0.f && p.x <= 1.f && p.y >= 0.f && p.y <= 1.f && p.z >= 0.f && p.z <= 1.f;
            EXPECT_FALSE(inside) << c.name << " corner " << k;
        }
    }
}

// Moving the camera less than one texel of the map does not move the map: shadow edges hold still.
TEST(ShadowSquare, SnapsToWholeTexels) {
    const Vector3 toLight = Vector3{0.2f, 0.9f, 0.3f}.normalized();
    const float texel = 2.f * kReach / static_cast<float>(kMapSize);
    const ShadowSquare a({1.f, 1.7f, 1.f}, Vector3::forward, toLight, kReach, kAhead, kDepth, kMapSize);
    const Vector3 probe{3.f, 0.f, 20.f};
    const Vector3 first = InMap(a, probe);
    int same = 0;
    for (int step = 1; step <= 10; ++step) {
        const ShadowSquare b({1.f + texel * 0.05f * static_cast<float>(step), 1.7f, 1.f}, Vector3::forward, toLight, kReach,
                             kAhead, kDepth, kMapSize);
        const Vector3 p = InMap(b, probe);
        const float shift = std::fabs(p.x - first.x) * static_cast<float>(kMapSize);
        EXPECT_TRUE(shift < 1e-3f || std::fabs(shift - 1.f) < 1e-2f) << "moves by whole texels only, step " << step;
        if (shift < 1e-3f) ++same;
    }
    EXPECT_GT(same, 0);
}
