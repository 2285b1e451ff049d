// Relay load test of the room service: rooms of 12 clients, each client streaming its state 6 times a
// second (unreliable channel) and raising 2 reliable events a second to the others, as a match does.
//
//   relay_load [--rooms 100,200,300,340] [--threads 8] [--seconds 10] [--port 27900] [--pass-ms MS]
//              [--room-ticks] [--wave ROOMS]
//       ENet on loopback: the server (RelayServer on an EnetServerTransport, the loop of torvex-server)
//       on its own thread; the load generator spreads its clients over --threads ENet hosts, one per
//       thread. For each room count: connect and join in waves of --wave rooms (default 20; the next wave
//       starts once every client of the last one is in its room, as thousands of simultaneous ENet
//       handshakes drop clients), warm up 2 s, measure, stop sending, drain 2 s.
//       By default every client streams and raises events at phases of its own. --room-ticks sends as the
//       client library does: everything at the client's send ticks, which fall on the room's clock (each
//       client off by up to 1 ms), so the server passes a room's traffic on in few datagrams; an event
//       then waits for its sender's next tick, and its latency is counted from that send.
//       --pass-ms starts the server's service passes at most that often (more messages per datagram).
//   relay_load --inprocess 1000 [--seconds 5] [--queue-loopback]
//       The relay core alone on one thread over the in-process transport, on simulated time (60 ticks a
//       second); reports the server's own time per simulated second. With --queue-loopback a bare queue of
//       this program, without delays or loss, stands in for InProcessNetwork.
//
// A room count passes when the p99 relay latency (client send to other client receive, one clock) of
// both the events and the state streams is under 5 ms and no reliable event was lost.
#include <enet/enet.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/EnetLibrary.h"
#include "engine/net/EnetServerTransport.h"
#include "engine/net/InProcessNetwork.h"
#include "engine/net/IncomingBatch.h"
#include "engine/net/MessageCodec.h"
#include "server/RelayServer.h"

namespace {

using namespace engine::net;
using Clock = std::chrono::steady_clock;

constexpr int kRoomSize = 12;
constexpr double kStreamInterval = 1.0 / 6.0;
constexpr double kEventInterval = 1.0 / 2.0;
constexpr const char* kVersion = "load";
const Clock::time_point kStart = Clock::now();

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kStart).count();
}
double NowSeconds() { return static_cast<double>(NowMicros()) * 1e-6; }
// The calling thread's processor time: with other work on the machine, the server thread's wall-clock busy
// time also counts the time it waited to be scheduled.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Flags {
    std::atomic<bool> traffic{false};
    std::atomic<bool> measuring{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> stopServer{false};   // after the clients, so their counts never see the server go
    std::atomic<int> inRoom{0};
    std::atomic<int> admittedRooms{0};   // rooms whose clients may connect now (connects go in waves)
    bool roomTicks = false;   // --room-ticks: see Tick
};

struct Stats {
    std::vector<float> streamLatencyMs, eventLatencyMs;
    std::uint64_t eventsSent = 0, eventsReceived = 0, streamsSent = 0, streamsReceived = 0;
    std::uint64_t measuredBytes = 0;     // message bytes the clients received while measuring
    std::uint64_t measuredUdpBytes = 0;  // what the ENet hosts received while measuring (ENet headers included)
    std::uint64_t failures = 0, disconnects = 0, malformed = 0;

    void Merge(const Stats& o) {
        streamLatencyMs.insert(streamLatencyMs.end(), o.streamLatencyMs.begin(), o.streamLatencyMs.end());
        eventLatencyMs.insert(eventLatencyMs.end(), o.eventLatencyMs.begin(), o.eventLatencyMs.end());
        eventsSent += o.eventsSent; eventsReceived += o.eventsReceived;
        streamsSent += o.streamsSent; streamsReceived += o.streamsReceived;
        measuredBytes += o.measuredBytes; measuredUdpBytes += o.measuredUdpBytes;
        failures += o.failures; disconnects += o.disconnects; malformed += o.malformed;
    }
};

