/*
 * Ties a component's enabled flag, routines and named delayed calls to the current engine. Flag
 * changes go to the World, routines to the scheduler and delayed calls to DelayedCalls, which
 * finds the function again through FindInvokable when the call is due. The component shares
 * ownership of its routine states, so it can stop them itself, at the latest in its destructor.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Behaviour::~Behaviour() {
    for (auto& r : routines_) RoutineScheduler::Stop(*r);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (attached() && !destroyed()) World::Current().EnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (destroyed() || !gameObject().activeInHierarchy()) return {};   // the routine is dropped unrun
    // Ended routines are pruned only on a new start, so the list may hold some that are already
    // done.
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done || r->stopped; });
    RoutineScheduler& scheduler = Engine::Current().routines();
    auto state = scheduler.Adopt(*this, std::move(routine));
    if (!state) return {};
    RoutineHandle handle(state);
    routines_.push_back(state);   // before the first step, so StopAllRoutines inside it sees this routine
    scheduler.Run(std::move(state));
    return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    auto state = routine.lock();
    // The owner check makes a handle from another behaviour do nothing here.
    if (state && state->owner == this) RoutineScheduler::Stop(*state);
}

void Behaviour::StopAllRoutines() {
    for (auto& r : routines_) RoutineScheduler::Stop(*r);
    routines_.clear();
}

void Behaviour::Invoke(const std::string& name, float delay) {
    if (destroyed()) return;
    // Due on game time: at time 10, a delay of 2.5 falls due at 12.5.
    Engine::Current().delayedCalls().Schedule(*this, name, Time::timeAsDouble() + delay);
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Current().delayedCalls().Cancel(*this, name); }
void Behaviour::CancelInvoke() { Engine::Current().delayedCalls().CancelAll(*this); }
bool Behaviour::IsInvoking(const std::string& name) const { return Engine::Current().delayedCalls().IsPending(*this, name); }

const std::function<void()>* Behaviour::FindInvokable(const std::string& name) const {
    for (auto& [n, fn] : invokables_)
        if (n == name) return &fn;
    return nullptr;
}

}  // namespace engine
