#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace torvex {

// Connects the client to the room service: clears the local player's properties, sets the send rates
// and connects with the netcode version, waiting at most 30 s. It reports nothing; callers poll the
// service's connection state.
class QuorelConnector final : public engine::Behaviour {
public:
    static constexpr float kSendRate = 6.f;         // messages per second
    static constexpr float kStreamRate = 6.f;       // state-stream records per second
    static constexpr float kConnectTimeout = 30.f;  // seconds of game time

    // Optional texts of the diagnostic routine.
    engine::Handle<engine::ui::Text> _debugPlayerCount;
    engine::Handle<engine::ui::Text> _debugRoomsCount;

    // Stops every routine of this connector and starts connecting; returns at once.
    void ConnectToQuorel();

    // Diagnostic that nothing starts: while both texts are set, writes the service's player and room
    // counts into them every 5 s.
    engine::Routine DebugPlayersOnline();

protected:
    void OnDestroy() override;

private:
    engine::Routine ConnectingToQuorel();
    void OnFailedToConnect();
    void StopWatchingFailure();

    bool mFailed = false;
    bool mWatchingFailure = false;   // OnFailedToConnect is subscribed (a stopped routine leaves it so)
};

}  // namespace torvex
