/*
 * Checks how encoded messages are packed into shared packets and taken apart again. OutgoingBatch
 * gets messages through `Add` and hands packets to a callback, with `Finish` giving out what is
 * still held; `Unpack` plays the receiver through IncomingBatch. The tests compare what went in
 * with what comes out, byte for byte and in order. Malformed batches are built by hand and must be
 * refused as a whole, both by `MessageBatch::Split` and on the receiving path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/IncomingBatch.h"
#include "engine/net/MessageBatch.h"
#include "engine/net/MessageCodec.h"
#include "engine/net/OutgoingBatch.h"
#include "engine/net/WireLimits.h"

using namespace engine::net;

namespace {
using Bytes = std::vector<std::uint8_t>;

// The encoded message is somewhat longer than `payloadBytes`, which counts only the byte array. A
// different `mark` makes messages of equal size differ, so a swap or a repeat shows when lists are
// compared.
Bytes EventOfSize(std::size_t payloadBytes, std::int32_t mark) {
    protocol::RaiseEvent e;
    e.code = 7;
    e.content = PropertyArray{mark, ByteArray(payloadBytes, 0x5a)};
    return MessageCodec::Encode(e);
}

// Every message an IncomingBatch hands out for the packets, in order.
std::vector<Bytes> Unpack(const std::vector<Bytes>& packets) {
    std::vector<Bytes> out;
    IncomingBatch incoming;
    for (const Bytes& packet : packets) {
        incoming.Take(packet);
        // The spans only view bytes held elsewhere, so each message is copied before the next one
        // is asked for.
        for (std::span<const std::uint8_t> m; incoming.Next(m);) out.emplace_back(m.begin(), m.end());
    }
    return out;
}
}  // namespace

TEST(MessageBatch, PacksMessagesIntoDatagramSizedPacketsInOrder) {
    // Small records, one just under a batch, one far over it, and small ones again.
    std::vector<Bytes> sent;
    for (int i = 0; i < 40; ++i) sent.push_back(EventOfSize(20 + i % 7, i));
    // The 40 bytes left free hold the event's other fields, which keeps the whole message just
    // under the target.
    sent.push_back(EventOfSize(MessageBatch::kTargetBytes - 40, 100));
    sent.push_back(EventOfSize(5000, 101));
    for (int i = 0; i < 5; ++i) sent.push_back(EventOfSize(10, 200 + i));

    OutgoingBatch batch;
    std::vector<Bytes> packets;
    auto emit = [&](std::span<const std::uint8_t> p) { packets.emplace_back(p.begin(), p.end()); };
    for (const Bytes& m : sent) batch.Add(m, emit);
    batch.Finish(emit);
    EXPECT_TRUE(batch.empty());

    EXPECT_EQ(Unpack(packets), sent);
    // 47 messages went in (40 + 1 + 1 + 5), and 47 / 4 is 11 in whole numbers, so at most 10
    // packets may come out.
    EXPECT_LT(packets.size(), sent.size() / 4);
    for (const Bytes& p : packets) {
        // The size limit holds for batches only: the event with 5000 bytes of payload has to
        // travel as a packet of its own, without the batch tag.
        if (MessageBatch::IsBatch(p)) EXPECT_LE(p.size(), MessageBatch::kTargetBytes);
        else EXPECT_TRUE(MessageCodec::Decode(p)) << "a packet that is not a batch is one whole message";
    }
}

TEST(MessageBatch, SendsALoneMessageBareAndNothingWhenEmpty) {
    OutgoingBatch batch;
    std::vector<Bytes> packets;
    auto emit = [&](std::span<const std::uint8_t> p) { packets.emplace_back(p.begin(), p.end()); };
    batch.Finish(emit);
    EXPECT_TRUE(packets.empty());
    const Bytes one = EventOfSize(3, 1);
    batch.Add(one, emit);
    batch.Finish(emit);
    ASSERT_EQ(packets.size(), 1u);
    // Equal to the encoded message itself: a message alone in its packet pays for neither tag nor
    // length prefix.
    EXPECT_EQ(packets[0], one);
}

TEST(MessageBatch, RejectsEveryMalformedBatchWhole) {
    const Bytes a = EventOfSize(4, 1), b = EventOfSize(4, 2);
    Bytes good;
    MessageBatch::Append(good, a);
    MessageBatch::Append(good, b);
    // With its last byte gone, the length prefix of `b` promises one byte more than the packet
    // holds.
    const Bytes lengthPastTheEnd(good.begin(), good.end() - 1);
    Bytes emptyMessage = good;
    // The added 0 is a length prefix that announces a message of no bytes.
    emptyMessage.push_back(0);
    // Five length bytes with the continuation bit set and a sixth to end them. The value is only
    // 1, but the prefix is longer than the five bytes a 32-bit number can need.
    Bytes overlongLength{MessageBatch::kTag, 0x81, 0x80, 0x80, 0x80, 0x80, 0x00};
    // Filled with whole, valid records until it passes the limit, so its total size is the only
    // thing wrong with it.
    Bytes overTheLimit{MessageBatch::kTag};
    while (overTheLimit.size() <= kMaxMessageBytes) MessageBatch::Append(overTheLimit, a);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"nothing after the tag", {MessageBatch::kTag}},
        {"a length past the end", lengthPastTheEnd},
        {"an empty message", emptyMessage},
        {"a length prefix too long", overlongLength},
        {"over the message size limit", overTheLimit},
    };

    std::vector<std::span<const std::uint8_t>> parts;
    ASSERT_TRUE(MessageBatch::Split(good, parts));
    EXPECT_EQ(Unpack({good}), (std::vector<Bytes>{a, b}));
    for (const auto& [name, bytes] : cases) {
        // `parts` still holds the two messages of the good batch when the first case runs, so a
        // failed `Split` has to clear it as well as return false.
        EXPECT_FALSE(MessageBatch::Split(bytes, parts)) << name;
        EXPECT_TRUE(parts.empty()) << name;
        // Its receiver gets the packet as one message, which does not decode: dropped and counted.
        const auto handedOn = Unpack({bytes});
        ASSERT_EQ(handedOn.size(), 1u) << name;
        EXPECT_FALSE(MessageCodec::Decode(handedOn[0])) << name;
    }
}
