// Relay load test of the room service: rooms of 12 clients, each client streaming its state 6 times a
// second (unreliable channel) and raising 2 reliable events a second to the others, as a match does.
//
//   relay_load [--rooms 100,200,300,340] [--threads 8] [--seconds 10] [--port 27900] [--pass-ms MS]
//              [--room-ticks] [--wave ROOMS] [--hosts H] [--relay-ticks N]
//       ENet on loopback: the server (RelayHost: RelayServer on an EnetServerTransport, the loop of
//       torvex-server) on its own thread, or with --hosts H on H threads and ports with one lobby over
//       them (clients connect to the first port and are sent on to their room's host); the load generator
//       spreads its clients over --threads ENet hosts, one per thread. For each room count: connect and
//       join in waves of --wave rooms (default 20; the next wave starts once every client of the last one
//       is in its room, as thousands of simultaneous ENet handshakes drop clients), warm up 2 s, measure,
//       stop sending, drain 2 s.
//       By default every client streams and raises events at phases of its own. --room-ticks sends as the
//       client library does: everything at the client's send ticks, which fall on the room's clock (each
//       client off by up to 1 ms); an event then waits for its sender's next tick, and its latency is
//       counted from that send. --pass-ms starts the server's passes at most that often (default 1 ms);
//       --relay-ticks sets the server's relay ticks a second (default ServerOptions'; with --external,
//       it must be the running server's).
//   relay_load --external PORT [--rooms N] [--seconds S] [--server-pid PID] [--room-ticks] ...
//       Only the clients, against a torvex-server running on 127.0.0.1:PORT; with --server-pid, prints the
//       server's resident memory once a minute while measuring (the soak of the README).
//   relay_load --inprocess 1000 [--seconds 5] [--queue-loopback]
//       The relay core alone on one thread over the in-process transport, on simulated time (60 ticks a
//       second); reports the server's own time per simulated second. With --queue-loopback a bare queue of
//       this program, without delays or loss, stands in for InProcessNetwork.
//
// The server passes a room's traffic on at the room's relay ticks (ServerOptions::relayTicksPerSecond),
// so a record or event waits up to one tick there by design. Latency is reported two ways: from the send
// to the other client's receipt, and from the relay tick it was due on (the first tick of the room's clock
// at least 3 ms after the send, see kReachServer) to the receipt: the relay's own delay. A room count passes when the p99 of the
// latter is under 5 ms for both the events and the state streams, every reliable event arrived and no
// client disconnected.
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
#include "server/Lobby.h"
#include "server/RelayHost.h"
#include "server/RelayServer.h"
#include "server/ServerRoom.h"

namespace {

using namespace engine::net;
using Clock = std::chrono::steady_clock;

constexpr int kRoomSize = 12;
constexpr double kStreamInterval = 1.0 / 6.0;
constexpr double kEventInterval = 1.0 / 2.0;
constexpr double kPingInterval = 2.0;   // as the client library
// The time a message takes to reach the server, with the error of a client's clock (half the best round
// trip of its pings, about 1 ms on a busy machine): a message sent closer to a relay tick is due on the next.
constexpr double kReachServer = 0.003;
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

// Latencies in milliseconds: 0.01 ms steps up to 100 ms, 1 ms steps up to 30 s, so that a long soak keeps
// its percentiles in constant memory.
class LatencyHistogram {
public:
    LatencyHistogram() : bins_(kFine + kCoarse + 1, 0) {}
    void Add(double ms) {
        ms = std::max(0.0, ms);
        std::size_t bin = ms < 100.0 ? static_cast<std::size_t>(ms * 100.0)
                                     : kFine + std::min<std::size_t>(kCoarse, static_cast<std::size_t>(ms - 100.0));
        ++bins_[bin];
        ++count_;
        max_ = std::max(max_, ms);
    }
    void Merge(const LatencyHistogram& o) {
        for (std::size_t i = 0; i < bins_.size(); ++i) bins_[i] += o.bins_[i];
        count_ += o.count_;
        max_ = std::max(max_, o.max_);
    }
    // The upper edge of the bin that holds the p-quantile.
    double Percentile(double p) const {
        if (count_ == 0) return 0.0;
        const auto rank = static_cast<std::uint64_t>(p * static_cast<double>(count_));
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < bins_.size(); ++i) {
            seen += bins_[i];
            if (seen > rank) return i < kFine ? (static_cast<double>(i) + 1.0) / 100.0 : 100.0 + static_cast<double>(i - kFine) + 1.0;
        }
        return max_;
    }
    double max() const { return max_; }

private:
    static constexpr std::size_t kFine = 10000, kCoarse = 30000;
    std::vector<std::uint64_t> bins_;
    std::uint64_t count_ = 0;
    double max_ = 0.0;
};

