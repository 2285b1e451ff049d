#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Event.h"

namespace torvex {

// A shared event without argument: raisers and listeners meet through the asset.
class GameEvent final : public engine::Asset {
public:
    engine::Event<> Fired;

    void Raise() { Fired.Raise(); }
};

}  // namespace torvex
