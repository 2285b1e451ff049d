#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/GameEventOf.h"

namespace torvex {

// Relays the pawn hub's two event assets, the local player's deaths and kills, to the components of its
// own object that implement IDeathHandler or IFragHandler, in component order (collected when it wakes).
class PlayerEventsListener final : public engine::Behaviour {
public:
    engine::AssetRef<GameEventInt> _death;
    engine::AssetRef<GameEventInt> _frag;

    void OnDeath(std::int32_t killerId);
    void OnFrag(std::int32_t victimId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<engine::Component>> mDeathHandlers;
    std::vector<engine::Handle<engine::Component>> mFragHandlers;
    bool mSubscribed = false;
};

}  // namespace torvex
