/*
 * Pairs each custom property key of the given player with an empty value and sends the whole map
 * in one call.
 */
#include "game/match/QuorelExtensions.h"

#include "engine/net/Network.h"

namespace torvex {

void QuorelExtensions::ClearPlayerProperties(const engine::net::Player& localPlayer) {
    engine::net::PropertyMap cleared;
    for (const auto& [key, value] : localPlayer.customProperties) cleared.emplace(key, engine::net::PropertyValue{});
    engine::net::Network::SetLocalPlayerProperties(cleared);
}

}  // namespace torvex
