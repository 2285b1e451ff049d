/*
 * Checks small value helpers with hand-computed numbers: packing floats and bytes, refusing old
 * time stamps, following a remote clock and shortening a version string. They need no room or
 * scene; only the version test creates an engine, because the version comes from its options.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "game/match/NetUtils.h"
#include "game/match/OutOfOrderCheck.h"
#include "game/match/TimeIntegrator.h"
#include "game/match/VersionManager.h"

using namespace torvex;

TEST(NetUtils, PacksHundredthsCutTowardZeroAndSaturates) {
    // The default scale is 100: 1.239 becomes 123.9 and is cut to 123. Rounding would give 124.
    EXPECT_EQ(NetUtils::FloatToShort(1.239f), 123);
    EXPECT_EQ(NetUtils::FloatToShort(-1.239f), -123);
    EXPECT_FLOAT_EQ(NetUtils::ShortToFloat(123), 1.23f);
    EXPECT_EQ(NetUtils::FloatToShort(327.67f), 32767);
    EXPECT_EQ(NetUtils::FloatToShort(-327.68f), -32768);
    EXPECT_EQ(NetUtils::FloatToShort(1e9f), 32767) << "out of range saturates instead of wrapping";
    EXPECT_EQ(NetUtils::FloatToShort(-1e9f), -32768);
    // NaN has no nearest limit to saturate to, so it packs as 0.
    EXPECT_EQ(NetUtils::FloatToShort(std::nanf("")), 0);
    EXPECT_EQ(NetUtils::FloatToShort(1.5f, 10.f), 15);
}

TEST(NetUtils, PacksTwoBytesHighThenLow) {
    // The first byte is the high one: 1 * 256 + 2 = 258.
    EXPECT_EQ(NetUtils::PackBytes(1, 2), 258);
    std::uint8_t one = 0, two = 0;
    NetUtils::UnpackBytes(258, one, two);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(two, 2);
    // 255 * 256 + 128 needs all sixteen bits, so this catches a sign carried into either byte.
    NetUtils::UnpackBytes(NetUtils::PackBytes(255, 128), one, two);
    EXPECT_EQ(one, 255);
    EXPECT_EQ(two, 128);
}

TEST(OutOfOrderCheck, AcceptsOnlyStrictlyNewerFiniteStamps) {
    OutOfOrderCheck check;
    EXPECT_TRUE(check.TryUpdateTimestamp(-1000.f)) << "any finite stamp is newer than none";
    EXPECT_TRUE(check.TryUpdateTimestamp(2.f));
    EXPECT_FALSE(check.TryUpdateTimestamp(2.f)) << "equal is not newer";
    EXPECT_FALSE(check.TryUpdateTimestamp(1.f));
    EXPECT_FALSE(check.TryUpdateTimestamp(std::nanf("")));
    // An accepted infinity would block every later stamp, since nothing finite is newer.
    EXPECT_FALSE(check.TryUpdateTimestamp(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(check.TryUpdateTimestamp(2.5f)) << "a rejected stamp leaves the last accepted one";
}

TEST(TimeIntegrator, FirstSampleSetsTheOffsetAndLaterOnesMoveItByTheRate) {
    TimeIntegrator clock(0.1f);
    EXPECT_TRUE(clock.UpdateOffset(10.f, 4.f));
    // The first sample sets the offset to 10 - 4 = 6, so local time 5 maps to 11.
    EXPECT_FLOAT_EQ(clock.GetRemoteTime(5.f), 11.f);
    EXPECT_TRUE(clock.UpdateOffset(12.f, 5.f));   // a sample 1 s further from the local clock
    // The second sample gives 12 - 5 = 7, and the offset moves a tenth of the way: 6 + 0.1 * (7 -
    // 6) = 6.1.
    EXPECT_FLOAT_EQ(clock.GetRemoteTime(0.f), 6.1f);
}

TEST(TimeIntegrator, IgnoresStampsThatAreNotNewer) {
    TimeIntegrator clock(0.1f);
    ASSERT_TRUE(clock.UpdateOffset(10.f, 4.f));
    // If accepted, this sample of 10 - 0 would pull the offset to 6.4.
    EXPECT_FALSE(clock.UpdateOffset(10.f, 0.f));
    EXPECT_FALSE(clock.UpdateOffset(9.f, 0.f));
    EXPECT_FLOAT_EQ(clock.GetRemoteTime(0.f), 6.f);
}

TEST(TimeIntegrator, BeforeAnySampleTheRemoteTimeLiesFarInThePast) {
    TimeIntegrator clock(0.1f);
    // The start offset is so large that adding 100 vanishes in float rounding, yet the sum must
    // stay finite.
    EXPECT_LT(clock.GetRemoteTime(100.f), -3.4e38f);
    EXPECT_TRUE(std::isfinite(clock.GetRemoteTime(100.f)));
}

TEST(VersionManager, NetcodeVersionIsTheVersionCutBeforeItsLastDot) {
    struct Case {
        const char* version;
        const char* netcode;
    };
    // Only the last dot counts, and a version without a dot stays whole.
    const Case cases[] = {{"1.4.2", "1.4"}, {"1.4", "1"}, {"2.0.10.7", "2.0.10"}, {"7", "7"}};
    for (const Case& c : cases) {
        engine::EngineOptions options;
        options.version = c.version;
        engine::Engine engine(options);
        EXPECT_EQ(VersionManager::NetcodeVersion(), c.netcode) << c.version;
    }
}
