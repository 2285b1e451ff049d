/*
 * Runs one client's side of the room service: connection, rooms, players, properties, remote
 * calls, networked objects, state streams and the shared clock. NetworkDispatch runs queued
 * notifications, then held deliveries, then polls the transport, whose messages go through
 * HandleMessage and, if they act on the room's objects or event handlers, Deliver. In the other
 * direction Send encodes into outbox_, which AfterLateUpdate flushes at the send rate. Game calls
 * answer through NotifyLater, so their hooks wait for a dispatch, while incoming messages use
 * Notify at once. Offline, the same methods work on local state and send nothing.
 */
#include "engine/net/NetworkSession.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/net/EnetClientTransport.h"
#include "engine/net/MessageCodec.h"
#include "engine/net/Overloaded.h"
#include "engine/net/WireLimits.h"

namespace engine::net {

using namespace protocol;

namespace {
// Seconds between clock probes in a room. The first does not wait for it, since OnJoinedRoom sets
// nextPing_ to the current time.
constexpr double kPingInterval = 2.0;

// Converts to the 32-bit millisecond times used on the wire. The negated test sends NaN to 0 along
// with zero and negative input, and large values stop at 4294967295, because converting a double
// outside the integer's range is undefined. The fraction is cut off: 12.3456 s gives 12345.
std::uint32_t ToMilliseconds(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double ms = seconds * 1000.0;
    return ms >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(ms);
}
}  // namespace

NetworkSession::NetworkSession() = default;
// Ends the connection without flushing outbox_ or notifying the game.
NetworkSession::~NetworkSession() {
    if (transport_) transport_->Disconnect();
}

NetworkSession& NetworkSession::Current() { return Engine::Current().Service<NetworkSession>(); }

double NetworkSession::Now() const { return Time::unscaledTimeAsDouble(); }

// connection -------------------------------------------------------------------------------------------

bool NetworkSession::Connect(std::string gameVersion) {
    // Offline mode already counts as connected, so there is nothing to open.
    if (offline_) return true;
    if (state_ != ClientState::Disconnected) return false;
    gameVersion_ = std::move(gameVersion);
    // A factory in the settings replaces the ENet transport. If it returns null, that is handled
    // like a failed connect.
    transport_ = settings_.transportFactory ? settings_.transportFactory() : std::make_unique<EnetClientTransport>();
    if (!transport_ || !transport_->Connect(settings_.host, settings_.port)) {
        transport_.reset();
        // Queued, because Connect is called from game code and hooks run only in the dispatch.
        // state_ is still Disconnected, so Connect may be called again at once.
        NotifyLater([](INetworkCallbacks& c) { c.OnConnectFailed(DisconnectCause::ConnectFailed); });
        NotifyLater([](INetworkCallbacks& c) { c.OnDisconnected(DisconnectCause::ConnectFailed); });
        return false;
    }
    // The transport's Connected event moves this on to Initialising, and the server's Welcome to
    // Connected.
    state_ = ClientState::Connecting;
    return true;
}

void NetworkSession::Disconnect() {
    if (offline_) {
        ClearRoom(true);
        offline_ = false;
        state_ = ClientState::Disconnected;
        return;
    }
    if (!transport_) return;
    state_ = ClientState::Disconnecting;
    // Sends what was queued since the last send tick while there is still a transport to carry it.
    Flush();
    transport_->Disconnect();
    // Dropped before the room is cleared: Send does nothing without a transport, so code that runs
    // while objects are destroyed cannot queue messages for the ended connection.
    transport_.reset();
    ClearRoom(true);
    leftAcks_ = 0;
    moveTicket_ = 0;
    joining_ = creating_ = false;
    state_ = ClientState::Disconnected;
    NotifyLater([](INetworkCallbacks& c) { c.OnDisconnected(DisconnectCause::ClientDisconnect); });
}

// The common end of a connection that failed or dropped without Disconnect(). The state is back to
// Disconnected before the first hook runs, so a hook sees no room and no transport. It is reached
// from the dispatch, which is why the hooks can run at once.
void NetworkSession::Lost(int cause, bool beforeEstablished) {
    transport_.reset();
    // Unsent messages belong to the lost connection; left here, they would go out on the next one.
    outbox_.clear();
    ClearRoom(true);
    leftAcks_ = 0;
    moveTicket_ = 0;
    joining_ = creating_ = false;
    state_ = ClientState::Disconnected;
    if (beforeEstablished) Notify([cause](INetworkCallbacks& c) { c.OnConnectFailed(cause); });
    else Notify([cause](INetworkCallbacks& c) { c.OnConnectionLost(cause); });
    Notify([cause](INetworkCallbacks& c) { c.OnDisconnected(cause); });
}

void NetworkSession::SetOfflineMode(bool offline) {
    if (offline == offline_) return;
    if (offline) {
        // Must come before offline_ is set, or Disconnect would take its offline branch and leave
        // the transport open.
        if (state_ != ClientState::Disconnected) Disconnect();
        offline_ = true;
        state_ = ClientState::Connected;
        // The offline clock starts here: time() gives 1.0 now and 3.5 after two and a half
        // seconds.
        offlineStart_ = Now();
        NotifyLater([](INetworkCallbacks& c) { c.OnConnected(); });
        NotifyLater([](INetworkCallbacks& c) { c.OnJoinedLobby(); });
    } else {
        ClearRoom(true);
        offline_ = false;
        state_ = ClientState::Disconnected;
    }
}

// The lower bound also keeps the interval in NextTick finite: a rate of 0 becomes 1, one tick a
// second.
void NetworkSession::SetSendRate(float perSecond) { sendRate_ = std::clamp(perSecond, 1.f, 120.f); }
void NetworkSession::SetStreamRate(float perSecond) { streamRate_ = std::clamp(perSecond, 1.f, 120.f); }

// rooms ------------------------------------------------------------------------------------------------

void NetworkSession::EnterOfflineRoom(const std::string& name, const RoomOptions& options, bool created) {
    // Fills in locally what JoinedRoom brings online. This client is player 1 and the master, and
    // view serials start again at 1. The hooks are queued, so the calling method returns before
    // they run.
    inRoom_ = true;
    room_ = Room{};
    room_.name = name.empty() ? "offline room" : name;
    room_.maxPlayers = options.maxPlayers;
    room_.isOpen = options.isOpen;
    room_.isVisible = options.isVisible;
    room_.customProperties = options.customProperties;
    room_.lobbyProperties = options.lobbyProperties;
    room_.playerCount = 1;
    localId_ = masterId_ = 1;
    players_.clear();
    players_[1] = Player{1, nickname_, localProperties_};
    nextViewSerial_ = 1;
    if (created) NotifyLater([](INetworkCallbacks& c) { c.OnCreatedRoom(); });
    NotifyLater([](INetworkCallbacks& c) { c.OnJoinedRoom(); });
}

bool NetworkSession::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (offline_) {
        if (inRoom_) return false;
        EnterOfflineRoom(name, options, true);
        return true;
    }
    if (!insideLobby()) return false;
    // creating_ is kept until the answer arrives, when OnJoinedRoom reads it to raise
    // OnCreatedRoom before OnJoinedRoom.
    joining_ = creating_ = true;
    // The protocol:: prefix is needed because the member function of the same name hides the
    // message type. The message also carries the properties the player set outside a room.
    Send(protocol::CreateRoom{name, options.maxPlayers, options.isOpen, options.isVisible, options.customProperties,
                              options.lobbyProperties, localProperties_});
    return true;
}

