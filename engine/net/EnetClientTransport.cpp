/*
 * Runs one client connection over an ENet host with a single peer. Send collects messages in a
 * batch per channel, Flush finishes the batches and pushes them onto the network, and Poll drives
 * ENet and unpacks received packets message by message. Nothing reaches the server or arrives from
 * it unless the owner keeps calling Poll and Flush.
 */
#include "engine/net/EnetClientTransport.h"

#include <enet/enet.h>

#include "engine/net/ClientState.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/IncomingBatch.h"
#include "engine/net/OutgoingBatch.h"
#include "engine/net/WireLimits.h"

namespace engine::net {

struct EnetClientTransport::State {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    OutgoingBatch reliable, unreliable;
    // The received packet whose messages Poll is handing out.
    ENetPacket* held = nullptr;
    Channel heldChannel = Channel::Reliable;
    IncomingBatch incoming;

    // A successful enet_peer_send passes the packet to ENet; after a failed one it still belongs
    // to this code and is destroyed here.
    void Hand(Channel channel, std::span<const std::uint8_t> bytes) {
        const bool isReliable = channel == Channel::Reliable;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), isReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (packet && enet_peer_send(peer, isReliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }
    void Release() {
        if (held) enet_packet_destroy(held);
        held = nullptr;
    }
};

EnetClientTransport::EnetClientTransport() : state_(std::make_unique<State>()) { EnsureEnetInitialised(); }

EnetClientTransport::~EnetClientTransport() {
    Disconnect();
}

// True means only that the attempt has started. Poll reports the outcome later, as Connected or as
// Disconnected with ConnectFailed.
bool EnetClientTransport::Connect(const std::string& host, std::uint16_t port) {
    Disconnect();
    state_->host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!state_->host) return false;
    state_->host->maximumPacketSize = kMaxMessageBytes;
    ENetAddress address{};
    address.port = port;
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        Disconnect();
        return false;
    }
    state_->peer = enet_host_connect(state_->host, &address, 2, 0);
    if (!state_->peer) {
        Disconnect();
        return false;
    }
    return true;
}

void EnetClientTransport::Send(std::span<const std::uint8_t> bytes, Channel channel) {
    State& s = *state_;
    // Messages sent before Poll has seen the connect event are dropped, not queued.
    if (!s.peer || !s.connected) return;
    auto& batch = channel == Channel::Reliable ? s.reliable : s.unreliable;
    batch.Add(bytes, [&](std::span<const std::uint8_t> b) { s.Hand(channel, b); });
}

bool EnetClientTransport::Poll(TransportEvent& event) {
    State& s = *state_;
    for (;;) {
        std::span<const std::uint8_t> message;
        // The held packet is used up before ENet is asked for more; one without messages is
        // released and the loop goes on to the next event.
        if (s.held && s.incoming.Next(message)) {
            event.kind = TransportEvent::Kind::Received;
            event.peer = 0;
            event.channel = s.heldChannel;
            event.cause = 0;
            event.bytes.assign(message.begin(), message.end());
            return true;
        }
        s.Release();
        if (!s.host) return false;
        ENetEvent e;
        // A timeout of 0 keeps Poll from blocking.
        if (enet_host_service(s.host, &e, 0) <= 0) return false;
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                s.connected = true;
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Connected;
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                s.held = e.packet;
                s.heldChannel = e.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                s.incoming.Take({e.packet->data, e.packet->dataLength});
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Disconnected;
                // Before the connection stood, the cause is ConnectFailed whatever the data says.
                // Afterwards the server's number is passed on, so 1044 arrives as RateLimited, and
                // 0 becomes ServerTimeout.
                if (!s.connected) event.cause = DisconnectCause::ConnectFailed;
                else event.cause = e.data != 0 ? static_cast<int>(e.data) : DisconnectCause::ServerTimeout;
                // ENet has already reset this peer, so Disconnect must not notify it again. The
                // host stays until Disconnect or the next Connect.
                s.peer = nullptr;
                s.connected = false;
                s.reliable.Clear();
                s.unreliable.Clear();
                return true;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

void EnetClientTransport::Flush() {
    State& s = *state_;
    if (!s.host) return;
    if (s.peer && s.connected) {
        s.reliable.Finish([&](std::span<const std::uint8_t> b) { s.Hand(Channel::Reliable, b); });
        s.unreliable.Finish([&](std::span<const std::uint8_t> b) { s.Hand(Channel::Unreliable, b); });
    }
    // Runs after the batches are finished so that they leave now, and also while still connecting.
    enet_host_flush(s.host);
}

// Can be called in any state, and drops messages not yet flushed. The peer is told before the host
// and its socket go; enet_peer_disconnect_now raises no event, so the fields are reset here.
void EnetClientTransport::Disconnect() {
    State& s = *state_;
    s.Release();
    s.reliable.Clear();
    s.unreliable.Clear();
    if (s.peer) {
        enet_peer_disconnect_now(s.peer, DisconnectCause::ClientDisconnect);
        s.peer = nullptr;
    }
    if (s.host) {
        enet_host_destroy(s.host);
        s.host = nullptr;
    }
    s.connected = false;
}

}  // namespace engine::net
