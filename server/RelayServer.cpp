/*
 * Runs the rooms of one host: it greets clients, puts them into rooms, checks what they send and
 * passes it on to the other members. Service is the entry point: it polls the transport, and each
 * received message goes through the rate limiter and the decoder to Handle, which calls a handler
 * by message type. What a client in a room is owed is collected in its held queue, and
 * RelayDueRooms releases it on the room's tick, while clients outside a room are answered at once.
 * With a lobby, rooms are also published to the other hosts, and a client whose room lives
 * elsewhere gets a ticket through Move, which Greet on that host redeems.
 */
#include "server/RelayServer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/net/ClientState.h"
#include "engine/net/MessageCodec.h"
#include "engine/net/Overloaded.h"
#include "engine/net/WireLimits.h"

namespace engine::net::server {

using namespace protocol;

namespace {
// The count is shared by malformed and rejected messages of one client: its first 20 are logged,
// and the later ones only show in stats_.
constexpr int kMaxLoggedRejectsPerPeer = 20;
// Bounds the properties a room is created with, and later the size of either a room's or a
// player's map after a SetProperties.
constexpr std::size_t kMaxRoomProperties = 256;
constexpr double kMoveSeconds = 15.0;   // how long a moved client's ticket (and a room placed for it) is kept

// Counts bytes, not characters. An empty name fails here, so CreateRoom, where an empty name asks
// for a generated one, checks the length by itself.
bool ValidName(const std::string& name) { return !name.empty() && name.size() <= kMaxNameBytes; }

// Clamps before the cast, since converting a double outside the target's range is undefined. 1.5 s
// gives 1500, a negative time 0, and 4294967 s or more the largest 32-bit value.
std::uint32_t Milliseconds(double seconds) {
    return seconds <= 0.0 ? 0u : seconds >= 4294967.0 ? 4294967295u : static_cast<std::uint32_t>(seconds * 1000.0);
}

// Merges a change set: a null value deletes its key. {a: 1, b: 2} changed by {a: null, c: 3}
// becomes {b: 2, c: 3}.
void Apply(PropertyMap& into, const PropertyMap& changed) {
    for (const auto& [key, value] : changed) {
        if (value.isNull()) into.erase(key);
        else into.insert_or_assign(key, value);
    }
}

// A key missing from `current` compares as a default-constructed PropertyValue, so a missing key
// is no mismatch in itself. Keys that are only in `current` are ignored, and an empty `expected`
// holds.
bool Holds(const PropertyMap& current, const PropertyMap& expected) {
    for (const auto& [key, value] : expected) {
        auto it = current.find(key);
        if (!((it == current.end() ? PropertyValue{} : it->second) == value)) return false;
    }
    return true;
}
}  // namespace

// phases_ is built from the member options_, because the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so options_ must stay declared before
// phases_.
RelayServer::RelayServer(ServerTransport& transport, ServerOptions options, Lobby* lobby, int host)
    : transport_(transport), options_(std::move(options)), lobby_(lobby), host_(host), phases_(options_.relayTicksPerSecond) {
    // The length is passed along because a string_view need not end in a zero byte.
    log_ = [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); };
}

RelayServer::~RelayServer() = default;

void RelayServer::Log(const std::string& line) {
    if (!log_) return;
    if (lobby_) log_("host " + std::to_string(host_) + ": " + line);   // client numbers are per host
    else log_(line);
}

// Infinity without rooms, which makes RelayHost::Turn wait on the transport instead of sleeping
// until a tick. A tick already past makes it start the pass without that wait.
double RelayServer::NextRelayTick() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& room : rooms_) next = std::min(next, room->nextRelay);
    return next;
}

// The version is part of a room's identity: two versions can each have a room of the same name.
// The pointer holds until the room closes, as rooms_ owns rooms by unique_ptr and its growth
// doesn't move them.
const ServerRoom* RelayServer::FindRoom(std::string_view version, std::string_view name) const {
    for (const auto& room : rooms_)
        if (room->version == version && room->name == name) return room.get();
    return nullptr;
}

