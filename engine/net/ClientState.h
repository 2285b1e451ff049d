#pragma once

namespace engine::net {

// Where the client's connection to the service stands.
//   Connecting: the transport is reaching the server; Initialising: connected, waiting for the server to
//   accept the game version; Connected: accepted (in the lobby or a room); Disconnecting: closing.
enum class ClientState { Disconnected, Connecting, Initialising, Connected, Disconnecting };

// Why a connection ended or failed. The numbers are stable: the game compares them.
namespace DisconnectCause {
inline constexpr int None = 0;
inline constexpr int ClientDisconnect = 1000;        // this client asked for it
inline constexpr int ConnectFailed = 1022;           // the server could not be reached
inline constexpr int ServerTimeout = 1040;           // the connection went silent
inline constexpr int ServerDisconnect = 1041;        // the server closed the connection
inline constexpr int ServerUserLimit = 1042;         // the server's peer limit dropped this client
inline constexpr int VersionRejected = 1043;         // the server does not speak this protocol
inline constexpr int RateLimited = 1044;             // this client sent too much for too long
inline constexpr int ServiceFull = 32757;            // the service's limit of concurrent users is reached
}  // namespace DisconnectCause

}  // namespace engine::net
