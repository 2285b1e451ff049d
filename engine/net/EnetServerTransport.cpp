#include "engine/net/EnetServerTransport.h"

#include <enet/enet.h>

#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "engine/net/ClientState.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/WireLimits.h"

namespace engine::net {

struct EnetServerTransport::State {
    ENetHost* host = nullptr;
    std::unordered_map<int, ENetPeer*> peers;
    int nextPeer = 1;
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
}

EnetServerTransport::~EnetServerTransport() {
    for (auto& [id, peer] : state_->peers) enet_peer_disconnect_now(peer, DisconnectCause::ServerDisconnect);
    enet_host_flush(state_->host);
    enet_host_destroy(state_->host);
}

bool EnetServerTransport::Poll(TransportEvent& event) {
    ENetEvent e;
    while (enet_host_service(state_->host, &e, 0) > 0) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                const int id = state_->nextPeer++;
                e.peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
                state_->peers[id] = e.peer;
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Connected;
                event.peer = id;
                return true;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(e.peer->data));
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Received;
                event.peer = id;
                event.channel = e.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                event.bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
                if (id == 0) continue;   // a peer this host already let go of
                return true;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(e.peer->data));
                e.peer->data = nullptr;
                if (id == 0 || !state_->peers.erase(id)) continue;
                event = TransportEvent{};
                event.kind = TransportEvent::Kind::Disconnected;
                event.peer = id;
                event.cause = DisconnectCause::ClientDisconnect;
                return true;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    return false;
}

void EnetServerTransport::Send(int peer, std::span<const std::uint8_t> bytes, Channel channel) {
    auto it = state_->peers.find(peer);
    if (it == state_->peers.end()) return;
    const bool reliable = channel == Channel::Reliable;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(it->second, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

void EnetServerTransport::Flush() { enet_host_flush(state_->host); }

void EnetServerTransport::Disconnect(int peer, int cause) {
    auto it = state_->peers.find(peer);
    if (it == state_->peers.end()) return;
    it->second->data = nullptr;
    enet_peer_disconnect_later(it->second, static_cast<enet_uint32>(cause));
    state_->peers.erase(it);
}

void EnetServerTransport::Wait(int milliseconds) {
    // Blocks in the socket wait only; an event that arrives is left for Poll.
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(state_->host->socket, &condition, static_cast<enet_uint32>(milliseconds));
}

}  // namespace engine::net
