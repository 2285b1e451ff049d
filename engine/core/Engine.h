#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/EngineService.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeTable.h"
#include "engine/core/World.h"

namespace engine {

struct EngineOptions {
    std::uint64_t seed = 1;
    bool headless = true;
    std::string version;      // empty: the build's version
    std::string identifier;   // empty: the build's identifier
    int developmentBuild = -1;   // -1: as built
};

// One client: its objects, scenes, clock, random source, routines and services. Step runs one frame.
//
// Frame order:
//   1. services' network dispatch
//   2. fixed steps: FixedUpdate, then the physics step, as often as game time requires
//   3. services' pointer events
//   4. pending Start calls, then Update by execution group
//   5. routines resume, then delayed calls fall due
//   6. LateUpdate by execution group, then services' after-late-update (state streams)
//   7. services' render, then end of frame: deferred destroys, a scene load that was asked for, and
//      after a scene switch the unloading of unused data assets
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame is running, or the one made current last. Throws when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull();
    void MakeCurrent();

    // Runs one frame of `deltaSeconds` of real time.
    void Step(float deltaSeconds);
    void Run(int frames, float deltaSeconds) {
        for (int i = 0; i < frames; ++i) Step(deltaSeconds);
    }
    void SetApplicationPaused(bool paused);

    World& world() { return world_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    Clock& clock() { return clock_; }
    RandomGenerator& random() { return random_; }
    Context& context() { return context_; }
    const EngineOptions& options() const { return options_; }
    bool paused() const { return paused_; }
    bool inFrame() const { return inFrame_; }
    Event<bool>& pauseChanged() { return pauseChanged_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // The engine's one instance of a service, made on first use. Found by the address of T's type_info
    // first: hashing the type's name at every look-up was a visible share of a frame.
    template <class T>
    T& Service() {
        EngineService* service =
            serviceCache_.Get(typeid(T), [this] { return static_cast<EngineService*>(&FindOrMakeService<T>()); });
        return static_cast<T&>(*service);
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // RAII: makes an engine current for a scope and restores the previous one.
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous_;
    };

private:
    void AdvanceClock(float deltaSeconds);
    template <class F>
    void ForEachService(F&& f) {
        for (std::size_t i = 0; i < serviceOrder_.size(); ++i) f(*serviceOrder_[i]);
    }
    template <class T>
    T& FindOrMakeService() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>();
        T& ref = *made;
        services_.emplace(std::type_index(typeid(T)), std::move(made));
        serviceOrder_.push_back(&ref);
        return ref;
    }

    EngineOptions options_;
    Context context_;
    Clock clock_;
    RandomGenerator random_;
    World world_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    // Services are only ever added while the engine lives (dropped all at once at its end).
    TypeTable<EngineService*, 64> serviceCache_;
    Event<bool> pauseChanged_;
    bool paused_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
