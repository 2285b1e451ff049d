/*
 * Checks the byte format of messages from single values up to whole messages. WireWriter and
 * WireReader are tested as a pair: what one appends to a byte vector the other must read back
 * equal, to the last byte. MessageCodec is then tested on top of them, with round trips, with
 * hand-built malformed messages that `Decode` must refuse, and with randomly damaged ones that it
 * must merely survive. Several tests spell out tags, counts and lengths byte by byte, so a change
 * to the format means changing them too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/net/MessageCodec.h"
#include "engine/net/WireLimits.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

using namespace engine;
using namespace engine::net;

namespace {
// A map with null, the scalar types, text, bytes, vectors and an array that holds another array,
// so reading it back also exercises nesting. It serves as the round-trip value and as the seed for
// the damaged messages.
PropertyValue EveryType() {
    PropertyMap map{{"n", PropertyValue{}}, {"b", true}, {"i8", std::int8_t{-5}}, {"u8", std::uint8_t{250}},
                    {"i16", std::int16_t{-30000}}, {"i32", std::int32_t{-2000000000}},
                    {"i64", std::int64_t{-9000000000000LL}}, {"f", 1.5f}, {"d", 2.25}, {"s", std::string("tekst")},
                    {"bytes", ByteArray{1, 2, 255}}, {"v", Vector3(1.f, -2.f, 3.5f)},
                    {"q", Quaternion(0.f, 0.6f, 0.f, 0.8f)}};
    map.emplace("array", PropertyArray{std::int32_t{7}, std::string("x"), PropertyArray{1.f}});
    return map;
}
}  // namespace

TEST(WireFormat, EveryPropertyTypeSurvivesTheRoundTrip) {
    std::vector<std::uint8_t> bytes;
    WireWriter(bytes).Value(EveryType());
    WireReader reader(bytes);
    EXPECT_EQ(reader.Value(), EveryType());
    EXPECT_TRUE(reader.ok());
    // Equal values alone would not show a leftover byte; this proves the reader consumed exactly
    // what the writer wrote.
    EXPECT_TRUE(reader.atEnd());
}

TEST(WireFormat, ArraysKeepTheirValuesAndTypesWhateverTheirRuns) {
    using engine::Vector3;
    // Runs are neighbouring values of one type written under a single tag. The cases cover no run,
    // a run cut by another type and then resumed, runs that touch, and the extremes of the
    // integers. The last puts nulls and arrays side by side, although `Decode` rejects a run of
    // either.
    const std::vector<PropertyArray> cases = {
        {},
        {std::int16_t{1}},
        {std::int16_t{1}, std::int16_t{2}},
        {std::int16_t{1}, std::int16_t{-2}, std::int16_t{32767}, std::uint8_t{3}, std::int16_t{-32768}},
        {std::int32_t{INT32_MIN}, std::int32_t{INT32_MAX}, std::int32_t{0}, std::int64_t{INT64_MIN}, std::int64_t{INT64_MAX},
         std::int64_t{-1}, std::int64_t{0}},
        {Vector3(1.f, 2.f, 3.f), Vector3(-1.f, 0.f, 0.5f), Vector3(), std::string("a"), std::string("b"), std::string("c")},
        {PropertyValue{}, PropertyValue{}, PropertyValue{}, PropertyArray{true, true, true}, PropertyArray{}},
    };
    for (const PropertyArray& values : cases) {
        std::vector<std::uint8_t> bytes;
        WireWriter(bytes).Array(values);
        WireReader reader(bytes);
        EXPECT_EQ(reader.Array(), values) << values.size() << " values";
        EXPECT_TRUE(reader.ok() && reader.atEnd());
    }
}

TEST(WireFormat, AHomogeneousArrayCarriesOneTagAndSmallIntegersTakeAByte) {
    PropertyArray record(10, PropertyValue{std::int16_t{-1234}});
    std::vector<std::uint8_t> bytes;
    WireWriter(bytes).Array(record);
    // 23 bytes in all; a tag for each of the ten values would make it 1 + 10 * 3 = 31.
    EXPECT_EQ(bytes.size(), 1u + 2u + 10u * 2u);   // count, run tag and length, payloads
    bytes.clear();
    WireWriter(bytes).I32(-3);
    WireWriter(bytes).U32(1000);
    // Zigzag turns -3 into 5, which fits one byte; 1000 needs ten bits and so two groups of seven.
    EXPECT_EQ(bytes.size(), 1u + 2u);
}

TEST(MessageCodec, RelayedMessagesKeepEveryField) {
    protocol::Instantiate m;
    m.viewId = 2001;
    m.templateName = "pwn";
    m.position = Vector3(1.f, 2.f, 3.f);
    m.group = 4;
    m.data = PropertyArray{std::int32_t{3}, 1.25};
    m.roomOwned = true;
    m.owner = 0;
    m.sender = 2;
    m.serverTimeMs = 1234;
    auto decoded = MessageCodec::Decode(MessageCodec::Encode(m));
    ASSERT_TRUE(decoded);
    // Gives null if the message came back as another type, which the next line catches before the
    // fields are read.
    auto* back = std::get_if<protocol::Instantiate>(&*decoded);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->viewId, 2001);
    EXPECT_EQ(back->templateName, "pwn");
    EXPECT_EQ(back->position.y, 2.f);
    EXPECT_EQ(back->data, m.data);
    EXPECT_TRUE(back->roomOwned);
    EXPECT_EQ(back->serverTimeMs, 1234u);

    // The absent list must come back as absent, not as an empty list.
    protocol::ChangeGroups groups{std::nullopt, std::vector<std::uint8_t>{1, 9}};
    auto g = std::get<protocol::ChangeGroups>(*MessageCodec::Decode(MessageCodec::Encode(groups)));
    EXPECT_FALSE(g.leave.has_value());
    EXPECT_EQ(g.enter, groups.enter);
}

TEST(MessageCodec, RejectsEveryMalformedInput) {
    protocol::RaiseEvent event;
    event.code = 3;
    event.content = PropertyArray{std::int32_t{1001}};
    event.receivers = EventReceivers::All;
    // The valid message from which the bad enumeration, trailing byte and truncated cases are
    // made, each with one change.
    const auto good = MessageCodec::Encode(event);
    std::vector<std::uint8_t> badEnum = good;
    // layout: type, code, value tag 13, count 1, tag 5, 1001 as a zigzag varint (2 bytes), receivers
    badEnum[1 + 1 + 1 + 1 + 1 + 2] = 9;
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<std::uint8_t> deep{protocol::RaiseEvent::kType, 0};
    // Each pair opens an array of one value, and that value is the next pair, so 40 arrays lie
    // inside one another.
    for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {13, 1});
    // The count reads as 4294967295 with no bytes behind it. It has to be checked against what is
    // left in the buffer, not taken as an amount to allocate.
    std::vector<std::uint8_t> hugeCount{protocol::RaiseEvent::kType, 0, 13, 0xff, 0xff, 0xff, 0xff, 0x0f};
    std::vector<std::uint8_t> overlongLength{protocol::Hello::kType, 1, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    std::vector<std::uint8_t> badBool = MessageCodec::Encode(protocol::RoomFlags{1, true, true});
    // Byte 0 is the type and byte 1 the number 1, so byte 2 is the first bool.
    badBool[2] = 2;
    // After the type and a 0 comes a map of 2 entries, each a key of length 1, 'k', with a null
    // value (tag 0). The last two zeros are the empty second map and the closing number, so the
    // repeated key is the only fault.
    std::vector<std::uint8_t> duplicateKey{protocol::SetProperties::kType, 0, 2, 1, 'k', 0, 1, 'k', 0, 0, 0};
    // An event whose content is an array of `count` values, one run `run` of tag `tag` and its payload.
    auto runEvent = [](std::uint8_t count, std::uint8_t tag, std::uint8_t run, std::vector<std::uint8_t> payload) {
        // The high bit on a tag marks a run, and the run's length follows: tag 4 is written as
        // 0x84, then for example 3, then three payloads of two bytes each.
        std::vector<std::uint8_t> bytes{protocol::RaiseEvent::kType, 0, 13, count, static_cast<std::uint8_t>(0x80 | tag), run};
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        bytes.insert(bytes.end(), {0, 0, 0, 0, 0});   // receivers, no targets, group, caching, sender
        return bytes;
    };
    // Five groups of seven one bits make a 35-bit number. The varint's length is allowed for 32
    // bits, so only a check of the value can refuse it.
    std::vector<std::uint8_t> int32PastRange{protocol::Destroy::kType, 0xff, 0xff, 0xff, 0xff, 0x7f, 0};
    // Nine 0xff bytes fill bits 0 to 62. The tenth byte starts at bit 63, so its 0x02 would set
    // bit 64, one past the end.
    std::vector<std::uint8_t> varintPast64Bits{protocol::Hello::kType, 2, 0, 0, 0, 0,
                                               0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x02};
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"unknown type", {250}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
        {"enumeration out of range", badEnum},
        {"trailing bytes", trailing},
        {"nesting too deep", deep},
        {"element count beyond the buffer", hugeCount},
        {"length prefix too long", overlongLength},
        {"bool neither 0 nor 1", badBool},
        {"a map key twice", duplicateKey},
        {"a run longer than its array", runEvent(2, 4, 3, {1, 0, 2, 0, 3, 0})},
        {"a run of no values", runEvent(1, 4, 0, {})},
        {"a run of arrays", runEvent(2, 13, 2, {0, 0})},
        {"a run of nulls", runEvent(2, 0, 2, {})},
        {"a 32-bit number past its range", int32PastRange},
        {"a varint past 64 bits", varintPast64Bits},
        {"over the size limit", std::vector<std::uint8_t>(kMaxMessageBytes + 1, 0)},
    };
    // Both valid forms must decode first; otherwise the cases below could be refused for a mistake
    // in the bytes they share.
    ASSERT_TRUE(MessageCodec::Decode(good));
    ASSERT_TRUE(MessageCodec::Decode(runEvent(3, 4, 3, {1, 0, 2, 0, 3, 0})));   // the well-formed run
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(MessageCodec::Decode(bytes)) << name;
}

TEST(MessageCodec, SurvivesRandomAndMutatedBytes) {
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The pointer from `get_if` leads into the temporary that `EveryType()` returns, so it is used
    // within this one expression, while the temporary still lives.
    const auto seed = MessageCodec::Encode(protocol::SetProperties{0, *EveryType().get_if<PropertyMap>(), PropertyMap{{"a", 1}}, 0});
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::uint8_t> bytes = seed;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        // About one message in four is also cut short, possibly to nothing. This comes after the
        // overwriting, which takes a remainder by the size and so needs at least one byte.
        if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        (void)MessageCodec::Decode(bytes);   // no crash, no sanitizer report
    }
}