// One pass. `now` is kept in now_ and used as the time of everything the pass does, so all
// messages of one pass share a single timestamp.
void RelayServer::Service(double now) {
    now_ = now;
    TransportEvent event;
    while (transport_.Poll(event)) {
        switch (event.kind) {
            case TransportEvent::Kind::Connected: {
                // With a lobby the limit is the service's, checked at the greeting: a client that moves to
                // this host was let in already.
                if (!lobby_ && clientCount() >= options_.maxClients) {
                    Log("turned away client " + std::to_string(event.peer) + ": the service is full");
                    transport_.Disconnect(event.peer, DisconnectCause::ServiceFull);
                    break;
                }
                // A new peer starts ungreeted, outside a room and with a full token bucket. Handle
                // accepts nothing but a Hello from it until Greet has run.
                peers_.emplace(event.peer, Peer{event.peer, false, {}, {}, nullptr, 0, {},
                                                RateLimiter(options_.messagesPerSecond, options_.messageBurst), 0, 0, {}});
                break;
            }
            case TransportEvent::Kind::Disconnected: {
                auto it = peers_.find(event.peer);
                // There may be no entry: the client was turned away on connecting, or Drop has
                // erased it already.
                if (it == peers_.end()) break;
                // Must come before the erase: the room's member entry points at this peer's held
                // queue.
                RemoveMember(it->second);
                Log("client " + std::to_string(event.peer) + " left");
                peers_.erase(it);
                break;
            }
            case TransportEvent::Kind::Received: {
                auto it = peers_.find(event.peer);
                // An earlier message of the same pass may have had the peer dropped, hence the
                // lookup for each event; what it sent after that is ignored.
                if (it != peers_.end()) OnReceived(it->second, event);
                break;
            }
        }
    }
    if (now_ >= nextLobbyStats_) {
        // Counted from now_ and not from the missed deadline, so a late pass sends the statistics
        // once instead of catching up.
        nextLobbyStats_ = now_ + options_.lobbyStatsInterval;
        SendLobbyStats();
    }
    // After the polling, so that what arrived in this pass still goes out with a tick that is due
    // now, and before the flush.
    RelayDueRooms();
    transport_.Flush();
    if (lobby_) lobby_->SetPlayers(host_, clientCount());
}

void RelayServer::RelayDueRooms() {
    for (auto& room : rooms_) {
        if (now_ < room->nextRelay) continue;
        // The next tick is worked out from the current time, so a room served late gets one
        // release for the time it missed, not several.
        room->nextRelay = room->NextRelayTick(now_, options_.relayTicksPerSecond);
        for (auto& [playerId, member] : room->members)
            if (member.held && !member.held->empty()) member.held->Release(transport_, member.peer);
    }
}

// Chooses between holding and sending for a single client. Since everything through here for a
// client in a room joins the same queue as SendToMembers fills, replies and room traffic stay in
// order. The message counts as sent when it is queued.
void RelayServer::Deliver(Peer& peer, std::span<const std::uint8_t> bytes, Channel channel) {
    if (peer.room) peer.held.Add(bytes, channel);
    else transport_.Send(peer.id, bytes, channel);
    ++stats_.messagesSent;
}

// Takes an id and not a Peer because it destroys the Peer: a caller that holds a reference must
// not use it afterwards, which is why the handlers return right after the call.
void RelayServer::Drop(int peerId, int cause) {
    auto it = peers_.find(peerId);
    if (it == peers_.end()) return;
    RemoveMember(it->second);   // its room holds a pointer to what it is owed
    it->second.held.Release(transport_, peerId);   // what it was owed goes out before the disconnect
    transport_.Disconnect(peerId, cause);
    peers_.erase(it);
}

void RelayServer::OnReceived(Peer& peer, const TransportEvent& event) {
    ++stats_.messagesReceived;
    // Checked before decoding, so a message over the limit costs no parsing. With a rate of 10 and
    // a burst of 20, a client can send 20 at once and then gets one more for each 0.1 s that
    // passes.
    if (!peer.limiter.Allow(now_)) {
        ++stats_.rateLimited;
        // `dropped` grows over the whole connection and doesn't fall when the client slows down.
        // With a floodLimit of 100 the 100th dropped message disconnects; with 0 none does, as the
        // first comparison is already with 1.
        if (++peer.dropped == options_.floodLimit) {
            ++stats_.floodDisconnects;
            Log("disconnected client " + std::to_string(peer.id) + ": it kept sending faster than allowed");
            RemoveMember(peer);
            Drop(peer.id, DisconnectCause::RateLimited);
        }
        return;
    }
    auto message = MessageCodec::Decode(event.bytes);
    if (!message) {
        ++stats_.malformed;
        if (peer.rejectsLogged++ < kMaxLoggedRejectsPerPeer)
            Log("dropped a malformed message of " + std::to_string(event.bytes.size()) + " bytes from client " +
                std::to_string(peer.id));
        return;
    }
    Handle(peer, *message, event.channel);
}

// Counts and logs, but tells the client nothing and keeps it connected. Failed room requests go
// another way: they are answered with an OperationFailed.
void RelayServer::Reject(Peer& peer, std::string_view what) {
    ++stats_.rejected;
    if (peer.rejectsLogged++ < kMaxLoggedRejectsPerPeer)
        Log("rejected from client " + std::to_string(peer.id) + " (player " + std::to_string(peer.playerId) +
            "): " + std::string(what));
}

// Looks the client up by id, so a message for one that has gone is quietly discarded.
void RelayServer::Send(int peer, const Message& message, Channel channel) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    MessageCodec::Encode(message, scratch_);
    Deliver(it->second, scratch_, channel);
}