// The clients of one generator thread (whole rooms) and their side of the protocol. `send(client,
// bytes, channel)` puts bytes on the client's connection.
class LoadGroup {
public:
    struct Client {
        int room = 0, seat = 0;   // seat 0 creates the room, the others join it by name
        int globalRoom = 0;       // the room's number over all generator threads: its connect wave
        int viewId = 0;
        enum class Phase { Connecting, Lobby, Joining, InRoom } phase = Phase::Connecting;
        double nextStream = 0.0, nextEvent = 0.0;
    };

    LoadGroup(std::vector<int> rooms, Flags& flags) : flags_(flags) {
        for (int room : rooms) {
            roomCreated_.push_back(false);
            for (int seat = 0; seat < kRoomSize; ++seat) {
                Client c;
                c.room = static_cast<int>(roomCreated_.size()) - 1;
                c.seat = seat;
                c.globalRoom = room;
                clients.push_back(c);
            }
            roomNames_.push_back("load-" + std::to_string(room));
        }
        stats.streamLatencyMs.reserve(1 << 20);
        stats.eventLatencyMs.reserve(1 << 18);
    }

    template <class Send>
    void OnConnected(int i, Send&& send) {
        Encode(protocol::Hello{protocol::kProtocolVersion, kVersion, "load", {}});
        send(i, scratch_, Channel::Reliable);
    }

    template <class Send>
    void OnReceived(int i, const std::uint8_t* data, std::size_t size, Send&& send) {
        if (flags_.measuring.load(std::memory_order_relaxed)) stats.measuredBytes += size;
        auto message = MessageCodec::Decode({data, size});
        if (!message) {
            ++stats.malformed;
            return;
        }
        Client& c = clients[i];
        if (auto* e = std::get_if<protocol::RaiseEvent>(&*message)) {
            ++stats.eventsReceived;
            Sample(e->content, stats.eventLatencyMs);
        } else if (auto* s = std::get_if<protocol::StreamState>(&*message)) {
            ++stats.streamsReceived;
            if (!s->values.empty()) Sample(s->values.front(), stats.streamLatencyMs);
        } else if (std::holds_alternative<protocol::Welcome>(*message)) {
            c.phase = Client::Phase::Lobby;
            if (c.seat == 0) {
                protocol::CreateRoom create;
                create.name = roomNames_[c.room];
                create.maxPlayers = kRoomSize;
                Encode(create);
                send(i, scratch_, Channel::Reliable);
                c.phase = Client::Phase::Joining;
            }
        } else if (auto* joined = std::get_if<protocol::JoinedRoom>(&*message)) {
            c.phase = Client::Phase::InRoom;
            c.viewId = joined->localId * 1000 + 1;
            if (c.seat == 0) roomCreated_[c.room] = true;
            protocol::Instantiate pawn;
            pawn.viewId = c.viewId;
            pawn.templateName = "pwn";
            pawn.data = {std::string("load"), std::uint8_t{1}};
            Encode(pawn);
            send(i, scratch_, Channel::Reliable);
            flags_.inRoom.fetch_add(1);
        } else if (std::holds_alternative<protocol::OperationFailed>(*message)) {
            ++stats.failures;
        }
    }

