#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ExecutionGroup.h"
#include "engine/core/Routine.h"

namespace engine {

// A component with an enabled flag and the per-frame hooks. Game components derive from it.
//
// Lifecycle: Awake once when the object is first active in the hierarchy (even while disabled);
// OnEnable/OnDisable on every change of "enabled and active in hierarchy"; Start once before the first
// Update, only while enabled; OnDestroy only when Awake ran.
class Behaviour : public Component {
public:
    explicit Behaviour(ExecutionGroup group = ExecutionGroup::Default) : group_(group) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    ExecutionGroup executionGroup() const { return group_; }

    // Starts a routine; its first step runs inside this call. Nothing starts on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Delayed calls of member functions registered by name (in the constructor), on game time.
    void Invoke(const std::string& name, float delay);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that leaves a per-frame hook as it is marks it idle on the first call, and the frame passes it
    // by from then on; one with all three idle (most of the interface's) leaves the update lists until it is
    // enabled again. Overrides never call these.
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    template <class C>
    void RegisterInvokable(std::string name, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        invokables_.emplace_back(std::move(name), [self, method] { (self->*method)(); });
    }

private:
    friend class World;
    friend class DelayedCalls;
    friend class Engine;

    const std::function<void()>* FindInvokable(const std::string& name) const;

    static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4, kIdleAll = 7;

    ExecutionGroup group_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool activeAndEnabled_ = false;
    bool started_ = false;
    bool inStartQueue_ = false;
    bool tearingDown_ = false;
    unsigned char idleHooks_ = 0;
    int updateIndex_ = -1;
    unsigned enableOrder_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::pair<std::string, std::function<void()>>> invokables_;
};

}  // namespace engine