// Encodes once and queues the same bytes for each member that `accept(playerId, transport id)`
// picks. The two ids differ: the first is the number within the room, the second is the key into
// peers_.
template <class F>
void RelayServer::SendToMembers(ServerRoom& room, const Message& message, Channel channel, F&& accept) {
    MessageCodec::Encode(message, scratch_);
    // Every member is in the room, so what it is owed is held for the room's tick (see Deliver).
    for (auto& [playerId, member] : room.members) {
        if (!member.held || !accept(playerId, member.peer)) continue;
        member.held->Add(scratch_, channel);
        ++stats_.messagesSent;
    }
}

void RelayServer::Handle(Peer& peer, Message& message, Channel channel) {
    if (!peer.greeted) {
        auto* hello = std::get_if<Hello>(&message);
        // The client stays connected and may still greet. A wrong protocol version below is final,
        // since nothing it sends later could be understood reliably.
        if (!hello) return Reject(peer, "a message before the greeting");
        if (hello->protocolVersion != kProtocolVersion) {
            Log("turned away client " + std::to_string(peer.id) + ": protocol " + std::to_string(hello->protocolVersion));
            Drop(peer.id, DisconnectCause::VersionRejected);
            return;
        }
        if (hello->gameVersion.size() > kMaxNameBytes || hello->nickname.size() > kMaxNameBytes)
            return Reject(peer, "an over-long version or nickname");
        return Greet(peer, *hello);
    }
    const bool inRoom = peer.room != nullptr;
    // Overload resolution prefers an exact handler to the generic one at the end, so a message
    // type without its own handler is rejected there, a second Hello included.
    std::visit(Overloaded{
        [&](protocol::CreateRoom& m) { CreateRoom(peer, m); },
        [&](JoinRandomRoom& m) { JoinRandom(peer, m); },
        [&](JoinRoom& m) { JoinByName(peer, m, OperationFailed::kJoinRoom); },
        [&](LeaveRoom&) {
            // Leaving first releases the room traffic still held and clears peer.room, so LeftRoom
            // is sent at once and after that traffic. A client that is in no room gets the same
            // answer.
            RemoveMember(peer);
            Send(peer.id, LeftRoom{});
        },
        [&](ChangeGroups& m) {
            // Leaves are applied before enters, so a group named in both lists ends up entered.
            if (m.leave) for (std::uint8_t g : *m.leave) peer.groups.reset(g);
            if (m.enter) for (std::uint8_t g : *m.enter) peer.groups.set(g);
        },
        [&](LeaveAllGroups&) { peer.groups.reset(); },
        [&](Ping& m) {
            // At once, not on the room's tick: the client times the round trip to set its clock.
            MessageCodec::Encode(Pong{m.clientTime, inRoom ? peer.room->Time(now_) : 0.0}, scratch_);
            transport_.Send(peer.id, scratch_, Channel::Reliable);
            ++stats_.messagesSent;
        },
        [&](SetProperties& m) { OnSetProperties(peer, m); },
        [&](RoomFlags& m) {
            if (!inRoom) return Reject(peer, "room flags outside a room");
            ServerRoom& room = *peer.room;
            // `which` is a mask: a flag whose bit is not set keeps its value. The relayed message
            // carries the mask along with both current values.
            if (m.which & RoomFlags::kOpen) room.isOpen = m.isOpen;
            if (m.which & RoomFlags::kVisible) room.isVisible = m.isVisible;
            PublishRoom(room);
            SendToMembers(room, RoomFlags{m.which, room.isOpen, room.isVisible}, Channel::Reliable,
                          [&](int id, int) { return id != peer.playerId; });
        },
        [&](Nickname& m) {
            if (m.nickname.size() > kMaxNameBytes) return Reject(peer, "an over-long nickname");
            // Kept on the peer even outside a room, since AddMember takes the name from here. The
            // member's own copy below is the one later joiners are told.
            peer.nickname = m.nickname;
            if (!inRoom) return;
            peer.room->members[peer.playerId].nickname = m.nickname;
            SendToMembers(*peer.room, Nickname{peer.playerId, m.nickname}, Channel::Reliable,
                          [&](int id, int) { return id != peer.playerId; });
        },
        [&](RaiseEvent& m) { OnRaiseEvent(peer, m, channel); },
        [&](Rpc& m) { OnRpc(peer, m); },
        [&](Instantiate& m) { OnInstantiate(peer, m); },
        [&](Destroy& m) { OnDestroy(peer, m); },
        [&](StreamState& m) { OnStream(peer, m, channel); },
        [&](auto&) { Reject(peer, "a message only the server sends"); },
    }, message);
}

// rooms ------------------------------------------------------------------------------------------------

