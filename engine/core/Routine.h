#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

// What a suspended routine waits for.
enum class WaitKind { None, Frame, Seconds, Realtime, Until, While, Child, Operation };

// The scheduler's record of one started routine.
struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;                       // Seconds: game time; Realtime: unscaled time
    std::function<bool()> predicate;          // Until / While
    std::weak_ptr<RoutineState> child;        // Child
    std::shared_ptr<AsyncOperation::State> operation;
    int suspendedFrame = 0;
    std::exception_ptr error;                 // set when the routine ended by an exception
    int awaiters = 0;                         // routines suspended on this one
    bool errorTaken = false;                  // an awaiter received the error at its co_await
    bool stopped = false;
    bool done = false;
    bool running = false;
};

// A C++20 coroutine that the engine steps between frames. Start it with Behaviour::StartRoutine.
// Coroutine functions take their parameters by value; lambdas with captures must not be coroutines.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// A weak reference to a started routine. Awaiting it waits until that routine has ended; one that ended by
// an exception rethrows it at the awaiter's co_await, one that was stopped reads as finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool running() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return !state_.expired(); }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

    bool await_ready() const { return !running(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const;

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    explicit WaitAwaiter(WaitKind k, double a = 0.0, std::function<bool()> p = {},
                         std::shared_ptr<AsyncOperation::State> op = {})
        : kind(k), amount(a), predicate(std::move(p)), operation(std::move(op)) {}

    WaitKind kind;
    double amount;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation::State> operation;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const {}
};
}  // namespace detail

// The awaitables of a routine. A wait always lasts at least until the next frame, except Until/While
// whose condition already holds and operations already done, which go on at once.
struct Wait {
    static detail::WaitAwaiter Frame() { return detail::WaitAwaiter(WaitKind::Frame); }
    static detail::WaitAwaiter Seconds(float seconds) { return detail::WaitAwaiter(WaitKind::Seconds, seconds); }
    static detail::WaitAwaiter Realtime(float seconds) { return detail::WaitAwaiter(WaitKind::Realtime, seconds); }
    static detail::WaitAwaiter Until(std::function<bool()> condition) {
        return detail::WaitAwaiter(WaitKind::Until, 0.0, std::move(condition));
    }
    static detail::WaitAwaiter While(std::function<bool()> condition) {
        return detail::WaitAwaiter(WaitKind::While, 0.0, std::move(condition));
    }
    static detail::WaitAwaiter For(const AsyncOperation& operation) {
        return detail::WaitAwaiter(WaitKind::Operation, 0.0, {}, operation.state());
    }
};

inline detail::WaitAwaiter operator co_await(const AsyncOperation& operation) { return Wait::For(operation); }

}  // namespace engine
