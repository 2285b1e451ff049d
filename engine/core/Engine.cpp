/*
 * Runs one client frame by frame and switches which engine and context are current on the thread.
 * Step makes its engine current for the whole frame, advances the clock first, then passes control
 * through services, world, routines and delayed calls in a fixed order. Destroys and scene loads
 * come last, when the frame's updates and rendering are over.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Resources.h"

namespace engine {
namespace {
thread_local Engine* tCurrent = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
    // Current before the scene manager is built, so code run by its constructor already finds this
    // engine.
    MakeCurrent();
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    Engine* previous = tCurrent == this ? nullptr : tCurrent;
    MakeCurrent();
    // Objects go first, while the routines, services and scenes they may use during teardown still
    // exist.
    world_.DestroyAll();
    routines_.DestroyAll();
    Resources::UnloadAll();
    // The order list and the cache hold raw pointers, so they are emptied before the owning map.
    serviceOrder_.clear();
    serviceCache_ = {};
    services_.clear();
    scenes_.reset();
    tCurrent = previous;
    Context::SetCurrent(previous ? &previous->context_ : nullptr);
}

Engine* Engine::CurrentOrNull() { return tCurrent; }

Engine& Engine::Current() {
    if (!tCurrent) throw std::logic_error("no engine is current on this thread");
    return *tCurrent;
}

void Engine::MakeCurrent() {
    tCurrent = this;
    Context::SetCurrent(&context_);
}

Engine::Scope::Scope(Engine& engine) : previous_(tCurrent) { engine.MakeCurrent(); }

Engine::Scope::~Scope() {
    tCurrent = previous_;
    Context::SetCurrent(previous_ ? &previous_->context_ : nullptr);
}

void Engine::AdvanceClock(float deltaSeconds) {
    // A negative or non-finite frame time would run the clock backwards or poison it.
    if (!(deltaSeconds >= 0.f) || deltaSeconds > 1e6f) deltaSeconds = 0.f;
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = deltaSeconds;
    c.unscaledTime += deltaSeconds;
    // With a 0.5 s frame, a maximum of 0.1 and a scale of 2, game time moves 0.2 s and unscaled
    // time 0.5 s.
    c.deltaTime = std::min(deltaSeconds, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
}

void Engine::Step(float deltaSeconds) {
    Scope scope(*this);
    inFrame_ = true;
    AdvanceClock(deltaSeconds);

    ForEachService([](EngineService& s) { s.NetworkDispatch(); });

    // Fixed steps follow game time, at most a handful per frame so a long frame cannot snowball.
    clock_.fixedAccumulator += clock_.deltaTime;
    int fixedSteps = 0;
    // The remainder carries over: 0.05 accumulated with a step of 0.02 runs two steps and leaves
    // 0.01.
    while (clock_.fixedAccumulator >= clock_.fixedDeltaTime && fixedSteps < 8) {
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        world_.RunFixedUpdate();
        ForEachService([](EngineService& s) { s.PhysicsStep(); });
        clock_.inFixedStep = false;
        ++fixedSteps;
    }
    // At the cap the backlog is dropped instead of being caught up in later frames.
    if (fixedSteps == 8) clock_.fixedAccumulator = 0.0;

    ForEachService([](EngineService& s) { s.PointerEvents(); });

    world_.RunPendingStarts();
    world_.RunUpdate();

    routines_.ResumeDue();
    delayedCalls_.RunDue(clock_.time);

    world_.RunLateUpdate();
    ForEachService([](EngineService& s) { s.AfterLateUpdate(); });

    ForEachService([](EngineService& s) { s.Render(); });

    world_.FlushDestroys(clock_.time);
    if (scenes_->ProcessLoads(clock_.frameCount)) {
        ForEachService([](EngineService& s) { s.SceneSwitched(); });
        Resources::UnloadUnused();
    }
    inFrame_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
    Scope scope(*this);
    // Repeating the current state raises no second notification.
    if (paused == paused_) return;
    paused_ = paused;
    world_.ApplicationPaused(paused);
    pauseChanged_.Raise(paused);
}

}  // namespace engine
