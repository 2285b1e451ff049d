#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/PropertyValue.h"
#include "engine/net/RaiseEventOptions.h"
#include "engine/net/RpcTarget.h"

// The messages between a client and the server. Each message lists its fields once, in Fields(), and
// MessageCodec reads and writes them in that order after a one-byte type. Messages that a client sends
// and the server relays use one struct for both directions: the server overwrites `sender` with the
// sending player's id (a client that puts another id there is rejected), and fills the fields marked
// "server".
namespace engine::net::protocol {

inline constexpr std::uint16_t kProtocolVersion = 2;
inline constexpr int kRoomTarget = 0;   // SetProperties::target of the room's own properties
// View ids: 1-999 for objects placed in scenes; player p instantiates p * 1000 + 1 to p * 1000 + 999.
inline constexpr int kFirstInstantiatedViewId = 1000;
inline constexpr int kViewsPerPlayer = 999;

struct PlayerRecord {
    std::int32_t id = 0;
    std::string nickname;
    PropertyMap properties;
    template <class A> void Fields(A& a) { a(id); a(nickname); a(properties); }
};

// client -> server ---------------------------------------------------------------------------------
struct Hello {
    static constexpr std::uint8_t kType = 1;
    std::uint16_t protocolVersion = kProtocolVersion;
    std::string gameVersion;
    std::string nickname;
    PropertyMap playerProperties;
    std::uint64_t ticket = 0;   // a MoveToHost's, when the client arrives at the host it was sent to
    template <class A> void Fields(A& a) { a(protocolVersion); a(gameVersion); a(nickname); a(playerProperties); a(ticket); }
};
struct CreateRoom {
    static constexpr std::uint8_t kType = 2;
    std::string name;   // empty: the server makes a unique one
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    PropertyMap properties;
    std::vector<std::string> lobbyProperties;
    PropertyMap playerProperties;   // the joining player's own, as it enters
    template <class A> void Fields(A& a) {
        a(name); a(maxPlayers); a(isOpen); a(isVisible); a(properties); a(lobbyProperties); a(playerProperties);
    }
};
struct JoinRandomRoom {
    static constexpr std::uint8_t kType = 3;
    PropertyMap expectedProperties;
    std::uint8_t expectedMaxPlayers = 0;   // 0: any
    PropertyMap playerProperties;
    template <class A> void Fields(A& a) { a(expectedProperties); a(expectedMaxPlayers); a(playerProperties); }
};
struct JoinRoom {
    static constexpr std::uint8_t kType = 4;
    std::string name;
    PropertyMap playerProperties;
    template <class A> void Fields(A& a) { a(name); a(playerProperties); }
};
struct LeaveRoom {
    static constexpr std::uint8_t kType = 5;
    template <class A> void Fields(A&) {}
};
struct ChangeGroups {
    static constexpr std::uint8_t kType = 6;
    std::optional<std::vector<std::uint8_t>> leave;
    std::optional<std::vector<std::uint8_t>> enter;
    template <class A> void Fields(A& a) { a(leave); a(enter); }
};
struct LeaveAllGroups {
    static constexpr std::uint8_t kType = 7;
    template <class A> void Fields(A&) {}
};
struct Ping {
    static constexpr std::uint8_t kType = 8;
    double clientTime = 0.0;
    template <class A> void Fields(A& a) { a(clientTime); }
};

// both directions ----------------------------------------------------------------------------------
struct SetProperties {
    static constexpr std::uint8_t kType = 20;
    std::int32_t target = kRoomTarget;   // the room, or a player id
    PropertyMap properties;              // a null value deletes its key
    std::optional<PropertyMap> expected; // compare-and-set: applied only when every expected key matches
    std::int32_t sender = 0;
    template <class A> void Fields(A& a) { a(target); a(properties); a(expected); a(sender); }
};
struct RoomFlags {
    static constexpr std::uint8_t kType = 21;
    static constexpr std::uint8_t kOpen = 1, kVisible = 2;
    std::uint8_t which = 0;   // the flags this message changes
    bool isOpen = true;
    bool isVisible = true;
    template <class A> void Fields(A& a) { a(which); a(isOpen); a(isVisible); }
};
struct Nickname {
    static constexpr std::uint8_t kType = 22;
    std::int32_t player = 0;
    std::string nickname;
    template <class A> void Fields(A& a) { a(player); a(nickname); }
};
struct RaiseEvent {
    static constexpr std::uint8_t kType = 23;
    std::uint8_t code = 0;
    PropertyValue content;
    EventReceivers receivers = EventReceivers::Others;
    std::vector<std::int32_t> targetPlayers;
    std::uint8_t interestGroup = 0;
    EventCaching caching = EventCaching::DoNotCache;
    std::int32_t sender = 0;
    template <class A> void Fields(A& a) { a(code); a(content); a(receivers); a(targetPlayers); a(interestGroup); a(caching); a(sender); }
};
struct Rpc {
    static constexpr std::uint8_t kType = 24;
    std::int32_t viewId = 0;
    std::string name;
    RpcTarget target = RpcTarget::All;
    PropertyArray args;
    std::int32_t sender = 0;
    std::uint32_t serverTimeMs = 0;   // server
    template <class A> void Fields(A& a) { a(viewId); a(name); a(target); a(args); a(sender); a(serverTimeMs); }
};
struct Instantiate {
    static constexpr std::uint8_t kType = 25;
    std::int32_t viewId = 0;
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    std::uint8_t group = 0;
    PropertyArray data;
    bool roomOwned = false;
    std::int32_t owner = 0;   // server: the sender, or 0 for a room-owned object
    std::int32_t sender = 0;
    std::uint32_t serverTimeMs = 0;   // server
    template <class A> void Fields(A& a) {
        a(viewId); a(templateName); a(position); a(rotation); a(group); a(data); a(roomOwned); a(owner); a(sender); a(serverTimeMs);
    }
};
struct Destroy {
    static constexpr std::uint8_t kType = 26;
    std::int32_t viewId = 0;
    std::int32_t sender = 0;
    template <class A> void Fields(A& a) { a(viewId); a(sender); }
};
struct StreamState {
    static constexpr std::uint8_t kType = 27;
    std::int32_t viewId = 0;
    std::uint32_t sentTimeMs = 0;   // the writer's network clock at the send, in milliseconds
    std::uint8_t group = 0;
    PropertyArray values;
    std::int32_t sender = 0;
    template <class A> void Fields(A& a) { a(viewId); a(sentTimeMs); a(group); a(values); a(sender); }
};

// server -> client ---------------------------------------------------------------------------------
struct Welcome {
    static constexpr std::uint8_t kType = 40;
    std::string region;
    std::int32_t playersOnline = 0;
    std::int32_t roomsOnline = 0;
    template <class A> void Fields(A& a) { a(region); a(playersOnline); a(roomsOnline); }
};
struct LobbyStats {
    static constexpr std::uint8_t kType = 41;
    std::int32_t playersOnline = 0;
    std::int32_t roomsOnline = 0;
    template <class A> void Fields(A& a) { a(playersOnline); a(roomsOnline); }
};
struct JoinedRoom {
    static constexpr std::uint8_t kType = 42;
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    PropertyMap properties;
    std::vector<std::string> lobbyProperties;
    std::int32_t localId = 0;
    std::int32_t masterId = 0;
    double roomTime = 0.0;
    std::vector<PlayerRecord> players;
    template <class A> void Fields(A& a) {
        a(name); a(maxPlayers); a(isOpen); a(isVisible); a(properties); a(lobbyProperties); a(localId); a(masterId); a(roomTime); a(players);
    }
};
struct OperationFailed {
    static constexpr std::uint8_t kType = 43;
    static constexpr std::uint8_t kCreateRoom = 1, kJoinRandom = 2, kJoinRoom = 3;
    std::uint8_t operation = 0;
    std::int16_t code = 0;
    std::string message;
    template <class A> void Fields(A& a) { a(operation); a(code); a(message); }
};
struct LeftRoom {
    static constexpr std::uint8_t kType = 44;
    template <class A> void Fields(A&) {}
};
struct PlayerJoined {
    static constexpr std::uint8_t kType = 45;
    PlayerRecord player;
    template <class A> void Fields(A& a) { a(player); }
};
struct PlayerLeft {
    static constexpr std::uint8_t kType = 46;
    std::int32_t player = 0;
    template <class A> void Fields(A& a) { a(player); }
};
struct MasterChanged {
    static constexpr std::uint8_t kType = 47;
    std::int32_t master = 0;
    template <class A> void Fields(A& a) { a(master); }
};
struct PropertiesRejected {
    static constexpr std::uint8_t kType = 48;
    std::int32_t target = kRoomTarget;
    PropertyMap properties;
    template <class A> void Fields(A& a) { a(target); a(properties); }
};
struct Pong {
    static constexpr std::uint8_t kType = 49;
    double clientTime = 0.0;   // the Ping's, echoed
    double roomTime = 0.0;     // the room's clock when the server answered; 0 outside a room
    template <class A> void Fields(A& a) { a(clientTime); a(roomTime); }
};

// One server process runs several hosts (ports), each with its own rooms, and one lobby over all of them.
// A room request that the lobby places on another host is answered with this: the client connects to
// `port` of the same server and greets it with `ticket`, and that host carries out the request.
struct MoveToHost {
    static constexpr std::uint8_t kType = 50;
    std::uint16_t port = 0;
    std::uint64_t ticket = 0;
    template <class A> void Fields(A& a) { a(port); a(ticket); }
};

using Message = std::variant<Hello, CreateRoom, JoinRandomRoom, JoinRoom, LeaveRoom, ChangeGroups, LeaveAllGroups, Ping,
                             SetProperties, RoomFlags, Nickname, RaiseEvent, Rpc, Instantiate, Destroy, StreamState,
                             Welcome, LobbyStats, JoinedRoom, OperationFailed, LeftRoom, PlayerJoined, PlayerLeft,
                             MasterChanged, PropertiesRejected, Pong, MoveToHost>;

// Error codes of OperationFailed.
namespace FailureCode {
inline constexpr std::int16_t NoMatchFound = 32760;
inline constexpr std::int16_t GameFull = 32765;
inline constexpr std::int16_t GameClosed = 32764;
inline constexpr std::int16_t GameDoesNotExist = 32758;
inline constexpr std::int16_t GameIdAlreadyExists = 32766;
inline constexpr std::int16_t InvalidOperation = -2;
}  // namespace FailureCode

}  // namespace engine::net::protocol
