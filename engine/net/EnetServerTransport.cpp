#include "engine/net/EnetServerTransport.h"

#include <enet/enet.h>

#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/net/ClientState.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/EnetSocketLayer.h"
#include "engine/net/IncomingBatch.h"
#include "engine/net/OutgoingBatch.h"
#include "engine/net/WireLimits.h"

namespace engine::net {

namespace {
// Packets taken in one service pass (between two Flush calls) before Poll stops reading the socket: what
// is owed to the clients waits for the end of the pass, so the pass is kept short. Connections and
// disconnections do not count, so that a crowd connecting at once is let in without delay.
constexpr int kPacketsPerPass = 1024;
// ENet reads at most this many datagrams from the socket in one enet_host_service call.
constexpr enet_uint32 kDatagramsPerService = 256;
// Passes are paced by the rooms' relay ticks, a few milliseconds apart, and what arrives in between waits in
// the socket: room for several times a busy host's few milliseconds (the system may cap it lower; much more
// would only keep stale datagrams for a host that has fallen behind).
constexpr int kReceiveBufferBytes = 1 << 20;

int PeerId(const ENetPeer* peer) { return static_cast<int>(reinterpret_cast<std::intptr_t>(peer->data)); }
enet_uint8 ChannelId(Channel channel) { return channel == Channel::Reliable ? 0 : 1; }

void Hand(ENetPeer* peer, Channel channel, std::span<const std::uint8_t> bytes) {
    const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet && enet_peer_send(peer, ChannelId(channel), packet) != 0) enet_packet_destroy(packet);
}
}  // namespace

struct EnetServerTransport::State {
    struct Connection {
        ENetPeer* peer = nullptr;
        OutgoingBatch reliable, unreliable;
        bool owed = false;   // listed in `owed`
        OutgoingBatch& Batch(Channel channel) { return channel == Channel::Reliable ? reliable : unreliable; }
    };

    ENetHost* host = nullptr;
    std::unordered_map<int, Connection> connections;
    std::vector<int> owed;   // connections with a batch to hand to ENet at the next Flush
    int nextPeer = 1;
    int packetsThisPass = 0;
    bool drained = false;   // this pass has read the socket empty
    // The received packet whose messages Poll is handing out.
    ENetPacket* held = nullptr;
    int heldPeer = 0;
    Channel heldChannel = Channel::Reliable;
    IncomingBatch incoming;

    void FinishBatches(Connection& c) {
        c.reliable.Finish([&](std::span<const std::uint8_t> b) { Hand(c.peer, Channel::Reliable, b); });
        c.unreliable.Finish([&](std::span<const std::uint8_t> b) { Hand(c.peer, Channel::Unreliable, b); });
        c.owed = false;
    }
    void Release() {
        if (held) enet_packet_destroy(held);
        held = nullptr;
    }
};

