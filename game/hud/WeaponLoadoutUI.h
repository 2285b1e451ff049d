#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// Marks the loadout panel of the spawn view; it has no behaviour of its own.
class WeaponLoadoutUI final : public engine::Behaviour {};

}  // namespace torvex
