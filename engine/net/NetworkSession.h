#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Player.h"
#include "engine/net/ClientState.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkSettings.h"
#include "engine/net/NetworkStats.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Protocol.h"
#include "engine/net/RaiseEventOptions.h"
#include "engine/net/RoomOptions.h"

namespace engine::net {

// One client's side of the room service: connection, room copy, network objects, the clock, offline
// mode. It is an engine service (one per engine); the game reaches it through the Network facade.
// Received traffic is handled in NetworkDispatch (frame step 1); state streams are written and queued
// sends flushed in AfterLateUpdate (step 6), at the stream and send rates.
class NetworkSession final : public EngineService {
public:
    NetworkSession();
    ~NetworkSession() override;

    static NetworkSession& Current();

    // connection
    NetworkSettings& settings() { return settings_; }
    bool Connect(std::string gameVersion);
    void Disconnect();
    ClientState state() const { return state_; }
    bool isConnectedAndReady() const { return state_ == ClientState::Connected; }
    bool insideLobby() const { return state_ == ClientState::Connected && !inRoom_ && !joining_; }
    const std::string& gameVersion() const { return gameVersion_; }
    const std::string& region() const { return region_; }
    int playersOnline() const { return playersOnline_; }
    int roomsOnline() const { return roomsOnline_; }
    void SetOfflineMode(bool offline);
    bool offlineMode() const { return offline_; }
    void SetSendRate(float perSecond);
    void SetStreamRate(float perSecond);
    float sendRate() const { return sendRate_; }
    float streamRate() const { return streamRate_; }

    // rooms
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRandomRoom(const PropertyMap& expected, std::uint8_t expectedMaxPlayers);
    bool JoinRoom(const std::string& name);
    bool LeaveRoom();
    bool inRoom() const { return inRoom_; }
    const Room* room() const { return inRoom_ ? &room_ : nullptr; }
    bool SetRoomOpen(bool open);
    bool SetRoomVisible(bool visible);

    // players and properties
    int localPlayerId() const { return inRoom_ ? localId_ : -1; }
    Player localPlayer() const;
    std::vector<Player> players() const;
    std::optional<Player> FindPlayer(int id) const;
    int masterClientId() const { return inRoom_ ? masterId_ : -1; }
    bool isMasterClient() const { return inRoom_ && masterId_ == localId_; }
    const std::string& nickname() const { return nickname_; }
    void SetNickname(std::string nickname);
    const PropertyMap& roomProperties() const { return room_.customProperties; }
    const PropertyMap& localPlayerProperties() const { return localProperties_; }
    bool SetRoomProperties(const PropertyMap& properties, const std::optional<PropertyMap>& expected);
    bool SetLocalPlayerProperties(const PropertyMap& properties, const std::optional<PropertyMap>& expected);

    // events, calls, objects
    bool RaiseEvent(std::uint8_t code, const PropertyValue& content, const RaiseEventOptions& options);
    Event<std::uint8_t, const PropertyValue&, int>& eventReceived() { return eventReceived_; }
    bool SendRpc(NetworkView& view, std::string_view name, RpcTarget target, PropertyArray args);
    GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                            std::uint8_t group, PropertyArray data, bool roomOwned);
    bool Destroy(NetworkView& view);
    NetworkView* FindView(int viewId) const;
    bool SetInterestGroups(const std::optional<std::vector<std::uint8_t>>& leave,
                           const std::optional<std::vector<std::uint8_t>>& enter);
    bool LeaveAllInterestGroups();
    void HoldRoomDelivery(bool hold) { hold_ = hold; }
    bool roomDeliveryHeld() const { return hold_; }

    // clock: seconds since the room was made, from 1.0; 0 until synchronised
    double time() const;

    void SetCallbackTarget(INetworkCallbacks* target);
    const NetworkStats& stats() const { return stats_; }

    void NetworkDispatch() override;
    void AfterLateUpdate() override;

