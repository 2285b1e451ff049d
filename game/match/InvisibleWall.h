#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Marks a collider of a map that blocks the way but draws nothing.
class InvisibleWall final : public engine::Behaviour {};

}  // namespace torvex
