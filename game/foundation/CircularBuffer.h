#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace torvex {

// A fixed ring of preallocated elements. Advance hands out the slot to fill next, overwriting the oldest
// element once the ring is full, so nothing is allocated after construction.
//
// The stored elements are the mLen slots from mStartIndex forwards (wrapping round), the newest one just
// behind mCurrentIndex.
template <class T>
class CircularBuffer {
public:
    using Key = float (*)(const T&);

    // The bracket search's answer: at most two elements, pointing into the ring, reused between calls.
    class SearchResult {
    public:
        int size() const { return mCount; }
        bool empty() const { return mCount == 0; }
        T& operator[](int i) const { return *mItems[static_cast<std::size_t>(i)]; }
        void Clear() { mCount = 0; }
        void Append(T& element) { mItems[static_cast<std::size_t>(mCount++)] = &element; }

    private:
        std::array<T*, 2> mItems{};
        int mCount = 0;
    };

    // Each slot is filled by one call of `factory`, in slot order.
    template <class Factory>
    CircularBuffer(int capacity, Factory&& factory) {
        if (capacity < 1) throw std::invalid_argument("a circular buffer needs a capacity of at least 1");
        mOwned.reserve(static_cast<std::size_t>(capacity));
        for (int i = 0; i < capacity; ++i) mOwned.push_back(factory());
        mBuffer = mOwned;
    }
    // The caller's array is the ring itself and must outlive it.
    explicit CircularBuffer(std::span<T> array) : mBuffer(array) {
        if (array.empty()) throw std::invalid_argument("a circular buffer needs a capacity of at least 1");
    }
    // The ring may point into its own storage, which a moved vector hands over in place.
    CircularBuffer(CircularBuffer&& other) noexcept
        : mOwned(std::move(other.mOwned)), mBuffer(other.mBuffer), mCurrentIndex(other.mCurrentIndex),
          mPreviousIndex(other.mPreviousIndex), mStartIndex(other.mStartIndex), mLen(other.mLen) {
        other.mBuffer = {};
        other.mLen = 0;
    }
    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;
    CircularBuffer& operator=(CircularBuffer&&) = delete;

    int Capacity() const { return static_cast<int>(mBuffer.size()); }
    int Length() const { return mLen; }

    // The slot to fill next, counted as stored from now on.
    T& Advance() {
        T& element = At(mCurrentIndex);
        // Start, current and previous are all 0 only before the first element.
        if (mStartIndex == mCurrentIndex && mCurrentIndex != mPreviousIndex) mStartIndex = Forward(mStartIndex);
        mPreviousIndex = mCurrentIndex;
        mCurrentIndex = Forward(mCurrentIndex);
        if (mLen < Capacity()) ++mLen;
        return element;
    }

    void Add(const T& value) {
        At(mCurrentIndex) = value;
        Advance();
    }

    // Meaningful only while something is stored.
    T& GetLast() { return At(Back(mCurrentIndex)); }
    const T& GetLast() const { return At(Back(mCurrentIndex)); }

    // Fills `result` with the newest element whose key is at most `param` and the element just after it,
    // whichever of the two exist, in that order. Returns how many stored elements, newest first, have a
    // key above `param`.
    int FindStatesAround(float param, Key key, SearchResult& result) {
        result.Clear();
        int index = Back(mCurrentIndex);
        int count = 0;
        T* later = nullptr;
        while (count < mLen && key(At(index)) > param) {
            later = &At(index);
            index = Back(index);
            ++count;
        }
        if (count < mLen && key(At(index)) <= param) result.Append(At(index));
        if (count > 0) result.Append(*later);
        return count;
    }

    // The output.size() slots before mCurrentIndex, oldest first, stored or not.
    void CopyLastStates(std::span<T> output) const {
        int index = mCurrentIndex;
        for (std::size_t i = output.size(); i-- > 0;) {
            index = Back(index);
            output[i] = At(index);
        }
    }

    // action(index, element) for every stored element, oldest first.
    template <class Action>
    void ForEach(Action&& action) {
        int slot = mStartIndex;
        for (int i = 0; i < mLen; ++i, slot = Forward(slot)) action(i, At(slot));
    }
    template <class Action>
    void ForEach(Action&& action) const {
        int slot = mStartIndex;
        for (int i = 0; i < mLen; ++i, slot = Forward(slot)) action(i, At(slot));
    }

    // action(index, element, param) for every stored element, oldest first, that satisfies `predicate`;
    // the index counts the matches only.
    template <class Predicate, class Action, class Param>
    void ForEachWhere(Predicate&& predicate, Action&& action, Param&& param) {
        int slot = mStartIndex;
        int matched = 0;
        for (int i = 0; i < mLen; ++i, slot = Forward(slot))
            if (predicate(At(slot))) action(matched++, At(slot), param);
    }

    // Drops elements from the oldest end while `predicate` holds for them.
    template <class Predicate>
    void RemoveWhile(Predicate&& predicate) {
        int removed = 0;
        while (removed < mLen && predicate(At(mStartIndex))) {
            mStartIndex = Forward(mStartIndex);
            ++removed;
        }
        mLen -= removed;
        if (mLen == 0) mStartIndex = mCurrentIndex = mPreviousIndex = 0;
    }

    int Back(int index) const { return index == 0 ? Capacity() - 1 : index - 1; }
    int Forward(int index) const { return index == Capacity() - 1 ? 0 : index + 1; }

private:
    T& At(int index) { return mBuffer[static_cast<std::size_t>(index)]; }
    const T& At(int index) const { return mBuffer[static_cast<std::size_t>(index)]; }

    std::vector<T> mOwned;   // empty when the ring is the caller's array
    std::span<T> mBuffer;
    int mCurrentIndex = 0;
    int mPreviousIndex = 0;
    int mStartIndex = 0;
    int mLen = 0;
};

}  // namespace torvex
