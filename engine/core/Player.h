#pragma once
#include <string>

#include "engine/core/PropertyValue.h"

namespace engine::net {

// The room service's record of a player in a room. A value: a copy does not follow later changes.
struct Player {
    int id = -1;
    std::string nickname;
    PropertyMap customProperties;
    bool isLocal = false;
    bool isMaster = false;

    bool operator==(const Player& other) const { return id == other.id; }
};

}  // namespace engine::net