bool NetworkSession::JoinRandomRoom(const PropertyMap& expected, std::uint8_t expectedMaxPlayers) {
    if (offline_) {
        if (inRoom_) return false;
        // There is nothing to search offline, so the filters are ignored and a new room with
        // default options is entered.
        EnterOfflineRoom({}, RoomOptions{}, false);
        return true;
    }
    if (!insideLobby()) return false;
    joining_ = true;
    creating_ = false;
    Send(protocol::JoinRandomRoom{expected, expectedMaxPlayers, localProperties_});
    return true;
}

bool NetworkSession::JoinRoom(const std::string& name) {
    if (offline_) {
        if (inRoom_) return false;
        RoomOptions options;
        EnterOfflineRoom(name, options, false);
        return true;
    }
    if (!insideLobby()) return false;
    joining_ = true;
    creating_ = false;
    Send(protocol::JoinRoom{name, localProperties_});
    return true;
}

bool NetworkSession::LeaveRoom() {
    if (offline_) {
        if (!inRoom_) return false;
        ClearRoom(true);
        NotifyLater([](INetworkCallbacks& c) { c.OnLeftRoom(); });
        return true;
    }
    // A join that has not been answered yet can be left as well.
    if (!CanSend() || (!inRoom_ && !joining_)) return false;
    Send(protocol::LeaveRoom{});
    // The server's LeftRoom takes this back. Until then HandleMessage drops what still arrives
    // from the old room, which could otherwise be applied to the next one. It is a count because
    // each LeaveRoom sent adds one.
    ++leftAcks_;
    ClearRoom(true);
    NotifyLater([](INetworkCallbacks& c) { c.OnLeftRoom(); });
    return true;
}

bool NetworkSession::SetRoomOpen(bool open) {
    if (!inRoom_) return false;
    // The local copy changes at once; a later RoomFlags message from the server overwrites both
    // flags. The message carries both values, with kOpen marking the one being set.
    room_.isOpen = open;
    if (!offline_) Send(RoomFlags{RoomFlags::kOpen, open, room_.isVisible});
    return true;
}

bool NetworkSession::SetRoomVisible(bool visible) {
    if (!inRoom_) return false;
    room_.isVisible = visible;
    if (!offline_) Send(RoomFlags{RoomFlags::kVisible, room_.isOpen, visible});
    return true;
}

// Returns the session to the state outside a room. With destroyObjects, the objects instantiated
// during play are destroyed, while views with ids below kFirstInstantiatedViewId keep their
// objects and entries. The transport, state_, outbox_ and leftAcks_ are left to the caller.
void NetworkSession::ClearRoom(bool destroyObjects) {
    if (destroyObjects) {
        // Gathered first, so that views_ is not being walked while destroying objects runs other
        // code that may change it.
        std::vector<NetworkView*> instantiated;
        for (auto& [id, view] : views_)
            if (id >= kFirstInstantiatedViewId && view) instantiated.push_back(view.get());
        for (NetworkView* view : instantiated) Object::Destroy(&view->gameObject());
        // Also removes entries whose view is already gone. Serials start again in the next room,
        // so an old id may be claimed there.
        for (auto it = views_.begin(); it != views_.end();)
            it = it->first >= kFirstInstantiatedViewId ? views_.erase(it) : std::next(it);
    }
    inRoom_ = false;
    room_ = Room{};
    players_.clear();
    localId_ = -1;
    masterId_ = 0;
    // Deliveries still on hold belong to the room being left.
    held_.clear();
    joining_ = creating_ = false;
    lastClock_ = 0.0;
}

// players and properties -------------------------------------------------------------------------------

