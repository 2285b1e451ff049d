#pragma once
#include "engine/core/Player.h"

namespace torvex {

struct QuorelExtensions {
    // Removes every custom property of the local player in one update (each key sent as null); for a
    // player without properties the update is empty.
    static void ClearPlayerProperties(const engine::net::Player& localPlayer);
};

}  // namespace torvex
