/*
 * Drops the network connection on a pause notification unless play is offline; the separate
 * key-polling routine disconnects without looking at the offline flag.
 */
#include "game/match/DisconnectOnPause.h"

#include "engine/net/Network.h"
#include "engine/ui/Input.h"

namespace torvex {

void DisconnectOnPause::OnApplicationPause(bool paused) {
    if (paused && !engine::net::Network::offlineMode()) engine::net::Network::Disconnect();
}

engine::Routine DisconnectOnPause::Debug() {
    while (true) {
        if (engine::ui::Input::GetKeyDown(engine::ui::KeyCode::H)) engine::net::Network::Disconnect();
        co_await engine::Wait::Frame();
    }
}

}  // namespace torvex
