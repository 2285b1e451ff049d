/*
 * Checks that a DecalRenderer holds a bounded set of decals and turns away input it cannot place.
 * Each test starts with an empty renderer limited to three decals, adds to it, and reads back the
 * count and the stored decals.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/DecalRenderer.h"
#include "tests/support/ClientHarness.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

class DecalRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        decals = &GameObject::Create("Decals").AddComponent<DecalRenderer>();
        // Small enough that five additions fill the list and then replace two entries.
        decals->maxDecals = 3;
    }
    ClientHarness clients{1};
    DecalRenderer* decals = nullptr;
};

TEST_F(DecalRendererTest, KeepsAtMostMaxDecalsReplacingTheOldest) {
    auto hole = std::make_shared<const Material>("BulletHole");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(decals->Add({static_cast<float>(i), 0.f, 0.f}, Vector3::up, 0.2f, hole));
    ASSERT_EQ(decals->count(), 3);
    std::vector<float> xs;
    for (const Decal& d : decals->decals()) xs.push_back(d.point.x);
    // Decals 0, 1 and 2 fill the slots, then 3 takes slot 0 and 4 takes slot 1. The list is
    // therefore in slot order, not in order of age.
    EXPECT_EQ(xs, (std::vector<float>{3.f, 4.f, 2.f})) << "decals 0 and 1 were the oldest";
    EXPECT_EQ(decals->decals()[0].material, hole);
    EXPECT_FLOAT_EQ(decals->decals()[0].size, 0.2f);
}

TEST_F(DecalRendererTest, DropsDecalsThatCannotBePlaced) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 point, normal;
        float size;
    } cases[] = {
        {"point not a number", {nan, 0.f, 0.f}, Vector3::up, 0.2f},
        {"infinite normal", Vector3::zero, {0.f, inf, 0.f}, 0.2f},
        {"zero normal", Vector3::zero, Vector3::zero, 0.2f},
        {"zero size", Vector3::zero, Vector3::up, 0.f},
        {"size not a number", Vector3::zero, Vector3::up, nan},
    };
    for (const auto& c : cases) EXPECT_FALSE(decals->Add(c.point, c.normal, c.size)) << c.what;
    // A refused decal must not take up a slot either.
    EXPECT_EQ(decals->count(), 0);
    ASSERT_TRUE(decals->Add(Vector3::zero, {0.f, 0.f, -4.f}, 0.2f));
    // (0, 0, -4) has length 4 and is stored as (0, 0, -1).
    EXPECT_EQ(decals->decals()[0].normal, Vector3::back) << "normals are stored at unit length";
}

}  // namespace
