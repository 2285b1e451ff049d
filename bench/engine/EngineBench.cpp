// Costs of the engine's hot paths: per-frame dispatch, routine resumption and event raising.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace {

using namespace engine;

// Wall time per item of an iteration, in nanoseconds: an inverted rate of items scaled down by 1e9.
benchmark::Counter NanosecondsPerItem(const benchmark::State& state, int itemsPerIteration) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * itemsPerIteration / 1e9,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Ticker final : public Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// Each iteration runs the Update step of 10,000 behaviours; the counter reports the cost per call.
void UpdateDispatch(benchmark::State& state) {
    Engine e;
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount; ++i) GameObject::Create("T").AddComponent<Ticker>();
    e.Step(1.f / 60.f);   // run the Starts
    for (auto _ : state) e.world().RunUpdate();
    state.counters["ns_per_update"] = NanosecondsPerItem(state, kCount);
}
BENCHMARK(UpdateDispatch);

class Waiter final : public Behaviour {
public:
    Routine Loop() {
        for (;;) co_await Wait::Frame();
    }
};

// Each iteration resumes 10,000 routines that wait one frame at a time.
void RoutineResume(benchmark::State& state) {
    Engine e;
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount; ++i) {
        auto& w = GameObject::Create("W").AddComponent<Waiter>();
        w.StartRoutine(w.Loop());
    }
    for (auto _ : state) {
        ++e.clock().frameCount;
        e.routines().ResumeDue();
    }
    state.counters["ns_per_resume"] = NanosecondsPerItem(state, kCount);
}
BENCHMARK(RoutineResume);

struct Subscriber {
    int hits = 0;
    void OnHit(int v) { hits += v; }
};

void EventRaise100(benchmark::State& state) {
    Event<int> evt;
    std::vector<Subscriber> subs(100);
    for (auto& s : subs) evt.Add<&Subscriber::OnHit>(&s);
    for (auto _ : state) evt.Raise(1);
    benchmark::DoNotOptimize(subs.front().hits);
}
BENCHMARK(EventRaise100);

}  // namespace

BENCHMARK_MAIN();