struct Stats {
    // From the send, and from the relay tick the message was due on (see the top of the file).
    LatencyHistogram streamSend, eventSend, streamTick, eventTick;
    std::uint64_t eventsSent = 0, eventsReceived = 0, streamsSent = 0, streamsReceived = 0;
    std::uint64_t measuredBytes = 0;     // message bytes the clients received while measuring
    std::uint64_t measuredUdpBytes = 0;  // what the ENet hosts received while measuring (ENet headers included)
    std::uint64_t failures = 0, disconnects = 0, malformed = 0, moves = 0;

    void Merge(const Stats& o) {
        streamSend.Merge(o.streamSend); eventSend.Merge(o.eventSend);
        streamTick.Merge(o.streamTick); eventTick.Merge(o.eventTick);
        eventsSent += o.eventsSent; eventsReceived += o.eventsReceived;
        streamsSent += o.streamsSent; streamsReceived += o.streamsReceived;
        measuredBytes += o.measuredBytes; measuredUdpBytes += o.measuredUdpBytes;
        failures += o.failures; disconnects += o.disconnects; malformed += o.malformed; moves += o.moves;
    }
};

// The clients of one generator thread (whole rooms) and their side of the protocol. `send(client,
// bytes, channel)` puts bytes on the client's connection; `move(client, port)` connects the client anew
// to another host of the server (a MoveToHost), and its Hello then carries the ticket.
class LoadGroup {
public:
    struct Client {
        int room = 0, seat = 0;   // seat 0 creates the room, the others join it by name
        int globalRoom = 0;       // the room's number over all generator threads: its connect wave
        int viewId = 0;
        enum class Phase { Connecting, Lobby, Joining, InRoom } phase = Phase::Connecting;
        double nextStream = 0.0, nextEvent = 0.0;
        // Room clock minus this program's clock, as the client library sets it: from the Pong of the
        // shortest round trip.
        double roomOffset = 0.0, bestRoundTrip = 1e9, nextPing = 0.0;
        std::uint64_t ticket = 0;
    };

    LoadGroup(std::vector<int> rooms, Flags& flags, double relayTicksPerSecond)
        : flags_(flags), relayTicksPerSecond_(relayTicksPerSecond) {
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
    }

    template <class Send>
    void OnConnected(int i, Send&& send) {
        Encode(protocol::Hello{protocol::kProtocolVersion, kVersion, "load", {}, clients[i].ticket});
        send(i, scratch_, Channel::Reliable);
    }

