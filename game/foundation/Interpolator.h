#pragma once
#include <cmath>
#include <concepts>

#include "game/foundation/CircularBuffer.h"
#include "game/foundation/IInterpolatable.h"
#include "game/foundation/State.h"

namespace torvex {

template <class T>
concept Snapshot = std::derived_from<T, State> && std::derived_from<T, IInterpolatable<T>>;

// Accepts timestamped snapshots in time order and answers with the blended state at any time between
// them; before the oldest or after the newest it answers with that snapshot (no extrapolation).
// Snapshots live in a preallocated ring and are reused in turn, so adding and querying allocate nothing.
template <Snapshot T>
class Interpolator {
public:
    // `factory` makes one empty snapshot; it is called `size` times, here and never again.
    template <class Factory>
    Interpolator(int size, Factory&& factory) : mBuffer(size, factory) {}

    // The snapshot to fill, already stamped, or nullptr when the timestamp is refused: one below the last
    // accepted (and so any negative one) or one that is not finite, which would defeat that ordering.
    // An equal timestamp is accepted and takes a new slot.
    T* TryAddState(float timestamp) {
        if (!std::isfinite(timestamp) || timestamp < mLastTimestamp) return nullptr;
        mLastTimestamp = timestamp;
        T& snapshot = mBuffer.Advance();
        snapshot.timestamp = timestamp;
        return &snapshot;
    }

    // Writes the state at `time` into `result`; false, leaving `result` untouched, when nothing is stored.
    // A time that is not a number is answered with the newest snapshot.
    bool TryGetState(float time, T& result) {
        if (mBuffer.Length() == 0) return false;
        if (std::isnan(time)) {
            const T& newest = mBuffer.GetLast();
            newest.InterpolateTo(newest, 0.f, result);
            return true;
        }
        const int later = mBuffer.FindStatesAround(time, &TimestampOf, mSearchResult);
        if (mSearchResult.size() == 1) {
            const T& only = mSearchResult[0];
            only.InterpolateTo(only, later > 0 ? 1.f : 0.f, result);
            return true;
        }
        if (mSearchResult.size() == 2) {
            // Finite timestamps with later > time >= earlier: the span is above 0.
            const T& earlier = mSearchResult[0];
            const T& next = mSearchResult[1];
            const float t = (time - earlier.timestamp) / (next.timestamp - earlier.timestamp);
            earlier.InterpolateTo(next, t, result);
            return true;
        }
        return false;
    }

    float LastTimestamp() const { return mLastTimestamp; }
    const CircularBuffer<T>& Buffer() const { return mBuffer; }

private:
    static float TimestampOf(const T& snapshot) { return snapshot.timestamp; }

    CircularBuffer<T> mBuffer;
    float mLastTimestamp = 0.f;
    typename CircularBuffer<T>::SearchResult mSearchResult;
};

}  // namespace torvex