EnetServerTransport::EnetServerTransport(const std::string& host, std::uint16_t port, int maxPeers)
    : state_(std::make_unique<State>()) {
    EnsureEnetInitialised();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (!host.empty() && host != "0.0.0.0" && enet_address_set_host(&address, host.c_str()) != 0)
        throw std::runtime_error("cannot resolve the listening address \"" + host + "\"");
    state_->host = enet_host_create(&address, static_cast<std::size_t>(maxPeers), 2, 0, 0);
    if (!state_->host) throw std::runtime_error("cannot listen on port " + std::to_string(port));
    state_->host->maximumPacketSize = kMaxMessageBytes;
    enet_socket_set_option(state_->host->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
    EnetSocketLayer::Batch(state_->host->socket);
}

EnetServerTransport::~EnetServerTransport() {
    state_->Release();
    for (auto& [id, c] : state_->connections) enet_peer_disconnect_now(c.peer, DisconnectCause::ServerDisconnect);
    enet_host_flush(state_->host);
    EnetSocketLayer::Unbatch(state_->host->socket);
    enet_host_destroy(state_->host);
}

bool EnetServerTransport::Poll(TransportEvent& event) {
    State& s = *state_;
    for (;;) {
        std::span<const std::uint8_t> message;
        if (s.held && s.connections.count(s.heldPeer) && s.incoming.Next(message)) {
            event.kind = TransportEvent::Kind::Received;
            event.peer = s.heldPeer;
            event.channel = s.heldChannel;
            event.cause = 0;
            event.bytes.assign(message.begin(), message.end());   // keeps the caller's buffer
            return true;
        }
        s.Release();

        // Events ENet already holds first; the socket only when they are out.
        ENetEvent e;
        if (enet_host_check_events(s.host, &e) <= 0) {
            if (s.drained || s.packetsThisPass >= kPacketsPerPass) return false;
            // Each service call walks every peer twice, so the socket is read again in this pass only
            // while it may hold more: ENet stopped at its limit, or at a connection's event.
            const enet_uint32 before = s.host->totalReceivedPackets;
            const int got = enet_host_service(s.host, &e, 0);
            EnetSocketLayer::Send(s.host->socket);   // the acknowledgements of what it read
            const bool stoppedEarly = got > 0 && e.type != ENET_EVENT_TYPE_RECEIVE;
            if (s.host->totalReceivedPackets - before < kDatagramsPerService && !stoppedEarly) s.drained = true;
            if (got <= 0) return false;
        }
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const int id = s.nextPeer++;
                e.peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
                // ENet drops unreliable packets once round trips grow past the shortest of the last few
                // seconds, and here they do by design whenever the host gets busier: the server reads and
                // sends on its rooms' ticks, milliseconds apart. The unreliable channel is bounded already
                // (a datagram a tick; a client's few records a second), so the throttle would only lose
                // state records. Set on both ends: ENet passes the setting to the client.
                enet_peer_throttle_configure(e.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
                s.connections[id].peer = e.peer;
                event.kind = TransportEvent::Kind::Connected;
                event.peer = id;
                event.cause = 0;
                event.bytes.clear();
                return true;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const int id = PeerId(e.peer);
                if (id == 0) {   // a peer this host already let go of
                    enet_packet_destroy(e.packet);
                    break;
                }
                ++s.packetsThisPass;
                s.held = e.packet;
                s.heldPeer = id;
                s.heldChannel = e.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                s.incoming.Take({e.packet->data, e.packet->dataLength});
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const int id = PeerId(e.peer);
                e.peer->data = nullptr;
                if (id == 0 || !s.connections.erase(id)) break;
                event.kind = TransportEvent::Kind::Disconnected;
                event.peer = id;
                event.cause = DisconnectCause::ClientDisconnect;
                event.bytes.clear();
                return true;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

void EnetServerTransport::Send(int peer, std::span<const std::uint8_t> bytes, Channel channel) {
    State& s = *state_;
    auto it = s.connections.find(peer);
    if (it == s.connections.end()) return;
    State::Connection& c = it->second;
    if (!c.owed) {
        c.owed = true;
        s.owed.push_back(peer);
    }
    c.Batch(channel).Add(bytes, [&](std::span<const std::uint8_t> b) { Hand(c.peer, channel, b); });
}

void EnetServerTransport::Flush() {
    State& s = *state_;
    for (int id : s.owed) {
        auto it = s.connections.find(id);
        if (it != s.connections.end() && it->second.owed) s.FinishBatches(it->second);
    }
    s.owed.clear();
    s.packetsThisPass = 0;
    s.drained = false;
    enet_host_flush(s.host);
    EnetSocketLayer::Send(s.host->socket);
}

void EnetServerTransport::Disconnect(int peer, int cause) {
    auto it = state_->connections.find(peer);
    if (it == state_->connections.end()) return;
    state_->FinishBatches(it->second);   // what it was owed goes out before the disconnect
    it->second.peer->data = nullptr;
    enet_peer_disconnect_later(it->second.peer, static_cast<enet_uint32>(cause));
    state_->connections.erase(it);
}

void EnetServerTransport::Wait(int milliseconds) {
    // Blocks in the socket wait only; an event that arrives is left for Poll. Datagrams read ahead of
    // ENet are not in the socket any more.
    if (EnetSocketLayer::Pending(state_->host->socket)) return;
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(state_->host->socket, &condition, static_cast<enet_uint32>(milliseconds));
}

std::uint16_t EnetServerTransport::port() const {
    ENetAddress bound{};
    if (enet_socket_get_address(state_->host->socket, &bound) != 0) return state_->host->address.port;
    return bound.port;
}

std::uint64_t EnetServerTransport::datagramsSent() const { return state_->host->totalSentPackets; }
std::uint64_t EnetServerTransport::datagramsReceived() const { return state_->host->totalReceivedPackets; }

}  // namespace engine::net
