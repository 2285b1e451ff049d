// Ray casts and character-controller moves against an arena built of a few hundred boxes and ramps, the
// load of one match frame: 12 controllers moving and 100 ray casts (shots, ground probes, line of sight).
// Targets on this machine: under 2 us per ray cast, a whole frame under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kControllers = 12;
constexpr int kRaysPerFrame = 100;

void Box(const Vector3& center, const Vector3& size, const Vector3& euler = {}) {
    auto& go = GameObject::Create("Box");
    go.transform().SetPosition(center);
    go.transform().SetEulerAngles(euler);
    go.AddComponent<BoxCollider>().SetSize(size);
}

// A 60 x 60 arena: floor, outer walls, a grid of crates and pillars, raised platforms with ramps.
class Arena {
public:
    Arena() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        Box({0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
        for (int side = 0; side < 4; ++side) {
            const float sign = side % 2 ? 1.f : -1.f;
            if (side < 2) Box({sign * 30.f, 3.f, 0.f}, {1.f, 6.f, 60.f});
            else Box({0.f, 3.f, sign * 30.f}, {60.f, 6.f, 1.f});
        }
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                const float px = -26.f + x * 3.5f + unit(rng);
                const float pz = -26.f + z * 3.5f + unit(rng);
                const float h = 0.3f + unit(rng) * 2.5f;
                Box({px, h * 0.5f, pz}, {0.6f + unit(rng), h, 0.6f + unit(rng)}, {0.f, unit(rng) * 90.f, 0.f});
            }
        for (int i = 0; i < 6; ++i) {
            const float px = -20.f + i * 8.f;
            Box({px, 2.f, 20.f}, {6.f, 0.5f, 6.f});                       // platform
            Box({px, 1.f, 14.6f}, {2.f, 0.3f, 5.f}, {-22.f, 0.f, 0.f});   // its ramp
        }
        for (int i = 0; i < kControllers; ++i) {
            auto& go = GameObject::Create("Walker");
            go.transform().SetPosition({-24.f + i * 4.f, 0.1f, -28.f + unit(rng)});
            auto& cc = go.AddComponent<CharacterController>();
            cc.SetRadius(0.4f);
            cc.SetHeight(1.8f);
            cc.SetCenter({0.f, 0.9f, 0.f});
            cc.SetSkinWidth(0.05f);
            cc.SetStepOffset(0.4f);
            cc.SetMinMoveDistance(0.f);
            controllers.push_back(&cc);
            headings.push_back(unit(rng) * 360.f);
        }
        for (int i = 0; i < 4096; ++i) {
            const Vector3 origin(-28.f + 56.f * unit(rng), 0.2f + 3.f * unit(rng), -28.f + 56.f * unit(rng));
            const Vector3 dir = Quaternion::Euler(-10.f + 30.f * unit(rng), 360.f * unit(rng), 0.f) * Vector3::forward;
            rays.emplace_back(origin, dir);
        }
    }

    // One frame's moves: walking along a heading that turns now and then, pressed to the ground.
    void MoveAll(int frame) {
        for (int i = 0; i < kControllers; ++i) {
            if ((frame + i * 7) % 90 == 0) headings[i] += 97.f;
            const Vector3 walk = Quaternion::Euler(0.f, headings[i], 0.f) * Vector3::forward * 4.f;
            controllers[i]->Move((walk + Vector3(0.f, -10.f, 0.f)) * kFrame);
        }
    }

    Engine engine;
    std::vector<CharacterController*> controllers;
    std::vector<float> headings;
    std::vector<Ray> rays;
};

void BM_Raycast(benchmark::State& state) {
    Arena arena;
    const int mask = LayerMask::Bit(0);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast(arena.rays[i++ & 4095], hit, 100.f, mask);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Raycast);

void BM_SphereCast(benchmark::State& state) {
    Arena arena;
    std::size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        const Ray& ray = arena.rays[i++ & 4095];
        benchmark::DoNotOptimize(Physics::SphereCast(ray, 0.5f, hit, 20.f));
    }
}
BENCHMARK(BM_SphereCast);

void BM_ControllerMove(benchmark::State& state) {
    Arena arena;
    int frame = 0;
    for (auto _ : state) arena.MoveAll(frame++);
    state.SetItemsProcessed(state.iterations() * kControllers);
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

// 12 moves and 100 ray casts interleaved as a frame's components would make them, then the engine frame
// itself (its physics step included).
void BM_MatchFrame(benchmark::State& state) {
    Arena arena;
    const int mask = LayerMask::Bit(0);
    int frame = 0;
    std::size_t r = 0;
    for (auto _ : state) {
        arena.MoveAll(frame++);
        for (int i = 0; i < kRaysPerFrame; ++i) {
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(arena.rays[r++ & 4095], hit, 100.f, mask));
        }
        arena.engine.Step(kFrame);
    }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