    template <class Send>
    void Tick(double now, Send&& send) {
        const bool traffic = flags_.traffic.load(std::memory_order_relaxed);
        for (int i = 0; i < static_cast<int>(clients.size()); ++i) {
            Client& c = clients[i];
            if (c.phase == Client::Phase::Lobby && roomCreated_[c.room]) {
                Encode(protocol::JoinRoom{roomNames_[c.room], {}});
                send(i, scratch_, Channel::Reliable);
                c.phase = Client::Phase::Joining;
            }
            if (c.phase != Client::Phase::InRoom || !traffic) continue;
            if (c.nextStream == 0.0) {   // spread the clients' sends over the interval
                c.nextStream = now + kStreamInterval * ((i * 7919) % 1000) / 1000.0;
                c.nextEvent = now + kEventInterval * ((i * 104729) % 1000) / 1000.0;
                if (flags_.roomTicks) {
                    // The rooms' phases are spread; within a room each client is off by up to 1 ms, as
                    // clocks synchronised over the network would be.
                    const double roomPhase = kStreamInterval * ((c.room * 7919) % 1000) / 1000.0;
                    const double clockError = 0.001 * (((i * 104729) % 2001) / 1000.0 - 1.0);
                    c.nextStream = now + kStreamInterval - std::fmod(now - roomPhase - clockError, kStreamInterval);
                }
            }
            if (flags_.roomTicks) {
                // As the client library sends: everything at its send ticks, an event at the first one after
                // it was raised; the ticks of one room's clients fall together.
                if (now < c.nextStream) continue;
                c.nextStream += kStreamInterval;
                SendStream(i, send);
                if (now >= c.nextEvent) {
                    c.nextEvent += kEventInterval;
                    SendEvent(i, send);
                }
                continue;
            }
            if (now >= c.nextStream) {
                c.nextStream += kStreamInterval;
                SendStream(i, send);
            }
            if (now >= c.nextEvent) {
                c.nextEvent += kEventInterval;
                SendEvent(i, send);
            }
        }
    }

    std::vector<Client> clients;
    Stats stats;

private:
    void Encode(const protocol::Message& m) { MessageCodec::Encode(m, scratch_); }

    void Sample(const PropertyValue& v, std::vector<float>& into) {
        const PropertyValue* stamp = &v;
        if (auto* array = v.get_if<PropertyArray>()) stamp = array->size() > 1 ? &(*array)[1] : nullptr;
        const auto* micros = stamp ? stamp->get_if<std::int64_t>() : nullptr;
        if (micros && flags_.measuring.load(std::memory_order_relaxed))
            into.push_back(static_cast<float>(NowMicros() - *micros) * 1e-3f);
    }

    // A stand-in of the pawn's record: the send stamp, then position, angles and velocity in 16-bit
    // hundredths and two small state bytes.
    template <class Send>
    void SendStream(int i, Send&& send) {
        protocol::StreamState s;
        s.viewId = clients[i].viewId;
        s.sentTimeMs = static_cast<std::uint32_t>(NowMicros() / 1000);
        s.values = {NowMicros(), std::int16_t{1234}, std::int16_t{-56}, std::int16_t{789}, std::int16_t{9000},
                    std::int16_t{-300}, std::int16_t{120}, std::int16_t{-40}, std::uint8_t{3}, std::uint8_t{2}};
        Encode(s);
        send(i, scratch_, Channel::Unreliable);
        ++stats.streamsSent;
    }

    // A stand-in of a shot: view id, stamp, origin and direction.
    template <class Send>
    void SendEvent(int i, Send&& send) {
        protocol::RaiseEvent e;
        e.code = 2;
        e.content = PropertyArray{std::int32_t{clients[i].viewId}, NowMicros(), engine::Vector3{10.f, 1.5f, -3.f},
                                  engine::Vector3{0.f, 0.f, 1.f}};
        e.receivers = EventReceivers::Others;
        Encode(e);
        send(i, scratch_, Channel::Reliable);
        ++stats.eventsSent;
    }

    Flags& flags_;
    std::vector<bool> roomCreated_;
    std::vector<std::string> roomNames_;
    std::vector<std::uint8_t> scratch_;
};

// ENet mode --------------------------------------------------------------------------------------------

