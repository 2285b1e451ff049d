/*
 * Counts the enabled instances: with two open, closing one leaves 1 and time stays slowed; closing
 * the second restores it.
 */
#include "game/hud/PauseInSingleplayer.h"

#include "engine/core/Time.h"
#include "engine/net/Network.h"

namespace torvex {

void PauseInSingleplayer::OnEnable() {
    *s_Count += 1;
    if (engine::net::Network::offlineMode()) engine::Time::SetTimeScale(kPausedTimeScale);
}

void PauseInSingleplayer::OnDisable() {
    *s_Count -= 1;
    if (engine::net::Network::offlineMode() && *s_Count == 0) engine::Time::SetTimeScale(1.f);
}

}  // namespace torvex
