// A whole training match, headless: from the main screen's TRAINING (Hard) command to Map1 with its five
// bots, then five minutes of 60 Hz frames with the local pawn walking a fixed course (forward, turning
// a little every frame, so it keeps meeting walls and bots). Target: at least 500 times faster than real
// time on one core, about 33 us per frame.
//
// The frame's breakdown comes from the same map: the match once more without its bots (the difference
// is the bots with their agents, rays and pawn bodies); the match's controller moves and ray casts per
// frame, each at what one costs on that map (moves_us, rays_us); the time in navigation, agents' steps
// and queries (nav_us, read off the navigation's meter); the bots' own Update, the first group of the
// frame, without the navigation and the rays it asks for (bots_us, between two markers of this bench);
// rest_us is everything else; and the single operations a frame is made of, timed on their own: a
// character controller move, a line-of-sight ray, the navigation queries of one decision. Times are the
// thread's CPU time (cpu_us_per_frame) beside the wall clock, which on a shared machine also counts
// others' turns; the short spans of the breakdown are read on the steady clock, which is cheap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <time.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/character/bots/Bot.h"
#include "game/character/bots/BotManager.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/foundation/Layers.h"
#include "game/foundation/TouchInput.h"
#include "game/hud/SpawnView.h"
#include "game/match/GameManager.h"
#include "game/match/VersionManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/MatchFlow.h"

namespace {

using namespace torvex;
using engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr int kMatchSeconds = 300;
constexpr int kFrames = kMatchSeconds * 60;

double SteadySeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// What the first group of the frame's updates (the bots and the copy of touch input) took so far, and
// the ray casts and navigation it asked for: StartOfBots runs first in that group, EndOfBots first in
// the next one. Both are made before the map's bots, so they keep their places as bots come and go.
struct BotsSpan {
    double seconds = 0.0;
    double navSeconds = 0.0;
    std::uint64_t rays = 0;
    double startedAt = 0.0;
    double navAtStart = 0.0;
    std::uint64_t raysAtStart = 0;
};

class StartOfBots final : public engine::Behaviour {
public:
    StartOfBots() : engine::Behaviour(engine::ExecutionGroup::Early) {}
    BotsSpan* span = nullptr;

protected:
    void Update() override {
        span->raysAtStart = engine::PhysicsWorld::Current().counts.rays;
        span->navAtStart = engine::NavigationWorld::Current().meter.seconds;
        span->startedAt = SteadySeconds();
    }
};

class EndOfBots final : public engine::Behaviour {
public:
    EndOfBots() : engine::Behaviour(engine::ExecutionGroup::LedgeRoll) {}
    BotsSpan* span = nullptr;

protected:
    void Update() override {
        span->seconds += SteadySeconds() - span->startedAt;
        span->navSeconds += engine::NavigationWorld::Current().meter.seconds - span->navAtStart;
        span->rays += engine::PhysicsWorld::Current().counts.rays - span->raysAtStart;
    }
};

// One client in a running training match on Map1 with the local pawn spawned.
class TrainingOnMap1 {
public:
    explicit TrainingOnMap1(bool withBots) {
        test::PrepareMatchFlow(kMatchSeconds + 30);
        // The training map is drawn at random: the first seed that gives Map1.
        for (std::uint64_t seed = 1; seed < 64; ++seed) {
            clients_ = std::make_unique<test::ClientHarness>(1, seed);
            if (Reach(withBots)) return;
        }
        std::fprintf(stderr, "bench_match: no seed led to Map1\n");
        std::abort();
    }

    // One frame with the course's input: always forward, turning 0.6 degrees a frame.
    void Frame() {
        TouchInput::SetAxis("Vertical", 1.f);
        TouchInput::SetAxis("Horizontal", 0.f);
        TouchInput::SetAxis("Mouse X", 0.6f);
        TouchInput::SetAxis("Mouse Y", 0.f);
        clients_->Step();
        // The local player may fall to the bots: press SPAWN whenever the view shows, as a player would.
        if (SpawnView::IsShowing()) test::Press(MainSceneBuilder::kSpawnButton);
    }

