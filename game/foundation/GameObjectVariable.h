#pragma once
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace torvex {

// A shared reference to one scene object (the local pawn). No change event, lock or reset.
class GameObjectVariable final : public engine::Asset {
public:
    engine::Handle<engine::GameObject> value;
};

}  // namespace torvex