void RelayServer::Greet(Peer& peer, Hello& hello) {
    if (lobby_ && hello.ticket == 0 && playersOnline() > options_.maxClients) {
        Log("turned away client " + std::to_string(peer.id) + ": the service is full");
        Drop(peer.id, DisconnectCause::ServiceFull);
        return;
    }
    peer.greeted = true;
    peer.version = hello.gameVersion;
    peer.nickname = hello.nickname;
    std::optional<Lobby::Ticket> ticket;
    // Claiming uses the ticket up. A server without a lobby leaves `ticket` empty, so a client
    // arriving with one gets the failure below.
    if (hello.ticket != 0 && lobby_) ticket = lobby_->Claim(hello.ticket, host_, now_);
    Log("client " + std::to_string(peer.id) + (hello.ticket ? " moved into" : " joined") + " the lobby of version \"" +
        peer.version + "\"");
    // Sent before the ticket's request is carried out, so the client has its Welcome before any
    // room message.
    Send(peer.id, Welcome{options_.region, playersOnline(), roomsOnline()});
    if (hello.ticket == 0) return;
    if (!ticket) {   // expired, taken or not for this host: the request it stood for fails, visibly
        // The operation the client first asked for was stored in the ticket, which is gone, so the
        // failure is reported as that of a join.
        Send(peer.id, OperationFailed{OperationFailed::kJoinRoom, FailureCode::InvalidOperation, "the move to this host expired"});
        return;
    }
    if (auto* create = std::get_if<protocol::CreateRoom>(&ticket->request)) {
        // Player properties are taken from this greeting and replace what the stored request had.
        create->playerProperties = std::move(hello.playerProperties);
        // Not CreateRoom: the lobby has already reserved the name for this room, and a second
        // PlaceRoom would find it taken.
        MakeRoom(peer, *create);
    } else if (auto* join = std::get_if<JoinRoom>(&ticket->request)) {
        join->playerProperties = std::move(hello.playerProperties);
        // ticket->operation makes a failure here carry the code of the first request, so a random
        // join that was resolved to a name still fails as a random join.
        JoinByName(peer, *join, ticket->operation);
    }
}

// Needs a lobby. Stores the request under a ticket and tells the client which port to take it to;
// the client is not disconnected from this side. A move at now_ = 100 must be claimed by 115.
void RelayServer::Move(Peer& peer, int host, std::uint8_t operation, Message request) {
    const std::uint64_t ticket = lobby_->IssueTicket(Lobby::Ticket{host, now_ + kMoveSeconds, operation, std::move(request)}, now_);
    if (ticket == 0) {
        Send(peer.id, OperationFailed{operation, FailureCode::InvalidOperation, "the service is busy"});
        return;
    }
    Log("client " + std::to_string(peer.id) + " sent on to host " + std::to_string(host));
    Send(peer.id, MoveToHost{lobby_->port(host), ticket});
}

// Publishes a full snapshot, so it has to be called after each change to the members, the flags or
// the room's properties. Until then the other hosts decide on the old values.
void RelayServer::PublishRoom(const ServerRoom& room) {
    if (!lobby_) return;
    Lobby::RoomEntry entry;
    entry.host = host_;
    entry.version = room.version;
    entry.name = room.name;
    entry.maxPlayers = room.maxPlayers;
    entry.players = static_cast<int>(room.members.size());
    entry.isOpen = room.isOpen;
    entry.isVisible = room.isVisible;
    // A key that is to be listed but has no value at present is left out of the entry.
    for (const std::string& key : room.lobbyProperties)
        if (auto it = room.properties.find(key); it != room.properties.end()) entry.listed.insert(*it);
    lobby_->Publish(entry);
}

void RelayServer::CreateRoom(Peer& peer, protocol::CreateRoom& m) {
    auto fail = [&](std::int16_t code, const char* text) {
        Send(peer.id, OperationFailed{OperationFailed::kCreateRoom, code, text});
    };
    if (peer.room) return fail(FailureCode::InvalidOperation, "already in a room");
    if (m.name.size() > kMaxNameBytes || m.properties.size() > kMaxRoomProperties) return fail(FailureCode::InvalidOperation, "bad room");
    if (!lobby_) return MakeRoom(peer, m);
    // The name must be settled before placing, since the lobby reserves by name. Having it in `m`
    // also carries it into the ticket if the room goes to another host.
    if (m.name.empty()) m.name = lobby_->UniqueName(peer.version);
    // A maximum of 0 stands for 255, here and in MakeRoom alike, so the lobby counts the same
    // seats as the room will have.
    const auto host = lobby_->PlaceRoom(peer.version, m.name, m.maxPlayers == 0 ? 255 : m.maxPlayers, host_, now_, kMoveSeconds);
    if (!host) return fail(FailureCode::GameIdAlreadyExists, "a room of that name exists");
    if (*host == host_) return MakeRoom(peer, m);
    Move(peer, *host, OperationFailed::kCreateRoom, std::move(m));
}