Player NetworkSession::MakePlayer(int id) const {
    // Returns a copy and works out isLocal and isMaster at call time, so records in players_ need
    // no update when the master changes. An id without a record gives a default Player with only
    // the id and these flags set.
    Player p;
    if (auto it = players_.find(id); it != players_.end()) p = it->second;
    p.id = id;
    p.isLocal = id == localId_;
    p.isMaster = id == masterId_;
    return p;
}

Player NetworkSession::localPlayer() const {
    if (inRoom_) return MakePlayer(localId_);
    Player p{-1, nickname_, localProperties_};
    p.isLocal = true;
    return p;
}

std::vector<Player> NetworkSession::players() const {
    std::vector<Player> out;
    out.reserve(players_.size());
    for (const auto& [id, p] : players_) out.push_back(MakePlayer(id));
    return out;
}

std::optional<Player> NetworkSession::FindPlayer(int id) const {
    if (!inRoom_ || !players_.count(id)) return std::nullopt;
    return MakePlayer(id);
}

void NetworkSession::SetNickname(std::string nickname) {
    nickname_ = std::move(nickname);
    if (inRoom_) players_[localId_].nickname = nickname_;
    if (!offline_ && CanSend()) Send(Nickname{0, nickname_});
}

// Merges a change into a map: keys it does not name stay, and a null value erases its key. With
// {a: 1, b: 2} and the change {a: null, c: 3} the result is {b: 2, c: 3}.
void NetworkSession::ApplyProperties(PropertyMap& into, const PropertyMap& changed) {
    for (const auto& [key, value] : changed) {
        if (value.isNull()) into.erase(key);
        else into.insert_or_assign(key, value);
    }
}

namespace {
// The compare step of compare-and-set, for the cases this client decides itself. A missing key is
// compared as an empty PropertyValue, so expecting a = 2 fails on a map with a = 3 and on one
// without a. An empty expected map holds on any map.
bool ExpectedHold(const PropertyMap& current, const PropertyMap& expected) {
    for (const auto& [key, value] : expected) {
        auto it = current.find(key);
        const PropertyValue& now = it == current.end() ? PropertyValue{} : it->second;
        if (!(now == value)) return false;
    }
    return true;
}
}  // namespace

bool NetworkSession::SetRoomProperties(const PropertyMap& properties, const std::optional<PropertyMap>& expected) {
    if (!inRoom_) return false;
    if (offline_) {
        if (expected && !ExpectedHold(room_.customProperties, *expected)) {
            // As online, the call itself returns true and the refusal arrives as a notification
            // with the attempted values.
            NotifyLater([properties](INetworkCallbacks& c) { c.OnPropertiesRejected(kRoomTarget, properties); });
            return true;
        }
        ApplyProperties(room_.customProperties, properties);
        NotifyLater([properties](INetworkCallbacks& c) { c.OnRoomPropertiesChanged(properties); });
        return true;
    }
    if (!CanSend()) return false;
    // A plain write shows in the local copy at once. With expected values the copy waits for the
    // server's SetProperties, because the server may refuse the write.
    if (!expected) ApplyProperties(room_.customProperties, properties);
    Send(SetProperties{kRoomTarget, properties, expected, 0});
    return true;
}

bool NetworkSession::SetLocalPlayerProperties(const PropertyMap& properties, const std::optional<PropertyMap>& expected) {
    if (!inRoom_) {
        // Outside a room the record is this client's own; it travels with the next join.
        if (expected && !ExpectedHold(localProperties_, *expected)) return false;
        ApplyProperties(localProperties_, properties);
        return true;
    }
    // In a room the record in players_ is the one that counts, and localProperties_ follows it so
    // that the next join carries the same values.
    Player& local = players_[localId_];
    if (offline_) {
        if (expected && !ExpectedHold(local.customProperties, *expected)) {
            NotifyLater([properties](INetworkCallbacks& c) { c.OnPropertiesRejected(1, properties); });
            return true;
        }
        ApplyProperties(local.customProperties, properties);
        localProperties_ = local.customProperties;
        // MakePlayer runs with the hook and not here, so the player passed shows the state at the
        // dispatch, including later changes made before it.
        NotifyLater([this, properties](INetworkCallbacks& c) { c.OnPlayerPropertiesChanged(MakePlayer(1), properties); });
        return true;
    }
    if (!CanSend()) return false;
    if (!expected) {
        ApplyProperties(local.customProperties, properties);
        localProperties_ = local.customProperties;
    }
    Send(SetProperties{localId_, properties, expected, 0});
    return true;
}

// Applies a change sent by the server, then tells the game. This client's own compare-and-set
// writes take effect here too, as their senders left the local copy alone.
void NetworkSession::OnPropertiesChanged(const SetProperties& change) {
    if (change.target == kRoomTarget) {
        ApplyProperties(room_.customProperties, change.properties);
        Notify([&](INetworkCallbacks& c) { c.OnRoomPropertiesChanged(change.properties); });
        return;
    }
    auto it = players_.find(change.target);
    if (it == players_.end()) {
        ++stats_.unknownViewDropped;
        return;
    }
    ApplyProperties(it->second.customProperties, change.properties);
    if (change.target == localId_) localProperties_ = it->second.customProperties;
    const Player player = MakePlayer(change.target);
    Notify([&](INetworkCallbacks& c) { c.OnPlayerPropertiesChanged(player, change.properties); });
}

// events, calls, objects -------------------------------------------------------------------------------

