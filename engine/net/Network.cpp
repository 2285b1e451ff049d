/*
 * Forwards the game's static calls to the NetworkSession of the current engine and keeps no state
 * of its own. References and pointers returned here lead into that session, so they follow its
 * changes and end with it. Most calls pass straight through; the few that add something look up
 * the master client or a property, find the view of an object, or choose who owns a new object.
 */
#include "engine/net/Network.h"

#include "engine/net/NetworkSession.h"

namespace engine::net {
namespace {
// Looked up on every call and not cached, because a kept reference would go on naming the first
// engine's session after another engine became current.
NetworkSession& S() { return NetworkSession::Current(); }
}  // namespace

// The live settings, not a copy. Connect reads host, port and transportFactory, and a move to a
// room's host reads host and transportFactory again, so they must still be right while a join is
// under way.
NetworkSettings& Network::settings() { return S().settings(); }
// True means only that connecting has begun, or that offline mode needs no connection.
bool Network::Connect(const std::string& gameVersion) { return S().Connect(gameVersion); }
void Network::Disconnect() { S().Disconnect(); }
ClientState Network::state() { return S().state(); }
bool Network::isConnectedAndReady() { return S().isConnectedAndReady(); }
bool Network::insideLobby() { return S().insideLobby(); }
const std::string& Network::gameVersion() { return S().gameVersion(); }
const std::string& Network::region() { return S().region(); }
int Network::countOfPlayersOnline() { return S().playersOnline(); }
int Network::countOfRooms() { return S().roomsOnline(); }
// Switching on ends a live connection first; switching off clears the offline room.
void Network::SetOfflineMode(bool offline) { S().SetOfflineMode(offline); }
bool Network::offlineMode() { return S().offlineMode(); }
// The session clamps both rates to 1 through 120, so after setting 200 sendRate() returns 120.
void Network::SetSendRate(float messagesPerSecond) { S().SetSendRate(messagesPerSecond); }
void Network::SetStreamRate(float recordsPerSecond) { S().SetStreamRate(recordsPerSecond); }
float Network::sendRate() { return S().sendRate(); }
float Network::streamRate() { return S().streamRate(); }
const NetworkStats& Network::stats() { return S().stats(); }
void Network::SetCallbackTarget(INetworkCallbacks* target) { S().SetCallbackTarget(target); }
Event<std::uint8_t, const PropertyValue&, int>& Network::EventReceived() { return S().eventReceived(); }

bool Network::CreateRoom(const std::string& name, const RoomOptions& options) { return S().CreateRoom(name, options); }
bool Network::JoinRandomRoom(const PropertyMap& expectedProperties, std::uint8_t expectedMaxPlayers) {
    return S().JoinRandomRoom(expectedProperties, expectedMaxPlayers);
}
bool Network::JoinRoom(const std::string& name) { return S().JoinRoom(name); }
bool Network::LeaveRoom() { return S().LeaveRoom(); }
bool Network::inRoom() { return S().inRoom(); }
const Room* Network::room() { return S().room(); }
bool Network::SetRoomOpen(bool open) { return S().SetRoomOpen(open); }
bool Network::SetRoomVisible(bool visible) { return S().SetRoomVisible(visible); }

Player Network::localPlayer() { return S().localPlayer(); }
int Network::localPlayerId() { return S().localPlayerId(); }
std::vector<Player> Network::players() { return S().players(); }
std::optional<Player> Network::FindPlayer(int id) { return S().FindPlayer(id); }
bool Network::isMasterClient() { return S().isMasterClient(); }
// Gives nothing outside a room, or when the master's id has no player record.
std::optional<Player> Network::masterClient() { return S().FindPlayer(S().masterClientId()); }
const std::string& Network::nickname() { return S().nickname(); }
void Network::SetNickname(std::string nickname) { S().SetNickname(std::move(nickname)); }
const PropertyMap& Network::roomProperties() { return S().roomProperties(); }
// The pointer leads into the session's own map, so it must not be kept across a change of the
// properties. Removed keys are erased, so nullptr covers a key that was removed as well as one
// never set.
const PropertyValue* Network::FindRoomProperty(std::string_view key) {
    const PropertyMap& map = S().roomProperties();
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
bool Network::SetRoomProperties(const PropertyMap& properties, const std::optional<PropertyMap>& expected) {
    return S().SetRoomProperties(properties, expected);
}
bool Network::SetLocalPlayerProperties(const PropertyMap& properties, const std::optional<PropertyMap>& expected) {
    return S().SetLocalPlayerProperties(properties, expected);
}

bool Network::RaiseEvent(std::uint8_t code, const PropertyValue& content, const RaiseEventOptions& options) {
    return S().RaiseEvent(code, content, options);
}
GameObject* Network::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                 std::uint8_t group, PropertyArray data) {
    // The last argument leaves the object owned by this player.
    return S().Instantiate(templateName, position, rotation, group, std::move(data), false);
}
GameObject* Network::InstantiateRoomObject(std::string_view templateName, const Vector3& position,
                                           const Quaternion& rotation, std::uint8_t group, PropertyArray data) {
    // The last argument makes the room the owner, which the session refuses online unless this
    // client is the master.
    return S().Instantiate(templateName, position, rotation, group, std::move(data), true);
}
bool Network::Destroy(NetworkView& view) { return S().Destroy(view); }
// An object without a NetworkView gives false and is left alone.
bool Network::Destroy(GameObject& object) {
    NetworkView* view = object.GetComponent<NetworkView>();
    return view && S().Destroy(*view);
}
NetworkView* Network::FindView(int viewId) { return S().FindView(viewId); }

bool Network::SetInterestGroups(const std::optional<std::vector<std::uint8_t>>& leave,
                                const std::optional<std::vector<std::uint8_t>>& enter) {
    return S().SetInterestGroups(leave, enter);
}
bool Network::LeaveAllInterestGroups() { return S().LeaveAllInterestGroups(); }
void Network::HoldRoomDelivery(bool hold) { S().HoldRoomDelivery(hold); }
bool Network::roomDeliveryHeld() { return S().roomDeliveryHeld(); }
double Network::time() { return S().time(); }

}  // namespace engine::net
