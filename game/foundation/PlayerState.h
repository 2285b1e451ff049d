#pragma once
#include "engine/core/Asset.h"

namespace torvex {

// Flags of the local player as a shared asset; cleared on every load.
class PlayerState final : public engine::Asset {
public:
    bool IsAlive = false;
    bool IsOnLadder = false;

    void OnEnable() override {
        IsAlive = false;
        IsOnLadder = false;
    }
};

}  // namespace torvex