bool NetworkSession::RaiseEvent(std::uint8_t code, const PropertyValue& content, const RaiseEventOptions& options) {
    // Reserved codes are refused here and ignored again in Deliver, so no handler of raised events
    // sees one.
    if (code >= kFirstReservedEventCode) return false;
    // There is nobody to receive an event offline, and eventReceived_ is not raised; the result
    // tells only whether a room is open.
    if (offline_) return inRoom_;
    if (!inRoom_ || !CanSend()) return false;
    // Too long a list is refused whole, since cutting it would leave out receivers without the
    // caller knowing.
    if (options.targetPlayers.size() > kMaxTargetPlayers) return false;
    protocol::RaiseEvent e;
    e.code = code;
    e.content = content;
    e.receivers = options.receivers;
    e.targetPlayers.assign(options.targetPlayers.begin(), options.targetPlayers.end());
    e.interestGroup = options.interestGroup;
    e.caching = options.caching;
    Send(e, options.reliable ? Channel::Reliable : Channel::Unreliable);
    return true;
}

// Runs a handler on this client without the network. CallInfo gets the current room time, where a
// received call carries the server's.
void NetworkSession::RunLocalRpc(NetworkView& view, const RemoteCalls::Handler& handler, const PropertyArray& args,
                                 int sender) {
    CallInfo info{sender, time(), &view};
    handler.invoke(view.gameObject(), args, info);
}

bool NetworkSession::SendRpc(NetworkView& view, std::string_view name, RpcTarget target, PropertyArray args) {
    if (!offline_ && (!inRoom_ || !CanSend())) return false;
    if (view.viewId() == 0) {
        Log::Error("a remote call was sent on a network object without a view id: " + view.gameObject().name());
        return false;
    }
    // Looked up before anything is queued, so a misspelt name or wrong argument types shows up at
    // the caller and not on the other clients.
    const RemoteCalls::Handler* handler = RemoteCalls::Find(name, view.gameObject(), args);
    if (!handler) {
        Log::Error("remote call \"" + std::string(name) + "\" has no handler with these argument types on \"" +
                   view.gameObject().name() + "\"");
        return false;
    }
    const bool toOthersOnly = target == RpcTarget::Others || target == RpcTarget::OthersBuffered;
    if (offline_) {
        // The caller is the only player, so a target that leaves it out runs nothing and still
        // succeeds.
        if (!toOthersOnly) RunLocalRpc(view, *handler, args, 1);
        return true;
    }
    // Queued before the local run, so that calls made by the handler follow this one in outbox_.
    // For targets where RunsLocallyAtOnce is false, nothing runs here now.
    Send(Rpc{view.viewId(), std::string(name), target, args, 0, 0});
    if (RunsLocallyAtOnce(target)) RunLocalRpc(view, *handler, args, localId_);
    return true;
}

// Runs a call that came from the server. The handler is looked up by name, object and argument
// types together, so arguments that do not fit are counted and dropped before any handler sees
// them. The time is converted to seconds: 12500 ms gives 12.5.
void NetworkSession::OnRemoteRpc(const Rpc& rpc) {
    NetworkView* view = FindView(rpc.viewId);
    if (!view) {
        ++stats_.unknownViewDropped;
        return;
    }
    const RemoteCalls::Handler* handler = RemoteCalls::Find(rpc.name, view->gameObject(), rpc.args);
    if (!handler) {
        ++stats_.rejectedDropped;
        Log::Warning("dropped remote call \"" + rpc.name.substr(0, kMaxNameBytes) + "\" from player " +
                     std::to_string(rpc.sender) + ": no handler with these argument types");
        return;
    }
    CallInfo info{rpc.sender, rpc.serverTimeMs / 1000.0, view};
    handler->invoke(view->gameObject(), rpc.args, info);
}

// Makes an object from a template and gives its view an identity, for local and remote
// instantiations alike. An unknown template or an exception gives nullptr and leaves no identity
// pending.
GameObject* NetworkSession::Materialise(const std::string& templateName, const Vector3& position,
                                        const Quaternion& rotation, Identity identity) {
    if (!Templates::Has(templateName)) {
        Log::Error("no template is registered under the networked name \"" + templateName.substr(0, kMaxNameBytes) + "\"");
        return nullptr;
    }
    // Set before the object is made, because its view may wake inside engine::Instantiate, where
    // RegisterView takes the identity.
    pendingIdentity_ = std::move(identity);
    GameObject* made = nullptr;
    try {
        made = &engine::Instantiate(templateName, position, rotation);
    } catch (const std::exception& e) {
        // An identity left behind would be taken by the next top-level view to wake, whatever
        // object that belongs to.
        pendingIdentity_.reset();
        Log::Error("instantiating \"" + templateName + "\" failed: " + e.what());
        return nullptr;
    }
    NetworkView* view = made->GetComponent<NetworkView>();
    if (!view) view = &made->AddComponent<NetworkView>();   // wakes now and takes the identity
    if (pendingIdentity_) {
        // The object is inactive, so its view has not woken: give the identity directly.
        view->viewId_ = pendingIdentity_->viewId;
        view->ownerId_ = pendingIdentity_->owner;
        view->creatorId_ = pendingIdentity_->creator;
        view->instantiationData_ = std::move(pendingIdentity_->data);
        pendingIdentity_.reset();
        views_[view->viewId_] = Handle<NetworkView>(view);
        view->registered_ = true;
    }
    // Comes last, so that the id, owner and data are in place whichever way the view received
    // them.
    for (INetworkInstantiated* c : made->GetComponents<INetworkInstantiated>()) c->OnNetworkInstantiate(*view);
    return made;
}

