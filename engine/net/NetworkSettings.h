#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/Transport.h"

namespace engine::net {

// torvex-server listens here unless told otherwise.
inline constexpr std::uint16_t kDefaultServerPort = 27850;

// Where and how a client connects. The transport factory makes a new transport for each connection
// (ENet by default; tests give an in-process one).
struct NetworkSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = kDefaultServerPort;
    std::function<std::unique_ptr<ClientTransport>()> transportFactory;
};

}  // namespace engine::net
