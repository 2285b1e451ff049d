/*
 * Checks a ring of fixed size in which a new element replaces the oldest once it is full. The
 * tests look at it from two sides: the raw slots of the array it writes to, and the order from
 * oldest to newest that its visitors see. Removal works from the oldest end only, so later adds
 * must still land in the right slot.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/foundation/CircularBuffer.h"

using torvex::CircularBuffer;

namespace {

std::vector<int> Stored(const CircularBuffer<int>& ring) {
    std::vector<int> out;
    ring.ForEach([&](int, int v) { out.push_back(v); });
    return out;
}

float Key(const int& v) { return static_cast<float>(v); }

TEST(CircularBuffer, UsesTheCallersArrayAsTheRing) {
    std::array<int, 3> storage{};
    CircularBuffer<int> ring(storage);
    // Three slots take four values: 4 wraps round to slot 0 and replaces 1, the oldest.
    for (int v : {1, 2, 3, 4}) ring.Add(v);
    EXPECT_EQ(storage, (std::array<int, 3>{4, 2, 3}));
    EXPECT_EQ(Stored(ring), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ring.GetLast(), 4);
}

TEST(CircularBuffer, RemovingFromTheOldestEndKeepsTheOrderOfLaterAdds) {
    CircularBuffer<int> ring(4, [] { return 0; });
    for (int v : {1, 2, 3, 4, 5}) ring.Add(v);
    // Five adds into four slots leave 2, 3, 4, 5, and this drops 2 and 3. Of the three later adds
    // two fill the gap and the third pushes out 4.
    ring.RemoveWhile([](int v) { return v < 4; });
    EXPECT_EQ(Stored(ring), (std::vector<int>{4, 5}));
    for (int v : {6, 7, 8}) ring.Add(v);
    EXPECT_EQ(Stored(ring), (std::vector<int>{5, 6, 7, 8}));
}

TEST(CircularBuffer, RemovingEverythingStartsAfreshFromTheFirstSlot) {
    std::array<int, 3> storage{};
    CircularBuffer<int> ring(storage);
    for (int v : {1, 2}) ring.Add(v);
    ring.RemoveWhile([](int) { return true; });
    EXPECT_EQ(ring.Length(), 0);
    // Without a fresh start 9 would go to slot 2, after the removed 1 and 2.
    ring.Add(9);
    EXPECT_EQ(storage[0], 9);
    EXPECT_EQ(Stored(ring), (std::vector<int>{9}));
}

TEST(CircularBuffer, ForEachWhereCountsOnlyTheMatches) {
    CircularBuffer<int> ring(5, [] { return 0; });
    for (int v : {1, 2, 3, 4, 5}) ring.Add(v);
    std::vector<std::pair<int, int>> seen;
    // The index counts matches, not positions, so 3 gets 1 and 5 gets 2. The trailing 100 is
    // passed on to each call.
    ring.ForEachWhere([](int v) { return v % 2 == 1; },
                      [&](int index, int v, int offset) { seen.emplace_back(index, v + offset); }, 100);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 101}, {1, 103}, {2, 105}}));
}

TEST(CircularBuffer, CopyLastStatesTakesTheSlotsBeforeTheNextOneOldestFirst) {
    CircularBuffer<int> ring(4, [] { return -1; });
    for (int v : {1, 2, 3, 4, 5}) ring.Add(v);
    std::array<int, 3> out{};
    ring.CopyLastStates(out);
    EXPECT_EQ(out, (std::array<int, 3>{3, 4, 5}));

    CircularBuffer<int> fresh(3, [] { return -1; });
    // Only slot 0 is filled. The copy reads slots 1, 2 and 0 without asking how many were added,
    // so the initial -1 comes out twice.
    fresh.Add(7);
    fresh.CopyLastStates(out);
    EXPECT_EQ(out, (std::array<int, 3>{-1, -1, 7})) << "whatever is stored";
}

TEST(CircularBuffer, FindStatesAroundCountsTheLaterElementsItPassed) {
    CircularBuffer<int> ring(4, [] { return 0; });
    for (int v : {10, 20, 30}) ring.Add(v);
    CircularBuffer<int>::SearchResult result;
    // The search goes back from the newest: 30 and 20 lie after 15, so two are passed, and the
    // result holds the neighbours 10 and 20.
    EXPECT_EQ(ring.FindStatesAround(15.f, &Key, result), 2);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result[0], 10);
    EXPECT_EQ(result[1], 20);
    // All three lie after 5, so there is no earlier neighbour and only the oldest is returned.
    EXPECT_EQ(ring.FindStatesAround(5.f, &Key, result), 3);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0], 10);
    // An exact hit needs no neighbour: nothing is passed and the element stands alone.
    EXPECT_EQ(ring.FindStatesAround(30.f, &Key, result), 0);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0], 30);
}

}  // namespace