// Makes the room here: in a lobby of several hosts, the lobby has placed it on this one.
void RelayServer::MakeRoom(Peer& peer, protocol::CreateRoom& m) {
    auto fail = [&](std::int16_t code, const char* text) {
        Send(peer.id, OperationFailed{OperationFailed::kCreateRoom, code, text});
    };
    if (peer.room) return fail(FailureCode::InvalidOperation, "already in a room");
    std::string name = m.name;
    if (name.empty()) {
        // Skips numbers whose name a client has already chosen: with "room-1" taken, the first
        // generated name is "room-2".
        do name = "room-" + std::to_string(++roomSerial_);
        while (FindRoom(peer.version, name));
    } else if (FindRoom(peer.version, name)) {
        return fail(FailureCode::GameIdAlreadyExists, "a room of that name exists");
    }
    auto room = std::make_unique<ServerRoom>();
    room->version = peer.version;
    room->name = name;
    room->maxPlayers = m.maxPlayers == 0 ? 255 : m.maxPlayers;
    room->isOpen = m.isOpen;
    room->isVisible = m.isVisible;
    Apply(room->properties, m.properties);
    room->lobbyProperties = m.lobbyProperties;
    // The order matters: the phase sets the clock's origin, and the first tick is computed from
    // that clock. At 6 ticks a second, phase 12 of 48 puts the ticks 1/6 * 12/48 s, about 42 ms,
    // after each whole period. RemoveMember gives the phase back when the room closes.
    room->relayPhase = phases_.Take();
    room->createdAt = phases_.ClockOrigin(room->relayPhase, now_);
    room->nextRelay = room->NextRelayTick(now_, options_.relayTicksPerSecond);
    // Taken before the unique_ptr is moved into rooms_; the room itself stays where it is.
    ServerRoom& made = *room;
    rooms_.push_back(std::move(room));
    Log("client " + std::to_string(peer.id) + " created room \"" + name + "\"");
    // AddMember also publishes the room, so the lobby first hears of it with its creator inside,
    // in place of the reservation.
    AddMember(made, peer, std::move(m.playerProperties));
}

void RelayServer::JoinRandom(Peer& peer, JoinRandomRoom& m) {
    if (peer.room) {
        Send(peer.id, OperationFailed{OperationFailed::kJoinRandom, FailureCode::InvalidOperation, "already in a room"});
        return;
    }
    if (lobby_) {
        const auto found = lobby_->FindRandom(peer.version, m.expectedProperties, m.expectedMaxPlayers);
        if (!found) {
            Send(peer.id, OperationFailed{OperationFailed::kJoinRandom, FailureCode::NoMatchFound, "no open room matches"});
            return;
        }
        JoinRoom join{found->name, std::move(m.playerProperties)};
        // The lobby's answer is a copy and may be out of date, so JoinByName checks again whether
        // the room is open and has a seat.
        if (found->host == host_) return JoinByName(peer, join, OperationFailed::kJoinRandom);
        return Move(peer, found->host, OperationFailed::kJoinRandom, std::move(join));
    }
    // New rooms are appended and closing ones erased in place, so the first match is the oldest
    // room.
    for (auto& room : rooms_) {
        if (room->version != peer.version || !room->isOpen || !room->isVisible || room->IsFull()) continue;
        // 0 accepts any size. A room created with 0 is stored as 255, so it matches an expected
        // 255.
        if (m.expectedMaxPlayers != 0 && room->maxPlayers != m.expectedMaxPlayers) continue;
        if (!room->MatchesLobbyFilter(m.expectedProperties)) continue;
        AddMember(*room, peer, std::move(m.playerProperties));
        return;
    }
    Send(peer.id, OperationFailed{OperationFailed::kJoinRandom, FailureCode::NoMatchFound, "no open room matches"});
}

void RelayServer::JoinByName(Peer& peer, JoinRoom& m, std::uint8_t operation) {
    auto fail = [&](std::int16_t code, const char* text) { Send(peer.id, OperationFailed{operation, code, text}); };
    if (peer.room) return fail(FailureCode::InvalidOperation, "already in a room");
    // A room on this host is judged by its own state in the loop below; the lobby is asked only
    // about rooms that are not here.
    if (lobby_ && !FindRoom(peer.version, m.name)) {
        const auto found = lobby_->Find(peer.version, m.name);
        // An entry for this host without a room here is a reservation whose creator has not
        // arrived, so there is nothing to join yet.
        if (!found || found->host == host_) return fail(FailureCode::GameDoesNotExist, "no such room");
        // These checks spare a pointless move. They decide nothing for good: the other host runs
        // this method again when the client arrives.
        if (!found->isOpen) return fail(FailureCode::GameClosed, "the room is closed");
        if (found->players >= found->maxPlayers) return fail(FailureCode::GameFull, "the room is full");
        return Move(peer, found->host, operation, std::move(m));
    }
    for (auto& room : rooms_) {
        if (room->version != peer.version || room->name != m.name) continue;
        if (!room->isOpen) return fail(FailureCode::GameClosed, "the room is closed");
        if (room->IsFull()) return fail(FailureCode::GameFull, "the room is full");
        AddMember(*room, peer, std::move(m.playerProperties));
        return;
    }
    fail(FailureCode::GameDoesNotExist, "no such room");
}

