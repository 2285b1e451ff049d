/*
 * Runs one connecting routine at a time: it prepares the player's record and the rates, asks for a
 * connection, then polls each frame until the client is in the lobby, a failure is reported or
 * time runs out. The failure arrives through QuorelCallbacks and merely sets a flag that the loop
 * reads.
 */
#include "game/match/QuorelConnector.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/foundation/ObjectExtensions.h"
#include "game/match/QuorelCallbacks.h"
#include "game/match/QuorelExtensions.h"
#include "game/match/VersionManager.h"

namespace torvex {

using engine::net::Network;

void QuorelConnector::ConnectToQuorel() {
    StopAllRoutines();
    // A stopped routine never reaches its own cleanup, so its subscription is removed here;
    // otherwise the new routine would subscribe a second time.
    StopWatchingFailure();
    StartRoutine(ConnectingToQuorel());
}

void QuorelConnector::OnDestroy() { StopWatchingFailure(); }

engine::Routine QuorelConnector::ConnectingToQuorel() {
    // Outside a room the service still keeps the local record; its properties travel with the next join.
    QuorelExtensions::ClearPlayerProperties(Network::localPlayer());
    Network::SetSendRate(kSendRate);
    Network::SetStreamRate(kStreamRate);
    // Leaves before anything is subscribed, so there is nothing to undo; the properties and rates
    // above have still been renewed.
    if (Network::isConnectedAndReady()) co_return;
    if (!Network::offlineMode()) Network::Connect(VersionManager::NetcodeVersion());

    // A failure left from an earlier attempt would otherwise end the wait at once.
    mFailed = false;
    QuorelCallbacks::FailedToConnectToQuorel->Add<&QuorelConnector::OnFailedToConnect>(this);
    mWatchingFailure = true;
    const float started = engine::Time::time();
    if (!Network::offlineMode()) {
        // Being connected is not enough, the client must also be in the lobby. A wait begun at 12
        // s gives up on the first frame at 42 s or later.
        while (!(Network::isConnected() && Network::insideLobby()) && !mFailed &&
               engine::Time::time() - started < kConnectTimeout)
            co_await engine::Wait::Frame();
    }
    StopWatchingFailure();
}

void QuorelConnector::OnFailedToConnect() { mFailed = true; }

void QuorelConnector::StopWatchingFailure() {
    // Normal end, restart and destruction all come through here, so a repeated call must do
    // nothing.
    if (!mWatchingFailure) return;
    QuorelCallbacks::FailedToConnectToQuorel->Remove<&QuorelConnector::OnFailedToConnect>(this);
    mWatchingFailure = false;
}

engine::Routine QuorelConnector::DebugPlayersOnline() {
    while (true) {
        auto* players = ObjectExtensions::Checked(_debugPlayerCount);
        auto* rooms = ObjectExtensions::Checked(_debugRoomsCount);
        // Tested again on each pass, since a text may be destroyed during the wait.
        if (!players || !rooms) co_return;
        players->text = "players " + std::to_string(Network::countOfPlayersOnline());
        rooms->text = "rooms " + std::to_string(Network::countOfRooms());
        co_await engine::Wait::Seconds(5.f);
    }
}

}  // namespace torvex
