/*
 * Pins down how a pawn's state travels and how received states are played back. PawnSync::Write
 * puts a record into a list of typed values, WireWriter turns that list into bytes, and
 * PawnSync::Read takes the values back, returning nothing unless their types and count fit
 * exactly. The last tests feed timed states to an EntityInterpolation and ask for the state at
 * times before, between and after them. All of it is plain calls on values, with no room or frames
 * to set up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/StateStream.h"
#include "engine/net/WireWriter.h"
#include "game/character/pawn/EntityInterpolation.h"
#include "game/character/pawn/PawnSync.h"

using namespace torvex;
using engine::Vector3;
using engine::net::PropertyArray;
using engine::net::PropertyValue;
using engine::net::StateStream;

namespace {

// The record's values as they travel: the count, the five 16-bit values as one run (84: tag 4 with the
// run flag, then 05) and their little-endian bytes, then the flag byte with its tag 03 and, while
// falling, the landing height with its tag 04.
std::string WireHex(const PawnSync::Record& record) {
    PropertyArray values;
    // The first argument picks the direction: true fills the values from the record, while false,
    // as in ReadValues, takes them out.
    StateStream stream(true, values);
    PawnSync::Write(stream, record);
    std::vector<std::uint8_t> bytes;
    engine::net::WireWriter(bytes).Array(values);
    std::string hex;
    for (std::uint8_t b : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x ", b);
        hex += two;
    }
    if (!hex.empty()) hex.pop_back();
    return hex;
}

std::optional<PawnSync::Record> ReadValues(PropertyArray values) {
    StateStream stream(false, values);
    return PawnSync::Read(stream);
}

PawnSync::Record Make(Vector3 position, float yaw, float pitch, std::uint8_t flags, std::optional<float> landing = std::nullopt) {
    PawnSync::Record r;
    r.position = position;
    r.yaw = yaw;
    r.pitch = pitch;
    r.flags = flags;
    r.landingY = landing;
    return r;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(PawnStateRecord, PacksKnownStatesIntoTheseBytes) {
    struct Case {
        const char* what;
        PawnSync::Record record;
        const char* bytes;
    };
    // Positions, pitch and landing height travel in hundredths, yaw in tenths: 360 degrees is then
    // 3600, where hundredths would overflow a signed 16-bit value. In the first case 1.239 becomes
    // 123 (7b 00), -1.239 becomes -123 (85 ff), yaw 90 becomes 900 (84 03) and pitch -10.5 becomes
    // -1050 (e6 fb). A real landing height goes no lower than -32767, because -32768 means no
    // ground.
    const Case cases[] = {
        {"hundredths cut toward zero on both sides of 0",
         Make({1.239f, -1.239f, 0.f}, 90.f, -10.5f, 0),
         "06 84 05 7b 00 85 ff 00 00 84 03 e6 fb 03 00"},
        {"single precision: 0.53 x 100 is 52.99999 and 2.10 x 100 is 209.99998",
         Make({0.53f, 2.10f, -0.53f}, 359.99f, 60.f, 0),
         "06 84 05 34 00 d1 00 cc ff 0f 0e 70 17 03 00"},
        {"falling and jumping carry the landing height, 0.53 cut like a position",
         Make({0.f, 3.f, 0.f}, 0.f, 0.f, PawnSync::kFallingFlag | PawnSync::kJumpingFlag, 0.53f),
         "07 84 05 00 00 2c 01 00 00 00 00 00 00 03 0a 04 34 00"},
        {"falling with no ground below sends the sentinel -32768",
         Make({0.f, 3.f, 0.f}, 0.f, 0.f, PawnSync::kFallingFlag),
         "07 84 05 00 00 2c 01 00 00 00 00 00 00 03 02 04 00 80"},
        {"positions beyond +-327.67 saturate; a landing that low stays a height",
         Make({400.f, -400.f, 327.675f}, 0.f, 0.f, PawnSync::kFallingFlag, -400.f),
         "07 84 05 ff 7f 00 80 ff 7f 00 00 00 00 03 02 04 01 80"},
        {"a landing height without the falling flag is not sent",
         Make({0.f, 0.f, 0.f}, 0.f, 0.f, PawnSync::kClimbingUpFlag | PawnSync::kSnipingFlag, 1.f),
         "06 84 05 00 00 00 00 00 00 00 00 00 00 03 05"},
        {"not-a-number packs to 0, unknown flag bits are not sent",
         Make({kNaN, 1.f, kNaN}, kNaN, kNaN, 0xF0),
         "06 84 05 00 00 64 00 00 00 00 00 00 00 03 00"},
    };
    for (const Case& c : cases) EXPECT_EQ(WireHex(c.record), c.bytes) << c.what;
}

TEST(PawnStateRecord, ReadsBackWhatWasPackedWithTheLandingHeightOnlyWhileFalling) {
    const PawnSync::Record sent = Make({1.239f, -1.239f, 12.34f}, 123.45f, -59.99f, PawnSync::kFallingFlag | PawnSync::kSnipingFlag, -2.5f);
    PropertyArray values;
    StateStream writer(true, values);
    PawnSync::Write(writer, sent);
    const auto read = ReadValues(values);
    ASSERT_TRUE(read);
    EXPECT_FLOAT_EQ(read->position.x, 1.23f);
    EXPECT_FLOAT_EQ(read->position.y, -1.23f);
    EXPECT_FLOAT_EQ(read->position.z, 12.34f);
    // Yaw keeps one decimal, cut and not rounded: 123.45 travels as 1234 and comes back as 123.4,
    // while pitch keeps two.
    EXPECT_FLOAT_EQ(read->yaw, 123.4f);
    EXPECT_FLOAT_EQ(read->pitch, -59.99f);
    EXPECT_EQ(read->flags, PawnSync::kFallingFlag | PawnSync::kSnipingFlag);
    ASSERT_TRUE(read->landingY);
    EXPECT_FLOAT_EQ(*read->landingY, -2.5f);

    // A named 16-bit zero, since the type of a value is part of what Read checks and a bare 0
    // would be an int.
    const std::int16_t z = 0;
    const auto noGround = ReadValues({z, z, z, z, z, std::uint8_t{PawnSync::kFallingFlag}, PawnSync::kNoHeight});
    ASSERT_TRUE(noGround);
    EXPECT_FALSE(noGround->landingY);
    const auto standing = ReadValues({z, z, z, z, z, std::uint8_t{0}});
    ASSERT_TRUE(standing);
    EXPECT_FALSE(standing->landingY);
}

TEST(PawnStateRecord, RefusesValuesThatAreNotExactlyARecord) {
    const std::int16_t z = 0;
    const std::uint8_t falling = PawnSync::kFallingFlag;
    struct Case {
        const char* what;
        PropertyArray values;
    };
    // The cases break the format from different sides: five 16-bit values, one flag byte, then a
    // 16-bit landing height exactly when the falling flag is set. Write drops unknown flag bits,
    // but Read refuses the whole record for one; 16 is the first bit above 1, 2, 4 and 8.
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"five values", {z, z, z, z, z}},
        {"a 32-bit position", {std::int32_t{0}, z, z, z, z, std::uint8_t{0}}},
        {"a float yaw", {z, z, z, 1.5f, z, std::uint8_t{0}}},
        {"flags as a 16-bit value", {z, z, z, z, z, z}},
        {"a flag bit above the four known", {z, z, z, z, z, std::uint8_t{16}}},
        {"falling without a landing height", {z, z, z, z, z, falling}},
        {"a landing height without the falling flag", {z, z, z, z, z, std::uint8_t{0}, z}},
        {"a landing height of the wrong type", {z, z, z, z, z, falling, std::string("x")}},
        {"a value past the landing height", {z, z, z, z, z, falling, z, z}},
        {"nulls", {PropertyValue{}, z, z, z, z, std::uint8_t{0}}},
    };
    for (const Case& c : cases) EXPECT_FALSE(ReadValues(c.values)) << c.what;
}

TEST(EntityInterpolation, BlendsPositionLinearlyAndAnglesTheShortWayRound) {
    EntityInterpolation ring(4);
    ASSERT_TRUE(ring.TryAddState(1.f, {0.f, 0.f, 0.f}, 350.f, -10.f, false));
    ASSERT_TRUE(ring.TryAddState(2.f, {10.f, 2.f, -4.f}, 10.f, 10.f, true));
    EntityInterpolation::EntityState s;
    // A quarter of the way from time 1 to 2: x is 0.25 x 10 = 2.5, and yaw climbs 20 degrees from
    // 350 to 10, so it stands at 350 + 5 = 355. The fmod below accepts -5 as well as 355.
    ASSERT_TRUE(ring.TryGetState(1.25f, s));
    EXPECT_NEAR(s.position.x, 2.5f, 1e-5f);
    EXPECT_NEAR(s.position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(s.position.z, -1.f, 1e-5f);
    EXPECT_NEAR(std::fmod(s.yaw + 360.f, 360.f), 355.f, 1e-3f) << "through 0, not back across 180";
    EXPECT_NEAR(s.pitch, -5.f, 1e-4f);
    EXPECT_FALSE(s.jumping);
    ASSERT_TRUE(ring.TryGetState(1.9f, s));
    EXPECT_FALSE(s.jumping) << "the jump shows only past 0.9 of the way";
    ASSERT_TRUE(ring.TryGetState(1.95f, s));
    EXPECT_TRUE(s.jumping);
}

TEST(EntityInterpolation, RefusesOlderSnapshotsAndHoldsTheEndsWithoutExtrapolating) {
    EntityInterpolation ring(100);
    EntityInterpolation::EntityState s;
    EXPECT_FALSE(ring.TryGetState(1.f, s)) << "empty";
    ASSERT_TRUE(ring.TryAddState(1.f, {1.f, 0.f, 0.f}, 0.f, 0.f, false));
    ASSERT_TRUE(ring.TryAddState(2.f, {2.f, 0.f, 0.f}, 0.f, 0.f, false));
    // Time 1.5 lies before the newest state at 2, so the state is refused. Had its x of 9 been
    // stored, the query at 1.5 below would not return the blend of 1 and 2.
    EXPECT_FALSE(ring.TryAddState(1.5f, {9.f, 0.f, 0.f}, 0.f, 0.f, false));
    EXPECT_TRUE(ring.TryAddState(2.f, {2.f, 0.f, 0.f}, 0.f, 0.f, false)) << "an equal time is kept";
    ASSERT_TRUE(ring.TryGetState(0.f, s));
    EXPECT_EQ(s.position.x, 1.f);
    ASSERT_TRUE(ring.TryGetState(1.5f, s));
    EXPECT_NEAR(s.position.x, 1.5f, 1e-5f);
    // Carried on at 1 unit per second, x would reach 5 here; the newest state is held instead, so
    // it stays 2.
    ASSERT_TRUE(ring.TryGetState(5.f, s));
    EXPECT_EQ(s.position.x, 2.f);
}
