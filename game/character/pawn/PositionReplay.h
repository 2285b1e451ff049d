#pragma once
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PerClient.h"
#include "game/character/pawn/MovementCommand.h"
#include "game/foundation/GameObjectVariable.h"

namespace torvex {

// A debug recorder of the local pawn's movement that is never used: it switches itself off when it
// wakes and does nothing. Kept for the shape of the movement command it would replay.
class PositionReplay final : public engine::Behaviour {
public:
    enum class State : std::uint8_t { None = 0, Recording = 1, Replaying = 2 };

    engine::AssetRef<GameObjectVariable> _localPlayer;

    static inline engine::PerClient<MovementCommand> Command;

protected:
    void Awake() override;
};

}  // namespace torvex
