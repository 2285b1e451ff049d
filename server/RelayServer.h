#pragma once
#include <bitset>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Protocol.h"
#include "engine/net/Transport.h"
#include "server/HeldTraffic.h"
#include "server/Lobby.h"
#include "server/RateLimiter.h"
#include "server/RelayPhases.h"
#include "server/ServerOptions.h"
#include "server/ServerRoom.h"

namespace engine::net::server {

// The room service's server core: lobbies by game version, rooms, players, properties and the relay of
// calls, events, objects and state streams. One thread: Service() handles everything that arrived and
// returns; the caller decides how time passes (tests step it, torvex-server uses the wall clock).
//
// Every message is decoded with its limits; a malformed or forbidden one is dropped, counted and logged.
// The server stamps the sender of everything it relays, and sends each room's reliable traffic to every
// member in the one order it handled it. What a room's members are owed is held and handed to the
// transport on the room's relay ticks (ServerOptions::relayTicksPerSecond), whatever the times its
// clients sent at; answers to a client outside a room go out at the end of the pass.
class RelayServer {
public:
    using LogSink = std::function<void(std::string_view)>;

    // With a lobby, this server is host `host` of several in one process (see Lobby): room requests are
    // matched over every host, and a client whose room is elsewhere is sent there with a MoveToHost.
    explicit RelayServer(ServerTransport& transport, ServerOptions options = {}, Lobby* lobby = nullptr, int host = 0);
    ~RelayServer();

    void Service(double now);
    void SetLog(LogSink sink) { log_ = std::move(sink); }

    const ServerStats& stats() const { return stats_; }
    int clientCount() const { return static_cast<int>(peers_.size()); }
    int roomCount() const { return static_cast<int>(rooms_.size()); }
    const ServerRoom* FindRoom(std::string_view version, std::string_view name) const;
    // The earliest relay tick of any room (infinity without rooms), so a loop knows when to run a pass.
    double NextRelayTick() const;

private:
    struct Peer {
        int id = 0;
        bool greeted = false;
        std::string version;
        std::string nickname;
        ServerRoom* room = nullptr;
        int playerId = 0;
        std::bitset<256> groups;
        RateLimiter limiter;
        int dropped = 0;
        int rejectsLogged = 0;
        HeldTraffic held;   // owed until the room's next relay tick
    };

    void OnReceived(Peer& peer, const TransportEvent& event);
    void Handle(Peer& peer, protocol::Message& message, Channel channel);
    void Reject(Peer& peer, std::string_view what);
    void Log(const std::string& line);
    void RelayDueRooms();
    // Hands `bytes` to the peer: held for the room's tick while it is in one, at once otherwise.
    void Deliver(Peer& peer, std::span<const std::uint8_t> bytes, Channel channel);
    void Drop(int peerId, int cause);

    void Send(int peer, const protocol::Message& message, Channel channel = Channel::Reliable);
    // To members of `room` that pass `accept(playerId, peer)`; encoded once.
    template <class F>
    void SendToMembers(ServerRoom& room, const protocol::Message& message, Channel channel, F&& accept);

    void Greet(Peer& peer, protocol::Hello& hello);
    void CreateRoom(Peer& peer, protocol::CreateRoom& m);
    void MakeRoom(Peer& peer, protocol::CreateRoom& m);
    void JoinRandom(Peer& peer, protocol::JoinRandomRoom& m);
    void JoinByName(Peer& peer, protocol::JoinRoom& m, std::uint8_t operation);
    // Sends the peer to `host` with `request`, which that host carries out when the peer arrives.
    void Move(Peer& peer, int host, std::uint8_t operation, protocol::Message request);
    void PublishRoom(const ServerRoom& room);
    int playersOnline() const { return lobby_ ? lobby_->playersOnline() : clientCount(); }
    int roomsOnline() const { return lobby_ ? lobby_->roomsOnline() : roomCount(); }
    void AddMember(ServerRoom& room, Peer& peer, PropertyMap properties);
    void RemoveMember(Peer& peer);
    void OnSetProperties(Peer& peer, protocol::SetProperties& m);
    void OnRaiseEvent(Peer& peer, protocol::RaiseEvent& m, Channel channel);
    void OnRpc(Peer& peer, protocol::Rpc& m);
    void OnInstantiate(Peer& peer, protocol::Instantiate& m);
    void OnDestroy(Peer& peer, protocol::Destroy& m);
    void OnStream(Peer& peer, protocol::StreamState& m, Channel channel);
    void SendLobbyStats();

    ServerTransport& transport_;
    ServerOptions options_;
    Lobby* lobby_ = nullptr;
    int host_ = 0;
    ServerStats stats_;
    LogSink log_;
    std::unordered_map<int, Peer> peers_;   // node-based: a Peer& stays valid while others come and go
    std::vector<std::unique_ptr<ServerRoom>> rooms_;   // in order of creation: random joins fill the oldest first
    RelayPhases phases_;
    unsigned long long roomSerial_ = 0;
    double now_ = 0.0;
    double nextLobbyStats_ = 0.0;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine::net::server