void RunEnetGroup(LoadGroup& group, std::uint16_t port, Flags& flags) {
    ENetHost* host = enet_host_create(nullptr, group.clients.size(), 2, 0, 0);
    if (!host) {
        std::fprintf(stderr, "relay_load: cannot create a client host\n");
        std::exit(1);
    }
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    // Connected as their rooms are admitted; a group's clients are in ascending room order.
    std::vector<ENetPeer*> peers(group.clients.size(), nullptr);
    std::size_t connected = 0;
    auto connectAdmitted = [&] {
        const int admitted = flags.admittedRooms.load();
        for (; connected < peers.size() && group.clients[connected].globalRoom < admitted; ++connected) {
            peers[connected] = enet_host_connect(host, &address, 2, 0);
            if (!peers[connected]) {
                std::fprintf(stderr, "relay_load: no free peer on a client host\n");
                std::exit(1);
            }
            peers[connected]->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(connected));
        }
    };
    auto send = [&](int i, const std::vector<std::uint8_t>& bytes, Channel channel) {
        const bool reliable = channel == Channel::Reliable;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(peers[i], reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    };
    IncomingBatch incoming;
    bool wasMeasuring = false;
    std::uint32_t udpAtStart = 0;
    while (!flags.stop.load()) {
        connectAdmitted();
        ENetEvent e;
        int got = enet_host_service(host, &e, 1);
        while (got > 0) {
            const int i = static_cast<int>(reinterpret_cast<std::intptr_t>(e.peer->data));
            if (e.type == ENET_EVENT_TYPE_CONNECT) group.OnConnected(i, send);
            else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                incoming.Take({e.packet->data, e.packet->dataLength});
                for (std::span<const std::uint8_t> m; incoming.Next(m);) group.OnReceived(i, m.data(), m.size(), send);
                enet_packet_destroy(e.packet);
            } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                ++group.stats.disconnects;
            }
            got = enet_host_service(host, &e, 0);
        }
        group.Tick(NowSeconds(), send);
        enet_host_flush(host);
        const bool measuring = flags.measuring.load();
        if (measuring != wasMeasuring) {
            if (measuring) udpAtStart = host->totalReceivedData;
            else group.stats.measuredUdpBytes = host->totalReceivedData - udpAtStart;
            wasMeasuring = measuring;
        }
    }
    for (ENetPeer* peer : peers)
        if (peer) enet_peer_disconnect_now(peer, 0);
    enet_host_flush(host);
    enet_host_destroy(host);
}