void RelayServer::AddMember(ServerRoom& room, Peer& peer, PropertyMap properties) {
    // Ids only count up within a room, so one that a leaver had is not given to a later player.
    const int id = room.nextPlayerId++;
    // From here on Send holds messages for this peer until the room's tick, as Deliver looks at
    // peer.room.
    peer.room = &room;
    peer.playerId = id;
    peer.groups.reset();
    room.members[id] = ServerRoom::Member{peer.id, peer.nickname, std::move(properties), &peer.held};
    // 0 means no master yet, so the first to enter, the creator, becomes it.
    if (room.masterId == 0) room.masterId = id;

    JoinedRoom joined;
    joined.name = room.name;
    joined.maxPlayers = room.maxPlayers;
    joined.isOpen = room.isOpen;
    joined.isVisible = room.isVisible;
    joined.properties = room.properties;
    joined.lobbyProperties = room.lobbyProperties;
    joined.localId = id;
    joined.masterId = room.masterId;
    joined.roomTime = room.Time(now_);
    // The joiner is in room.members already, so the list it receives includes itself.
    for (auto& [playerId, member] : room.members) joined.players.push_back(PlayerRecord{playerId, member.nickname, member.properties});
    // At once: the room's clock in it is read as the client receives it. Nothing of the room is held for
    // the joiner yet, so it still comes first.
    MessageCodec::Encode(joined, scratch_);
    transport_.Send(peer.id, scratch_, Channel::Reliable);
    ++stats_.messagesSent;
    SendToMembers(room, PlayerJoined{PlayerRecord{id, peer.nickname, room.members[id].properties}}, Channel::Reliable,
                  [&](int other, int) { return other != id; });

    // The late joiner's replay: objects first, so that kept calls and events find them.
    for (const auto& entry : room.cache)
        if (entry.kind == ServerRoom::CacheEntry::Kind::Instantiation) Send(peer.id, entry.message);
    // Each of the two passes keeps the order of the cache, so kept calls and events are replayed
    // in the order they were made.
    for (const auto& entry : room.cache)
        if (entry.kind != ServerRoom::CacheEntry::Kind::Instantiation) Send(peer.id, entry.message);
    PublishRoom(room);
    Log("client " + std::to_string(peer.id) + " entered room \"" + room.name + "\" as player " + std::to_string(id));
}

// Does nothing for a peer outside a room, so it can be called again on the way to a disconnect.
// Closes the room when its last member goes.
void RelayServer::RemoveMember(Peer& peer) {
    if (!peer.room) return;
    ServerRoom& room = *peer.room;
    const int id = peer.playerId;
    peer.held.Release(transport_, peer.id);   // the room's traffic it is owed comes before what follows the leave
    peer.room = nullptr;
    peer.playerId = 0;
    peer.groups.reset();
    room.members.erase(id);
    // The leaver's objects, kept calls and events go; so do kept calls on its objects.
    std::erase_if(room.cache, [&](const ServerRoom::CacheEntry& e) {
        // Instantiations are not removed by sender but by owner below. A room object has owner 0,
        // so it outlives the master that made it.
        if (e.sender == id && e.kind != ServerRoom::CacheEntry::Kind::Instantiation) return true;
        auto view = room.views.find(e.viewId);
        return e.viewId != 0 && view != room.views.end() && view->second == id;
    });
    // After the cache, whose filter above looks up the owners in room.views.
    std::erase_if(room.views, [&](const auto& v) { return v.second == id; });
    Log("player " + std::to_string(id) + " left room \"" + room.name + "\"");
    if (room.members.empty()) {
        Log("room \"" + room.name + "\" closed");
        if (lobby_) lobby_->Remove(room.version, room.name);
        // The lobby entry and the phase are given up before the erase, which destroys `room`;
        // nothing may use the reference after it.
        phases_.Give(room.relayPhase);
        std::erase_if(rooms_, [&](const auto& r) { return r.get() == &room; });
        return;
    }
    PublishRoom(room);
    // The leaver is no longer in room.members, so only those who remain are told, and they hear of
    // the leave before a change of master.
    SendToMembers(room, PlayerLeft{id}, Channel::Reliable, [](int, int) { return true; });
    if (room.masterId == id) {
        // If master 1 leaves players 2 and 5 behind, 2 takes over.
        room.masterId = room.members.begin()->first;   // the lowest remaining id
        SendToMembers(room, MasterChanged{room.masterId}, Channel::Reliable, [](int, int) { return true; });
    }
}

void RelayServer::SendLobbyStats() {
    const LobbyStats stats{playersOnline(), roomsOnline()};
    MessageCodec::Encode(stats, scratch_);
    // Only greeted clients outside a room get the statistics, and without delay, since no room
    // tick serves them.
    for (auto& [id, peer] : peers_)
        if (peer.greeted && !peer.room) transport_.Send(id, scratch_, Channel::Reliable);
}

