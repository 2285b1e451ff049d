/*
 * Checks the scalar math helpers: rounding and casts to integers, approximate comparison,
 * interpolation, angle wrapping and damped motion. Much of it concerns edges, such as ties, NaN,
 * infinities, values just inside or outside an integer range, empty ranges and a zero time step.
 * Conversions to integers must saturate, with NaN becoming 0, because a plain C++ cast of an
 * out-of-range value is undefined.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, RoundToIntRoundsHalvesToEvenAndSaturates) {
    struct Case {
        float input;
        int expected;
    };
    // 0.49999997 is the float just below 0.5; adding 0.5 and flooring would wrongly give 1, since
    // the sum rounds to 1. Near the limit, 2147483520 is the largest float below 2^31 and must
    // convert exactly, while 2147483648 is already one above INT_MAX. INT_MIN itself is
    // representable as a float, and -2147483904 is the next float below it.
    const Case cases[] = {
        {0.5f, 0},     {1.5f, 2},     {2.5f, 2},   {-0.5f, 0},  {-1.5f, -2}, {0.49999997f, 0}, {2.6f, 3},
        {-2.6f, -3},   {kNaN, 0},     {Mathf::Infinity, INT_MAX},           {Mathf::NegativeInfinity, INT_MIN},
        {2147483648.f, INT_MAX},      {-2147483648.f, INT_MIN},             {-2147483904.f, INT_MIN},
        {1e20f, INT_MAX},             {-1e20f, INT_MIN},                    {2147483520.f, 2147483520},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.input), c.expected) << "input " << c.input;
}

TEST(Mathf, FloorAndCeilToIntSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_EQ(Mathf::FloorToInt(kNaN), 0);
    EXPECT_EQ(Mathf::FloorToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-3e9f), INT_MIN);
}

TEST(SaturatingCast, TruncatesInRangeAndClampsOutside) {
    // Doubles can express the exact edges of 32-bit ranges, so the edges themselves are checked.
    EXPECT_EQ(SaturatingCast<int>(2147483647.0), INT_MAX);
    // Still in range, because the fraction is cut off before the limit matters; the next whole
    // number, 2147483648, has to clamp.
    EXPECT_EQ(SaturatingCast<int>(2147483647.9), INT_MAX);
    EXPECT_EQ(SaturatingCast<int>(2147483648.0), INT_MAX);
    EXPECT_EQ(SaturatingCast<int>(-2147483648.9), INT_MIN);
    EXPECT_EQ(SaturatingCast<int>(-2147483649.0), INT_MIN);
    EXPECT_EQ(SaturatingCast<int>(-1.9f), -1);
    EXPECT_EQ(SaturatingCast<int>(1.9f), 1);
    EXPECT_EQ(SaturatingCast<int>(kNaN), 0);

    // The same edge for a narrow type: 127.9 truncates to 127, and 128 arrives at 127 by clamping.
    EXPECT_EQ(SaturatingCast<std::int8_t>(127.9f), 127);
    EXPECT_EQ(SaturatingCast<std::int8_t>(128.f), 127);
    EXPECT_EQ(SaturatingCast<std::int8_t>(-128.9f), -128);
    EXPECT_EQ(SaturatingCast<std::int8_t>(-129.f), -128);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(255.5f), 255);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(256.f), 255);
    // Truncates to 0, so a slightly negative value is in range even for an unsigned type, whereas
    // -1 is clamped.
    EXPECT_EQ(SaturatingCast<std::uint8_t>(-0.9f), 0);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(-1.f), 0);
    EXPECT_EQ(SaturatingCast<std::int16_t>(-40000.f), INT16_MIN);
    EXPECT_EQ(SaturatingCast<std::uint16_t>(70000.f), UINT16_MAX);
    EXPECT_EQ(SaturatingCast<std::uint32_t>(4294967296.f), UINT32_MAX);
    // 2^32 - 256 is the largest float below 2^32. It must come through unchanged, so the clamp may
    // not start too early.
    EXPECT_EQ(SaturatingCast<std::uint32_t>(4294967040.f), 4294967040u);
    EXPECT_EQ(SaturatingCast<std::uint32_t>(-5.f), 0u);
    EXPECT_EQ(SaturatingCast<std::int64_t>(9.3e18f), INT64_MAX);
    EXPECT_EQ(SaturatingCast<std::int64_t>(-9.3e18), INT64_MIN);
    // -2^63 is exactly representable and is the minimum itself, not a value beyond it.
    EXPECT_EQ(SaturatingCast<std::int64_t>(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(SaturatingCast<std::uint64_t>(1.9e19), UINT64_MAX);
    EXPECT_EQ(SaturatingCast<std::uint64_t>(Mathf::NegativeInfinity), 0u);
    EXPECT_EQ(SaturatingCast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN()), 0u);
    // A constant expression may not contain an undefined conversion, so this compiles only if the
    // range is checked before the cast.
    static_assert(SaturatingCast<int>(1e10f) == INT_MAX, "usable in constant expressions");
}

TEST(Mathf, EpsilonIsTheSmallestDenormal) {
    // This is 2^-149, far smaller than std::numeric_limits<float>::epsilon(), so it is no use as a
    // general comparison tolerance.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.f);
}

TEST(Mathf, ApproximatelyIsRelativeForLargeValuesAndTightAtZero) {
    // The sum rounds to the next float after 1, so the two differ by a single step.
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.00001f));
    // The gap of 0.5 is large in absolute terms but only 5e-7 of the value; the 1e-5 refused above
    // is twenty times that.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.f, 0.f));
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.f), 1.f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.f);
}

TEST(Mathf, LerpClampsAndInverseLerpOfEmptyRangeIsZero) {
    EXPECT_EQ(Mathf::Lerp(2.f, 4.f, 1.5f), 4.f);
    EXPECT_EQ(Mathf::Lerp(2.f, 4.f, -1.f), 2.f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.f, 4.f, 1.5f), 5.f);
    EXPECT_EQ(Mathf::InverseLerp(2.f, 4.f, 3.f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.f, 4.f, 9.f), 1.f);
    // Both ends are equal, so dividing by the length of the range would give 0/0.
    EXPECT_EQ(Mathf::InverseLerp(3.f, 3.f, 3.f), 0.f);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeTime) {
    // Unlike std::fmod, which would return -1, the result stays within 0 to 360.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.f, 360.f), 359.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725.f, 360.f), 5.f);
    // Runs up to 2 and comes back by 1, hence 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.f, 2.f), 1.f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-0.5f, 2.f), 0.5f);
}

TEST(Mathf, DeltaAngleTakesTheShortWayAcrossZero) {
    struct Case {
        float current, target, expected;
    };
    // 0 to 190 becomes 190 - 360 = -170, the shorter way round. Exactly half a turn keeps its
    // positive sign, and whole turns drop out: 90 to -270 is -360, which is 0.
    const Case cases[] = {
        {350.f, 10.f, 20.f}, {10.f, 350.f, -20.f}, {0.f, 180.f, 180.f}, {0.f, 190.f, -170.f},
        {-720.f, 30.f, 30.f}, {90.f, -270.f, 0.f}, {1080.f, 1.f, 1.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
}

TEST(Mathf, MoveTowardsAngleWrapsAndStopsAtTarget) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10.f, 350.f, 5.f), 5.f, 1e-4f);
    // Within reach it returns the target as given, not an unwrapped equivalent.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 30.f), 10.f);
    // Half of the 20 degree difference is added to 350, and the result is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowards(0.f, 1.f, 5.f), 1.f);
    EXPECT_EQ(Mathf::MoveTowards(0.f, -1.f, 0.25f), -0.25f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    for (const float target : {10.f, -10.f}) {
        float value = 0.f;
        float velocity = 0.f;
        for (int frame = 0; frame < 300; ++frame) {
            // velocity is updated by each call and must be passed on to the next one. 300 frames
            // make 5 seconds, long compared with the smoothing time of 0.3.
            value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.f / 60.f);
            // Comparing magnitudes covers both signs of the target; the motion starts at 0, so a
            // larger magnitude means overshoot.
            ASSERT_LE(Mathf::Abs(value), Mathf::Abs(target)) << "frame " << frame;
        }
        EXPECT_NEAR(value, target, 1e-3f);
        EXPECT_NEAR(velocity, 0.f, 1e-2f);
    }
}

TEST(Mathf, SmoothDampLimitsSpeedAndIgnoresZeroDeltaTime) {
    float velocity = 0.f;
    float value = 0.f;
    for (int frame = 0; frame < 60; ++frame) value = Mathf::SmoothDamp(value, 100.f, velocity, 0.1f, 5.f, 1.f / 60.f);
    EXPECT_LE(value, 5.f + 1e-3f);  // one second at no more than 5 units per second
    // The lower bound rules out a result that keeps the speed limit merely by hardly moving.
    EXPECT_GT(value, 4.f);

    float still = 0.f;
    // With no time passed, a velocity computed as distance over time would be 0/0, and the NaN
    // would spread into later frames.
    EXPECT_EQ(Mathf::SmoothDamp(3.f, 3.f, still, 0.1f, Mathf::Infinity, 0.f), 3.f);
    EXPECT_EQ(still, 0.f);
}

TEST(Mathf, RoundIsTiesToEven) {
    // Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 rounds up.
    EXPECT_EQ(Mathf::Round(0.5f), 0.f);
    EXPECT_EQ(Mathf::Round(1.5f), 2.f);
    EXPECT_EQ(Mathf::Round(2.5f), 2.f);
    EXPECT_EQ(Mathf::Round(-2.5f), -2.f);
}

}  // namespace
}  // namespace engine