float Percentile(std::vector<float>& v, double p) {
    if (v.empty()) return 0.f;
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

bool RunEnet(int rooms, int threads, double seconds, std::uint16_t port, double passSeconds, bool roomTicks,
             int waveRooms) {
    Flags flags;
    flags.roomTicks = roomTicks;
    server::ServerOptions options;
    options.maxClients = rooms * kRoomSize;
    std::atomic<double> serverBusy{0.0}, serverCpu{0.0};
    std::atomic<std::uint64_t> passes{0}, datagramsOut{0}, datagramsIn{0};
    std::thread serverThread([&] {
        pthread_setname_np(pthread_self(), "relay-server");   // for perf's per-thread reports
        // As torvex-server: a few spare peers beyond the client limit.
        EnetServerTransport transport("127.0.0.1", port, std::min(4095, options.maxClients + 16));
        server::RelayServer relay(transport, options);
        relay.SetLog([](std::string_view) {});
        double busy = 0.0, busyAtStart = 0.0, cpuAtStart = 0.0;
        std::uint64_t pass = 0, passAtStart = 0, outAtStart = 0, inAtStart = 0;
        bool wasMeasuring = false;
        auto passStart = Clock::now();
        while (!flags.stopServer.load()) {
            if (passSeconds > 0.0) std::this_thread::sleep_until(passStart + std::chrono::duration<double>(passSeconds));
            transport.Wait(5);   // as torvex-server's loop
            const auto t0 = passStart = Clock::now();
            relay.Service(NowSeconds());
            busy += std::chrono::duration<double>(Clock::now() - t0).count();
            ++pass;
            const bool measuring = flags.measuring.load();
            if (measuring != wasMeasuring) {
                if (measuring) {
                    busyAtStart = busy;
                    cpuAtStart = ThreadCpuSeconds();
                    passAtStart = pass;
                    outAtStart = transport.datagramsSent();
                    inAtStart = transport.datagramsReceived();
                } else {
                    serverBusy = busy - busyAtStart;
                    serverCpu = ThreadCpuSeconds() - cpuAtStart;
                    passes = pass - passAtStart;
                    datagramsOut = transport.datagramsSent() - outAtStart;
                    datagramsIn = transport.datagramsReceived() - inAtStart;
                }
                wasMeasuring = measuring;
            }
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    std::vector<std::unique_ptr<LoadGroup>> groups;
    for (int t = 0; t < threads; ++t) {
        std::vector<int> mine;
        for (int r = t; r < rooms; r += threads) mine.push_back(r);
        if (!mine.empty()) groups.push_back(std::make_unique<LoadGroup>(mine, flags));
    }
    std::vector<std::thread> workers;
    for (auto& g : groups) workers.emplace_back(RunEnetGroup, std::ref(*g), port, std::ref(flags));

    const int total = rooms * kRoomSize;
    // A wave whose clients are not all in within ENet's connect timeout lost some: stop there.
    const auto setupStart = Clock::now();
    int waves = 0;
    bool allIn = true;
    for (int admitted = 0; admitted < rooms && allIn;) {
        admitted = std::min(rooms, admitted + waveRooms);
        ++waves;
        flags.admittedRooms = admitted;
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        while (flags.inRoom.load() < admitted * kRoomSize && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        allIn = flags.inRoom.load() == admitted * kRoomSize;
    }
    const double setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();
    const int inRoom = flags.inRoom.load();
    if (allIn) {   // measured only with every client in its room
        flags.traffic = true;
        std::this_thread::sleep_for(std::chrono::seconds(2));
        flags.measuring = true;
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        flags.measuring = false;
        flags.traffic = false;
        std::this_thread::sleep_for(std::chrono::seconds(2));   // what is in flight arrives
    }
    flags.stop = true;
    for (auto& w : workers) w.join();
    flags.stopServer = true;
    serverThread.join();

    Stats all;
    for (auto& g : groups) all.Merge(g->stats);
    if (!allIn) {
        std::printf("%5d rooms %5d clients | setup stopped at wave %d after %.1f s: %d clients in their rooms,"
                    " disconnects %llu, failed requests %llu | FAIL (not every client got into its room, not measured)\n",
                    rooms, total, waves, setupSeconds, inRoom, static_cast<unsigned long long>(all.disconnects),
                    static_cast<unsigned long long>(all.failures));
        std::fflush(stdout);
        return false;
    }
    const std::uint64_t expected = all.eventsSent * (kRoomSize - 1);
    const std::int64_t lost = static_cast<std::int64_t>(expected) - static_cast<std::int64_t>(all.eventsReceived);
    const float s99 = Percentile(all.streamLatencyMs, 0.99), e99 = Percentile(all.eventLatencyMs, 0.99);
    const float s50 = Percentile(all.streamLatencyMs, 0.50), e50 = Percentile(all.eventLatencyMs, 0.50);
    const float sMax = all.streamLatencyMs.empty() ? 0.f : *std::max_element(all.streamLatencyMs.begin(), all.streamLatencyMs.end());
    const float eMax = all.eventLatencyMs.empty() ? 0.f : *std::max_element(all.eventLatencyMs.begin(), all.eventLatencyMs.end());
    const double streamDelivery = all.streamsSent ? double(all.streamsReceived) / double(all.streamsSent * (kRoomSize - 1)) : 0.0;
    const bool pass = lost == 0 && all.disconnects == 0 && s99 < 5.f && e99 < 5.f;
    std::printf("%5d rooms %5d clients | setup %.1f s in %d waves | events p50 %.2f p99 %.2f max %.1f ms | streams p50 %.2f p99 %.2f max %.1f ms"
                " | reliable undelivered after 2 s %lld of %llu | streams delivered %.4f | server busy %.0f%% (processor %.0f%%), %.0f passes/s,"
                " datagrams out %.0f/s in %.0f/s | per client %.0f B/s"
                " (%.0f B/s over ENet) | disconnects %llu, failed requests %llu | %s\n",
                rooms, total, setupSeconds, waves, e50, e99, eMax, s50, s99, sMax, static_cast<long long>(lost),
                static_cast<unsigned long long>(expected), streamDelivery, 100.0 * serverBusy.load() / seconds, 100.0 * serverCpu.load() / seconds,
                double(passes.load()) / seconds, double(datagramsOut.load()) / seconds, double(datagramsIn.load()) / seconds,
                double(all.measuredBytes) / total / seconds, double(all.measuredUdpBytes) / total / seconds,
                static_cast<unsigned long long>(all.disconnects), static_cast<unsigned long long>(all.failures), pass ? "PASS" : "FAIL");
    std::fflush(stdout);
    return pass;
}

// In-process mode -------------------------------------------------------------------------------------

// A bare queue with no delay or loss model, to time the relay core apart from InProcessNetwork's own
// bookkeeping (both do constant work per packet).
struct QueueLoopback {
    struct Server final : ServerTransport {
        QueueLoopback& net;
        explicit Server(QueueLoopback& n) : net(n) {}
        bool Poll(TransportEvent& e) override {
            if (net.toServer.empty()) return false;
            e = std::move(net.toServer.front());
            net.toServer.pop_front();
            return true;
        }
        void Send(int peer, std::span<const std::uint8_t> bytes, Channel channel) override {
            TransportEvent e;
            e.channel = channel;
            e.bytes.assign(bytes.begin(), bytes.end());
            net.toClient[static_cast<std::size_t>(peer)].push_back(std::move(e));
        }
        void Flush() override {}
        void Disconnect(int, int) override {}
    };
    struct Client final : ClientTransport {
        QueueLoopback& net;
        int id;
        Client(QueueLoopback& n, int i) : net(n), id(i) {}
        bool Connect(const std::string&, std::uint16_t) override {
            TransportEvent hello;
            hello.kind = TransportEvent::Kind::Connected;
            hello.peer = id;
            net.toServer.push_back(hello);
            net.toClient[static_cast<std::size_t>(id)].push_back(hello);
            return true;
        }
        void Send(std::span<const std::uint8_t> bytes, Channel channel) override {
            TransportEvent e;
            e.peer = id;
            e.channel = channel;
            e.bytes.assign(bytes.begin(), bytes.end());
            net.toServer.push_back(std::move(e));
        }
        bool Poll(TransportEvent& e) override {
            auto& queue = net.toClient[static_cast<std::size_t>(id)];
            if (queue.empty()) return false;
            e = std::move(queue.front());
            queue.pop_front();
            return true;
        }
        void Flush() override {}
        void Disconnect() override {}
    };
    std::deque<TransportEvent> toServer;
    std::vector<std::deque<TransportEvent>> toClient;
};

void RunInProcess(int rooms, double seconds, bool queueLoopback) {
    Flags flags;
    const int total = rooms * kRoomSize;
    InProcessNetwork network;
    QueueLoopback loopback;
    loopback.toClient.resize(static_cast<std::size_t>(total) + 1);
    std::unique_ptr<ServerTransport> serverTransport;
    if (queueLoopback) serverTransport = std::make_unique<QueueLoopback::Server>(loopback);
    else serverTransport = network.CreateServer();
    server::ServerOptions options;
    options.maxClients = total;
    server::RelayServer relay(*serverTransport, options);
    relay.SetLog([](std::string_view) {});
    std::vector<int> all(rooms);
    for (int r = 0; r < rooms; ++r) all[r] = r;
    LoadGroup group(all, flags);
    std::vector<std::unique_ptr<ClientTransport>> links;
    for (int i = 0; i < total; ++i) {
        if (queueLoopback) links.push_back(std::make_unique<QueueLoopback::Client>(loopback, i + 1));
        else links.push_back(network.CreateClient());
        links.back()->Connect("", 0);
    }
    auto send = [&](int i, const std::vector<std::uint8_t>& bytes, Channel channel) { links[i]->Send(bytes, channel); };

    constexpr double dt = 1.0 / 60.0;
    double now = 0.0;
    auto tick = [&] {
        TransportEvent e;
        for (int i = 0; i < total; ++i)
            while (links[i]->Poll(e)) {
                if (e.kind == TransportEvent::Kind::Connected) group.OnConnected(i, send);
                else if (e.kind == TransportEvent::Kind::Received) group.OnReceived(i, e.bytes.data(), e.bytes.size(), send);
                else ++group.stats.disconnects;
            }
        group.Tick(now, send);
        network.Advance(dt);
        now += dt;
        const auto t0 = Clock::now();
        relay.Service(now);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (int i = 0; i < 600 && flags.inRoom.load() < total; ++i) tick();
    flags.traffic = true;
    for (int i = 0; i < 60; ++i) tick();
    double serverSeconds = 0.0;
    const int frames = static_cast<int>(seconds / dt);
    for (int i = 0; i < frames; ++i) serverSeconds += tick();
    flags.traffic = false;
    for (int i = 0; i < 10; ++i) tick();
    const double perSimulatedSecond = serverSeconds / seconds;
    std::printf("in-process relay core over %s: %d rooms, %d of %d clients in their rooms | server %.3f s per"
                " simulated second | %.0f rooms per thread | reliable events received %llu of %llu | rejected %llu\n",
                queueLoopback ? "an O(1) loopback" : "InProcessNetwork", rooms, flags.inRoom.load(), total,
                perSimulatedSecond, rooms / perSimulatedSecond,
                static_cast<unsigned long long>(group.stats.eventsReceived),
                static_cast<unsigned long long>(group.stats.eventsSent * (kRoomSize - 1)), relay.stats().rejected);
}

std::vector<int> ParseList(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p;) {
        out.push_back(std::atoi(p));
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> rooms{100, 200, 300, 340};   // 340 rooms: 4080 clients, near ENet's 4095 peers per host
    int threads = 8, inProcessRooms = 0, waveRooms = 20;
    bool queueLoopback = false;
    double seconds = 10.0;
    double passMs = 0.0;
    bool roomTicks = false;
    int port = 27900;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool value = i + 1 < argc;
        if (arg == "--rooms" && value) rooms = ParseList(argv[++i]);
        else if (arg == "--threads" && value) threads = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seconds" && value) seconds = std::atof(argv[++i]);
        else if (arg == "--port" && value) port = std::atoi(argv[++i]);
        else if (arg == "--pass-ms" && value) passMs = std::atof(argv[++i]);
        else if (arg == "--room-ticks") roomTicks = true;
        else if (arg == "--wave" && value) waveRooms = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--inprocess" && value) inProcessRooms = std::atoi(argv[++i]);
        else if (arg == "--queue-loopback") queueLoopback = true;
        else {
            std::fprintf(stderr, "usage: relay_load [--rooms N,N,...] [--threads T] [--seconds S] [--port P] [--pass-ms MS] [--room-ticks] [--wave ROOMS] | --inprocess ROOMS [--queue-loopback]\n");
            return 2;
        }
    }
    if (inProcessRooms > 0) {
        RunInProcess(inProcessRooms, seconds, queueLoopback);
        return 0;
    }
    EnsureEnetInitialised();
    int best = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i] * kRoomSize > 4095) {
            std::fprintf(stderr, "relay_load: %d rooms exceed the 4095 peers of one ENet host\n", rooms[i]);
            continue;
        }
        if (RunEnet(rooms[i], threads, seconds, static_cast<std::uint16_t>(port + i), passMs / 1000.0, roomTicks, waveRooms)) best = std::max(best, rooms[i]);
    }
    std::printf("largest passing: %d rooms of %d clients\n", best, kRoomSize);
    return 0;
}