    // NetworkView's side.
    void RegisterView(NetworkView& view);
    void UnregisterView(NetworkView& view);

private:
    struct Identity {
        int viewId = 0, owner = 0, creator = 0;
        PropertyArray data;
    };
    struct HeldItem {
        protocol::Message message;
        int leaverObjects = 0;   // not 0: destroy that player's objects, in order with the rest
    };

    double Now() const;
    // The first tick of `perSecond` ticks a second after `now`. In a room the ticks fall on the room's clock,
    // so that its clients send together and the server passes a room's traffic on to each client in about
    // one datagram per tick rather than one per message.
    double NextTick(double now, float perSecond) const;
    void Send(const protocol::Message& message, Channel channel = Channel::Reliable);
    void Flush();
    void HandleTransportEvent(TransportEvent& event);
    void HandleMessage(protocol::Message& message);
    void MoveToHost(const protocol::MoveToHost& move);
    void Deliver(HeldItem& item);
    bool IsRoomDelivery(const protocol::Message& message) const;
    void OnJoinedRoom(protocol::JoinedRoom& joined);
    void OnPropertiesChanged(const protocol::SetProperties& change);
    void OnRemoteRpc(const protocol::Rpc& rpc);
    void OnRemoteInstantiate(const protocol::Instantiate& message);
    void OnStream(const protocol::StreamState& message);
    void DestroyObjectsOf(int player);
    void ApplyProperties(PropertyMap& into, const PropertyMap& changed);
    GameObject* Materialise(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                            Identity identity);
    void RunLocalRpc(NetworkView& view, const RemoteCalls::Handler& handler, const PropertyArray& args, int sender);
    void WriteStreams();
    void ClearRoom(bool destroyObjects);
    void Lost(int cause, bool beforeEstablished);
    void EnterOfflineRoom(const std::string& name, const RoomOptions& options, bool created);
    void Notify(std::function<void(INetworkCallbacks&)> call);
    void NotifyLater(std::function<void(INetworkCallbacks&)> call);
    Player MakePlayer(int id) const;
    bool CanSend() const { return state_ == ClientState::Connected && transport_; }

    NetworkSettings settings_;
    std::unique_ptr<ClientTransport> transport_;
    ClientState state_ = ClientState::Disconnected;
    bool offline_ = false;
    bool joining_ = false;
    bool creating_ = false;
    std::string gameVersion_;
    std::string region_;
    int playersOnline_ = 0;
    int roomsOnline_ = 0;
    std::string nickname_;
    PropertyMap localProperties_;

    bool inRoom_ = false;
    Room room_;
    std::map<int, Player> players_;   // remote players and the local one, by id
    int localId_ = -1;
    int masterId_ = 0;
    int nextViewSerial_ = 1;
    int leftAcks_ = 0;   // LeaveRoom requests whose answer has not come: room traffic until then is stale
    // Not 0 while the client moves to the host of the server that holds its room (protocol::MoveToHost):
    // what the game sends meanwhile waits in the outbox until the new host has greeted it.
    std::uint64_t moveTicket_ = 0;

    double clockOffset_ = 0.0;
    double bestRoundTrip_ = 1e9;
    mutable double lastClock_ = 0.0;
    double nextPing_ = 0.0;
    double offlineStart_ = 0.0;

    std::map<int, Handle<NetworkView>> views_;
    std::optional<Identity> pendingIdentity_;

    bool hold_ = false;
    std::deque<HeldItem> held_;

    std::vector<std::pair<std::vector<std::uint8_t>, Channel>> outbox_;
    std::vector<std::uint8_t> scratch_;
    PropertyArray streamValues_;
    float sendRate_ = 20.f;
    float streamRate_ = 10.f;
    double nextFlush_ = 0.0;
    double nextStream_ = 0.0;

    INetworkCallbacks* callbacks_ = nullptr;
    Handle<Object> callbacksLife_;
    bool callbacksIsObject_ = false;
    std::vector<std::function<void(INetworkCallbacks&)>> laterNotifications_;
    Event<std::uint8_t, const PropertyValue&, int> eventReceived_;
    NetworkStats stats_;
};

}  // namespace engine::net
