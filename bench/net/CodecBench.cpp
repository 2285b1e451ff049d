// Throughput of the wire codec on the messages that dominate a match: state-stream records and
// raised events (about 80 a second into each client of a full room), and the join answer of a full room.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/net/MessageCodec.h"

namespace {

using namespace engine::net;

protocol::Message StreamRecord() {
    protocol::StreamState s;
    s.viewId = 3001;
    s.sentTimeMs = 123456;
    // Each element spells out its integer type, because the width is part of the value being
    // encoded: seven signed 16-bit numbers, four positive and three negative, then two single
    // bytes.
    s.values = {std::int16_t{1234}, std::int16_t{-56}, std::int16_t{789}, std::int16_t{9000}, std::int16_t{-300},
                std::int16_t{120}, std::int16_t{-40}, std::uint8_t{3}, std::uint8_t{2}};
    s.sender = 3;
    return s;
}

protocol::Message ShotEvent() {
    protocol::RaiseEvent e;
    e.code = 2;
    e.content = PropertyArray{std::int32_t{3001}, engine::Vector3{10.f, 1.5f, -3.f}, engine::Vector3{0.f, 0.f, 1.f},
                              std::int16_t{7}};
    e.sender = 3;
    return e;
}

protocol::Message FullRoomJoin() {
    protocol::JoinedRoom j;
    j.name = "room-17";
    j.maxPlayers = 12;
    j.properties = {{"gm", true}, {"lv", std::uint8_t{2}}, {"st", std::int32_t{900}}, {"_1", std::int32_t{12}},
                    {"_2", std::int32_t{9}}};
    j.lobbyProperties = {"gm"};
    j.localId = 12;
    j.masterId = 1;
    // The bound has to stay in step with maxPlayers, localId and masterId above, so that the room
    // is full and both ids belong to listed players. Id 3, for example, becomes "player3" with k =
    // 3, d = 2 and T = 1; T alternates with the id, which splits the twelve into six and six.
    for (int id = 1; id <= 12; ++id)
        j.players.push_back({id, "player" + std::to_string(id),
                             {{"k", std::int32_t{id}}, {"d", std::int32_t{2}}, {"T", std::uint8_t(id % 2)}}});
    return j;
}

// The buffer lives outside the loop, so its capacity can be reused and the first call's growth is
// spread over the whole run. The byte total takes the size left by the last call as the size of
// each one, which holds only while Encode replaces the buffer's contents instead of appending.
void Encode(benchmark::State& state, const protocol::Message& message) {
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        MessageCodec::Encode(message, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

// Encoding happens once, before timing starts. The decoded result is local to the loop body, so
// destroying its strings and containers is part of the measured time.
void Decode(benchmark::State& state, const protocol::Message& message) {
    const std::vector<std::uint8_t> bytes = MessageCodec::Encode(message);
    for (auto _ : state) {
        auto decoded = MessageCodec::Decode(bytes);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The temporary message outlives the whole call, so the reference stays valid throughout the loop,
// and building it is not timed.
void BM_EncodeStreamRecord(benchmark::State& state) { Encode(state, StreamRecord()); }
void BM_DecodeStreamRecord(benchmark::State& state) { Decode(state, StreamRecord()); }
void BM_EncodeShotEvent(benchmark::State& state) { Encode(state, ShotEvent()); }
void BM_DecodeShotEvent(benchmark::State& state) { Decode(state, ShotEvent()); }
void BM_EncodeFullRoomJoin(benchmark::State& state) { Encode(state, FullRoomJoin()); }
void BM_DecodeFullRoomJoin(benchmark::State& state) { Decode(state, FullRoomJoin()); }

// Malformed input is the decoder's other daily work: a stream record cut short by one byte.
void BM_RejectTruncated(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = MessageCodec::Encode(StreamRecord());
    // Cut once, ahead of the loop, so that every iteration is given the same input.
    bytes.pop_back();
    for (auto _ : state) benchmark::DoNotOptimize(MessageCodec::Decode(bytes));
    // Items only: a byte rate would assume that the decoder reads the entire input before giving
    // up.
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_EncodeStreamRecord);
BENCHMARK(BM_DecodeStreamRecord);
BENCHMARK(BM_EncodeShotEvent);
BENCHMARK(BM_DecodeShotEvent);
BENCHMARK(BM_EncodeFullRoomJoin);
BENCHMARK(BM_DecodeFullRoomJoin);
BENCHMARK(BM_RejectTruncated);
BENCHMARK_MAIN();