// room traffic -----------------------------------------------------------------------------------------

void RelayServer::OnSetProperties(Peer& peer, SetProperties& m) {
    if (!peer.room) return Reject(peer, "properties outside a room");
    // A client may leave the sender at 0 or give its own number; the number sent on is the one the
    // server knows. The other room handlers keep the same rule.
    if (m.sender != 0 && m.sender != peer.playerId) return Reject(peer, "properties with a forged sender");
    ServerRoom& room = *peer.room;
    PropertyMap* target = nullptr;
    // A client can write to the room's properties and its own, not to another player's.
    if (m.target == kRoomTarget) target = &room.properties;
    else if (m.target == peer.playerId) target = &room.members[peer.playerId].properties;
    else return Reject(peer, "a write to player " + std::to_string(m.target) + "'s properties");
    // Makes a write conditional. If two clients both expect turn = 1 and write 2 and 3, the first
    // to arrive succeeds; the second then finds 2, changes nothing and is the only one told.
    if (m.expected && !Holds(*target, *m.expected)) {
        Send(peer.id, PropertiesRejected{m.target, m.properties});
        return;
    }
    // Checked before applying: a write that is rejected must leave the properties as they were.
    std::size_t size = target->size();
    // Only the resulting size counts: a full map of 256 still accepts a write that adds one key
    // and deletes another. `size` can't fall below zero, since it drops only for keys that are
    // present.
    for (const auto& [key, value] : m.properties) {
        const bool present = target->count(key) > 0;
        if (!present && !value.isNull()) ++size;
        else if (present && value.isNull()) --size;
    }
    if (size > kMaxRoomProperties) return Reject(peer, "too many properties");
    Apply(*target, m.properties);
    if (m.target == kRoomTarget) PublishRoom(room);
    // The writer gets it as well, so all members see the room's writes in the order the server
    // applied them. The expected values are not passed on.
    SendToMembers(room, SetProperties{m.target, m.properties, std::nullopt, peer.playerId}, Channel::Reliable,
                  [](int, int) { return true; });
}

void RelayServer::OnRaiseEvent(Peer& peer, RaiseEvent& m, Channel channel) {
    if (!peer.room) return Reject(peer, "an event outside a room");
    if (m.sender != 0 && m.sender != peer.playerId) return Reject(peer, "an event with a forged sender");
    if (m.code >= kFirstReservedEventCode) return Reject(peer, "an event with a reserved code");
    if (m.targetPlayers.size() > kMaxTargetPlayers) return Reject(peer, "an event with too many targets");
    ServerRoom& room = *peer.room;
    const int self = peer.playerId;
    // Removes the sender's own kept events with the same code and equal content, and relays
    // nothing.
    if (m.caching == EventCaching::RemoveFromRoomCache) {
        std::erase_if(room.cache, [&](const ServerRoom::CacheEntry& e) {
            return e.kind == ServerRoom::CacheEntry::Kind::Event && e.sender == self && e.code == m.code &&
                   e.content == m.content;
        });
        return;
    }
    RaiseEvent out;
    out.code = m.code;
    out.content = std::move(m.content);
    out.sender = self;
    // Only the event is kept, not its receivers, targets or group, so it is replayed to whoever
    // joins later.
    if (m.caching == EventCaching::AddToRoomCache)
        room.cache.push_back(ServerRoom::CacheEntry{ServerRoom::CacheEntry::Kind::Event, self, 0, out.code, out.content, out});
    const std::uint8_t group = m.interestGroup;
    // Group 0 reaches everyone. `at` relies on each member having an entry in peers_, which holds
    // because RemoveMember runs before a peer is erased.
    auto inGroup = [&](int peerId) { return group == 0 || peers_.at(peerId).groups.test(group); };
    // A target list takes the place of `receivers`. The sender gets its own event if it lists
    // itself.
    if (!m.targetPlayers.empty()) {
        SendToMembers(room, out, channel, [&](int id, int peerId) {
            return std::find(m.targetPlayers.begin(), m.targetPlayers.end(), id) != m.targetPlayers.end() && inGroup(peerId);
        });
        return;
    }
    SendToMembers(room, out, channel, [&](int id, int peerId) {
        switch (m.receivers) {
            case EventReceivers::Others: return id != self && inGroup(peerId);
            case EventReceivers::All: return inGroup(peerId);
            // The interest group is not consulted for the master, and the sender receives the
            // event itself if it is the master.
            case EventReceivers::MasterClient: return id == room.masterId;
        }
        return false;
    });
}