GameObject* NetworkSession::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                        std::uint8_t group, PropertyArray data, bool roomOwned) {
    if (!offline_ && (!inRoom_ || !CanSend())) {
        Log::Error("networked instantiation outside a room: " + std::string(templateName));
        return nullptr;
    }
    if (roomOwned && !(offline_ || isMasterClient())) {
        Log::Error("only the master client makes room objects: " + std::string(templateName));
        return nullptr;
    }
    // Serials are not given back when objects are destroyed; the count starts again only on
    // entering a room.
    if (nextViewSerial_ > kViewsPerPlayer) {
        Log::Error("this player has used up its view ids in this room");
        return nullptr;
    }
    const int creator = offline_ ? 1 : localId_;
    // Ids are made without asking the server: the seventh object of player 3 gets 3 * 1000 + 7 =
    // 3007. Owner 0 marks a room object, and the creator is kept either way. The data is copied
    // because the message below moves it.
    Identity identity{creator * 1000 + nextViewSerial_, roomOwned ? 0 : creator, creator, data};
    GameObject* made = Materialise(std::string(templateName), position, rotation, identity);
    if (!made) return nullptr;
    // Counted only once the object exists, so a failed attempt uses up no id, and the other
    // clients are not told of it.
    ++nextViewSerial_;
    if (!offline_) {
        protocol::Instantiate m;
        m.viewId = identity.viewId;
        m.templateName = std::string(templateName);
        m.position = position;
        m.rotation = rotation;
        m.group = group;
        m.data = std::move(data);
        m.roomOwned = roomOwned;
        Send(m);
    }
    return made;
}

void NetworkSession::OnRemoteInstantiate(const protocol::Instantiate& m) {
    if (FindView(m.viewId)) return;   // this client made it
    if (!Materialise(m.templateName, m.position, m.rotation, Identity{m.viewId, m.owner, m.sender, m.data}))
        ++stats_.rejectedDropped;
}

bool NetworkSession::Destroy(NetworkView& view) {
    if (!view.isMine()) {
        Log::Warning("a network object is destroyed only by its controller: " + view.gameObject().name());
        return false;
    }
    if (!offline_ && inRoom_ && CanSend()) Send(protocol::Destroy{view.viewId(), 0});
    // Unregistered at once, so that messages for this id no longer find the view, however long the
    // object itself lasts. Other clients do the same in Deliver when the Destroy message arrives.
    UnregisterView(view);
    Object::Destroy(&view.gameObject());
    return true;
}

// Gives nullptr for an unknown id and also for an entry whose view has been destroyed.
NetworkView* NetworkSession::FindView(int viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second.get();
}

// Destroys what a departed player owned. Room objects have owner 0 and stay, and so do views with
// ids below kFirstInstantiatedViewId.
void NetworkSession::DestroyObjectsOf(int player) {
    std::vector<NetworkView*> theirs;
    for (auto& [id, view] : views_)
        if (view && id >= kFirstInstantiatedViewId && view->ownerId() == player) theirs.push_back(view.get());
    for (NetworkView* view : theirs) {
        UnregisterView(*view);
        Object::Destroy(&view->gameObject());
    }
}

bool NetworkSession::SetInterestGroups(const std::optional<std::vector<std::uint8_t>>& leave,
                                       const std::optional<std::vector<std::uint8_t>>& enter) {
    if (offline_) return true;
    if (!CanSend()) return false;
    Send(ChangeGroups{leave, enter});
    return true;
}

bool NetworkSession::LeaveAllInterestGroups() {
    if (offline_) return true;
    if (!CanSend()) return false;
    Send(protocol::LeaveAllGroups{});
    return true;
}

// Gives a waking view its id and enters it in views_. A pending identity goes to a view with no
// NetworkView above it, the top one of the object being made; a nested view falls back to its
// sceneViewId. A view whose id is still 0 after this is not registered.
void NetworkSession::RegisterView(NetworkView& view) {
    if (pendingIdentity_ && !(view.transform().parent() &&
                              view.transform().parent()->gameObject().GetComponentInParent<NetworkView>())) {
        view.viewId_ = pendingIdentity_->viewId;
        view.ownerId_ = pendingIdentity_->owner;
        view.creatorId_ = pendingIdentity_->creator;
        view.instantiationData_ = std::move(pendingIdentity_->data);
        pendingIdentity_.reset();
    } else if (view.sceneViewId > 0 && view.sceneViewId < kFirstInstantiatedViewId) {
        view.viewId_ = view.sceneViewId;
    }
    if (view.viewId_ == 0) return;
    // The first view to claim an id keeps it, since replacing the entry would send that object's
    // messages to another one.
    if (NetworkView* other = FindView(view.viewId_); other && other != &view) {
        Log::Error("two network objects claim view id " + std::to_string(view.viewId_));
        return;
    }
    views_[view.viewId_] = Handle<NetworkView>(&view);
    view.registered_ = true;
}

void NetworkSession::UnregisterView(NetworkView& view) {
    auto it = views_.find(view.viewId_);
    // Erases only this view's entry or a dead one, so a view that lost a duplicate claim cannot
    // remove the one that holds the id.
    if (it != views_.end() && (it->second.get() == &view || !it->second)) views_.erase(it);
    view.registered_ = false;
}

// streams ----------------------------------------------------------------------------------------------

