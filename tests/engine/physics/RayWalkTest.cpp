/*
 * Builds a seeded scene of 40 colliders on three layers, then casts 3000 random rays through it
 * and compares three queries on each ray. The all-hits query is the reference: its count says
 * whether the other two must hit, and its first entry says what the nearest hit must be. All three
 * get the same ray, length and mask, so they can differ only in how they search.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using torvex::test::ClientHarness;
using torvex::test::MakeBox;
using torvex::test::MakeQuadMesh;

// The nearest-hit ray walks the tree its own way (pruning what lies beyond its nearest hit); the all-hits
// ray is Bullet's own walk. Over seeded scenes of boxes, spheres, capsules and meshes on several layers,
// moved between rays, the nearest hit, with or without hit details, is the first of all hits.
TEST(RayWalk, TheNearestHitIsTheFirstOfAllHitsOverSeededScenes) {
    ClientHarness clients{1};
    // The fixed seed makes a failing ray number come up again on the next run. Each draw advances
    // the shared generator, so adding or reordering one changes the scene and the rays after it.
    std::mt19937 rng(424242u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    constexpr int kLayers[] = {0, 8, 9};
    auto place = [&] { return Vector3(uniform(-8.f, 8.f), uniform(-3.f, 3.f), uniform(-8.f, 8.f)); };

    std::vector<Transform*> movable;
    for (int i = 0; i < 40; ++i) {
        const int layer = kLayers[pick(3)];
        const std::string name = "Thing" + std::to_string(i);
        switch (pick(4)) {
            case 0: {
                BoxCollider& box = MakeBox(name, place(), {uniform(0.2f, 3.f), uniform(0.2f, 3.f), uniform(0.2f, 3.f)}, layer,
                                           {uniform(0.f, 90.f), uniform(0.f, 90.f), 0.f});
                movable.push_back(&box.transform());
                break;
            }
            case 1: {
                auto& go = GameObject::Create(name);
                go.SetLayer(layer);
                go.transform().SetPosition(place());
                go.AddComponent<SphereCollider>().SetRadius(uniform(0.2f, 1.5f));
                movable.push_back(&go.transform());
                break;
            }
            case 2: {
                auto& go = GameObject::Create(name);
                go.SetLayer(layer);
                go.transform().SetPositionAndRotation(place(), Quaternion::Euler(uniform(0.f, 90.f), 0.f, uniform(0.f, 90.f)));
                auto& capsule = go.AddComponent<CapsuleCollider>();
                capsule.SetRadius(uniform(0.2f, 0.8f));
                capsule.SetHeight(uniform(1.6f, 4.f));
                movable.push_back(&go.transform());
                break;
            }
            default: {
                auto& go = GameObject::Create(name);
                go.SetLayer(layer);
                go.transform().SetPosition(place());
                // Meshes are not added to movable, so they keep their first place for the whole
                // run.
                go.AddComponent<MeshCollider>().SetMesh(MakeQuadMesh(uniform(0.5f, 3.f), 0.f));
                break;
            }
        }
    }
    clients.Step();

    int hits = 0;
    for (int r = 0; r < 3000; ++r) {
        // One collider moves at rays 0, 20, 40 and so on, 150 moves in all. No step runs in
        // between, so the queries themselves have to pick up the new position.
        if (r % 20 == 0) movable[static_cast<std::size_t>(pick(static_cast<int>(movable.size())))]->SetPosition(place());
        const Vector3 origin(uniform(-12.f, 12.f), uniform(-6.f, 12.f), uniform(-12.f, 12.f));
        const Vector3 toward = place() - origin;
        // The ray ends between half and one and a half times the way to a random point, so some
        // rays stop short of it and others pass it.
        const float length = toward.magnitude() * uniform(0.5f, 1.5f);
        int mask = 0;
        for (int layer : kLayers)
            if (pick(3) != 0) mask |= LayerMask::Bit(layer);
        const Ray ray(origin, toward);
        // The scene has 40 colliders, so 64 slots leave room for one hit on each.
        std::array<RaycastHit, 64> all{};
        const int count = Physics::RaycastNonAlloc(ray, all, length, mask);
        RaycastHit nearest;
        const bool hit = Physics::Raycast(ray, nearest, length, mask);
        const std::string what = "ray " + std::to_string(r);
        ASSERT_EQ(hit, count > 0) << what;
        ASSERT_EQ(Physics::Raycast(ray, length, mask), hit) << what;
        if (!hit) continue;
        ++hits;
        // Reading all[0] as the nearest relies on the hits being in ascending distance.
        if (count > 1 && all[1].distance - all[0].distance < 1e-5f) continue;   // a tie: either is right
        ASSERT_EQ(nearest.collider, all[0].collider) << what;
        ASSERT_FLOAT_EQ(nearest.distance, all[0].distance) << what;
    }
    // Misses skip the comparisons above, so without this floor a scene that is hardly ever hit
    // would pass.
    EXPECT_GT(hits, 300);
}
