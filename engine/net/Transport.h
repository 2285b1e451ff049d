#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::net {

// Room traffic goes on the reliable ordered channel; state streams may go on the unreliable sequenced one
// (a late record is dropped, never delivered out of order).
enum class Channel : std::uint8_t { Reliable, Unreliable };

struct TransportEvent {
    enum class Kind { Connected, Received, Disconnected };
    Kind kind = Kind::Received;
    int peer = 0;                        // server side: which connection
    Channel channel = Channel::Reliable;
    std::vector<std::uint8_t> bytes;     // Received
    int cause = 0;                       // Disconnected: a DisconnectCause
};

// The client's end of a connection to the server: ENet for real play, InProcessNetwork for tests.
class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    // Starts connecting; Poll reports Connected or Disconnected(ConnectFailed). False when it cannot start.
    virtual bool Connect(const std::string& host, std::uint16_t port) = 0;
    virtual void Send(std::span<const std::uint8_t> bytes, Channel channel) = 0;
    // The next event, if any. Never blocks.
    virtual bool Poll(TransportEvent& event) = 0;
    // Hands queued sends to the network now.
    virtual void Flush() = 0;
    // Closes the connection; no Disconnected event follows for a close the client asked for.
    virtual void Disconnect() = 0;
};

// The server's end: many connections, told apart by peer number.
class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    virtual bool Poll(TransportEvent& event) = 0;
    virtual void Send(int peer, std::span<const std::uint8_t> bytes, Channel channel) = 0;
    virtual void Flush() = 0;
    // Closes one connection; the client sees Disconnected with this cause.
    virtual void Disconnect(int peer, int cause) = 0;
};

}  // namespace engine::net
