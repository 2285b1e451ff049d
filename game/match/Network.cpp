/*
 * Passes the readiness query on to the engine's network service and keeps no state.
 */
#include "game/match/Network.h"

#include "engine/net/Network.h"

namespace torvex {

bool Network::IsReady() { return engine::net::Network::isConnectedAndReady(); }

}  // namespace torvex
