#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/PropertyValue.h"

namespace engine::net {

// How a room is made. maxPlayers 0 means the server's limit (255).
struct RoomOptions {
    std::uint8_t maxPlayers = 0;
    PropertyMap customProperties;
    std::vector<std::string> lobbyProperties;   // keys of customProperties that random joins match on
    bool isOpen = true;
    bool isVisible = true;
};

// The client's copy of the room it is in. A value: a copy does not follow later changes.
struct Room {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    PropertyMap customProperties;
    std::vector<std::string> lobbyProperties;
    int playerCount = 0;
};

}  // namespace engine::net
