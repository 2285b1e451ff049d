#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/net/ClientState.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkSettings.h"
#include "engine/net/NetworkStats.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RaiseEventOptions.h"
#include "engine/net/RoomOptions.h"

namespace engine::net {

// The game's one entry point to the room service, for the current client (engine). Requests return
// false when they cannot be sent at all (wrong state); their outcome arrives later as notifications
// to the callback target, during the network dispatch at the start of a frame.
//
//   Network::SetCallbackTarget(this);
//   Network::Connect(version);                       // ... OnConnected, OnJoinedLobby
//   Network::JoinRandomRoom({{"gm", true}});          // ... OnJoinedRoom or OnJoinRandomFailed
//   Network::CreateRoom("", options);                 // ... OnCreatedRoom, OnJoinedRoom
//   Network::SetRoomProperties({{"_1", 3}}, PropertyMap{{"_1", 2}});   // compare-and-set
//   view.Rpc("RpcTryTake", RpcTarget::AllBufferedViaServer, playerId);
//   Network::RaiseEvent(code, PropertyArray{viewId, ...}, options);
//   Network::Instantiate("pwn", position, rotation, 0, data);
class Network {
public:
    // connection
    static NetworkSettings& settings();
    // Connects to settings().host:port; only clients with equal game versions meet.
    static bool Connect(const std::string& gameVersion);
    static void Disconnect();
    static ClientState state();
    static bool isConnected() { return state() == ClientState::Connected; }
    static bool isConnectedAndReady();
    static bool insideLobby();
    static const std::string& gameVersion();
    static const std::string& region();
    static int countOfPlayersOnline();
    static int countOfRooms();
    static void SetOfflineMode(bool offline);
    static bool offlineMode();
    static void SetSendRate(float messagesPerSecond);
    static void SetStreamRate(float recordsPerSecond);
    static float sendRate();
    static float streamRate();
    static const NetworkStats& stats();

    // the one receiver of notifications (nullptr: none); an engine object that is destroyed stops receiving
    static void SetCallbackTarget(INetworkCallbacks* target);
    // handlers of raised events: (code, content, sender's player id)
    static Event<std::uint8_t, const PropertyValue&, int>& EventReceived();

    // rooms
    static bool CreateRoom(const std::string& name, const RoomOptions& options);
    static bool JoinRandomRoom(const PropertyMap& expectedProperties = {}, std::uint8_t expectedMaxPlayers = 0);
    static bool JoinRoom(const std::string& name);
    static bool LeaveRoom();
    static bool inRoom();
    static const Room* room();   // nullptr outside a room; valid until the next request or dispatch
    static bool SetRoomOpen(bool open);
    static bool SetRoomVisible(bool visible);

    // players and properties
    static Player localPlayer();
    static int localPlayerId();   // -1 outside a room
    static std::vector<Player> players();
    static std::optional<Player> FindPlayer(int id);
    static bool isMasterClient();
    static std::optional<Player> masterClient();
    static const std::string& nickname();
    static void SetNickname(std::string nickname);
    static const PropertyMap& roomProperties();
    static const PropertyValue* FindRoomProperty(std::string_view key);
    // Plain set when `expected` is empty (the local copy changes at once); compare-and-set otherwise
    // (applied by the server only when every expected key holds its value; the copy changes when the
    // server's change arrives, for the writer too). A null value removes its key.
    static bool SetRoomProperties(const PropertyMap& properties, const std::optional<PropertyMap>& expected = std::nullopt);
    static bool SetLocalPlayerProperties(const PropertyMap& properties,
                                         const std::optional<PropertyMap>& expected = std::nullopt);

    // events and objects
    static bool RaiseEvent(std::uint8_t code, const PropertyValue& content, const RaiseEventOptions& options = {});
    // Made here at once and returned; on every other client of the room from the same template name.
    static GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                   std::uint8_t group = 0, PropertyArray data = {});
    // Owned by the room and controlled by the master client; master client only.
    static GameObject* InstantiateRoomObject(std::string_view templateName, const Vector3& position,
                                             const Quaternion& rotation, std::uint8_t group = 0, PropertyArray data = {});
    // Destroys a network object on every client; its controller only.
    static bool Destroy(NetworkView& view);
    static bool Destroy(GameObject& object);
    static NetworkView* FindView(int viewId);

    // Interest groups (group 0 is always received). Either list may be absent: no change for that side.
    static bool SetInterestGroups(const std::optional<std::vector<std::uint8_t>>& leave,
                                  const std::optional<std::vector<std::uint8_t>>& enter);
    static bool LeaveAllInterestGroups();

    // While held, instantiations, destroys, calls, raised events and state streams wait, in order.
    static void HoldRoomDelivery(bool hold);
    static bool roomDeliveryHeld();

    // The room's shared clock, seconds from 1.0 at the room's creation; 0 until synchronised.
    static double time();
};

}  // namespace engine::net