    test::ClientHarness& clients() { return *clients_; }
    const BotsSpan& botsSpan() const { return *span_; }

private:
    template <class F>
    bool StepUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            clients_->Step();
        }
        return done();
    }

    bool Reach(bool withBots) {
        // Today's version check counts as done: a download (failing, on a worker thread) would end on a
        // frame that depends on the machine's load, and the course with it.
        engine::PlayerPrefs::SetString(VersionManager::kLastCheckKey,
                                          VersionManager::ShortDateText(std::chrono::system_clock::now()));
        clients_->engine().scenes().LoadNow("ShopScene");
        if (!StepUntil([] { return engine::GameObject::Find("MainCanvas") != nullptr; }, 60 * 600)) return false;
        clients_->RunFor(2.1f);
        if (!test::Press(ShopSceneBuilder::kTrainingHardButton)) return false;
        if (!StepUntil([] { return test::ActiveSceneName().rfind("Map", 0) == 0; }, 60 * 10)) return false;
        if (test::ActiveSceneName() != "Map1") return false;
        span_ = std::make_unique<BotsSpan>();
        auto& marks = clients_->engine().scenes().activeScene().CreateObject("BenchBotsSpan");
        marks.AddComponent<StartOfBots>().span = span_.get();
        marks.AddComponent<EndOfBots>().span = span_.get();
        if (!withBots)
            for (BotManager* manager : engine::Object::FindObjectsOfType<BotManager>())
                engine::Object::DestroyImmediate(&manager->gameObject());
        if (!StepUntil([] { return GameManager::State() == GameManager::GameState::Running; }, 60 * 10)) return false;
        return StepUntil([] {
            if (SpawnView::IsShowing()) test::Press(MainSceneBuilder::kSpawnButton);
            return PawnMovement::Local() != nullptr;
        }, 60 * 10);
    }

    std::unique_ptr<test::ClientHarness> clients_;
    std::unique_ptr<BotsSpan> span_;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

engine::PhysicsWorld::Counts PhysicsCounts(TrainingOnMap1& match) {
    return match.clients().On(0, [] { return engine::PhysicsWorld::Current().counts; });
}

// Hangs the steady clock on the match's navigation meter and reads what it has counted so far.
double NavigationSeconds(TrainingOnMap1& match) {
    return match.clients().On(0, [] {
        engine::NavigationWorld::Meter& meter = engine::NavigationWorld::Current().meter;
        meter.clock = &SteadySeconds;
        return meter.seconds;
    });
}

// What one controller move and one line-of-sight ray cost on the match's map, timed on its client after
// the match (the local pawn walking from where it stands, a ray from a bot's eyes to the pawn's): with the
// match's counts of both, the share of the frame they take. Zero when the pawn or the bots are gone.
struct OperationCosts {
    double usPerMove = 0.0;
    double usPerRay = 0.0;
};

OperationCosts MeasureOperations(TrainingOnMap1& match) {
    return match.clients().On(0, [] {
        OperationCosts costs;
        PawnMovement* local = PawnMovement::Local();
        if (!local) return costs;
        auto* controller = local->GetComponent<engine::CharacterController>();
        const Vector3 home = controller->transform().position();
        constexpr int kTimes = 4000;
        double start = ThreadCpuSeconds();
        for (int i = 1; i <= kTimes; ++i) {
            controller->Move(Vector3(0.08f, -0.17f, 0.05f));
            if (i % 200 == 0) controller->transform().SetPosition(home);
        }
        costs.usPerMove = (ThreadCpuSeconds() - start) * 1e6 / kTimes;
        if (const Bot* bot = engine::Object::FindObjectOfType<Bot>()) {
            const Vector3 from = bot->transform().position() + Vector3(0.f, Bot::kEyeHeight, 0.f);
            const Vector3 to = home + Vector3(0.f, Bot::kEyeHeight, 0.f);
            start = ThreadCpuSeconds();
            for (int i = 0; i < kTimes; ++i) benchmark::DoNotOptimize(engine::Physics::Linecast(from, to, Layers::DefaultMask()));
            costs.usPerRay = (ThreadCpuSeconds() - start) * 1e6 / kTimes;
        }
        return costs;
    });
}

