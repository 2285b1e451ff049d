// Costs of the snapshot interpolator's two hot paths, and proof that neither allocates: every global
// allocation made while a timed loop body runs is counted and reported as "allocs" per iteration.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/foundation/IInterpolatable.h"
#include "game/foundation/Interpolator.h"
#include "game/foundation/State.h"


namespace {

using engine::Quaternion;
using engine::Vector3;
using torvex::Interpolator;

// Shaped like a remote pawn's snapshot: a pose that blends linearly and by the short way round.
struct PoseSnapshot : torvex::State, torvex::IInterpolatable<PoseSnapshot> {
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;

    void InterpolateTo(const PoseSnapshot& next, float t, PoseSnapshot& result) const override {
        result.timestamp = timestamp + (next.timestamp - timestamp) * t;
        result.position = Vector3::LerpUnclamped(position, next.position, t);
        result.rotation = Quaternion::SlerpUnclamped(rotation, next.rotation, t);
    }
};

constexpr int kSnapshots = 100;
constexpr double kSendInterval = 0.1;   // seconds between two snapshots of one owner

// Counts only the allocations of the timed body; the benchmark's own bookkeeping stays outside.
class AllocationCount {
public:
    AllocationCount() { torvex::bench::AllocationCounter::Reset(); }
    static void Begin() { torvex::bench::AllocationCounter::Begin(); }
    static void End() { torvex::bench::AllocationCounter::End(); }
    void Report(benchmark::State& state) const {
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(torvex::bench::AllocationCounter::Count()), benchmark::Counter::kAvgIterations);
    }
};

PoseSnapshot MakeSnapshot() { return PoseSnapshot{}; }

// One snapshot arriving: take the next slot (the oldest, once the ring is full) and write its pose.
void InterpolatorPush(benchmark::State& state) {
    Interpolator<PoseSnapshot> interpolator(kSnapshots, &MakeSnapshot);
    double clock = 0.0;   // double, so the float timestamps keep rising however long the run
    float yaw = 0.f;
    AllocationCount allocations;
    for (auto _ : state) {
        AllocationCount::Begin();
        clock += kSendInterval;
        if (PoseSnapshot* snapshot = interpolator.TryAddState(static_cast<float>(clock))) {
            yaw += 1.f;
            snapshot->position = Vector3(yaw, 0.f, -yaw);
            snapshot->rotation = Quaternion::Euler(0.f, yaw, 0.f);
            benchmark::DoNotOptimize(snapshot);
        }
        AllocationCount::End();
    }
    allocations.Report(state);
}
BENCHMARK(InterpolatorPush);

// The blended pose at times spread over the whole ring, so the bracket search walks 0 to 100 slots.
void InterpolatorGet(benchmark::State& state) {
    Interpolator<PoseSnapshot> interpolator(kSnapshots, &MakeSnapshot);
    for (int i = 0; i < kSnapshots; ++i) {
        PoseSnapshot* snapshot = interpolator.TryAddState(static_cast<float>(i * kSendInterval));
        snapshot->position = Vector3(static_cast<float>(i), 0.f, 0.f);
        snapshot->rotation = Quaternion::Euler(0.f, static_cast<float>(i * 10), 0.f);
    }
    std::array<float, 256> times{};
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = static_cast<float>(kSnapshots * kSendInterval * static_cast<double>(i) / times.size());

    PoseSnapshot result;
    std::size_t next = 0;
    AllocationCount allocations;
    for (auto _ : state) {
        AllocationCount::Begin();
        const bool found = interpolator.TryGetState(times[next], result);
        next = (next + 1) % times.size();
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(result);
        AllocationCount::End();
    }
    allocations.Report(state);
}
BENCHMARK(InterpolatorGet);

}  // namespace