void RelayServer::OnRpc(Peer& peer, Rpc& m) {
    if (!peer.room) return Reject(peer, "a remote call outside a room");
    if (m.sender != 0 && m.sender != peer.playerId) return Reject(peer, "a remote call with a forged sender");
    if (!ValidName(m.name) || m.viewId <= 0) return Reject(peer, "a remote call without a valid name or view");
    ServerRoom& room = *peer.room;
    const int self = peer.playerId;
    // Sender and time are stamped before the call is kept, so a late joiner gets the original
    // caller and time with it.
    m.sender = self;
    m.serverTimeMs = Milliseconds(room.Time(now_));
    if (IsBuffered(m.target))
        room.cache.push_back(ServerRoom::CacheEntry{ServerRoom::CacheEntry::Kind::Call, self, m.viewId, 0, {}, m});
    const bool toSender = ReachesSender(m.target);
    SendToMembers(room, m, Channel::Reliable, [&](int id, int) { return toSender || id != self; });
}

void RelayServer::OnInstantiate(Peer& peer, Instantiate& m) {
    if (!peer.room) return Reject(peer, "an instantiation outside a room");
    if (m.sender != 0 && m.sender != peer.playerId) return Reject(peer, "an instantiation with a forged sender");
    ServerRoom& room = *peer.room;
    const int self = peer.playerId;
    // Each player numbers views in a range of its own: for player 3 the ids run from 3 *
    // kFirstInstantiatedViewId + 1 up to and including 3 * kFirstInstantiatedViewId +
    // kViewsPerPlayer. An id in use is refused, as it would overwrite the owner in room.views.
    if (m.viewId <= self * kFirstInstantiatedViewId || m.viewId > self * kFirstInstantiatedViewId + kViewsPerPlayer || room.views.count(m.viewId))
        return Reject(peer, "an instantiation with view id " + std::to_string(m.viewId));
    if (!ValidName(m.templateName)) return Reject(peer, "an instantiation without a valid template name");
    if (m.roomOwned && self != room.masterId) return Reject(peer, "a room object from a client that is not the master");
    // Owner 0 marks a room object. OnDestroy and OnStream let whoever is master at the time
    // control it.
    m.owner = m.roomOwned ? 0 : self;
    m.sender = self;
    m.serverTimeMs = Milliseconds(room.Time(now_));
    room.views[m.viewId] = m.owner;
    // Kept until the view is destroyed or its owner leaves, so that AddMember can replay the
    // object to later joiners.
    room.cache.push_back(ServerRoom::CacheEntry{ServerRoom::CacheEntry::Kind::Instantiation, self, m.viewId, 0, {}, m});
    SendToMembers(room, m, Channel::Reliable, [&](int id, int) { return id != self; });
}

void RelayServer::OnDestroy(Peer& peer, Destroy& m) {
    if (!peer.room) return Reject(peer, "a destroy outside a room");
    if (m.sender != 0 && m.sender != peer.playerId) return Reject(peer, "a destroy with a forged sender");
    ServerRoom& room = *peer.room;
    const int self = peer.playerId;
    auto view = room.views.find(m.viewId);
    // Ids 1 to 999 that are not in room.views count as scene views, which were not instantiated
    // through the server; the master controls them.
    const bool sceneView = m.viewId > 0 && m.viewId < 1000;
    const bool allowed = view != room.views.end() ? (view->second == self || (view->second == 0 && self == room.masterId))
                                                  : sceneView && self == room.masterId;
    if (!allowed) return Reject(peer, "a destroy of view " + std::to_string(m.viewId) + " it does not control");
    // Takes the instantiation and the kept calls on the view together, so a late joiner gets
    // neither the object nor a call for it.
    std::erase_if(room.cache, [&](const ServerRoom::CacheEntry& e) { return e.viewId == m.viewId; });
    // A scene view has no entry, and erasing the end iterator would be undefined.
    if (view != room.views.end()) room.views.erase(view);
    m.sender = self;
    SendToMembers(room, m, Channel::Reliable, [&](int id, int) { return id != self; });
}

void RelayServer::OnStream(Peer& peer, StreamState& m, Channel channel) {
    if (!peer.room) return;   // streams can trail a leave; not worth a log line
    if (m.sender != 0 && m.sender != peer.playerId) return Reject(peer, "a state stream with a forged sender");
    ServerRoom& room = *peer.room;
    const int self = peer.playerId;
    auto view = room.views.find(m.viewId);
    // The same rule of control as in OnDestroy: the owner, or the master for room objects and
    // scene views.
    const bool allowed = view != room.views.end() ? (view->second == self || (view->second == 0 && self == room.masterId))
                                                  : m.viewId > 0 && m.viewId < 1000 && self == room.masterId;
    if (!allowed) return Reject(peer, "a state stream of view " + std::to_string(m.viewId) + " it does not control");
    m.sender = self;
    const std::uint8_t group = m.group;
    // Relayed on the channel it arrived on and not kept in the cache, so a late joiner learns the
    // state from the next update.
    SendToMembers(room, m, channel, [&](int id, int peerId) {
        return id != self && (group == 0 || peers_.at(peerId).groups.test(group));
    });
}

}  // namespace engine::net::server