void NetworkSession::WriteStreams() {
    // Gathered first, because the observers called below are game code and may change views_.
    std::vector<NetworkView*> mine;
    for (auto& [id, view] : views_)
        if (view && view->isMine() && view->synchronization != StreamMode::Off && !view->observed_.empty() &&
            view->gameObject().activeInHierarchy())
            mine.push_back(view.get());
    // One time in whole milliseconds serves the whole pass. The seconds given to observers are
    // derived from it, so they match what receivers compute: 12.3456 s becomes 12345 ms, and
    // 12.345 s on both sides.
    const std::uint32_t now = ToMilliseconds(time());
    for (NetworkView* view : mine) {
        streamValues_.clear();
        StateStream stream(true, streamValues_);
        StreamInfo info{localId_, now / 1000.0, now, view};
        // All observers of a view write into one list, and OnStream hands the list to the
        // receiver's observers in turn. Both sides therefore need the same observers in the same
        // order, each reading as much as it wrote.
        for (IStreamObserver* observer : view->observed()) observer->OnStateStream(stream, info);
        if (streamValues_.empty()) continue;
        const StreamMode mode = view->synchronization;
        // The on-change modes stay silent while the values equal the last ones sent; the other
        // modes send on every pass.
        if ((mode == StreamMode::ReliableOnChange || mode == StreamMode::UnreliableOnChange) && streamValues_ == view->lastSent_)
            continue;
        view->lastSent_ = streamValues_;
        const bool reliable = mode == StreamMode::Reliable || mode == StreamMode::ReliableOnChange;
        Send(StreamState{view->viewId(), now, view->group, streamValues_, 0}, reliable ? Channel::Reliable : Channel::Unreliable);
    }
}

void NetworkSession::OnStream(const StreamState& m) {
    NetworkView* view = FindView(m.viewId);
    if (!view) {
        ++stats_.unknownViewDropped;
        return;
    }
    // This client is the source of the view's state, so a stream from elsewhere must not overwrite
    // it.
    if (view->isMine()) return;
    // Copied because StateStream takes a list it may change, and the message is const.
    PropertyArray values = m.values;
    StateStream stream(false, values);
    StreamInfo info{m.sender, m.sentTimeMs / 1000.0, m.sentTimeMs, view};
    for (IStreamObserver* observer : view->observed()) observer->OnStateStream(stream, info);
}

// clock ------------------------------------------------------------------------------------------------

double NetworkSession::time() const {
    if (offline_) return Now() - offlineStart_ + 1.0;
    if (!inRoom_) return 0.0;
    // A pong can lower clockOffset_, so the highest time given so far is kept and the clock pauses
    // instead of running back: after 20.00, an estimate of 19.97 still gives 20.00.
    lastClock_ = std::max(lastClock_, Now() + clockOffset_);
    return lastClock_;
}

// traffic ----------------------------------------------------------------------------------------------

void NetworkSession::Send(const Message& message, Channel channel) {
    if (!transport_) return;
    std::vector<std::uint8_t> bytes;
    MessageCodec::Encode(message, bytes);
    // The receiver's Decode refuses anything larger, so it is reported here, where the cause can
    // be found.
    if (bytes.size() > kMaxMessageBytes) {
        Log::Error("a message of " + std::to_string(bytes.size()) + " bytes is over the limit and was not sent");
        return;
    }
    outbox_.emplace_back(std::move(bytes), channel);
}

// Hands the queued messages to the transport in order. During a move to a room's host they wait,
// because the host must first receive the Hello with the ticket; its Welcome clears the ticket and
// flushes.
void NetworkSession::Flush() {
    if (!transport_ || moveTicket_ != 0) return;
    for (auto& [bytes, channel] : outbox_) {
        transport_->Send(bytes, channel);
        ++stats_.messagesSent;
        stats_.bytesSent += bytes.size();
    }
    outbox_.clear();
    transport_->Flush();
}

void NetworkSession::HandleTransportEvent(TransportEvent& event) {
    switch (event.kind) {
        case TransportEvent::Kind::Connected:
            if (moveTicket_ != 0) {   // the host of the room: greeted ahead of what waits in the outbox
                std::vector<std::uint8_t> bytes;
                // Goes straight to the transport, since Flush sends nothing while moveTicket_ is
                // set.
                MessageCodec::Encode(Hello{kProtocolVersion, gameVersion_, nickname_, localProperties_, moveTicket_}, bytes);
                transport_->Send(bytes, Channel::Reliable);
                transport_->Flush();
                return;
            }
            state_ = ClientState::Initialising;
            Send(Hello{kProtocolVersion, gameVersion_, nickname_, localProperties_, 0});
            // The greeting does not wait for the next send tick, as nothing but Welcome is
            // accepted until it is answered.
            Flush();
            return;
        case TransportEvent::Kind::Disconnected:
            // A refusal with the service's own cause comes from a server that was reached: the
            // connection was made and then ended, which the game tells apart from failing to connect.
            Lost(event.cause, state_ != ClientState::Connected && event.cause != DisconnectCause::ServiceFull &&
                                  event.cause != DisconnectCause::ServerUserLimit);
            return;
        case TransportEvent::Kind::Received: {
            ++stats_.messagesReceived;
            stats_.bytesReceived += event.bytes.size();
            auto message = MessageCodec::Decode(event.bytes);
            if (!message) {
                ++stats_.malformedDropped;
                return;
            }
            HandleMessage(*message);
            return;
        }
    }
}

// Replaces the connection with one to the room's host while a join is pending. state_ does not
// change, so the game sees no disconnect. A ticket of 0 is refused because 0 in moveTicket_ means
// that no move is under way.
void NetworkSession::MoveToHost(const protocol::MoveToHost& move) {
    if (!joining_ || inRoom_ || moveTicket_ != 0 || move.ticket == 0) {
        ++stats_.rejectedDropped;
        return;
    }
    transport_->Disconnect();
    transport_ = settings_.transportFactory ? settings_.transportFactory() : std::make_unique<EnetClientTransport>();
    // Reported as a lost connection and not as a failed connect, because the game has already been
    // told OnConnected.
    if (!transport_ || !transport_->Connect(settings_.host, move.port)) return Lost(DisconnectCause::ConnectFailed, false);
    moveTicket_ = move.ticket;
}

