#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"

namespace torvex {

// The local player's kills and deaths in the current match, counted from the game's event hub from
// waking to destruction, so that a second match counts from 0.
class LocalStats final : public engine::Behaviour {
public:
    static inline engine::PerClient<engine::Handle<LocalStats>> Instance;
    static inline engine::PerClient<engine::Event<std::int32_t>> LocalKillStatsChanged;
    static inline engine::PerClient<engine::Event<std::int32_t>> LocalDeathStatsChanged;

    std::int32_t Kills = 0;
    std::int32_t Deaths = 0;

    void OnKill();
    void OnDeath();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace torvex
