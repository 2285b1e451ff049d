#pragma once
#include <functional>
#include <memory>
#include <tuple>

#include "engine/core/Context.h"

namespace engine {

// A mutable static that has one value per client (per Engine), so that several clients can run in one
// process. Declare it where a static would stand; every access resolves through the current context.
//
//   static inline engine::PerClient<float> Sensitivity{1.f};
//   Sensitivity.Get() = 2.f;
template <class T>
class PerClient {
public:
    PerClient() : slot_(Context::AllocateSlot()) {}

    // The initial value of every client's copy is built from these arguments.
    template <class A, class... Rest>
    explicit PerClient(A first, Rest... rest)
        : slot_(Context::AllocateSlot()),
          make_([args = std::make_tuple(first, rest...)] {
              return std::apply([](const auto&... a) { return std::make_unique<Context::Slot<T>>(a...); }, args);
          }) {}

    PerClient(const PerClient&) = delete;
    PerClient& operator=(const PerClient&) = delete;

    T& Get() const {
        Context& context = Context::Current();
        if (auto* slot = context.Find(slot_)) return static_cast<Context::Slot<T>*>(slot)->value;
        auto made = make_ ? make_() : std::make_unique<Context::Slot<T>>();
        T& value = made->value;
        context.Store(slot_, std::move(made));
        return value;
    }

    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    template <class U>
    PerClient& operator=(U&& value) {
        Get() = std::forward<U>(value);
        return *this;
    }

private:
    int slot_;
    std::function<std::unique_ptr<Context::Slot<T>>()> make_;
};

}  // namespace engine