// Tells which messages HoldRoomDelivery can delay: those that act on objects or event handlers.
// Changes to players and properties are applied on arrival even while deliveries are held.
bool NetworkSession::IsRoomDelivery(const Message& m) const {
    return std::holds_alternative<protocol::RaiseEvent>(m) || std::holds_alternative<Rpc>(m) ||
           std::holds_alternative<protocol::Instantiate>(m) || std::holds_alternative<protocol::Destroy>(m) ||
           std::holds_alternative<StreamState>(m);
}

void NetworkSession::HandleMessage(Message& message) {
    // Nothing is valid before the server has accepted this client.
    if (state_ == ClientState::Initialising && !std::holds_alternative<Welcome>(message)) {
        ++stats_.rejectedDropped;
        return;
    }
    // LeftRoom must pass because it brings the count down; LobbyStats and Pong do not change the
    // room's contents.
    if (leftAcks_ > 0 && !std::holds_alternative<LeftRoom>(message) && !std::holds_alternative<LobbyStats>(message) &&
        !std::holds_alternative<Pong>(message)) {
        return;   // the rest of a room this client already left
    }
    if (IsRoomDelivery(message)) {
        if (!inRoom_) return;
        // A zero in leaverObjects marks an ordinary message.
        HeldItem item{std::move(message), 0};
        if (hold_) held_.push_back(std::move(item));
        else Deliver(item);
        return;
    }
    std::visit(Overloaded{
        [&](Welcome& m) {
            region_ = m.region;
            playersOnline_ = m.playersOnline;
            roomsOnline_ = m.roomsOnline;
            if (moveTicket_ != 0) {   // arrived at the room's host: the game saw no change of connection
                // Cleared before the flush, which does nothing while a ticket is set.
                moveTicket_ = 0;
                Flush();
                return;
            }
            state_ = ClientState::Connected;
            Notify([](INetworkCallbacks& c) { c.OnConnected(); });
            Notify([](INetworkCallbacks& c) { c.OnJoinedLobby(); });
        },
        [&](LobbyStats& m) {
            playersOnline_ = m.playersOnline;
            roomsOnline_ = m.roomsOnline;
        },
        [&](JoinedRoom& m) { OnJoinedRoom(m); },
        [&](protocol::MoveToHost& m) { MoveToHost(m); },
        [&](OperationFailed& m) {
            joining_ = creating_ = false;
            const int code = m.code;
            const std::string text = m.message;
            if (m.operation == OperationFailed::kCreateRoom)
                Notify([&](INetworkCallbacks& c) { c.OnCreateRoomFailed(code, text); });
            else if (m.operation == OperationFailed::kJoinRandom)
                Notify([&](INetworkCallbacks& c) { c.OnJoinRandomFailed(code, text); });
            else
                Notify([&](INetworkCallbacks& c) { c.OnJoinRoomFailed(code, text); });
        },
        [&](LeftRoom&) {
            if (leftAcks_ > 0) --leftAcks_;
        },
        [&](PlayerJoined& m) {
            if (!inRoom_) return;
            players_[m.player.id] = Player{m.player.id, m.player.nickname, m.player.properties};
            room_.playerCount = static_cast<int>(players_.size());
            const Player player = MakePlayer(m.player.id);
            Notify([&](INetworkCallbacks& c) { c.OnPlayerJoined(player); });
        },
        [&](PlayerLeft& m) {
            if (!inRoom_ || !players_.count(m.player)) return;
            // Taken before the record is erased, so that the hook still gets the nickname and
            // properties.
            const Player player = MakePlayer(m.player);
            players_.erase(m.player);
            room_.playerCount = static_cast<int>(players_.size());
            // The removal takes its place in the queue, so objects of this player whose
            // instantiation is still held are made first and then destroyed, instead of outliving
            // their owner. LeftRoom{} only fills the message slot.
            if (hold_) held_.push_back(HeldItem{LeftRoom{}, m.player});
            else DestroyObjectsOf(m.player);
            Notify([&](INetworkCallbacks& c) { c.OnPlayerLeft(player); });
        },
        [&](MasterChanged& m) {
            if (!inRoom_) return;
            masterId_ = m.master;
            const Player master = MakePlayer(m.master);
            Notify([&](INetworkCallbacks& c) { c.OnMasterClientSwitched(master); });
        },
        [&](SetProperties& m) {
            if (inRoom_) OnPropertiesChanged(m);
        },
        [&](PropertiesRejected& m) {
            if (inRoom_) Notify([&](INetworkCallbacks& c) { c.OnPropertiesRejected(m.target, m.properties); });
        },
        [&](RoomFlags& m) {
            if (!inRoom_) return;
            room_.isOpen = m.isOpen;
            room_.isVisible = m.isVisible;
        },
        [&](Nickname& m) {
            if (auto it = players_.find(m.player); inRoom_ && it != players_.end()) it->second.nickname = m.nickname;
        },
        [&](Pong& m) {
            const double now = Now();
            // The server's time is taken to belong to the middle of the round trip. Sent at 10.0
            // and back at 10.1 with room time 5.0, the offset is 5.0 + 0.05 - 10.1 = -5.05, so the
            // room time now is 5.05.
            const double roundTrip = now - m.clientTime;
            // Replies over 50 ms slower than the best so far are ignored, as a delay on one leg
            // would shift the estimate.
            if (!inRoom_ || m.roomTime <= 0.0 || roundTrip < 0.0 || roundTrip > bestRoundTrip_ + 0.05) return;
            bestRoundTrip_ = std::min(bestRoundTrip_, roundTrip);
            clockOffset_ = m.roomTime + roundTrip / 2.0 - now;
        },
        [&](auto&) { ++stats_.rejectedDropped; },   // a client-to-server message
    }, message);
}

