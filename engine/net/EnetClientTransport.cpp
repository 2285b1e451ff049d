#include "engine/net/EnetClientTransport.h"

#include <enet/enet.h>

#include "engine/net/ClientState.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/WireLimits.h"

namespace engine::net {

struct EnetClientTransport::State {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
};

EnetClientTransport::EnetClientTransport() : state_(std::make_unique<State>()) { EnsureEnetInitialised(); }

EnetClientTransport::~EnetClientTransport() {
    Disconnect();
}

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
    if (!state_->peer || !state_->connected) return;
    const bool reliable = channel == Channel::Reliable;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(state_->peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

bool EnetClientTransport::Poll(TransportEvent& event) {
    if (!state_->host) return false;
    ENetEvent e;
    while (enet_host_service(state_->host, &e, 0) > 0) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                state_->connected = true;
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Connected;
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Received;
                event.channel = e.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                event.bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
                return true;
            case ENET_EVENT_TYPE_DISCONNECT: {
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Disconnected;
                if (!state_->connected) event.cause = DisconnectCause::ConnectFailed;
                else event.cause = e.data != 0 ? static_cast<int>(e.data) : DisconnectCause::ServerTimeout;
                state_->peer = nullptr;
                state_->connected = false;
                return true;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    return false;
}

void EnetClientTransport::Flush() {
    if (state_->host) enet_host_flush(state_->host);
}

void EnetClientTransport::Disconnect() {
    if (state_->peer) {
        enet_peer_disconnect_now(state_->peer, DisconnectCause::ClientDisconnect);
        state_->peer = nullptr;
    }
    if (state_->host) {
        enet_host_destroy(state_->host);
        state_->host = nullptr;
    }
    state_->connected = false;
}

}  // namespace engine::net
