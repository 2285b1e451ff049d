#pragma once
#include "engine/math/Ray.h"

namespace torvex {

// Where the owner of a weapon is pointing it.
class IAiming {
public:
    virtual ~IAiming() = default;
    // Origin and unit direction of the shot; asked afresh for every pellet.
    virtual engine::Ray GetAim() = 0;
};

}  // namespace torvex