    template <class Send, class Move>
    void OnReceived(int i, const std::uint8_t* data, std::size_t size, Send&& send, Move&& move) {
        if (flags_.measuring.load(std::memory_order_relaxed)) stats.measuredBytes += size;
        auto message = MessageCodec::Decode({data, size});
        if (!message) {
            ++stats.malformed;
            return;
        }
        Client& c = clients[i];
        if (auto* e = std::get_if<protocol::RaiseEvent>(&*message)) {
            ++stats.eventsReceived;
            Sample(c, e->content, stats.eventSend, stats.eventTick);
        } else if (auto* s = std::get_if<protocol::StreamState>(&*message)) {
            ++stats.streamsReceived;
            if (!s->values.empty()) Sample(c, s->values.front(), stats.streamSend, stats.streamTick);
        } else if (std::holds_alternative<protocol::Welcome>(*message)) {
            if (c.ticket != 0) return;   // moved: the new host carries out the request the ticket stands for
            c.phase = Client::Phase::Lobby;
            if (c.seat == 0) {
                protocol::CreateRoom create;
                create.name = roomNames_[c.room];
                create.maxPlayers = kRoomSize;
                Encode(create);
                send(i, scratch_, Channel::Reliable);
                c.phase = Client::Phase::Joining;
            }
        } else if (auto* to = std::get_if<protocol::MoveToHost>(&*message)) {
            ++stats.moves;
            c.ticket = to->ticket;
            c.phase = Client::Phase::Joining;
            move(i, to->port);
        } else if (auto* joined = std::get_if<protocol::JoinedRoom>(&*message)) {
            c.phase = Client::Phase::InRoom;
            c.ticket = 0;
            c.roomOffset = joined->roomTime - NowSeconds();   // until the first Pong
            c.viewId = joined->localId * 1000 + 1;
            if (c.seat == 0) roomCreated_[c.room] = true;
            protocol::Instantiate pawn;
            pawn.viewId = c.viewId;
            pawn.templateName = "pwn";
            pawn.data = {std::string("load"), std::uint8_t{1}};
            Encode(pawn);
            send(i, scratch_, Channel::Reliable);
            flags_.inRoom.fetch_add(1);
        } else if (auto* pong = std::get_if<protocol::Pong>(&*message)) {
            const double now = NowSeconds(), roundTrip = now - pong->clientTime;
            if (pong->roomTime > 0.0 && roundTrip < c.bestRoundTrip) {
                c.bestRoundTrip = roundTrip;
                c.roomOffset = pong->roomTime + roundTrip / 2.0 - now;
            }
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
            if (c.phase != Client::Phase::InRoom) continue;
            if (now >= c.nextPing) {
                c.nextPing = now + kPingInterval;
                Encode(protocol::Ping{now});
                send(i, scratch_, Channel::Reliable);
            }
            if (!traffic) continue;
            if (c.nextStream == 0.0) {   // spread the clients' sends over the interval
                c.nextStream = now + kStreamInterval * ((i * 7919) % 1000) / 1000.0;
                c.nextEvent = now + kEventInterval * ((i * 104729) % 1000) / 1000.0;
                if (flags_.roomTicks) {
                    // On the room's clock, as the client library sends; each client off by up to 1 ms, as
                    // clocks synchronised over the network would be.
                    const double roomNow = now + c.roomOffset;
                    const double clockError = 0.001 * (((i * 104729) % 2001) / 1000.0 - 1.0);
                    c.nextStream = (std::floor(roomNow / kStreamInterval) + 1.0) * kStreamInterval - c.roomOffset + clockError;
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

    void Sample(const Client& receiver, const PropertyValue& v, LatencyHistogram& fromSend, LatencyHistogram& fromTick) {
        const PropertyValue* stamp = &v;
        if (auto* array = v.get_if<PropertyArray>()) stamp = array->size() > 1 ? &(*array)[1] : nullptr;
        const auto* micros = stamp ? stamp->get_if<std::int64_t>() : nullptr;
        if (!micros || !flags_.measuring.load(std::memory_order_relaxed)) return;
        const double now = NowSeconds(), sent = static_cast<double>(*micros) * 1e-6;
        fromSend.Add((now - sent) * 1e3);
        // The room's first relay tick at least kReachServer after the send, on the room clock the receiver
        // shares: a message sent closer to a tick than that may miss it honestly.
        const double dueRoom = sent + kReachServer + receiver.roomOffset;
        const double tick = server::ServerRoom::FirstRelayTick(dueRoom, relayTicksPerSecond_) - receiver.roomOffset;
        fromTick.Add((now - tick) * 1e3);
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
    double relayTicksPerSecond_;
    std::vector<bool> roomCreated_;
    std::vector<std::string> roomNames_;
    std::vector<std::uint8_t> scratch_;
};

// ENet mode --------------------------------------------------------------------------------------------

void RunEnetGroup(LoadGroup& group, std::uint16_t port, Flags& flags) {
    // Room for each client's connection and, while it moves to another host, its next one.
    ENetHost* host = enet_host_create(nullptr, std::min<std::size_t>(4095, 2 * group.clients.size()), 2, 0, 0);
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
    auto connectTo = [&](std::size_t i, std::uint16_t toPort) {
        ENetAddress to = address;
        to.port = toPort;
        peers[i] = enet_host_connect(host, &to, 2, 0);
        if (!peers[i]) {
            std::fprintf(stderr, "relay_load: no free peer on a client host\n");
            std::exit(1);
        }
        peers[i]->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
    };
    auto connectAdmitted = [&] {
        const int admitted = flags.admittedRooms.load();
        for (; connected < peers.size() && group.clients[connected].globalRoom < admitted; ++connected) connectTo(connected, port);
    };
    auto send = [&](int i, const std::vector<std::uint8_t>& bytes, Channel channel) {
        const bool reliable = channel == Channel::Reliable;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(peers[i], reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    };
    std::vector<std::pair<int, std::uint16_t>> moves;
    auto move = [&](int i, std::uint16_t toPort) { moves.emplace_back(i, toPort); };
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
                for (std::span<const std::uint8_t> m; incoming.Next(m);) group.OnReceived(i, m.data(), m.size(), send, move);
                enet_packet_destroy(e.packet);
            } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                ++group.stats.disconnects;
            }
            got = enet_host_service(host, &e, 0);
        }
        // Outside the event loop: the old connection goes at once, no event of it follows.
        for (auto [i, toPort] : moves) {
            enet_peer_disconnect_now(peers[i], 0);
            connectTo(static_cast<std::size_t>(i), toPort);
        }
        moves.clear();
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

// The server's resident memory in MiB, from /proc; 0 when it cannot be read.
double ResidentMiB(int pid) {
    const std::string path = "/proc/" + (pid > 0 ? std::to_string(pid) : std::string("self")) + "/status";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0.0;
    char line[256];
    double kib = 0.0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atof(line + 6);
    std::fclose(f);
    return kib / 1024.0;
}

// The machine's one-minute load average, from /proc (-1 when it cannot be read): figures taken beside other
// work are not those of a quiet machine, so each result line says how busy it was.
double LoadAverage() {
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f) return -1.0;
    double load = -1.0;
    if (std::fscanf(f, "%lf", &load) != 1) load = -1.0;
    std::fclose(f);
    return load;
}

struct RunOptions {
    int rooms = 0, threads = 8, waveRooms = 20, hosts = 1;
    double seconds = 10.0, passSeconds = 0.0, relayTicks = 0.0;
    bool roomTicks = false;
    std::uint16_t port = 27900;
    int externalPid = -1;   // not -1: a torvex-server already listens on `port` (0: its pid is unknown)
};

// The server side of an ENet run: RelayHost threads, as torvex-server runs them, and what they measured.
struct ServerThreads {
    struct Host {
        std::unique_ptr<server::RelayHost> relay;
        double busy = 0.0, cpu = 0.0;
        std::uint64_t passes = 0, out = 0, in = 0;
    };
    server::Lobby lobby;
    std::vector<Host> hosts;
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};

    static std::vector<std::uint16_t> Ports(std::uint16_t first, int count) {
        std::vector<std::uint16_t> ports;
        for (int h = 0; h < count; ++h) ports.push_back(static_cast<std::uint16_t>(first + h));
        return ports;
    }

    ServerThreads(const RunOptions& run, const server::ServerOptions& options)
        : lobby(Ports(run.port, run.hosts)), hosts(static_cast<std::size_t>(run.hosts)) {
        for (int h = 0; h < run.hosts; ++h) {
            // As torvex-server: a few spare peers beyond the client limit, at most ENet's 4095.
            hosts[h].relay = std::make_unique<server::RelayHost>("127.0.0.1", lobby.port(h), std::min(4095, options.maxClients + 16),
                                                                 options, run.hosts > 1 ? &lobby : nullptr, h);
            hosts[h].relay->server().SetLog([](std::string_view) {});
            if (run.passSeconds > 0.0) hosts[h].relay->minPassSeconds = run.passSeconds;
        }
    }

    void Start(Flags& flags) {
        for (std::size_t h = 0; h < hosts.size(); ++h)
            threads.emplace_back([this, h, &flags] {
                pthread_setname_np(pthread_self(), "relay-server");   // for perf's per-thread reports
                Host& host = hosts[h];
                double busy = 0.0, busyAtStart = 0.0, cpuAtStart = 0.0;
                std::uint64_t pass = 0, passAtStart = 0, outAtStart = 0, inAtStart = 0;
                bool wasMeasuring = false;
                auto& transport = host.relay->transport();
                while (!stop.load()) {
                    busy += host.relay->Turn(NowSeconds);
                    ++pass;
                    const bool measuring = flags.measuring.load();
                    if (measuring == wasMeasuring) continue;
                    if (measuring) {
                        busyAtStart = busy;
                        cpuAtStart = ThreadCpuSeconds();
                        passAtStart = pass;
                        outAtStart = transport.datagramsSent();
                        inAtStart = transport.datagramsReceived();
                    } else {
                        host.busy = busy - busyAtStart;
                        host.cpu = ThreadCpuSeconds() - cpuAtStart;
                        host.passes = pass - passAtStart;
                        host.out = transport.datagramsSent() - outAtStart;
                        host.in = transport.datagramsReceived() - inAtStart;
                    }
                    wasMeasuring = measuring;
                }
            });
    }
    void Stop() {
        stop = true;
        for (auto& t : threads) t.join();
    }
};

bool RunEnet(const RunOptions& run) {
    const int rooms = run.rooms;
    Flags flags;
    flags.roomTicks = run.roomTicks;
    server::ServerOptions options;
    options.maxClients = rooms * kRoomSize;
    if (run.relayTicks > 0.0) options.relayTicksPerSecond = run.relayTicks;
    std::unique_ptr<ServerThreads> server;
    if (run.externalPid < 0) {
        server = std::make_unique<ServerThreads>(run, options);
        server->Start(flags);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    std::vector<std::unique_ptr<LoadGroup>> groups;
    for (int t = 0; t < run.threads; ++t) {
        std::vector<int> mine;
        for (int r = t; r < rooms; r += run.threads) mine.push_back(r);
        if (!mine.empty()) groups.push_back(std::make_unique<LoadGroup>(mine, flags, options.relayTicksPerSecond));
    }
    std::vector<std::thread> workers;
    for (auto& g : groups) workers.emplace_back(RunEnetGroup, std::ref(*g), run.port, std::ref(flags));

    const int total = rooms * kRoomSize;
    // A wave whose clients are not all in within ENet's connect timeout lost some: stop there.
    const auto setupStart = Clock::now();
    int waves = 0;
    bool allIn = true;
    for (int admitted = 0; admitted < rooms && allIn;) {
        admitted = std::min(rooms, admitted + run.waveRooms);
        ++waves;
        flags.admittedRooms = admitted;
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        while (flags.inRoom.load() < admitted * kRoomSize && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        allIn = flags.inRoom.load() == admitted * kRoomSize;
    }
    const double setupSeconds = std::chrono::duration<double>(Clock::now() - setupStart).count();
    const int inRoom = flags.inRoom.load();
    double loadAverage = -1.0;    // at the end of measuring
    std::vector<double> memory;   // the server's resident memory at the start of each measured minute, and at the end
    if (allIn) {   // measured only with every client in its room
        flags.traffic = true;
        std::this_thread::sleep_for(std::chrono::seconds(2));
        flags.measuring = true;
        const auto measureStart = Clock::now();
        const int pid = run.externalPid > 0 ? run.externalPid : 0;
        const bool soak = run.seconds >= 60.0;
        for (double next = 0.0;; next += 60.0) {
            const auto until = measureStart + std::chrono::duration<double>(std::min(next, run.seconds));
            std::this_thread::sleep_until(until);
            if (soak && run.externalPid >= 0) {
                memory.push_back(ResidentMiB(pid));
                std::printf("  minute %.0f: server resident memory %.1f MiB\n", next / 60.0, memory.back());
                std::fflush(stdout);
            }
            if (next >= run.seconds) break;
        }
        flags.measuring = false;
        loadAverage = LoadAverage();
        flags.traffic = false;
        std::this_thread::sleep_for(std::chrono::seconds(2));   // what is in flight arrives
    }
    flags.stop = true;
    for (auto& w : workers) w.join();
    if (server) server->Stop();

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
    const double seconds = run.seconds;
    const std::uint64_t expected = all.eventsSent * (kRoomSize - 1);
    const std::int64_t lost = static_cast<std::int64_t>(expected) - static_cast<std::int64_t>(all.eventsReceived);
    const double streamDelivery = all.streamsSent ? double(all.streamsReceived) / double(all.streamsSent * (kRoomSize - 1)) : 0.0;
    const double e99 = all.eventTick.Percentile(0.99), s99 = all.streamTick.Percentile(0.99);
    const bool pass = lost == 0 && all.disconnects == 0 && s99 < 5.0 && e99 < 5.0;
    std::string serverText;
    if (server) {
        double busyMax = 0.0, cpuMax = 0.0, passes = 0.0, out = 0.0, in = 0.0;
        for (const auto& h : server->hosts) {
            busyMax = std::max(busyMax, h.busy);
            cpuMax = std::max(cpuMax, h.cpu);
            passes += double(h.passes);
            out += double(h.out);
            in += double(h.in);
        }
        char text[256];
        std::snprintf(text, sizeof text, " | server %s busy %.0f%% (processor %.0f%%), %.0f passes/s, datagrams out %.0f/s in %.0f/s",
                      server->hosts.size() > 1 ? ("threads (" + std::to_string(server->hosts.size()) + " hosts, busiest)").c_str() : "thread",
                      100.0 * busyMax / seconds, 100.0 * cpuMax / seconds, passes / seconds / double(server->hosts.size()), out / seconds,
                      in / seconds);
        serverText = text;
    }
    std::printf("%5d rooms %5d clients | setup %.1f s in %d waves, %llu moves | from the relay tick: events p50 %.2f p99 %.2f"
                " max %.1f ms, streams p50 %.2f p99 %.2f max %.1f ms | from the send: events p50 %.1f p99 %.1f ms, streams"
                " p50 %.1f p99 %.1f ms | reliable undelivered after 2 s %lld of %llu | streams delivered %.4f%s | per client"
                " %.0f B/s (%.0f B/s over ENet) | disconnects %llu, failed requests %llu | load average %.1f | %s\n",
                rooms, total, setupSeconds, waves, static_cast<unsigned long long>(all.moves), all.eventTick.Percentile(0.5), e99,
                all.eventTick.max(), all.streamTick.Percentile(0.5), s99, all.streamTick.max(), all.eventSend.Percentile(0.5),
                all.eventSend.Percentile(0.99), all.streamSend.Percentile(0.5), all.streamSend.Percentile(0.99),
                static_cast<long long>(lost), static_cast<unsigned long long>(expected), streamDelivery, serverText.c_str(),
                double(all.measuredBytes) / total / seconds, double(all.measuredUdpBytes) / total / seconds,
                static_cast<unsigned long long>(all.disconnects), static_cast<unsigned long long>(all.failures), loadAverage,
                pass ? "PASS" : "FAIL");
    if (memory.size() >= 2) {
        const double after1 = memory.size() > 1 ? memory[1] : memory[0];
        std::printf("  server resident memory: %.1f MiB at the start, %.1f MiB after the first minute, %.1f MiB at the end"
                    " (%+.1f MiB since the first minute)\n", memory.front(), after1, memory.back(), memory.back() - after1);
    }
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
    LoadGroup group(all, flags, options.relayTicksPerSecond);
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
                else if (e.kind == TransportEvent::Kind::Received) group.OnReceived(i, e.bytes.data(), e.bytes.size(), send, [](int, std::uint16_t) {});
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
    RunOptions run;
    int inProcessRooms = 0, port = 27900, external = 0;
    bool queueLoopback = false;
    double passMs = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool value = i + 1 < argc;
        if (arg == "--rooms" && value) rooms = ParseList(argv[++i]);
        else if (arg == "--threads" && value) run.threads = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seconds" && value) run.seconds = std::atof(argv[++i]);
        else if (arg == "--port" && value) port = std::atoi(argv[++i]);
        else if (arg == "--pass-ms" && value) passMs = std::atof(argv[++i]);
        else if (arg == "--room-ticks") run.roomTicks = true;
        else if (arg == "--wave" && value) run.waveRooms = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--hosts" && value) run.hosts = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--relay-ticks" && value) run.relayTicks = std::atof(argv[++i]);
        else if (arg == "--external" && value) external = std::atoi(argv[++i]);
        else if (arg == "--server-pid" && value) run.externalPid = std::atoi(argv[++i]);
        else if (arg == "--inprocess" && value) inProcessRooms = std::atoi(argv[++i]);
        else if (arg == "--queue-loopback") queueLoopback = true;
        else {
            std::fprintf(stderr, "usage: relay_load [--rooms N,N,...] [--threads T] [--seconds S] [--port P] [--pass-ms MS] [--room-ticks]"
                                 " [--wave ROOMS] [--hosts H] [--relay-ticks N] | --external PORT [--server-pid PID] ... | --inprocess ROOMS [--queue-loopback]\n");
            return 2;
        }
    }
    if (inProcessRooms > 0) {
        RunInProcess(inProcessRooms, run.seconds, queueLoopback);
        return 0;
    }
    EnsureEnetInitialised();
    run.passSeconds = passMs / 1000.0;
    if (external > 0) run.externalPid = std::max(0, run.externalPid);
    else run.externalPid = -1;
    int best = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (external == 0 && rooms[i] * kRoomSize > 4095 * run.hosts) {
            std::fprintf(stderr, "relay_load: %d rooms exceed the 4095 peers of %d ENet host(s): try --hosts\n", rooms[i], run.hosts);
            continue;
        }
        run.rooms = rooms[i];
        // Each room count on fresh ports, so that no stray datagram of the last run reaches this one.
        run.port = static_cast<std::uint16_t>(external > 0 ? external : port + static_cast<int>(i) * run.hosts);
        if (RunEnet(run)) best = std::max(best, rooms[i]);
    }
    std::printf("largest passing: %d rooms of %d clients\n", best, kRoomSize);
    return 0;
}
