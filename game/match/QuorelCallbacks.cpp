/*
 * Makes itself the network service's receiver at waking and turns each notification it handles
 * into a raise on a static per-client event. It keeps no state of its own. Error codes and
 * messages are dropped on the way; only the cause of a lost connection is passed on.
 */
#include "game/match/QuorelCallbacks.h"

#include "engine/net/Network.h"

namespace torvex {

void QuorelCallbacks::Awake() {
    // The service has one receiver, so this replaces whatever received before.
    engine::net::Network::SetCallbackTarget(this);
}

void QuorelCallbacks::OnDestroy() {
    // The events are static and outlast this object, so subscribers left in them would carry over
    // to the next hub.
    PlayerPropertiesChanged->Clear();
    RandomRoomJoinFailed->Clear();
    CreateRoomFailed->Clear();
    PlayerJoined->Clear();
    PlayerLeft->Clear();
    RoomPropertiesChanged->Clear();
    FailedToConnectToQuorel->Clear();
    ConnectionFailure->Clear();
    ConnectionFailureWithCause->Clear();
}

void QuorelCallbacks::OnPlayerJoined(const Player& player) { PlayerJoined->Raise(player); }

void QuorelCallbacks::OnPlayerLeft(const Player& player) { PlayerLeft->Raise(player); }

void QuorelCallbacks::OnPlayerPropertiesChanged(const Player& player, const PropertyMap& changed) {
    PlayerPropertiesChanged->Raise(player, changed);
}

void QuorelCallbacks::OnRoomPropertiesChanged(const PropertyMap& changed) { RoomPropertiesChanged->Raise(changed); }

void QuorelCallbacks::OnJoinRandomFailed(int, const std::string&) { RandomRoomJoinFailed->Raise(); }

void QuorelCallbacks::OnCreateRoomFailed(int, const std::string&) { CreateRoomFailed->Raise(); }

void QuorelCallbacks::OnConnectFailed(int) { FailedToConnectToQuorel->Raise(); }

void QuorelCallbacks::OnConnectionLost(int cause) {
    // One lost connection raises two events, first without and then with its cause; a listener
    // subscribed to both is called twice.
    ConnectionFailure->Raise();
    ConnectionFailureWithCause->Raise(cause);
}

}  // namespace torvex