void RunMatch(benchmark::State& state, bool withBots) {
    for (auto _ : state) {
        state.PauseTiming();
        TrainingOnMap1 match(withBots);
        state.ResumeTiming();
        const engine::PhysicsWorld::Counts countsBefore = PhysicsCounts(match);
        const double navBefore = NavigationSeconds(match);
        const BotsSpan botsBefore = match.botsSpan();
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        for (int frame = 0; frame < kFrames; ++frame) match.Frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpuSeconds = ThreadCpuSeconds() - cpuStart;
        const engine::PhysicsWorld::Counts countsAfter = PhysicsCounts(match);
        const double navSeconds = NavigationSeconds(match) - navBefore;
        const BotsSpan& botsAfter = match.botsSpan();
        state.PauseTiming();
        const OperationCosts costs = MeasureOperations(match);
        state.ResumeTiming();
        const double movesPerFrame = static_cast<double>(countsAfter.controllerMoves - countsBefore.controllerMoves) / kFrames;
        const double raysPerFrame = static_cast<double>(countsAfter.rays - countsBefore.rays) / kFrames;
        const double cpuUsPerFrame = cpuSeconds * 1e6 / kFrames;
        state.counters["moves_per_frame"] = movesPerFrame;
        state.counters["rays_per_frame"] = raysPerFrame;
        const double movesUs = movesPerFrame * costs.usPerMove;
        const double raysUs = raysPerFrame * costs.usPerRay;
        const double navUs = navSeconds * 1e6 / kFrames;
        const double botRaysPerFrame = static_cast<double>(botsAfter.rays - botsBefore.rays) / kFrames;
        const double botsUs = (botsAfter.seconds - botsBefore.seconds - (botsAfter.navSeconds - botsBefore.navSeconds)) * 1e6 / kFrames -
                              botRaysPerFrame * costs.usPerRay;
        state.counters["moves_us"] = movesUs;
        state.counters["rays_us"] = raysUs;
        state.counters["nav_us"] = navUs;
        state.counters["bots_us"] = botsUs;
        state.counters["rest_us"] = cpuUsPerFrame - movesUs - raysUs - navUs - botsUs;
        state.counters["us_per_frame"] = seconds * 1e6 / kFrames;
        // On a shared machine the wall clock also counts the time others held the core.
        state.counters["cpu_us_per_frame"] = cpuUsPerFrame;
        state.counters["times_realtime"] = kMatchSeconds / seconds;
        state.counters["bots_at_end"] = *Bot::Count;
    }
}

void BM_TrainingMatch(benchmark::State& state) { RunMatch(state, true); }
void BM_TrainingMatchWithoutBots(benchmark::State& state) { RunMatch(state, false); }

// The local pawn's controller stepping a frame's walk across Map1.
void BM_ControllerMoveOnMap1(benchmark::State& state) {
    TrainingOnMap1 match(false);
    auto* controller = PawnMovement::Local()->GetComponent<engine::CharacterController>();
    const Vector3 home = controller->transform().position();
    int moves = 0;
    for (auto _ : state) {
        controller->Move(Vector3(0.08f, -0.17f, 0.05f));
        if (++moves % 200 == 0) controller->transform().SetPosition(home);
    }
    state.counters["us_per_move"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A bot's line of sight: eye to eye across the map on the default layer.
void BM_SightRayOnMap1(benchmark::State& state) {
    TrainingOnMap1 match(true);
    const Bot* bot = engine::Object::FindObjectOfType<Bot>();
    const Vector3 from = bot->transform().position() + Vector3(0.f, Bot::kEyeHeight, 0.f);
    const Vector3 to = PawnMovement::Local()->Position() + Vector3(0.f, Bot::kEyeHeight, 0.f);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Linecast(from, to, Layers::DefaultMask()));
    state.counters["us_per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The navigation queries of one cover decision: five samples and their closest edges.
void BM_CoverQueriesOnMap1(benchmark::State& state) {
    TrainingOnMap1 match(true);
    const Bot* bot = engine::Object::FindObjectOfType<Bot>();
    const Vector3 at = bot->transform().position();
    int i = 0;
    for (auto _ : state) {
        for (int t = 0; t < Bot::kCoverTries; ++t) {
            engine::NavMeshHit sample, edge;
            const Vector3 around = at + Vector3(static_cast<float>((i * 7) % 41 - 20), 0.f, static_cast<float>((i * 13) % 41 - 20));
            ++i;
            if (engine::NavMesh::SamplePosition(around, Bot::kRandomGoalRadius, sample))
                benchmark::DoNotOptimize(engine::NavMesh::FindClosestEdge(sample.position, edge));
        }
    }
    state.counters["us_per_decision"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_TrainingMatch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrainingMatchWithoutBots)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ControllerMoveOnMap1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SightRayOnMap1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoverQueriesOnMap1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
