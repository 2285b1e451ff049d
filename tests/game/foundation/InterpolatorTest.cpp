/*
 * Checks a ring of timestamped snapshots that answers a query for any time by blending the two
 * snapshots around it. TryAddState hands out a slot, with its timestamp already set, for the
 * caller to fill; TryGetState picks the pair and the blend and lets the earlier snapshot write the
 * result through InterpolateTo. Sample records the pair and blend it was given, so the tests can
 * see the choice made as well as the resulting position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "game/foundation/IInterpolatable.h"
#include "game/foundation/Interpolator.h"
#include "game/foundation/State.h"

using torvex::IInterpolatable;
using torvex::Interpolator;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A snapshot whose position is ten times its timestamp; a result also records what made it.
struct Sample : torvex::State, IInterpolatable<Sample> {
    float position = 0.f;
    // -1 marks a field no blend has written; stored timestamps are never negative and blends here
    // lie between 0 and 1.
    float fromTimestamp = -1.f;
    float toTimestamp = -1.f;
    float t = -1.f;

    void InterpolateTo(const Sample& next, float blend, Sample& result) const override {
        // From 20 to 30 with blend 0.5 this gives 25. When both ends are the same snapshot the
        // difference is 0 and the blend does not matter.
        result.position = position + (next.position - position) * blend;
        result.fromTimestamp = timestamp;
        result.toTimestamp = next.timestamp;
        result.t = blend;
    }
};

Interpolator<Sample> Filled(int size, std::initializer_list<float> timestamps) {
    Interpolator<Sample> interpolator(size, [] { return Sample{}; });
    for (float ts : timestamps) {
        Sample* s = interpolator.TryAddState(ts);
        EXPECT_NE(s, nullptr) << ts;
        // EXPECT_NE records a failure but lets the loop go on, so a refused timestamp must not be
        // dereferenced.
        if (s) s->position = ts * 10.f;
    }
    return interpolator;
}

std::vector<float> StoredTimestamps(const Interpolator<Sample>& interpolator) {
    std::vector<float> out;
    interpolator.Buffer().ForEach([&](int, const Sample& s) { out.push_back(s.timestamp); });
    return out;
}

TEST(Interpolator, FullRingReusesTheOldestSnapshotAndAnswersBeforeTheOldestWithIt) {
    Interpolator<Sample> interpolator(3, [] { return Sample{}; });
    Sample* first = interpolator.TryAddState(1.f);
    for (float ts : {2.f, 3.f}) interpolator.TryAddState(ts)->position = ts * 10.f;
    // Three slots hold 1, 2 and 3, so this add has to give up 1.
    Sample* fourth = interpolator.TryAddState(4.f);
    EXPECT_EQ(fourth, first) << "the oldest slot is written again";
    EXPECT_EQ(fourth->timestamp, 4.f);
    fourth->position = 40.f;
    EXPECT_EQ(StoredTimestamps(interpolator), (std::vector<float>{2.f, 3.f, 4.f}));

    Sample result;
    ASSERT_TRUE(interpolator.TryGetState(1.5f, result));
    EXPECT_EQ(result.position, 20.f);
    EXPECT_EQ(result.fromTimestamp, 2.f);
    EXPECT_EQ(result.toTimestamp, 2.f);
    EXPECT_EQ(result.t, 1.f) << "the oldest, at its later end";
}

struct QueryCase {
    float time;
    float position;
    float from;
    float to;
    float t;
};

TEST(Interpolator, QueriesBlendBetweenTheSnapshotsAroundTheTime) {
    const QueryCase cases[] = {
        {2.f, 20.f, 2.f, 3.f, 0.f},     // exactly at a snapshot: it is the earlier one, t = 0
        {2.5f, 25.f, 2.f, 3.f, 0.5f},
        {1.f, 10.f, 1.f, 2.f, 0.f},     // exactly at the oldest
        {3.f, 30.f, 3.f, 3.f, 0.f},     // exactly at the newest: nothing later
        {7.f, 30.f, 3.f, 3.f, 0.f},     // after the newest: no extrapolation
        {0.5f, 10.f, 1.f, 1.f, 1.f},    // before the oldest
        {kInf, 30.f, 3.f, 3.f, 0.f},
        {-kInf, 10.f, 1.f, 1.f, 1.f},
        {kNaN, 30.f, 3.f, 3.f, 0.f},    // not a time: the newest
    };
    // Five slots with three filled: the unused two must not take part in a query.
    auto interpolator = Filled(5, {1.f, 2.f, 3.f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        Sample result;
        ASSERT_TRUE(interpolator.TryGetState(c.time, result));
        EXPECT_FLOAT_EQ(result.position, c.position);
        EXPECT_EQ(result.fromTimestamp, c.from);
        EXPECT_EQ(result.toTimestamp, c.to);
        EXPECT_FLOAT_EQ(result.t, c.t);
    }
}

TEST(Interpolator, RefusesAnEarlierTimestampAndAcceptsAnEqualOneInANewSlot) {
    auto interpolator = Filled(5, {1.f, 2.f});
    EXPECT_EQ(interpolator.TryAddState(1.5f), nullptr);
    EXPECT_EQ(StoredTimestamps(interpolator), (std::vector<float>{1.f, 2.f}));
    EXPECT_EQ(interpolator.LastTimestamp(), 2.f);

    Sample* again = interpolator.TryAddState(2.f);
    ASSERT_NE(again, nullptr);
    again->position = 99.f;
    EXPECT_EQ(StoredTimestamps(interpolator), (std::vector<float>{1.f, 2.f, 2.f}));
    Sample result;
    ASSERT_TRUE(interpolator.TryGetState(5.f, result));
    EXPECT_EQ(result.position, 99.f) << "the newer of the two";
}

TEST(Interpolator, RefusesNegativeTimestampsFromTheStart) {
    Interpolator<Sample> interpolator(2, [] { return Sample{}; });
    EXPECT_EQ(interpolator.TryAddState(-0.5f), nullptr);
    // Zero is the lowest timestamp accepted, even by an empty ring.
    EXPECT_NE(interpolator.TryAddState(0.f), nullptr);
}

TEST(Interpolator, RefusesTimestampsThatAreNotFiniteAndKeepsItsOrdering) {
    auto interpolator = Filled(5, {1.f});
    // Comparisons with NaN are false, so a plain check for an earlier timestamp would let it in,
    // and once it was the last one no later add could be ordered against it. A stored infinity
    // would make every finite timestamp after it too early.
    for (float ts : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(ts);
        EXPECT_EQ(interpolator.TryAddState(ts), nullptr);
        EXPECT_EQ(interpolator.LastTimestamp(), 1.f);
    }
    EXPECT_EQ(interpolator.TryAddState(0.5f), nullptr) << "the guard still holds";
    EXPECT_NE(interpolator.TryAddState(2.f), nullptr);
    EXPECT_EQ(StoredTimestamps(interpolator), (std::vector<float>{1.f, 2.f}));
}

TEST(Interpolator, CapacityOneAnswersEveryQueryWithTheLastSnapshot) {
    auto interpolator = Filled(1, {1.f, 2.f, 3.f});
    EXPECT_EQ(StoredTimestamps(interpolator), (std::vector<float>{3.f}));
    for (float time : {0.f, 2.5f, 3.f, 10.f, kNaN}) {
        SCOPED_TRACE(time);
        Sample result;
        ASSERT_TRUE(interpolator.TryGetState(time, result));
        EXPECT_EQ(result.position, 30.f);
        // With one snapshot the span between the ends is 0, and a blend computed as 0 / 0 would be
        // NaN.
        EXPECT_FALSE(std::isnan(result.t));
    }
}

TEST(Interpolator, AnEmptyInterpolatorAnswersFalseAndLeavesTheResultAlone) {
    Interpolator<Sample> interpolator(4, [] { return Sample{}; });
    for (float time : {0.f, 1.f, kNaN, kInf}) {
        SCOPED_TRACE(time);
        Sample result;
        // A value no blend would leave here, to show that a failed query writes nothing.
        result.position = 42.f;
        EXPECT_FALSE(interpolator.TryGetState(time, result));
        EXPECT_EQ(result.position, 42.f);
        EXPECT_EQ(result.t, -1.f);
    }
}

TEST(Interpolator, ARingNeedsRoomForOneSnapshot) {
    // Size 0 is refused at construction, so no later add can find itself without a slot.
    EXPECT_THROW(Interpolator<Sample>(0, [] { return Sample{}; }), std::invalid_argument);
}

}  // namespace
