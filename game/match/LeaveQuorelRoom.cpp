/*
 * Leaves the current room on start, provided the client is connected and ready.
 */
#include "game/match/LeaveQuorelRoom.h"

#include "engine/net/Network.h"

namespace torvex {

void LeaveQuorelRoom::Start() {
    using engine::net::Network;
    if (Network::isConnectedAndReady() && Network::inRoom()) Network::LeaveRoom();
}

}  // namespace torvex
