#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace torvex {

// The calls a scene builder wires to a component (what an editor would hold as a list of responses).
// A call bound to a scene object is skipped once that object is destroyed.
template <class... Args>
class ResponseList {
public:
    void Add(std::function<void(Args...)> call) { mCalls.push_back(std::move(call)); }

    // `call` is a member function of T or anything invocable as call(T&, Args...).
    template <class T, class F>
        requires std::is_base_of_v<engine::Object, T>
    void Add(T& target, F call) {
        mCalls.push_back([target = engine::Handle<T>(target), call](Args... args) {
            if (T* t = target.get()) std::invoke(call, *t, args...);
        });
    }

    // Runs the calls present when the invocation starts, in the order they were added.
    void Invoke(Args... args) const {
        const auto calls = mCalls;
        for (const auto& call : calls) call(args...);
    }

    std::size_t size() const { return mCalls.size(); }
    bool empty() const { return mCalls.empty(); }
    void Clear() { mCalls.clear(); }

private:
    std::vector<std::function<void(Args...)>> mCalls;
};

}  // namespace torvex
