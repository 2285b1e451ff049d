#pragma once

namespace torvex {

// A snapshot that can blend towards a later one of its own type.
template <class T>
class IInterpolatable {
public:
    // Writes into `result` the blend of this snapshot (t = 0) and `next` (t = 1).
    virtual void InterpolateTo(const T& next, float t, T& result) const = 0;

protected:
    ~IInterpolatable() = default;
};

}  // namespace torvex
