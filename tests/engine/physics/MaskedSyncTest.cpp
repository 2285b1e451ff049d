#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;

namespace {

constexpr int kLayerA = 8, kLayerB = 9;

// A ray down through x meets the box on `layer` at its current place, whatever the other layer's box did.
bool HitsAt(const BoxCollider& box, int mask, float x) {
    RaycastHit hit;
    return Physics::Raycast(Vector3(x, 5.f, 0.f), Vector3::down, hit, 10.f, mask) && hit.collider == &box;
}

}  // namespace

// A ray places only the colliders its mask can meet; the others are placed by the next query that can
// meet them (a ray on their layer or any full sync), never left where they were.
TEST(MaskedSync, ARaySeesItsLayersWhereTheyAreAndTheRestFollowLater) {
    ClientHarness clients{1};
    auto make = [](const char* name, int layer) {
        auto& go = GameObject::Create(name);
        go.SetLayer(layer);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize({1.f, 1.f, 1.f});
        return &box;
    };
    BoxCollider* a = make("A", kLayerA);
    BoxCollider* b = make("B", kLayerB);
    const int maskA = LayerMask::Bit(kLayerA), maskB = LayerMask::Bit(kLayerB);
    clients.Step();

    struct Step {
        const char* what;
        float ax, bx;   // where the boxes are put (NaN: left)
        int mask;       // the ray's layers
    };
    const float left = std::numeric_limits<float>::quiet_NaN();
    const Step steps[] = {
        {"both moved, A's ray", 3.f, -3.f, 0},
        {"same frame, B's ray", left, left, 1},
        {"both moved, A's ray again", 6.f, -6.f, 0},
        {"B moved alone, A's ray", left, 2.f, 0},
        {"both layers", left, left, 2},
        {"A moved, B's ray", -4.f, left, 1},
        {"A moved, a full sync", 5.f, left, 3},
    };
    for (const Step& s : steps) {
        if (!std::isnan(s.ax)) a->transform().SetPosition({s.ax, 0.f, 0.f});
        if (!std::isnan(s.bx)) b->transform().SetPosition({s.bx, 0.f, 0.f});
        const float ax = a->transform().position().x, bx = b->transform().position().x;
        switch (s.mask) {
            case 0: EXPECT_TRUE(HitsAt(*a, maskA, ax)) << s.what; break;
            case 1: EXPECT_TRUE(HitsAt(*b, maskB, bx)) << s.what; break;
            case 2:
                EXPECT_TRUE(HitsAt(*a, maskA | maskB, ax)) << s.what;
                EXPECT_TRUE(HitsAt(*b, maskA | maskB, bx)) << s.what;
                break;
            case 3: Physics::SyncTransforms(); break;
        }
        // Whatever the last query placed, each box is found where it is and nowhere else.
        EXPECT_TRUE(HitsAt(*a, maskA, ax)) << s.what;
        EXPECT_TRUE(HitsAt(*b, maskB, bx)) << s.what;
        EXPECT_FALSE(HitsAt(*a, maskA, ax + 2.f)) << s.what;
        EXPECT_NEAR(b->bounds().center.x, bx, 1e-4f) << s.what;
    }
}
