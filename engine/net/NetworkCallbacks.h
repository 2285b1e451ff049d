#pragma once
#include <string>

#include "engine/core/Player.h"
#include "engine/core/PropertyValue.h"

namespace engine::net {

// The receiver of the service's notifications (Network::SetCallbackTarget). Every hook runs on the main
// thread during the frame's network dispatch; all have empty defaults.
class INetworkCallbacks {
public:
    virtual ~INetworkCallbacks() = default;

    virtual void OnConnected() {}                 // the server accepted the client
    virtual void OnJoinedLobby() {}
    virtual void OnConnectFailed(int /*cause*/) {}   // before a connection was established
    virtual void OnConnectionLost(int /*cause*/) {}  // an established connection ended without Disconnect()
    virtual void OnDisconnected(int /*cause*/) {}    // after either of the two above, and after Disconnect()

    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}

    virtual void OnPlayerJoined(const Player& /*player*/) {}
    virtual void OnPlayerLeft(const Player& /*player*/) {}
    virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
    // The changed keys only; a null value means the key was removed. Also for the local player.
    virtual void OnPlayerPropertiesChanged(const Player& /*player*/, const PropertyMap& /*changed*/) {}
    virtual void OnRoomPropertiesChanged(const PropertyMap& /*changed*/) {}
    // A compare-and-set write of this client found other values: nothing changed. target 0 is the room.
    virtual void OnPropertiesRejected(int /*target*/, const PropertyMap& /*attempted*/) {}
};

}  // namespace engine::net
