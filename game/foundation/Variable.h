#pragma once
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace torvex {

// A shared value that components exchange without knowing each other: writers set it, readers read it
// or follow Changed. The value lives in memory only; every load starts at the default of T.
template <class T>
class Variable : public engine::Asset {
public:
    // Raised with the new value on every real change, after the value is stored.
    engine::Event<T> Changed;

    const T& Value() const { return mValue; }

    // Ignored while locked. Floats compare as numbers (0 equals -0) and NaN equals NaN; absent text
    // differs from every present text, the empty one included.
    void SetValue(T value) {
        if (mLocked) return;
        T old = std::exchange(mValue, std::move(value));
        if (!Changed.HasSubscribers()) return;
        if (!SameValue(old, mValue)) Changed.Raise(mValue);
    }

    // Unloading returns the value to the default through the setter, so a lock keeps the value and
    // subscribers that are still attached hear the reset.
    void OnDisable() override { SetValue(T{}); }

protected:
    bool Locked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }

private:
    static bool SameValue(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }

    T mValue{};
    bool mLocked = false;
};

}  // namespace torvex
