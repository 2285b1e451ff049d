#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/PerClient.h"
#include "engine/core/Player.h"
#include "engine/net/NetworkCallbacks.h"

namespace torvex {

// The game's hub of the room service's notifications: the one receiver the service reports to, which
// re-raises what the game listens for as static events. No other game code receives the notifications
// directly. Subscribe with `QuorelCallbacks::PlayerJoined->Add<&C::OnJoined>(this)` and remove the same
// way; an event without subscribers is not raised.
//
// The hub's destruction empties every event, dropping all subscribers (also those of other objects), so
// a hub must outlive its listeners; a single-mode scene load destroys the old scene before the new one
// is built, so the next scene's subscribers are never lost to it.
class QuorelCallbacks final : public engine::Behaviour, public engine::net::INetworkCallbacks {
public:
    using Player = engine::net::Player;
    using PropertyMap = engine::net::PropertyMap;

    // The player and the properties that changed (a null value: removed), as the service reported them.
    static inline engine::PerClient<engine::Event<const Player&, const PropertyMap&>> PlayerPropertiesChanged;
    static inline engine::PerClient<engine::Event<>> RandomRoomJoinFailed;
    static inline engine::PerClient<engine::Event<>> CreateRoomFailed;
    static inline engine::PerClient<engine::Event<const Player&>> PlayerJoined;
    static inline engine::PerClient<engine::Event<const Player&>> PlayerLeft;
    static inline engine::PerClient<engine::Event<const PropertyMap&>> RoomPropertiesChanged;
    static inline engine::PerClient<engine::Event<>> FailedToConnectToQuorel;
    static inline engine::PerClient<engine::Event<>> ConnectionFailure;
    static inline engine::PerClient<engine::Event<int>> ConnectionFailureWithCause;   // a DisconnectCause

    // The service's notifications; those not listed are received and ignored.
    void OnPlayerJoined(const Player& player) override;
    void OnPlayerLeft(const Player& player) override;
    void OnPlayerPropertiesChanged(const Player& player, const PropertyMap& changed) override;
    void OnRoomPropertiesChanged(const PropertyMap& changed) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnConnectFailed(int cause) override;
    void OnConnectionLost(int cause) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace torvex
