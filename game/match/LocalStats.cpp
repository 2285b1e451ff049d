/*
 * Counts kills and deaths through two handlers on the game's events and raises each new total on a
 * per-client event of its own. Awake publishes the instance and announces both totals as 0 before
 * it subscribes; OnDestroy takes the subscriptions back.
 */
#include "game/match/LocalStats.h"

#include <limits>

#include "game/foundation/GameEvents.h"

namespace torvex {

namespace {
// Stays at 2147483647 once reached, since adding one there would be undefined signed overflow.
std::int32_t Incremented(std::int32_t count) { return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1; }
}  // namespace

void LocalStats::Awake() {
    *Instance = this;
    Kills = 0;
    Deaths = 0;
    LocalKillStatsChanged->Raise(0);
    LocalDeathStatsChanged->Raise(0);
    GameEvents::LocalPlayerDidKill->Add<&LocalStats::OnKill>(this);
    GameEvents::LocalPlayerWasKilled->Add<&LocalStats::OnDeath>(this);
}

void LocalStats::OnDestroy() {
    // Another instance may have taken the slot since; clearing it then would unregister the wrong
    // one.
    if (Instance->Is(this)) *Instance = nullptr;
    GameEvents::LocalPlayerDidKill->Remove<&LocalStats::OnKill>(this);
    GameEvents::LocalPlayerWasKilled->Remove<&LocalStats::OnDeath>(this);
}

void LocalStats::OnKill() {
    Kills = Incremented(Kills);
    LocalKillStatsChanged->Raise(Kills);
}

void LocalStats::OnDeath() {
    Deaths = Incremented(Deaths);
    LocalDeathStatsChanged->Raise(Deaths);
}

}  // namespace torvex
