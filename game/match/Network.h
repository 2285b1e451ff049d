#pragma once

namespace torvex {

// A leftover forwarder that the game does not use: connecting goes through QuorelConnector, and the
// service itself is engine::net::Network.
class Network {
public:
    static void Connect() {}
    static bool IsReady();
};

}  // namespace torvex
