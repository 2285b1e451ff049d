/*
 * Drives coroutines between frames. A co_await records in the coroutine's RoutineState what it
 * waits for and the frame it suspended in; ResumeDue later reads that record to decide whether to
 * resume the handle. A state sits in waiting_ between steps, and Step puts it back unless the
 * routine ended or was stopped. Failed states pass through failed_ to ReportUncaught at the end of
 * the pass. Adopt must link promise and state before the first Step, because the await_suspend
 * functions dereference that link.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string("a routine ended by an exception nobody caught: ") + e.what();
    } catch (...) {
        return "a routine ended by an unknown exception nobody caught";
    }
}
}  // namespace

// The routine ends here (final suspension follows); the scheduler hands the error on or logs it.
void Routine::promise_type::unhandled_exception() {
    // The exception_ptr keeps the exception alive after Step has destroyed the coroutine frame.
    if (state) state->error = std::current_exception();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState& self = *h.promise().state;
    self.wait = WaitKind::Child;
    self.child = state_;
    self.suspendedFrame = Time::frameCount();
    // While this count is above zero, ReportUncaught holds the child's error back instead of
    // logging it.
    if (auto child = state_.lock()) ++child->awaiters;
}

// Also runs when await_ready found the child already ended, so a failure in the child's first step
// still surfaces here while its state exists.
void RoutineHandle::await_resume() const {
    auto s = state_.lock();
    if (!s || !s->error) return;
    s->errorTaken = true;
    std::rethrow_exception(s->error);
}

bool detail::WaitAwaiter::await_ready() const {
    switch (kind) {
        case WaitKind::Until: return predicate && predicate();
        case WaitKind::While: return !predicate || !predicate();
        case WaitKind::Operation: return !operation || operation->done;
        default: return false;
    }
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& self = *h.promise().state;
    self.wait = kind;
    self.suspendedFrame = Time::frameCount();
    // Deadlines are absolute: Seconds(0.5) at game time 10.0 is due in the first later pass where
    // game time is at least 10.5.
    if (kind == WaitKind::Seconds) self.until = Time::timeAsDouble() + amount;
    if (kind == WaitKind::Realtime) self.until = Time::unscaledTimeAsDouble() + amount;
    self.predicate = std::move(predicate);
    self.operation = std::move(operation);
}

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Behaviour& owner, Routine routine) {
    auto handle = routine.Release();
    // Release emptied the Routine, so from here the state's handle is what destroys the frame. A
    // moved-from routine has no handle and yields null.
    if (!handle) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = &owner;
    handle.promise().state = state.get();
    return state;
}

void RoutineScheduler::Step(std::shared_ptr<RoutineState> state) {
    // Must precede the resume: the next co_await overwrites wait and child, and the count could no
    // longer be given back.
    ReleaseChild(*state);   // a failed child's error is taken inside this resumption
    state->running = true;
    state->wait = WaitKind::None;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) {
        state->done = true;
        if (state->error) failed_.push_back(state);
    }
    if (state->done || state->stopped) {
        Free(*state);
        return;
    }
    waiting_.push_back(std::move(state));
}

void RoutineScheduler::ReleaseChild(RoutineState& state) {
    if (state.wait != WaitKind::Child) return;
    if (auto child = state.child.lock()) --child->awaiters;
    // With the reference reset, a second call from Free leaves the count alone.
    state.child.reset();
}

void RoutineScheduler::ReportUncaught() {
    // Entries still awaited are pushed back into failed_ during the loop, so the loop walks a
    // separate list.
    reporting_.swap(failed_);
    for (auto& state : reporting_) {
        if (state->errorTaken) continue;
        if (state->awaiters > 0) {
            failed_.push_back(std::move(state));
            continue;
        }
        Log::Error(Describe(state->error));
    }
    reporting_.clear();
}

void RoutineScheduler::Free(RoutineState& state) {
    ReleaseChild(state);
    state.done = true;
    state.predicate = nullptr;
    if (state.handle) {
        auto h = state.handle;
        // Cleared before destroy, because destroying the frame runs the destructors of the
        // routine's locals.
        state.handle = {};
        h.destroy();
    }
}

bool RoutineScheduler::Ready(const RoutineState& s, int frame) const {
    // A routine suspended in frame 7 is first checked in frame 8, so even Seconds(0) lasts a
    // frame.
    if (s.suspendedFrame >= frame) return false;
    switch (s.wait) {
        case WaitKind::Frame: return true;
        case WaitKind::Seconds: return Time::timeAsDouble() >= s.until;
        case WaitKind::Realtime: return Time::unscaledTimeAsDouble() >= s.until;
        case WaitKind::Until: return s.predicate && s.predicate();
        case WaitKind::While: return !s.predicate || !s.predicate();
        case WaitKind::Child: {
            auto child = s.child.lock();
            return !child || child->done || child->stopped;
        }
        case WaitKind::Operation: return !s.operation || s.operation->done;
        case WaitKind::None: return true;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    const int frame = Time::frameCount();
    // Routines started or kept waiting during the pass are appended to waiting_, which leaves this
    // iteration undisturbed and preserves their order.
    resuming_.swap(waiting_);
    for (auto& state : resuming_) {
        // Stop merely sets the flag; a suspended routine's frame is freed here, on the next pass.
        if (state->stopped) {
            Free(*state);
            continue;
        }
        if (!Ready(*state, frame)) {
            waiting_.push_back(std::move(state));
            continue;
        }
        Step(std::move(state));
    }
    resuming_.clear();
    ReportUncaught();
}

void RoutineScheduler::DestroyAll() {
    for (auto& s : waiting_) Free(*s);
    waiting_.clear();
    // Entries that a pass has already moved on are null.
    for (auto& s : resuming_)
        if (s) Free(*s);
    resuming_.clear();
    ReportUncaught();   // nobody is left to await them
    failed_.clear();
}

}  // namespace engine