// Carries out one delivery, either fresh from HandleMessage or released from held_. An entry with
// leaverObjects set carries no message, only the player whose objects are to go.
void NetworkSession::Deliver(HeldItem& item) {
    if (item.leaverObjects != 0) {
        DestroyObjectsOf(item.leaverObjects);
        return;
    }
    std::visit(Overloaded{
        [&](protocol::RaiseEvent& m) {
            if (m.code >= kFirstReservedEventCode) return;
            eventReceived_.Raise(m.code, m.content, m.sender);
        },
        [&](Rpc& m) { OnRemoteRpc(m); },
        [&](protocol::Instantiate& m) { OnRemoteInstantiate(m); },
        [&](protocol::Destroy& m) {
            if (NetworkView* view = FindView(m.viewId)) {
                UnregisterView(*view);
                Object::Destroy(&view->gameObject());
            } else {
                ++stats_.unknownViewDropped;
            }
        },
        [&](StreamState& m) { OnStream(m); },
        [&](auto&) {},
    }, item.message);
}

void NetworkSession::OnJoinedRoom(JoinedRoom& m) {
    // Read before the flags are cleared, as it decides whether OnCreatedRoom is raised.
    const bool created = creating_;
    joining_ = creating_ = false;
    inRoom_ = true;
    room_ = Room{m.name, m.maxPlayers, m.isOpen, m.isVisible, m.properties, m.lobbyProperties, 0};
    players_.clear();
    for (auto& record : m.players) players_[record.id] = Player{record.id, record.nickname, record.properties};
    room_.playerCount = static_cast<int>(players_.size());
    localId_ = m.localId;
    masterId_ = m.masterId;
    // The room's record of this player replaces the local copy, so that the next join carries it.
    if (auto it = players_.find(localId_); it != players_.end()) localProperties_ = it->second.customProperties;
    nextViewSerial_ = 1;
    // A first estimate that leaves out the message's travel time. The huge bestRoundTrip_ lets the
    // first pong correct it, and nextPing_ makes that ping due at once.
    clockOffset_ = m.roomTime - Now();
    bestRoundTrip_ = 1e9;
    lastClock_ = 0.0;
    nextPing_ = Now();
    if (created) Notify([](INetworkCallbacks& c) { c.OnCreatedRoom(); });
    Notify([](INetworkCallbacks& c) { c.OnJoinedRoom(); });
}

// notifications and the frame ---------------------------------------------------------------------------

void NetworkSession::SetCallbackTarget(INetworkCallbacks* target) {
    callbacks_ = target;
    // If the target is also an engine object, a handle follows its life and Notify stops once it
    // is destroyed. Any other target must be cleared by its owner before it goes.
    auto* object = dynamic_cast<Object*>(target);
    callbacksIsObject_ = object != nullptr;
    callbacksLife_ = Handle<Object>(object);
}

void NetworkSession::Notify(std::function<void(INetworkCallbacks&)> call) {
    if (!callbacks_ || (callbacksIsObject_ && !callbacksLife_)) return;
    call(*callbacks_);
}

// For calls made by the game: the hook waits for the next dispatch and goes to whichever target is
// set then.
void NetworkSession::NotifyLater(std::function<void(INetworkCallbacks&)> call) {
    laterNotifications_.push_back(std::move(call));
}

void NetworkSession::NetworkDispatch() {
    // Moved out first, so that notifications queued by a hook wait for the next dispatch and do
    // not change the list being walked.
    auto later = std::move(laterNotifications_);
    laterNotifications_.clear();
    for (auto& call : later) Notify(call);
    // Comes after the notifications because offline mode depends on them for its answers.
    if (offline_) return;
    // hold_ is checked again for each item, since a handler may turn holding back on.
    while (!hold_ && !held_.empty()) {
        // Taken off the queue before it is delivered, because a handler may leave the room, which
        // clears held_.
        HeldItem item = std::move(held_.front());
        held_.pop_front();
        Deliver(item);
    }
    // The loop below checks transport_ again each time, as handling an event may drop or replace
    // it.
    TransportEvent event;
    while (transport_ && transport_->Poll(event)) HandleTransportEvent(event);
}

void NetworkSession::AfterLateUpdate() {
    if (offline_ || !transport_) return;
    const double now = Now();
    // Streams and the ping are queued before the flush, so they leave in this frame when a send
    // tick is due.
    if (inRoom_ && now >= nextStream_) {
        nextStream_ = NextTick(now, streamRate_);
        WriteStreams();
    }
    if (inRoom_ && now >= nextPing_) {
        Send(Ping{now});
        nextPing_ = now + kPingInterval;
    }
    if (now >= nextFlush_) {
        nextFlush_ = NextTick(now, sendRate_);
        Flush();
    }
}

// Finds the next tick on a grid of whole intervals of the room's clock, so clients with equal
// rates tick at about the same moments. At 20 per second with offset 0, 10.03 / 0.05 is 200.6, so
// tick 201 is next, at 10.05. Ticks missed during a long frame are skipped, not made up.
double NetworkSession::NextTick(double now, float perSecond) const {
    const double interval = 1.0 / perSecond;
    const double offset = inRoom_ ? clockOffset_ : 0.0;
    // The nudge keeps a tick that is due now from being chosen again through rounding.
    return (std::floor((now + offset) / interval + 1e-9) + 1.0) * interval - offset;
}

}  // namespace engine::net
