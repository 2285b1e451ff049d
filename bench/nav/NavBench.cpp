// Navigation costs on an arena the size of a map: building the mesh at map load, the queries bots make
// every few seconds, and one frame of the offline bots walking.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A 60 x 60 floor with a grid of cover boxes, two platforms and their ramps.
engine::NavMeshBuildInput Arena() {
    engine::NavMeshBuildInput input;
    input.AddBox({0.f, -0.5f, 0.f}, Quaternion::identity, {60.f, 1.f, 60.f});
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            input.AddBox({x * 10.f + 3.f, 1.f, z * 10.f + 3.f}, Quaternion::Euler(0.f, 15.f * (x + z), 0.f), {2.f, 2.f, 1.f});
    for (float side : {-1.f, 1.f}) {
        input.AddBox({side * 24.f, 1.5f, 0.f}, Quaternion::identity, {8.f, 3.f, 20.f});
        input.AddRamp({side * 18.f, 0.f, 0.f}, Quaternion::Euler(0.f, side * -90.f, 0.f), {3.f, 3.f, 8.f});
    }
    return input;
}

engine::NavMeshBuildSettings Settings() {
    engine::NavMeshBuildSettings s;
    s.agentRadius = 0.4f;
    s.agentHeight = 1.8f;
    return s;
}

void BM_BuildArena(benchmark::State& state) {
    engine::Engine engine;
    const auto input = Arena();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Build(input, Settings()));
}
BENCHMARK(BM_BuildArena)->Unit(benchmark::kMillisecond);

void BM_SamplePositionThenClosestEdge(benchmark::State& state) {
    engine::Engine engine;
    engine::NavMesh::Build(Arena(), Settings());
    int i = 0;
    for (auto _ : state) {
        const Vector3 p(static_cast<float>(i % 50) - 25.f, 1.f, static_cast<float>((i * 7) % 50) - 25.f);
        engine::NavMeshHit sample, edge;
        if (engine::NavMesh::SamplePosition(p, 30.f, sample)) engine::NavMesh::FindClosestEdge(sample.position, edge);
        benchmark::DoNotOptimize(edge);
        ++i;
    }
}
BENCHMARK(BM_SamplePositionThenClosestEdge)->Unit(benchmark::kMicrosecond);

void BM_FrameOfFiveWalkingAgents(benchmark::State& state) {
    engine::Engine engine;
    engine::NavMesh::Build(Arena(), Settings());
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        auto& go = engine::GameObject::Create("Bot");
        go.transform().SetPosition({-25.f + i * 2.f, 0.f, -25.f});
        agents.push_back(&go.AddComponent<engine::NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        // New goals now and then, as the bots' routine would pick them.
        if (frame % 180 == 0)
            for (std::size_t i = 0; i < agents.size(); ++i)
                agents[i]->SetDestination({(frame / 180 % 2 == 0 ? 25.f : -25.f) - static_cast<float>(i), 0.f, 25.f - frame % 40});
        engine.Step(1.f / 60.f);
        ++frame;
    }
}
BENCHMARK(BM_FrameOfFiveWalkingAgents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
